/*
 * Shows the students returned by whatever statement the caller passes to abrir, in a grid backed
 * by TLista, and lets the user open the compilation, occurrence and history screens for the
 * selected row or export the grid to a file. The three screen buttons are enabled only when the
 * list has a current row and TDestinosAcademico has a handler registered for that screen.
 * atualizarBotoes recomputes this at construction, after each abrir and whenever the current row
 * changes. abrirDestino passes the row's bond, read by vinculoAtual, to the registered handler.
 */
#include "UnListaAcademicosGenerica.h"

#include "core/UnMensagens.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnExportarGrade.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmListaAcademicosGenerica::TfrmListaAcademicosGenerica(TSessao &sessao, QWidget *parent)
    : QWidget(parent), sessao(sessao)
{
    setObjectName(QStringLiteral("frmListaAcademicosGenerica"));
    setWindowTitle(QStringLiteral("Acadêmicos"));
    // The widget is deleted when it is closed, so its pointer must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);

    btCompilacao = TConstrutorForm::botao("btCompilacao", QStringLiteral("&Compilação"), this);
    btOcorrencias = TConstrutorForm::botao("btOcorrencias", QStringLiteral("&Ocorrencias"), this);
    btHistorico = TConstrutorForm::botao("btHistorico", QStringLiteral("&Histórico"), this);
    btExportarXLS = TConstrutorForm::botao("btExportarXLS", QStringLiteral("Exportar p/ XLS"), this);
    btExportarDOC = TConstrutorForm::botao("btExportarDOC", QStringLiteral("Exportar p/ DOC"), this);
    lbQuantidade = new QLabel(this);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    // Only nome, rga and ocorrencia become columns. The statement's rows must still carry
    // academico_id and cursa_curso_id, because vinculoAtual reads them from the current row.
    Lista->definirColunas({{QStringLiteral("nome"), QStringLiteral("Acadêmico"), 320},
                           {QStringLiteral("rga"), QStringLiteral("RGA"), 130},
                           {QStringLiteral("ocorrencia"), QStringLiteral("Ocorrência"), 0}});
    TGradeBusca::pintarLinhasImpares(grid);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btCompilacao, btOcorrencias, btHistorico})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btExportarXLS);
    botoes->addWidget(btExportarDOC);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(botoes);
    raiz->addWidget(grid, 1);
    raiz->addWidget(lbQuantidade);

    connect(btCompilacao, &QPushButton::clicked, this,
            [this] { abrirDestino(btCompilacao, &TDestinosAcademico::compilacao); });
    connect(btOcorrencias, &QPushButton::clicked, this,
            [this] { abrirDestino(btOcorrencias, &TDestinosAcademico::ocorrencias); });
    connect(btHistorico, &QPushButton::clicked, this,
            [this] { abrirDestino(btHistorico, &TDestinosAcademico::historico); });
    connect(btExportarXLS, &QPushButton::clicked, this,
            [this] { exportar(QStringLiteral(".xls"), QStringLiteral("Planilha (*.xls)")); });
    connect(btExportarDOC, &QPushButton::clicked, this,
            [this] { exportar(QStringLiteral(".doc"), QStringLiteral("Documento (*.doc)")); });
    // Keeps the screen buttons in step as the user moves between rows.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmListaAcademicosGenerica::atualizarBotoes);
    // Sets the buttons' initial state before any statement has been opened.
    atualizarBotoes();
}

void TfrmListaAcademicosGenerica::abrir(const QString &sql, const Parametros &parametros)
{
    Lista->abrir(sql, parametros);
    // The count is taken after the statement runs, so the label always matches the rows just
    // loaded.
    lbQuantidade->setText(QStringLiteral("Quantidade de registros: ") + QString::number(Lista->quantidade()));
    atualizarBotoes();
}

TVinculoAcademico TfrmListaAcademicosGenerica::vinculoAtual() const
{
    // Each id goes through QVariant::toInt, so a missing or null column yields 0 rather than
    // failing.
    return {Lista->valorAtual(QStringLiteral("academico_id")).toInt(),
            Lista->valorAtual(QStringLiteral("cursa_curso_id")).toInt()};
}

void TfrmListaAcademicosGenerica::atualizarBotoes()
{
    // Each handler member is tested as a bool. An unregistered screen keeps its button disabled
    // even when a row is selected.
    const TDestinosAcademico &d = TDestinosAcademico::registrados();
    const bool linha = Lista->temRegistro();
    btCompilacao->setEnabled(linha && d.compilacao);
    btOcorrencias->setEnabled(linha && d.ocorrencias);
    btHistorico->setEnabled(linha && d.historico);
}

void TfrmListaAcademicosGenerica::abrirDestino(QPushButton *botao,
                                               TDestinosAcademico::Abrir TDestinosAcademico::*destino)
{
    // The state is refreshed first, so a click that arrives after the row or the registrations
    // changed does not call a handler for an absent row or an empty handler.
    atualizarBotoes();
    if (!botao->isEnabled())
        return;
    const TDestinosAcademico::Abrir abrir = TDestinosAcademico::registrados().*destino;
    // The handler receives the session, this widget as origin and the current bond. It runs inside
    // TMensagens::proteger.
    TMensagens::proteger([&] { abrir(sessao, this, vinculoAtual()); });
}

void TfrmListaAcademicosGenerica::exportar(const QString &extensao, const QString &filtro)
{
    const auto nome = TMensagens::arquivoSalvar(QStringLiteral("Exportar planilha"), filtro);
    // A dialog that returns no value, or an empty name, ends the export without writing anything.
    if (!nome || nome->isEmpty())
        return;
    // The extension is appended only when it is absent. For example, "lista" with ".xls" becomes
    // "lista.xls", while "LISTA.XLS" is kept as typed because the comparison ignores case.
    const QString arquivo = nome->endsWith(extensao, Qt::CaseInsensitive) ? *nome : *nome + extensao;
    // exportarGradeHtml receives the grid and the chosen name, whichever of the two buttons was
    // used.
    TMensagens::proteger([&] { exportarGradeHtml(grid, arquivo); });
}
