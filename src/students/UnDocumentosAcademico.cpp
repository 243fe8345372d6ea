/*
 * Builds the "Imprimir" menu of a bond and turns each chosen item into a report request.
 * montarMenu creates the actions from Itens and wires each one to a TDocumentosAcademico parented
 * to the menu. It calls habilitar right away and again on every aboutToShow, so the enabled state
 * follows the record. imprimir builds a throwaway menu, finds the action by object name and
 * triggers it only if habilitar left it enabled; this is how Registro lets the student list reuse
 * the same rules. Each document method reads the bond with ler, asks its questions (social name,
 * period, dates, copy number), may run a data check, and hands a parameter string to pedir.
 */
#include "UnDocumentosAcademico.h"

#include "UnDestinosAcademico.h"
#include "calendar_classes/UnSelecaoPeriodoLetivo.h"
#include "core/UnClassePermissoes.h"
#include "core/UnIdsFixos.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "core/UnSessao.h"
#include "core/UnValidacao.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
using R = TRelatorioClass;

// Reads the student behind a bond. ler takes the four columns by position, so their order here
// must match the order ler reads them in.
const QString SqlDados = QStringLiteral(
    "SELECT a.nome, a.possui_nome_social, a.data_conclusao, a.data_diplomacao "
    "  FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id WHERE cc.id = :cc");
// True when the bond's latest occurrence is one of the two listed kinds and a matching occurrence
// row of that kind has a year no later than the one in the query. The :excluido id is never
// reported as legacy because of the cc.id <> :excluido test. EXISTS always yields one boolean row,
// so a missing bond gives false rather than no row.
const QString SqlLegado = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM secretaria.cursa_curso cc "
    "                 JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "                 JOIN secretaria.ocorrencias o ON o.cursa_curso_id = cc.id "
    "                                              AND o.tipo_ocorrencia_id = cc.ultima_ocorrencia_id "
    "                WHERE cc.id = :cc AND cc.id <> :excluido AND t.sigla IN ('ECC', 'EDI') AND o.ano <= 2009)");
// Every join after academicos is LEFT. A bond with no diploma course, birth city or issuing state
// still returns a row, and the missing values arrive as NULL for conferirDadosDiploma to report.
// An rg_especie code not listed in the CASE gives a NULL nome_documento.
const QString SqlDadosDiploma = QStringLiteral(
    "SELECT initcap(a.nome) AS nome, a.data_nascimento, a.data_conclusao, cd.curso_frente_diploma, "
    "       cd.titulo_masculino, cd.titulo_feminino, en.sigla AS estado_nascimento, "
    "       lower(n.descricao) AS nacionalidade, a.tipo_documento, a.documento, a.rg_numero, "
    "       a.rg_orgao_expedidor, eo.sigla AS estado_orgao, a.sexo, "
    "       CASE a.rg_especie WHEN 'CID' THEN 'Carteira de Identidade' WHEN 'CI' THEN 'Cédula de Identidade' "
    "            WHEN 'CRE' THEN 'Cédula de Identidade de Estrangeiro' "
    "            WHEN 'CDI' THEN 'Certificado de Dispensa de Incorporação' WHEN 'PAS' THEN 'Passaporte' "
    "            WHEN 'CAM' THEN 'Certificado de Alistamento Militar' "
    "            WHEN 'CMI' THEN 'Certificado Militar de Identidade' "
    "            WHEN 'CSM' THEN 'Certificado de Situação Militar' "
    "            WHEN 'CIM' THEN 'Carteira de Identidade Militar' END AS nome_documento "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "  LEFT JOIN registro_diploma.curso_diploma cd ON cd.id = r.curso_diploma_id "
    "  LEFT JOIN public.cidade cn ON cn.id = a.cidade_nascimento_id "
    "  LEFT JOIN public.estado en ON en.id = cn.estado_id "
    "  LEFT JOIN public.nacionalidade n ON n.id = a.nacionalidade_id "
    "  LEFT JOIN public.estado eo ON eo.id = a.rg_uf_expedidor "
    " WHERE cc.id = :cc");
