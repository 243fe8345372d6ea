/*
 * Shows, for one selection process, the places it holds in each course it created places for, with
 * counts of held and unfilled places, and opens the transfer dialog for them. The constructor
 * reads the process header and the course list once. Choosing a course refills the pole box
 * (distance-learning regime only) and then mostrarVagas reloads the grid and the counters, which
 * also happens after every transfer. polo() turns the pole selection into the filter value, where
 * 0 means every pole, and the queries share the parameter names de, registro and polo.
 */
#include "UnGerenciarVagas.h"

#include "UnConsultasVagas.h"
#include "UnTransferirVagas.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnDestaqueLinhas.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Title, regime description and entry period of the process; the left joins keep the row when the
// period, year or regime is missing, leaving those columns null.
const QString SqlProcesso = QStringLiteral(
    "SELECT %1 AS titulo, rg.descricao AS regime, vst.periodo_letivo_ingresso_id AS periodo "
    "FROM secretaria.vestibulares vst "
    "LEFT JOIN secretaria.periodos_letivos pl ON pl.id = vst.periodo_letivo_ingresso_id "
    "LEFT JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
    "LEFT JOIN secretaria.regimes rg ON rg.id = al.regime_id WHERE vst.id = :id")
                                .arg(TConsultasVagas::TituloProcesso);
// The registers listed are those holding at least one place the process created as its origin,
// labelled "[code]name"; a register with places only taken over from another process is not
// listed.
const QString SqlCursos = QStringLiteral(
    "SELECT r.id, '[' || c.codigo || ']' || r.nome AS nome FROM secretaria.registros_curso r "
    "JOIN secretaria.cursos c ON c.id = r.curso_id "
    "WHERE EXISTS (SELECT 1 FROM secretaria.vagas v WHERE v.registro_curso_id = r.id AND v.vestibular_id_origem = :id) "
    "ORDER BY nome, r.id");
// Poles at which the register's course is offered, named after the pole's city; the value kept in
// the box is the course-pole id that places refer to.
const QString SqlPolos = QStringLiteral(
    "SELECT cp.id, ci.nome FROM secretaria.registros_curso r JOIN secretaria.curso_polo cp ON cp.curso_id = r.curso_id "
    "JOIN secretaria.polos_ead pe ON pe.id = cp.polo_id JOIN public.cidade ci ON ci.id = pe.cidade_id "
    "WHERE r.id = :registro ORDER BY ci.nome, cp.id");
// Places currently held by the process for the register and, unless :polo is 0, for the pole.
// numero repeats the outer ORDER BY, so the numbers run 1, 2, 3 down the grid. academico is the
// candidate of the earliest call entry on the place whose enrolment went through and was not
// cancelled, or null. trocada flags a place held under a list type other than its origin one.
const QString SqlVagas = QStringLiteral(
    "SELECT v.id, row_number() OVER (ORDER BY toc.sigla DESC, v.id) AS numero, "
    "COALESCE(vor.titulo, '') AS prc_origem, COALESCE(voc.titulo, '') AS prc_ocupacao, "
    "tor.sigla AS tp_origem, toc.sigla AS tp_ocupacao, m.nome AS academico, "
    "CASE WHEN v.tipo_lista_id_origem <> v.tipo_lista_id_ocupacao THEN 'S' ELSE 'N' END AS trocada "
    "FROM secretaria.vagas v "
    "JOIN secretaria.vestibulares vor ON vor.id = v.vestibular_id_origem "
    "JOIN secretaria.vestibulares voc ON voc.id = v.vestibular_id_ocupacao "
    "JOIN secretaria.tipos_lista tor ON tor.id = v.tipo_lista_id_origem "
    "JOIN secretaria.tipos_lista toc ON toc.id = v.tipo_lista_id_ocupacao "
    "LEFT JOIN LATERAL (SELECT cl.nome FROM secretaria.lista_chamada lc "
    "  JOIN secretaria.classificados cl ON cl.id = lc.classificado_id WHERE lc.vaga_id = v.id "
    "  AND lc.matricula_efetivada AND NOT lc.matricula_cancelada ORDER BY lc.id LIMIT 1) m ON true "
    "WHERE v.vestibular_id_ocupacao = :de AND v.registro_curso_id = :registro AND (:polo = 0 OR v.curso_polo_id = :polo) "
    "ORDER BY toc.sigla DESC, v.id");
