/*
 * Maintains the list of cities holding a distance-learning pole in secretaria.polos_ead. A state
 * choice fills the city combo. Adicionar inserts the chosen city unless it already has a pole, and
 * Remover deletes the current pole unless secretaria.curso_polo still links it to a course. The
 * grid is a TLista over SqlPolos and is refreshed after each change, while buttons follow rights
 * through FDireitos and the handlers check permissoes again before acting.
 */
#include "UnCadastroPolos.h"

#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString SqlEstados = QStringLiteral("SELECT id, nome FROM public.estado ORDER BY nome, id");
// Filtered by the chosen state; ordering by name and then id keeps equal names in a fixed order.
const QString SqlCidades = QStringLiteral(
    "SELECT id, nome FROM public.cidade WHERE estado_id = :estado ORDER BY nome, id");
const QString SqlPolos = QStringLiteral(
    "SELECT p.id, ci.nome AS cidade FROM secretaria.polos_ead p JOIN public.cidade ci ON ci.id = p.cidade_id "
    "ORDER BY ci.nome, p.id");
// Counts the poles already in a city, checked before inserting.
const QString SqlExiste = QStringLiteral("SELECT count(*) FROM secretaria.polos_ead WHERE cidade_id = :cidade");
const QString SqlInserir = QStringLiteral("INSERT INTO secretaria.polos_ead (cidade_id) VALUES (:cidade)");
// Counts the course links to the pole; any link blocks removal.
const QString SqlEmUso = QStringLiteral("SELECT count(*) FROM secretaria.curso_polo cp WHERE cp.polo_id = :id");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.polos_ead WHERE id = :id");
} // namespace

const TDescritorTela TfrmCadastroPolos::Descritor({.itens = {"btCadastroPolos"},
                                                   .controle = QStringLiteral("POLO"),
                                                   .area = QStringLiteral("POLO"),
                                                   .modo = ModoAbertura::Modal,
                                                   .fabrica = construirTela<TfrmCadastroPolos>});

TfrmCadastroPolos::TfrmCadastroPolos(TSessao &sessao, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmCadastroPolos"));
    setWindowTitle(QStringLiteral("Cadastro de polos"));
    resize(520, 460);
    auto *form = new QFormLayout;
    cbEstado = TConstrutorForm::lista(form, "cbEstado", QStringLiteral("Estado:"));
    cbCidade = TConstrutorForm::lista(form, "cbCidade", QStringLiteral("Cidade:"));
    btAdicionar = TConstrutorForm::botao("btAdicionar", QStringLiteral("Adicionar"), this);
    btRemover = TConstrutorForm::botao("btRemover", QStringLiteral("Remover"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlPolos);
    Lista->definirColunas({{QStringLiteral("cidade"), QStringLiteral("Cidade"), 320}});
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btAdicionar);
    botoes->addWidget(btRemover);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    raiz->addWidget(grid, 1);
    raiz->addWidget(btFechar, 0, Qt::AlignRight);
    // Adicionar and Remover follow the New and Remove rights loaded below.
    FDireitos.vincular({btAdicionar}, TDireitos::Direito::Novo);
    FDireitos.vincular({btRemover}, TDireitos::Direito::Remover);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    conectarProtegido(cbEstado, &QComboBox::activated, this, &TfrmCadastroPolos::estadoEscolhido);
    conectarProtegido(btAdicionar, &QPushButton::clicked, this, &TfrmCadastroPolos::adicionar);
    conectarProtegido(btRemover, &QPushButton::clicked, this, &TfrmCadastroPolos::remover);
    // Rights, states and the list all load together inside TMensagens::proteger at construction.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        preencherCaixa(cbEstado, FSessao.Conexao, SqlEstados);
        Lista->abrir();
    });
}

void TfrmCadastroPolos::estadoEscolhido()
{
    preencherCaixa(cbCidade, FSessao.Conexao, SqlCidades, {{QStringLiteral("estado"), cbEstado->currentData()}});
}

void TfrmCadastroPolos::adicionar()
{
    // Checked again here, so the handler does nothing without the right even if it is reached some
    // other way.
    if (!permissoes.novo)
        return;
    if (cbCidade->currentIndex() < 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione primeiro uma cidade para continuar"));
        return;
    }
    const Parametros cidade{{QStringLiteral("cidade"), cbCidade->currentData()}};
    // a second pole in the same city would only look like the first; the person hears why nothing changed
    if (FSessao.Conexao.valor(SqlExiste, cidade).toInt() > 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Esta cidade já está na lista de polos"));
        return;
    }
    // Only the city is written; the pole id comes from the table.
    FSessao.Conexao.executar(SqlInserir, cidade);
    Lista->atualizar();
}

void TfrmCadastroPolos::remover()
{
    // Stops without asking when the right is missing or the list has no current row. The
    // confirmation defaults to No.
    if (!permissoes.remover || !Lista->temRegistro()
        || !TMensagens::confirmar(QStringLiteral("Confirmar"),
                                  QStringLiteral("Tem certeza que deseja remover esta cidade da lista de polos?"),
                                  QMessageBox::No))
        return;
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    try {
        // The usage check and the delete run in one transaction, and returning on a pole in use
        // leaves without calling confirmar.
        TTransacao transacao(FSessao.Conexao);
        if (FSessao.Conexao.valor(SqlEmUso, id).toInt() > 0) {
            TMensagens::avisar(QStringLiteral("Alerta"),
                               QStringLiteral("Este polo não pode ser excluido pois possue vinculo com cursos"));
            return;
        }
        FSessao.Conexao.executar(SqlExcluir, id);
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // Only database errors with the connection still up become a warning; a lost connection is
        // thrown on to the caller.
        if (!e.conectado())
            throw;
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Ocorreu um erro ao realizar esta operação"));
        return;
    }
    // Reached only after a confirmed delete, so the grid is refreshed just when a pole was
    // removed.
    Lista->atualizar();
}