// Same shape as SqlDadosDiploma: only the student join can drop the row. The city, state,
// nationality and marital-status lookups are LEFT joins, and their NULLs become failed checks in
// conferirDadosHistoricoDocumento.
const QString SqlDadosHistorico = QStringLiteral(
    "SELECT a.sexo, a.data_nascimento, a.nome_mae, co.nome AS cidade_origem, eo.sigla AS estado_origem, "
    "       n.descricao AS nacionalidade, ec.descricao AS estado_civil, a.tipo_nacionalidade_id, "
    "       a.doc_estrangeiro_numero, a.doc_estrangeiro_pais_id, a.rg_especie, a.rg_numero, a.rg_orgao_expedidor, "
    "       er.sigla AS sigla_rg, a.doc_militar_especie, a.doc_militar_numero, a.doc_militar_orgao_expedidor, "
    "       a.titulo_eleitor_numero, et.sigla AS estado_titulo, a.ensino_medio_nome_escola, ce.nome AS cidade_escola, "
    "       ee.sigla AS estado_escola, a.ensino_medio_ano_conclusao, a.data_colacao_grau, a.data_diplomacao "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN public.cidade co ON co.id = a.cidade_origem_id "
    "  LEFT JOIN public.estado eo ON eo.id = co.estado_id "
    "  LEFT JOIN public.nacionalidade n ON n.id = a.nacionalidade_id "
    "  LEFT JOIN public.estado_civil ec ON ec.id = a.estado_civil_id "
    "  LEFT JOIN public.estado er ON er.id = a.rg_uf_expedidor "
    "  LEFT JOIN public.estado et ON et.id = a.titulo_eleitor_uf_id "
    "  LEFT JOIN public.cidade ce ON ce.id = a.ensino_medio_cidade_id "
    "  LEFT JOIN public.estado ee ON ee.id = ce.estado_id "
    " WHERE cc.id = :cc");

// One menu entry. nome becomes the QAction object name that ligar, habilitar and imprimir look up,
// and texto becomes its caption.
struct Item
{
    const char *nome;
    // Read with QString::fromUtf8 because captions hold accented letters, while nome is read as
    // Latin-1.
    const char *texto;
};
// in the menu's order
constexpr Item Itens[] = {
    {"mnAtestado", "Atestado de matrículas"},
    {"mnDeclaracaoConclusao", "Declaração de conclusão de curso"},
    {"mnDeclaracaoColacao", "Declaração de colação de grau"},
    {"mnHistoricoControle", "Histórico Controle"},
    {"mnHistoricoCompleto", "Histórico Completo"},
    {"mnHistoricoDocumento", "Histórico Documento"},
    {"mnHistoricoFormando", "Histórico Formando"},
    {"mnFolhaRosto", "Folha de rosto"},
    {"mnDiploma", "Diploma"},
    {"mnPlanoEnsino", "Plano de ensino"},
};
// the items a legacy record may not print
const QStringList ItensLegado = {QStringLiteral("mnAtestado"),          QStringLiteral("mnHistoricoControle"),
                                 QStringLiteral("mnHistoricoCompleto"), QStringLiteral("mnHistoricoDocumento"),
                                 QStringLiteral("mnHistoricoFormando"), QStringLiteral("mnFolhaRosto"),
                                 QStringLiteral("mnPlanoEnsino")};

// Shared by both declarations, which refuse to print when the bond has no conclusion date.
const QString SemConclusao = QStringLiteral("Data de conclusão de curso não encontrada.");

// The probable graduation date, typed under the mask; empty optional when cancelled.
std::optional<QString> pedirDataColacao()
{
    // The dialog lives on the stack. The line edit and buttons are its children and are destroyed
    // with it, so the text is copied out before the function returns.
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmDataColacao"));
    dlg.setWindowTitle(QStringLiteral("Provável data de colação de grau"));
    auto *edt = new QLineEdit(&dlg);
    edt->setObjectName(QStringLiteral("edtData"));
    // Each 9 requires a digit and _ marks the blanks. The text, slashes included, is returned
    // without checking that it forms a real date.
    edt->setInputMask(QStringLiteral("99/99/9999;_"));
    auto *ok = new QPushButton(QStringLiteral("OK"), &dlg);
    ok->setObjectName(QStringLiteral("btOK"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), &dlg);
    cancelar->setObjectName(QStringLiteral("btCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *raiz = new QVBoxLayout(&dlg);
    raiz->addWidget(new QLabel(QStringLiteral("Data:"), &dlg));
    raiz->addWidget(edt);
    raiz->addLayout(botoes);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &dlg, &QDialog::reject);
    // Cancel, closing the window or any other non-Accepted result gives nullopt, which makes
    // declaracaoConclusao abandon the request.
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return std::nullopt;
    return edt->text();
}

// The "Imprimir" menu of a student list row: the document whose caption was chosen.
const TDestinosAcademico::Registro
    Registro(&TDestinosAcademico::imprimir,
             [](TSessao &s, QWidget *origem, const TVinculoAcademico &v, const QString &documento) {
                 // The captions in Itens are all different, so at most one item matches, and a
                 // caption that matches none prints nothing. Printing goes through imprimir, so a
                 // list row obeys the same enabling rules as the menu.
                 for (const auto &[nome, texto] : TDocumentosAcademico::itens())
                     if (texto == documento)
                         TDocumentosAcademico::imprimir(s, v.cursaCurso, nome, TDestinosAcademico::janela(origem));
             });
} // namespace

