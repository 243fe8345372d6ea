/*
 * Tab screen listing credit-transfer requests. It shows either the year and semester in its spin
 * boxes or, when the search box has text, any period matching a name or RGA. Double-clicking a row
 * opens the review dialog and reloads the list after it closes, keeping the same request selected.
 * A popup item opens the student's history through the registered academic destinations.
 */
#include "UnAproveitamentoEstudos.h"

#include "UnConferirAproveitamento.h"
#include "core/UnMensagens.h"
#include "students/UnDestinosAcademico.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

namespace {
// Left joins keep requests that lack a course, period or pole. The city is added to the course
// only when present, because concatenating a null yields null and COALESCE turns that into an
// empty string. A situacao outside 0 to 4 gives a null situacao_texto.
const QString SqlLista = QStringLiteral(
    "SELECT dr.id, rd.numero, CAST(COALESCE(cc.rga, cc.rga_anterior) AS varchar(25)) AS rga, al.ano, pl.semestre, "
    "       CAST(CASE WHEN a.possui_nome_social THEN a.nome || ' (' || a.nome_rg || ')' ELSE a.nome END "
    "            AS varchar(480)) AS nome, "
    "       '[' || c.codigo || ']' || r.nome || COALESCE(' (' || cid.nome || ')', '') AS curso, "
    "       cc.id AS cursa_curso_id, dr.situacao, "
    "       CASE dr.situacao WHEN 0 THEN 'PENDENTE' WHEN 1 THEN 'INDEFERIDO' WHEN 2 THEN 'DEFERIDO' "
    "            WHEN 3 THEN 'ANALISE' WHEN 4 THEN 'DEFERIDO PARCIALMENTE' END AS situacao_texto "
    "  FROM secretaria.dispensas_resolucao dr "
    "  JOIN secretaria.requisicao_dispensa rd ON rd.dispensa_resolucao_id = dr.id "
    "  JOIN secretaria.cursa_curso cc ON cc.id = rd.cursa_curso_id "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = r.curso_id "
    "  LEFT JOIN secretaria.periodos_letivos pl ON pl.id = rd.periodo_letivo_id "
    "  LEFT JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
    "  LEFT JOIN secretaria.cursa_curso_polo ccp ON ccp.cursa_curso_id = cc.id "
    "  LEFT JOIN secretaria.curso_polo cp ON cp.id = ccp.curso_polo_id "
    "  LEFT JOIN secretaria.polos_ead pe ON pe.id = cp.polo_id "
    "  LEFT JOIN public.cidade cid ON cid.id = pe.cidade_id ");
// Used only with an empty search; a search replaces it and ignores the period.
const QString CondicaoPeriodo = QStringLiteral("WHERE al.ano = :ano AND pl.semestre = :semestre ");
// One :nome value is matched against both names and both RGAs.
const QString CondicaoNome = QStringLiteral(
    "WHERE (a.nome ILIKE :nome OR a.nome_rg ILIKE :nome OR cc.rga ILIKE :nome OR cc.rga_anterior ILIKE :nome) ");
// %1 is filled with MaximoLinhas in filtrar.
const QString Ordem = QStringLiteral("ORDER BY nome, dr.id LIMIT %1");

QSpinBox *numero(const char *nome, int minimo, int maximo, int valor, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(minimo, maximo);
    s->setValue(valor);
    return s;
}
} // namespace

// controle and area are also what the constructor passes to AdicionarPermissoes.
const TDescritorTela TfrmAproveitamentoEstudos::Descritor({.itens = {"btAproveitamentoEstudos"},
                                                           .controle = QStringLiteral("aproveitamento_estudos"),
                                                           .area = QStringLiteral("Cadastro"),
                                                           .modo = ModoAbertura::Aba,
                                                           .fabrica = construirTela<TfrmAproveitamentoEstudos>});

// Month 6 or later gives (year, 2); earlier months give (year, 1).
QPair<int, int> TfrmAproveitamentoEstudos::periodoInicial(const QDate &hoje)
{
    // the requests of the second semester start coming in June
    return {hoje.year(), hoje.month() >= 6 ? 2 : 1};
}