// One row per register: its total places, the places the process holds, how many of those meet
// TConsultasVagas::Matriculada, and how many such places exist across all processes with the same
// entry period. arg fills both %1 markers.
const QString SqlContagens = QStringLiteral(
    "SELECT r.vagas, "
    "(SELECT count(*) FROM secretaria.vagas v WHERE v.vestibular_id_ocupacao = :de AND v.registro_curso_id = r.id "
    "  AND (:polo = 0 OR v.curso_polo_id = :polo)) AS processo, "
    "(SELECT count(*) FROM secretaria.vagas v WHERE v.vestibular_id_ocupacao = :de AND v.registro_curso_id = r.id "
    "  AND (:polo = 0 OR v.curso_polo_id = :polo) AND %1) AS ocupadas_processo, "
    "(SELECT count(*) FROM secretaria.vagas v JOIN secretaria.vestibulares o ON o.id = v.vestibular_id_ocupacao "
    "  WHERE o.periodo_letivo_ingresso_id = :periodo AND v.registro_curso_id = r.id "
    "  AND (:polo = 0 OR v.curso_polo_id = :polo) AND %1) AS ocupadas_curso "
    "FROM secretaria.registros_curso r WHERE r.id = :registro")
                                  .arg(TConsultasVagas::Matriculada);
} // namespace

// Opened through this descriptor, the dialog starts with process id 0.
const TDescritorTela TFrmGerenciarVagas::Descritor({.controle = QStringLiteral("GERENCIAR_VAGAS"),
                                                    .area = QStringLiteral("VESTIBULAR"),
                                                    .modo = ModoAbertura::Modal,
                                                    .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                        return new TFrmGerenciarVagas(s, 0, pai);
                                                    }});

// permissoes is declared before FDireitos, so it is built first and can be handed to it.
TFrmGerenciarVagas::TFrmGerenciarVagas(TSessao &sessao, int processo, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FProcesso(processo), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("FrmGerenciarVagas"));
    setWindowTitle(QStringLiteral("Gerenciar vagas"));
    resize(900, 560);
    auto *form = new QFormLayout;
    lbProcesso = TConstrutorForm::valor(form, "lbProcesso", QStringLiteral("Processo"));
    lbRegime = TConstrutorForm::valor(form, "lbRegime", QStringLiteral("Regime:"));
    cbCurso = TConstrutorForm::lista(form, "cbCurso", QStringLiteral("Curso:"));
    cbPolo = TConstrutorForm::lista(form, "cbPolo", QStringLiteral("Polo:"));
    lbVagasCurso = TConstrutorForm::valor(form, "lbVagasCurso", QStringLiteral("Vagas curso:"));
    lbVagasProcesso = TConstrutorForm::valor(form, "lbVagasProcesso", QStringLiteral("Vagas processo:"));
    lbNaoOcupadasProcesso =
        TConstrutorForm::valor(form, "lbNaoOcupadasProcesso", QStringLiteral("Não ocupadas (processo):"));
    lbNaoOcupadasCurso = TConstrutorForm::valor(form, "lbNaoOcupadasCurso", QStringLiteral("Não ocupadas (curso):"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlVagas);
    Lista->definirColunas({{QStringLiteral("numero"), QStringLiteral("Nº Vaga")},
                           {QStringLiteral("prc_origem"), QStringLiteral("Prc. origem"), 200},
                           {QStringLiteral("prc_ocupacao"), QStringLiteral("Prc. ocupação"), 200},
                           {QStringLiteral("tp_origem"), QStringLiteral("Tp. origem")},
                           {QStringLiteral("tp_ocupacao"), QStringLiteral("Tp. ocupação")},
                           {QStringLiteral("academico"), QStringLiteral("Acadêmico"), 240}});
    // a place now held under another list type than it was offered under stands out
    grid->setItemDelegate(new TDestaqueLinhas(QStringLiteral("trocada"), QStringLiteral("S"),
                                              [](QStyleOptionViewItem &o) {
                                                  o.font.setBold(true);
                                                  o.palette.setColor(QPalette::Text, QColor(139, 0, 0));
                                                  o.backgroundBrush = QColor(255, 255, 224);
                                              },
                                              grid));
    btTransferirVagas = TConstrutorForm::botao("btTransferirVagas", QStringLiteral("Transferir vagas"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btTransferirVagas);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addWidget(grid, 1);
    raiz->addLayout(botoes);
    // Closing only rejects; nothing here is saved.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    conectarProtegido(btTransferirVagas, &QPushButton::clicked, this, &TFrmGerenciarVagas::transferir);
    // activated fires only on a user's choice, not on setCurrentIndex, so the first selection
    // below calls cursoEscolhido itself.
    conectarProtegido(cbCurso, &QComboBox::activated, this, &TFrmGerenciarVagas::cursoEscolhido);
    conectarProtegido(cbPolo, &QComboBox::activated, this, &TFrmGerenciarVagas::mostrarVagas);
    // The transfer button follows the Editar right, which is loaded just below.
    FDireitos.vincular({btTransferirVagas}, TDireitos::Direito::Editar);
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        // With no row for the process, the labels stay empty, FEad stays false and FPeriodo stays
        // null.
        QSqlQuery q = FSessao.Conexao.executar(SqlProcesso, {{QStringLiteral("id"), FProcesso}});
        if (q.next()) {
            lbProcesso->setText(q.value(0).toString());
            lbRegime->setText(q.value(1).toString());
            // Only the exact regime description "EAD" turns on the pole filter.
            FEad = q.value(1).toString() == QStringLiteral("EAD");
            FPeriodo = q.value(2);
        }
        cbPolo->setEnabled(FEad);
        preencherCaixa(cbCurso, FSessao.Conexao, SqlCursos, {{QStringLiteral("id"), FProcesso}});
        // An empty course box leaves the grid unopened and the counters blank.
        if (cbCurso->count() > 0) {
            cbCurso->setCurrentIndex(0);
            cursoEscolhido();
        }
    });
}