// Keeps a reference to the session, which must outlive this object. montarMenu makes the menu its
// parent, so it lives as long as the menu.
TDocumentosAcademico::TDocumentosAcademico(TSessao &sessao, int cursaCursoId, QObject *parent)
    : QObject(parent), FSessao(sessao), FCursaCurso(cursaCursoId)
{
}

QMenu *TDocumentosAcademico::montarMenu(TSessao &sessao, int cursaCursoId, QWidget *pai)
{
    // Owned by pai. The caller that receives the pointer may still delete it early, as imprimir
    // does through a unique_ptr.
    auto *menu = new QMenu(QStringLiteral("Imprimir"), pai);
    menu->setObjectName(QStringLiteral("PopupImprimir"));
    // A child of the menu, so it, and every connection that uses it as context, goes away when the
    // menu is deleted.
    auto *documentos = new TDocumentosAcademico(sessao, cursaCursoId, menu);
    documentos->setObjectName(QStringLiteral("Documentos"));
    // The actions are created from Itens before any wiring, so that ligar can find each one by
    // object name.
    for (const Item &item : Itens) {
        QAction *a = menu->addAction(QString::fromUtf8(item.texto));
        a->setObjectName(QString::fromLatin1(item.nome));
    }
    // Looks the action up by name and runs acao inside TMensagens::proteger when the action is
    // triggered. Using documentos as the connection context ties the connection to that object's
    // lifetime.
    const auto ligar = [menu, documentos](const char *nome, std::function<void()> acao) {
        QAction *a = menu->findChild<QAction *>(QString::fromLatin1(nome));
        QObject::connect(a, &QAction::triggered, documentos, [acao] { TMensagens::proteger(acao); });
    };
    ligar("mnAtestado", [documentos] { documentos->atestadoMatricula(); });
    ligar("mnDeclaracaoConclusao", [documentos] { documentos->declaracaoConclusao(); });
    ligar("mnDeclaracaoColacao", [documentos] { documentos->declaracaoColacao(); });
    // The history variants differ only in the tipo string passed to historico, and the Folha de
    // rosto item also goes through historico, with tipo "folha".
    ligar("mnHistoricoControle", [documentos] { documentos->historico(QStringLiteral("simples")); });
    ligar("mnHistoricoCompleto", [documentos] { documentos->historico(QStringLiteral("completo")); });
    ligar("mnHistoricoDocumento", [documentos] { documentos->historico(QStringLiteral("documento")); });
    ligar("mnHistoricoFormando", [documentos] { documentos->historicoFormando(); });
    ligar("mnFolhaRosto", [documentos] { documentos->historico(QStringLiteral("folha")); });
    ligar("mnDiploma", [documentos] { documentos->diploma(); });
    // Re-evaluates the items each time the menu opens, so changes made to the record after the
    // menu was built are taken into account.
    QObject::connect(menu, &QMenu::aboutToShow, documentos,
                     [menu, documentos] { TMensagens::proteger([menu, documentos] { documentos->habilitar(menu); }); });
    // Also run right away, so a menu that is never shown, as in imprimir, already has its final
    // enabled state when an action is tested.
    TMensagens::proteger([menu, documentos] { documentos->habilitar(menu); });
    return menu;
}