TfrmAproveitamentoEstudos::TfrmAproveitamentoEstudos(TSessao &sessao, QWidget *parent) : TfrmBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmAproveitamentoEstudos"));
    setWindowTitle(QStringLiteral("Aproveitamento de estudos"));
    // The screen neither prints, creates nor deletes requests, so both the buttons and the menu
    // items go.
    btImprimir->hide();
    btNovo->hide();
    btExcluir->hide();
    mnNovo->setVisible(false);
    mnExluir->setVisible(false);
    const auto [ano, semestre] = periodoInicial(QDate::currentDate());
    edtAno = numero("edtAno", 1990, 2100, ano, this);
    edtSemestre = numero("edtSemestre", 1, 2, semestre, this);
    // The search box's parent layout must be a QHBoxLayout, or the cast yields null; positions 0
    // to 2 put the period before the search text.
    auto *linhaBusca = qobject_cast<QHBoxLayout *>(txtProcurar->parentWidget()->layout());
    linhaBusca->insertWidget(0, new QLabel(QStringLiteral("Período letivo"), this));
    linhaBusca->insertWidget(1, edtAno);
    linhaBusca->insertWidget(2, edtSemestre);
    txtProcurar->setPlaceholderText(QStringLiteral("Nome, RGA ou RGA anterior"));
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    pageLista->layout()->addWidget(lbTotal);

    Lista->definirColunas({{QStringLiteral("numero"), QStringLiteral("Número")},
                           {QStringLiteral("ano"), QStringLiteral("Ano")},
                           {QStringLiteral("semestre"), QStringLiteral("Semestre")},
                           {QStringLiteral("rga"), QStringLiteral("RGA")},
                           {QStringLiteral("nome"), QStringLiteral("Nome"), 300},
                           {QStringLiteral("curso"), QStringLiteral("Curso"), 300},
                           {QStringLiteral("situacao_texto"), QStringLiteral("Situação")}});
    mnHistorico = itemMenu(grid, PopupMenu, QStringLiteral("mnHistorico"), QStringLiteral("Histórico"));
    // a request is reviewed in its own dialog, not on the detail page
    disconnect(grid, &QTableView::doubleClicked, this, nullptr);
    // The disconnect above drops every doubleClicked connection this form had on grid, so only
    // conferir answers a double-click.
    conectarProtegido(grid, &QTableView::doubleClicked, this, &TfrmAproveitamentoEstudos::conferir);
    conectarProtegido(mnHistorico, &QAction::triggered, this, &TfrmAproveitamentoEstudos::abrirHistorico);
    // Clearing the search matters: with text present, filtrar would ignore the period just
    // changed.
    conectarProtegido(edtAno, &QSpinBox::editingFinished, this, [this] {
        txtProcurar->clear();
        filtrar();
    });
    conectarProtegido(edtSemestre, &QSpinBox::editingFinished, this, [this] {
        txtProcurar->clear();
        filtrar();
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmAproveitamentoEstudos::filtrar()
{
    // Read before the reload so the same request can be selected again afterwards.
    const QVariant numeroAnterior = Lista->valorAtual(QStringLiteral("numero"));
    const QString busca = txtProcurar->text().trimmed();
    const QString ordem = Ordem.arg(MaximoLinhas);
    if (busca.isEmpty()) {
        Lista->abrir(SqlLista + CondicaoPeriodo + ordem,
                     {{QStringLiteral("ano"), edtAno->value()}, {QStringLiteral("semestre"), edtSemestre->value()}});
    } else {
        // blanks match anything between the words; the text's own wildcards stay literal
        QStringList palavras;
        for (const QString &palavra : busca.split(u' ', Qt::SkipEmptyParts))
            palavras << TLista::escaparLike(palavra);
        // "ab  cd" becomes "%ab%cd%", which ILIKE matches in "AB x CD".
        Lista->abrir(SqlLista + CondicaoNome + ordem, {{QStringLiteral("nome"), u'%' + palavras.join(u'%') + u'%'}});
    }
    // the request worked on last stays selected
    for (int i = 0; numeroAnterior.isValid() && i < Lista->quantidade(); ++i)
        if (Lista->modelo()->record(i).value(QStringLiteral("numero")) == numeroAnterior) {
            // A row is selected only when its numero equals the one read before the reload; with
            // no match, the loop selects nothing.
            grid->selectRow(i);
            break;
        }
    lbTotal->setText(QStringLiteral("Total de registros: ") + QString::number(Lista->quantidade()));
}

void TfrmAproveitamentoEstudos::conferir()
{
    if (!Lista->temRegistro())
        return;
    const QSqlRecord linha = Lista->registroAtual();
    // Passes cursa_curso_id, the row's year and semester, and dr.id.
    TFrmConferirAproveitamento revisao(
        sessao, linha.value(QStringLiteral("cursa_curso_id")).toInt(), linha.value(QStringLiteral("ano")).toInt(),
        linha.value(QStringLiteral("semestre")).toInt(), linha.value(QStringLiteral("id")).toInt(), this);
    TMensagens::executar(revisao);
    // Reloads after the dialog so a changed situation shows, with the reviewed request selected
    // again.
    filtrar();
}

void TfrmAproveitamentoEstudos::abrirHistorico()
{
    // The history destination may be unregistered; then the item does nothing, as it also does
    // when there is no row.
    const auto &abrir = TDestinosAcademico::registrados().historico;
    if (abrir && Lista->temRegistro())
        abrir(sessao, this, {0, Lista->valorAtual(QStringLiteral("cursa_curso_id")).toInt()});
}
