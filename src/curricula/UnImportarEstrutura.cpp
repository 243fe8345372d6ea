/*
 * Provides a selection dialog built on TfrmSelecaoBase that lists the structures of any course
 * except the target, searched by course code or name. accept asks for confirmation, then copies
 * the chosen structure's active entries into FDestino with one INSERT ... SELECT inside a
 * transaction. It closes through the base accept only after that transaction is confirmed. A
 * database error on a live connection shows a message and keeps the dialog open; any other error
 * propagates.
 */
#include "UnImportarEstrutura.h"

#include "core/UnMensagens.h"
#include "students/UnConsultaAcademicos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// :txt comes first (the base binds the search pattern to the first placeholder).
const QString SqlEstruturas = QStringLiteral(
    "SELECT e.id, c.codigo, r.nome, e.ano || '/' || e.numero AS estrutura "
    "FROM secretaria.cursos c JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "JOIN secretaria.estruturas_curriculares e ON e.curso_id = c.id "
    "WHERE (c.codigo LIKE :txt OR UPPER(r.nome) LIKE UPPER(:txt)) AND e.id <> :id "
    "ORDER BY r.nome, c.codigo, e.ano, e.numero, e.id");
// Only grade_disciplinar_id is copied, and every copy is active. Any other column of
// estruturas_grades takes its default. ORDER BY id inserts the copies in the source's id order.
const QString SqlImportar = QStringLiteral(
    "INSERT INTO secretaria.estruturas_grades (grade_disciplinar_id, estrutura_curricular_id, ativa) "
    "SELECT grade_disciplinar_id, :destino, true FROM secretaria.estruturas_grades "
    "WHERE estrutura_curricular_id = :origem AND ativa = true ORDER BY id");
} // namespace

const TDescritorTela TfrmImportarEstrutura::Descritor({.modo = ModoAbertura::Modal,
                                                       .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                           // Opened from the descriptor, the target is 0, and
                                                           // accept then returns without importing or closing.
                                                           return new TfrmImportarEstrutura(s, 0, pai);
                                                       }});

TfrmImportarEstrutura::TfrmImportarEstrutura(TSessao &sessao, int destino, QWidget *parent)
    : TfrmSelecaoBase(sessao, parent), FDestino(destino)
{
    setObjectName(QStringLiteral("frmImportarEstrutura"));
    setWindowTitle(QStringLiteral("Selecione a estrutura para importar..."));
    resize(720, 460);
    lbProcurar->setText(QStringLiteral("Procurar estrutura de curso (código, curso)"));
    definirSql(SqlEstruturas);
    // Binds the target as :id so the target structure never appears as its own source.
    definirParametro(QStringLiteral("id"), destino);
    definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                    {QStringLiteral("estrutura"), QStringLiteral("Estrutura")},
                    {QStringLiteral("codigo"), QStringLiteral("Código")},
                    {QStringLiteral("nome"), QStringLiteral("Curso"), 360}});
    btImportar = new QPushButton(QStringLiteral("Importar estrutura selecionada"), this);
    btImportar->setObjectName(QStringLiteral("btImportar"));
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(6, 6, 6, 6);
    botoes->addStretch();
    botoes->addWidget(btImportar);
    botoes->addWidget(btCancelar);
    // The base's root layout is a vertical box holding statusBar. The buttons are placed just
    // above it.
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    raiz->insertLayout(raiz->indexOf(statusBar), botoes);
    connect(btImportar, &QPushButton::clicked, this, &TfrmImportarEstrutura::accept);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmImportarEstrutura::reject);
}

QString TfrmImportarEstrutura::padraoBusca(const QString &texto) const
{
    // codes are kept in capitals; the name is compared in capitals on the server
    return TConsultaAcademicos::padraoBusca(texto.toUpper());
}

void TfrmImportarEstrutura::accept()
{
    TMensagens::proteger([this] {
        // With no selection or no target, the dialog stays open and nothing is written.
        if (!QProcurar->temRegistro() || FDestino == 0)
            return;
        const QString estrutura = QProcurar->valorAtual(QStringLiteral("estrutura")).toString();
        if (!TMensagens::confirmar(QStringLiteral("Confirmação..."),
                                   QStringLiteral("Deseja realmente importar a estrutura %1\n do curso %2 - %3")
                                       .arg(estrutura, QProcurar->valorAtual(QStringLiteral("codigo")).toString(),
                                            QProcurar->valorAtual(QStringLiteral("nome")).toString())))
            return;
        // The copy is confirmed only if executar returns. An exception skips confirmar.
        try {
            TTransacao transacao(sessao.Conexao);
            sessao.Conexao.executar(
                SqlImportar,
                {{QStringLiteral("destino"), FDestino}, {QStringLiteral("origem"), QProcurar->chaveAtual()}});
            transacao.confirmar();
        } catch (const ErroBanco &e) {
            // Lost-connection errors go up to proteger. Other database errors show a message and
            // keep the dialog open for another choice.
            if (!e.conectado())
                throw;
            TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Ocorreu um erro ao importar esta estrutura"));
            return;
        }
        // This override replaces the base accept, so the base must be called explicitly to close
        // the dialog after the copy is confirmed.
        TfrmSelecaoBase::accept();
    });
}