// Copies Itens into Qt strings in menu order. Registro matches captions against this list.
QList<QPair<QString, QString>> TDocumentosAcademico::itens()
{
    QList<QPair<QString, QString>> lista;
    for (const Item &item : Itens)
        lista.append({QString::fromLatin1(item.nome), QString::fromUtf8(item.texto)});
    return lista;
}

void TDocumentosAcademico::imprimir(TSessao &sessao, int cursaCursoId, const QString &nome, QWidget *pai)
{
    // The unique_ptr deletes the menu, and with it the TDocumentosAcademico child, when this
    // function returns. trigger runs the connected handler before returning, so the handler
    // finishes first.
    std::unique_ptr<QMenu> menu(montarMenu(sessao, cursaCursoId, pai));
    QAction *acao = menu->findChild<QAction *>(nome);
    // An unknown name does nothing and shows no message.
    if (!acao)
        return;
    // habilitar already ran inside montarMenu, so this state reflects the legacy, permission and
    // diploma-date rules.
    if (!acao->isEnabled()) {
        TMensagens::avisar(
            QStringLiteral("Alerta"),
            QStringLiteral("O documento \"%1\" não está disponível para este acadêmico.").arg(acao->text()));
        return;
    }
    acao->trigger();
}

// Static, so it can be called without a menu or an instance. habilitar uses it with its own
// session and bond.
bool TDocumentosAcademico::registroLegado(TSessao &sessao, int cursaCursoId)
{
    return sessao.Conexao
        .valor(SqlLegado,
               {{QStringLiteral("cc"), cursaCursoId}, {QStringLiteral("excluido"), TIdsFixos::VinculoForaDoLegado}})
        .toBool();
}

void TDocumentosAcademico::habilitar(QMenu *menu)
{
    // Runs one query per call, and habilitar runs each time the menu opens.
    const bool legado = registroLegado(FSessao, FCursaCurso);
    // For a legacy record, only the ItensLegado entries are disabled; the two declarations stay
    // enabled. The Diploma and Plano de ensino lines below override whatever this loop set for
    // those two items.
    for (QAction *a : menu->actions())
        a->setEnabled(!(legado && ItensLegado.contains(a->objectName())));
    // Loads the imprimir_diploma right for the session's user. Its novo flag is one of the two
    // conditions for the Diploma item.
    TPermissoes direito(FSessao);
    direito.carregar(FSessao.Fusuario, QStringLiteral("imprimir_diploma"), QStringLiteral("Gerência"),
                     TSessao::NomeSistema);
    // Diploma needs both the right and a valid diplomacao date from ler. For example, a user with
    // the right but a bond without a diplomation date gets a disabled item, and so does a bond
    // that returns no row.
    menu->findChild<QAction *>(QStringLiteral("mnDiploma"))->setEnabled(direito.novo && ler().diplomacao.isValid());
    // the teaching-plan picker of the class screens is not part of this program yet
    menu->findChild<QAction *>(QStringLiteral("mnPlanoEnsino"))->setEnabled(false);
}

// A bond that matches no row returns achou false, an empty name and invalid dates. Callers turn
// these into blank titles or the SemConclusao error rather than a failure.
TDocumentosAcademico::Dados TDocumentosAcademico::ler() const
{
    Dados d;
    QSqlQuery q = FSessao.Conexao.executar(SqlDados, {{QStringLiteral("cc"), FCursaCurso}});
    if (!q.next())
        return d;
    d.achou = true;
    d.nome = q.value(0).toString();
    d.nomeSocial = q.value(1).toBool();
    d.conclusao = q.value(2).toDate();
    d.diplomacao = q.value(3).toDate();
    return d;
}

// No question is asked for a record without a social name, and the empty result adds nothing to
// the parameter string.
QString TDocumentosAcademico::parteNomeSocial(const Dados &dados) const
{
    if (!dados.nomeSocial)
        return {};
    // Answering no still sends the parameter, with false, so the report always receives an
    // explicit choice once a social name exists.
    const bool usar = TMensagens::confirmar(QStringLiteral("Alerta"),
                                            QStringLiteral("Imprimir utilizando o nome social?"));
    return R::parametro(QStringLiteral("nomesocial"), usar ? QStringLiteral("true") : QStringLiteral("false"));
}