// 0 is the every-pole value the queries test for. It is used outside distance learning and when
// the pole box is empty.
int TFrmGerenciarVagas::polo() const { return FEad && cbPolo->currentIndex() >= 0 ? cbPolo->currentData().toInt() : 0; }

void TFrmGerenciarVagas::cursoEscolhido()
{
    if (FEad) {
        // The box is refilled for each course, since poles belong to the course of the register.
        preencherCaixa(cbPolo, FSessao.Conexao, SqlPolos, {{QStringLiteral("registro"), cbCurso->currentData()}});
        if (cbPolo->count() > 0)
            cbPolo->setCurrentIndex(0);
    }
    mostrarVagas();
}

// Reloads the grid and the four counters for the current course and pole; a course box with no
// selection gives register 0.
void TFrmGerenciarVagas::mostrarVagas()
{
    const Parametros p{{QStringLiteral("de"), FProcesso},
                       {QStringLiteral("registro"), cbCurso->currentData().toInt()},
                       {QStringLiteral("polo"), polo()}};
    Lista->abrir(p);
    Parametros contagem = p;
    // Only the course-wide count needs the entry period, so it is added to a copy of the grid's
    // parameters.
    contagem.insert(QStringLiteral("periodo"), FPeriodo);
    QSqlQuery q = FSessao.Conexao.executar(SqlContagens, contagem);
    // No row for the register leaves the counters as they were.
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    const int processo = r.value(QStringLiteral("processo")).toInt();
    lbVagasCurso->setText(r.value(QStringLiteral("vagas")).toString());
    lbVagasProcesso->setText(QString::number(processo));
    // Example: 30 places held by the process with 22 enrolled shows 8 unfilled; the course line
    // likewise turns 50 places minus 41 enrolled in the period into 9.
    lbNaoOcupadasProcesso->setText(QString::number(processo - r.value(QStringLiteral("ocupadas_processo")).toInt()));
    lbNaoOcupadasCurso->setText(QString::number(r.value(QStringLiteral("vagas")).toInt()
                                                - r.value(QStringLiteral("ocupadas_curso")).toInt()));
}

void TFrmGerenciarVagas::transferir()
{
    // Nothing happens without the edit right or without a chosen course.
    if (!permissoes.editar || cbCurso->currentIndex() < 0)
        return;
    // The transfer works on the current register and pole filter; 0 passes every pole.
    TfrmTransferirVagas transferencia(FSessao, FProcesso, cbCurso->currentData().toInt(), polo(), this);
    TMensagens::executar(transferencia);
    // Refreshes after the dialog closes, whatever it ended with, so places moved away leave the
    // grid.
    mostrarVagas();
}
