/*
 * Builds the student-bond picker on top of TfrmSelecaoBase. The constructor sets the query, sort
 * order, paging and columns, then adds Continuar and Cancelar buttons to the base layout.
 * Continuar accepts the dialog only when a row exists. definirAtribuicao moves the double-click
 * from the base's handling to atribuirAtual, which hands the selected bond to a callback and runs
 * the search again.
 */
#include "UnSelecionarAcademico.h"

#include "UnConsultaAcademicos.h"
#include "core/UnMensagens.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTableView>

TfrmSelecionarAcademico::TfrmSelecionarAcademico(TSessao &sessao, QWidget *parent) : TfrmSelecaoBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmSelecionarAcademico"));
    setWindowTitle(QStringLiteral("Selecionar Acadêmico"));
    resize(820, 480);
    definirSql(SqlProcurar);
    // Sorting by cc.id after the name keeps several bonds of the same student in a fixed order.
    QProcurar->definirOrdem(QStringLiteral("ORDER BY acd.nome, cc.id"));
    QProcurar->definirPagina(TLista::Pagina);
    definirColunas({{QStringLiteral("nome"), QStringLiteral("Acadêmico"), 300},
                    {QStringLiteral("rga"), QStringLiteral("RGA"), 120},
                    {QStringLiteral("curso"), QStringLiteral("Curso"), 260},
                    {QStringLiteral("ultima_ocorrencia"), QStringLiteral("Ultima ocorrência"), 0}});

    btContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    btContinuar->setObjectName(QStringLiteral("btContinuar"));
    // With default and autoDefault both off, pressing Enter in the dialog does not trigger
    // Continuar.
    btContinuar->setDefault(false);
    btContinuar->setAutoDefault(false);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(6, 6, 6, 6);
    botoes->addStretch();
    botoes->addWidget(btContinuar);
    botoes->addWidget(btCancelar);
    // above the status bar, the base's last row
    if (auto *raiz = qobject_cast<QBoxLayout *>(layout()))
        raiz->insertLayout(raiz->count() - 1, botoes);
    connect(btContinuar, &QPushButton::clicked, this, [this] {
        if (QProcurar->temRegistro())
            accept();
    });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmSelecionarAcademico::padraoBusca(const QString &texto) const
{
    return TConsultaAcademicos::padraoBusca(texto);
}

void TfrmSelecionarAcademico::definirAtribuicao(std::function<void(int)> atribuir)
{
    FAtribuir = std::move(atribuir);
    // the base confirms on a double-click; this opener keeps the dialog open instead
    disconnect(grid, &QTableView::doubleClicked, this, nullptr);
    connect(grid, &QTableView::doubleClicked, this, &TfrmSelecionarAcademico::atribuirAtual);
}

void TfrmSelecionarAcademico::atribuirAtual()
{
    if (!QProcurar->temRegistro())
        return;
    const int cc = cursaCursoSelecionado();
    // The bond id is read before the callback runs, so the search that follows cannot change which
    // bond is passed; both calls run inside TMensagens::proteger.
    TMensagens::proteger([&] {
        FAtribuir(cc);
        filtrar();
    });
}