void TDocumentosAcademico::pedir(const QString &relatorio, const QString &titulo, const QString &parametros,
                                 const QString &tituloAba)
{
    // A new TRelatorioClass is created for each request. tituloAba stays empty unless a history
    // passes one.
    R(FSessao).ShowRelatorio(relatorio, titulo, parametros, tituloAba);
}

void TDocumentosAcademico::atestadoMatricula()
{
    // The social-name question comes before the period picker, so it is asked even when the picker
    // is then cancelled.
    const Dados d = ler();
    const QString social = parteNomeSocial(d);
    // Cancelling the period picker ends without a request. periodoId is read only after the picker
    // is accepted.
    TFrmSelecaoPeriodoLetivo selecao(FSessao);
    if (TMensagens::executar(selecao) != QDialog::Accepted)
        return;
    R r(FSessao);
    // faculdade and curso are sent as 0. The chosen period travels as prdId, alongside the bond id
    // and the user part from r.usuario().
    pedir(QStringLiteral("AtestadoMatricula"), QStringLiteral("Atestado de Matrícula de ") + d.nome,
          QStringLiteral("&&faculdade=0&&curso=0") + R::parametro(QStringLiteral("cc"), FCursaCurso) + r.usuario()
              + R::cacheBuster(R::LimiteRDDocumentos) + R::parametro(QStringLiteral("prdId"), selecao.periodoId())
              + social);
}

void TDocumentosAcademico::declaracaoConclusao()
{
    const Dados d = ler();
    const QString social = parteNomeSocial(d);
    // Cancel stops here. No prints without a date. Yes opens pedirDataColacao and adds its text as
    // the dc parameter.
    const auto resposta = TMensagens::perguntar(QStringLiteral("Alerta"),
                                                QStringLiteral("Deseja informar provável data de colação de grau?"),
                                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (resposta == QMessageBox::Cancel)
        return;
    QString dc;
    if (resposta == QMessageBox::Yes) {
        const auto data = pedirDataColacao();
        if (!data)
            return;
        dc = R::parametro(QStringLiteral("dc"), *data);
    }
    // The conclusion date is checked only after all the questions, so this error appears after the
    // user has answered them.
    if (!d.conclusao.isValid()) {
        TMensagens::erro(QStringLiteral("Erro"), SemConclusao);
        return;
    }
    // usuario is sent as a single space here, whereas the attestation uses r.usuario().
    pedir(QStringLiteral("DeclaracaoConclusaoCurso"), QStringLiteral("Declaração de conclusão de curso"),
          R::parametro(QStringLiteral("cc"), FCursaCurso) + R::parametro(QStringLiteral("usuario"), QStringLiteral(" "))
              + dc + R::cacheBuster(R::LimiteRDDocumentos) + social);
}

void TDocumentosAcademico::declaracaoColacao()
{
    const Dados d = ler();
    const QString social = parteNomeSocial(d);
    // Same conclusion-date rule as declaracaoConclusao, but checked right after the social-name
    // question.
    if (!d.conclusao.isValid()) {
        TMensagens::erro(QStringLiteral("Erro"), SemConclusao);
        return;
    }
    pedir(QStringLiteral("DeclaracaoColacaoGrau"), QStringLiteral("Declaração de Colação de Grau"),
          R::parametro(QStringLiteral("cc"), FCursaCurso) + R::parametro(QStringLiteral("usuario"), QStringLiteral(" "))
              + R::cacheBuster(R::LimiteRDDocumentos) + social);
}

void TDocumentosAcademico::historico(const QString &tipo)
{
    // Only the documento variant runs the data check, and it runs before ler and before any
    // question.
    if (tipo == QLatin1String("documento"))
        conferirDadosHistoricoDocumento();
    const Dados d = ler();
    const QString social = parteNomeSocial(d);
    // The yes/no answer becomes mostrar_aproveitamento 1 or 0.
    const bool aproveitamentos = TMensagens::confirmar(
        QStringLiteral("Alerta"), QStringLiteral("Deseja imprimir a tabela de aproveitamentos se existir?"));
    // The tab title joins the type and the name. For example, tipo "completo" for a student named
    // N gives Historico-completo[N].
    pedir(QStringLiteral("HistoricoAcademico"), QStringLiteral("Histórico de ") + d.nome,
          R::parametro(QStringLiteral("cursaCurso"), FCursaCurso) + R::parametro(QStringLiteral("tipo"), tipo)
              + R::cacheBuster(R::LimiteRDDocumentos)
              + R::parametro(QStringLiteral("mostrar_aproveitamento"), aproveitamentos ? 1 : 0) + social,
          QStringLiteral("Historico-") + tipo + u'[' + d.nome + u']');
}

void TDocumentosAcademico::historicoFormando()
{
    const Dados d = ler();
    const QString social = parteNomeSocial(d);
    // No questions besides the social name, and the tab title is fixed to the Formando form.
    pedir(QStringLiteral("HistoricoFormando"), QStringLiteral("Histórico de ") + d.nome,
          R::parametro(QStringLiteral("cc"), FCursaCurso) + R::cacheBuster(R::LimiteRDDocumentos) + social,
          QStringLiteral("Historico-Formando[") + d.nome + u']');
}

void TDocumentosAcademico::diploma()
{
    // The data check runs before ler and before any question.
    conferirDadosDiploma();
    const Dados d = ler();
    const QString social = parteNomeSocial(d);
    // Cancelling this prompt ends the request.
    const auto via = TMensagens::entrada(QStringLiteral("Número da Via"), QStringLiteral("Impressão diploma"));
    if (!via)
        return;
    // The answer is trimmed, and a blank answer means copy 1. For example, "  2 " becomes "2",
    // which is not "1", so the expedition date is asked next; an empty or all-space answer becomes
    // "1" and uses the diplomation date.
    const QString numero = via->trimmed().isEmpty() ? QStringLiteral("1") : via->trimmed();
    QString data;
    if (numero == QLatin1String("1")) {
        // The first copy takes its date from data_diplomacao, formatted day/month/year. An invalid
        // date gives an empty string.
        data = d.diplomacao.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        // Later copies take the expedition date exactly as typed, with no format check, and
        // cancelling ends the request.
        const auto expedicao = TMensagens::entrada(QStringLiteral("Data de expedição"),
                                                   QStringLiteral("Impressão diploma"));
        if (!expedicao)
            return;
        data = *expedicao;
    }
    R r(FSessao);
    // dt is appended by hand, with R::codificar applied to the date, rather than through
    // R::parametro.
    pedir(QStringLiteral("DiplomaAcademico"), QStringLiteral("Diploma do Acadêmico ") + d.nome,
          R::parametro(QStringLiteral("cc"), FCursaCurso) + R::parametro(QStringLiteral("v"), numero) + r.usuario()
              + QStringLiteral("&dt=") + R::codificar(data) + R::cacheBuster(R::LimiteRDDocumentos) + social);
}

void TDocumentosAcademico::conferirDadosDiploma()
{
    // Collects every failed check in v and reports them together through Resultado at the end.
    TValidacao v;
    try {
        QSqlQuery q = FSessao.Conexao.executar(SqlDadosDiploma, {{QStringLiteral("cc"), FCursaCurso}});
        // The field checks run only when the bond has a row.
        if (q.next()) {
            const auto campo = [&q](const char *nome) { return q.value(QString::fromLatin1(nome)); };
            v.validarData(QStringLiteral("Data de Nascimento"), campo("data_nascimento"));
            v.validarData(QStringLiteral("Data de Conclusão"), campo("data_conclusao"));
            v.validarString(QStringLiteral("Cidade de Nascimento"), campo("estado_nascimento"));
            v.validarString(QStringLiteral("Nacionalidade"), campo("nacionalidade"));
            v.validarString(QStringLiteral("Tipo de Documento"), campo("tipo_documento"));
            // The document name is required only for tipo_documento C, and the passport number
            // only for P. Any other type skips both.
            if (campo("tipo_documento").toString() == QLatin1String("C"))
                v.validarString(QStringLiteral("Nome do documento"), campo("nome_documento"));
            if (campo("tipo_documento").toString() == QLatin1String("P"))
                v.validarString(QStringLiteral("Passaporte"), campo("documento"));
            v.validarString(QStringLiteral("Número do RG"), campo("rg_numero"));
            v.validarString(QStringLiteral("Orgão Expedidor do RG"), campo("rg_orgao_expedidor"));
            v.validarString(QStringLiteral("Estado do Orgão Expedidor"), campo("estado_orgao"));
        }
        // Sexo and Titulação are checked even without a row. In that case q.isValid() is false and
        // empty values are passed, so a missing bond shows up as these two failures.
        v.validarString(QStringLiteral("Sexo"), q.isValid() ? q.value(QStringLiteral("sexo")) : QVariant());
        // Both title columns are passed to one check.
        v.validarString(QStringLiteral("Titulação"),
                        q.isValid() ? q.value(QStringLiteral("titulo_masculino")).toString() : QString(),
                        q.isValid() ? q.value(QStringLiteral("titulo_feminino")).toString() : QString());
    } catch (const ErroBanco &) {
        // Checks recorded before the database error stay in v, and this generic message is added
        // to them.
        v.AdicionarMensagemErro(QStringLiteral("Ocorreu alguma falha na hora de gerar o diploma!"));
    }
    // Runs after the try block, so the database-error message is reported along with the others.
    v.Resultado();
}

void TDocumentosAcademico::conferirDadosHistoricoDocumento()
{
    TValidacao v;
    try {
        QSqlQuery q = FSessao.Conexao.executar(SqlDadosHistorico, {{QStringLiteral("cc"), FCursaCurso}});
        // A missing row throws so that the catch below records the generic message. Unlike
        // conferirDadosDiploma, a missing bond here skips every field check.
        if (!q.next())
            throw std::runtime_error("bond not found");
        const auto campo = [&q](const char *nome) { return q.value(QString::fromLatin1(nome)); };
        v.validarString(QStringLiteral("Sexo"), campo("sexo"));
        v.validarData(QStringLiteral("Data de Nascimento"), campo("data_nascimento"));
        v.validarString(QStringLiteral("Nome da Mãe"), campo("nome_mae"));
        v.validarString(QStringLiteral("Cidade Origem"), campo("cidade_origem"));
        v.validarString(QStringLiteral("Estado Origem"), campo("estado_origem"));
        v.validarString(QStringLiteral("Nacionalidade"), campo("nacionalidade"));
        v.validarString(QStringLiteral("Estado Civil"), campo("estado_civil"));
        // Foreign nationals are checked on their foreign document; everyone else is checked on the
        // RG fields.
        if (campo("tipo_nacionalidade_id").toInt() == TIdsFixos::TipoNacionalidadeEstrangeiro) {
            v.validarString(QStringLiteral("Número do documento estrangeiro"), campo("doc_estrangeiro_numero"));
            v.validarString(QStringLiteral("País do documento estrangeiro"), campo("doc_estrangeiro_pais_id"));
        } else {
            v.validarString(QStringLiteral("Espécie do RG"), campo("rg_especie"));
            v.validarString(QStringLiteral("Número RG"), campo("rg_numero"));
            v.validarString(QStringLiteral("Orgão expedidor do RG"), campo("rg_orgao_expedidor"));
            v.validarString(QStringLiteral("Sigla do RG"), campo("sigla_rg"));
        }
        // The military document is required only when sexo is M.
        if (campo("sexo").toString() == QLatin1String("M")) {
            v.validarString(QStringLiteral("Espécie do documento militar"), campo("doc_militar_especie"));
            v.validarString(QStringLiteral("Número do documento militar"), campo("doc_militar_numero"));
            v.validarString(QStringLiteral("Orgão Expedidor"), campo("doc_militar_orgao_expedidor"));
        }
        v.validarString(QStringLiteral("Número do Título de eleitor"), campo("titulo_eleitor_numero"));
        v.validarString(QStringLiteral("Estado do Título de eleitor"), campo("estado_titulo"));
        v.validarString(QStringLiteral("Nome da Escola do ensino médio"), campo("ensino_medio_nome_escola"));
        v.validarString(QStringLiteral("Cidade da Escola"), campo("cidade_escola"));
        v.validarString(QStringLiteral("Estado da Escola"), campo("estado_escola"));
        v.validarString(QStringLiteral("Ano Conclusão do Ensino médio"), campo("ensino_medio_ano_conclusao"));
        v.validarData(QStringLiteral("Data de Colação de Grau"), campo("data_colacao_grau"));
        v.validarData(QStringLiteral("Data de Diplomação"), campo("data_diplomacao"));
    } catch (const std::exception &) {
        // This catch also receives the missing-row throw above. The generic message is added to
        // whatever checks had already run.
        v.AdicionarMensagemErro(QStringLiteral("Erro ao gerar histórico documento"));
    }
    v.Resultado();
}
