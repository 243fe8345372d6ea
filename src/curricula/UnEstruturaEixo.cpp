/*
 * Lists the disciplines of unit "U" whose syllabus has no end date, puts the sum of their total
 * hours in the footer, and lets the user add, change, retire or view them. Each action that opens
 * a dialog runs it modally and then calls carregar, so the grid and the total follow whatever
 * changed. The add, change and retire buttons are bound to the screen's rights through FDireitos.
 * The syllabus button depends on the person's rights over "ementas".
 */
#include "UnEstruturaEixo.h"

#include "UnEditDisciplina.h"
#include "UnVerEmenta.h"
#include "core/UnSessao.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnLista.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Grade, syllabus and discipline are joined so each row carries the three ids that abrirEditor
// needs. Only syllabi with no vigencia_ate are listed. Rows are ordered by discipline name and
// then by grade id.
const QString SqlLista = QStringLiteral(
    "SELECT dsc.id AS disciplina_id, grd.id AS grade_id, emt.id AS ementa_id, dsc.codigo, dsc.nome, "
    "grd.avaliacao, CASE WHEN grd.frequencia_obrigatoria THEN 'Sim' ELSE 'Não' END AS freq, grd.ch_pratica, "
    "grd.ch_teorica, dsc.ch_total FROM secretaria.grade_disciplinar grd "
    "JOIN secretaria.ementas emt ON emt.id = grd.ementa_id "
    "JOIN secretaria.disciplinas dsc ON dsc.id = emt.disciplina_id "
    "WHERE grd.tipo_unidade = 'U' AND emt.vigencia_ate IS NULL ORDER BY dsc.nome, grd.id");
// Retiring does not delete anything: it ends the syllabus's validity today. Because SqlLista skips
// syllabi with vigencia_ate set, the row drops out of the list on the next read.
const QString SqlDesativar = QStringLiteral("UPDATE secretaria.ementas SET vigencia_ate = CURRENT_DATE "
                                            "WHERE id = :id");
} // namespace

const TDescritorTela TfrmEstruturaEixo::Descritor({.itens = {"btEstruturaEixo"},
                                                   .controle = QStringLiteral("ESTRUTURA_EIXO"),
                                                   .area = QStringLiteral("ESTRUTURA"),
                                                   .modo = ModoAbertura::Janela,
                                                   .fabrica = construirTela<TfrmEstruturaEixo>});

// FDireitos receives permissoes, so permissoes must be built first. The header declares it before
// FDireitos, and that member order is what keeps this true.
TfrmEstruturaEixo::TfrmEstruturaEixo(TSessao &sessao, QWidget *parent)
    : QWidget(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmEstruturaEixo"));
    setWindowTitle(QStringLiteral("Estrutura do eixo"));
    resize(1000, 600);
    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    // Every button goes into the "Disciplinas" group of the bar. The object name is read as
    // Latin-1 and the caption as UTF-8, so accented captions survive.
    const auto b = [this](const char *nome, const char *texto, TIcone figura) {
        return barra->botao(QStringLiteral("Disciplinas"), QString::fromLatin1(nome), QString::fromUtf8(texto), figura);
    };
    btAdicionarDisciplina = b("btAdicionarDisciplina", "Adicionar Disciplina", TIcone::Novo);
    btAlterarDisciplina = b("btAlterarDisciplina", "Alterar Disciplina", TIcone::Editar);
    btDesativarDisciplina = b("btDesativarDisciplina", "Desativar Disciplina", TIcone::Excluir);
    btVerEmenta = b("btVerEmenta", "Ver Ementa", TIcone::Procurar);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlLista);
    // Only the name column gets an explicit width (320). The other columns are declared with a
    // field and a caption alone.
    Lista->definirColunas({{QStringLiteral("codigo"), QStringLiteral("Codigo")},
                           {QStringLiteral("nome"), QStringLiteral("Disciplina"), 320},
                           {QStringLiteral("avaliacao"), QStringLiteral("Avaliação")},
                           {QStringLiteral("freq"), QStringLiteral("Freq.")},
                           {QStringLiteral("ch_pratica"), QStringLiteral("C.H. pratica")},
                           {QStringLiteral("ch_teorica"), QStringLiteral("C.H. teórica")},
                           {QStringLiteral("ch_total"), QStringLiteral("C.H. total")}});
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(10, 0, 10, 10);
    rodape->addStretch();
    rodape->addWidget(lbTotal);
    // The grid sits in its own margin layout with stretch 1, so it takes the spare height and the
    // total stays in the footer below it.
    QVBoxLayout *coluna = barra->colunaDaPagina(this);
    auto *margem = new QVBoxLayout;
    margem->setContentsMargins(10, 8, 10, 4);
    margem->addWidget(grid);
    coluna->addLayout(margem, 1);
    coluna->addLayout(rodape);

    using T = TfrmEstruturaEixo;
    // Empty discipline, syllabus and grade values ask the editor for a new discipline.
    acionarProtegido({btAdicionarDisciplina}, this, [this] { abrirEditor({}, {}, {}); });
    acionarProtegido({btAlterarDisciplina}, this, [this] {
        // With no current row the button does nothing.
        if (Lista->temRegistro())
            abrirEditor(Lista->valorAtual(QStringLiteral("disciplina_id")),
                        Lista->valorAtual(QStringLiteral("ementa_id")), Lista->valorAtual(QStringLiteral("grade_id")));
    });
    acionarProtegido({btDesativarDisciplina}, this, &T::desativar);
    acionarProtegido({btVerEmenta}, this, &T::verEmenta);
    FDireitos.vincular({btAdicionarDisciplina}, TDireitos::Direito::Novo);
    FDireitos.vincular({btAlterarDisciplina}, TDireitos::Direito::Editar);
    FDireitos.vincular({btDesativarDisciplina}, TDireitos::Direito::Remover);
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        // the syllabus is shown to whoever holds any right on the syllabi
        const TPermissoes ementas(FSessao, FSessao.Fusuario, QStringLiteral("ementas"), QStringLiteral("Cadastro"),
                                  TSessao::NomeSistema);
        // Viewing needs any one of the four rights on "ementas". When all are missing, the button
        // is disabled with the "consultar" reason.
        habilitarComMotivo(btVerEmenta,
                           {{ementas.consultar || ementas.novo || ementas.editar || ementas.remover,
                             TMotivo::semPermissao(QStringLiteral("consultar"), QStringLiteral("ementas"))}});
        carregar();
    });
}

// Sums ch_total over every loaded row; a null value counts as 0. For rows of 60 and 80 hours the
// label reads "C.H. total: 140".
void TfrmEstruturaEixo::carregar()
{
    Lista->abrir();
    int total = 0;
    for (int l = 0; l < Lista->quantidade(); ++l)
        total += Lista->modelo()->record(l).value(QStringLiteral("ch_total")).toInt();
    lbTotal->setText(QStringLiteral("C.H. total: %1").arg(total));
}

void TfrmEstruturaEixo::abrirEditor(const QVariant &disciplina, const QVariant &ementa, const QVariant &grade)
{
    // The editor is modal, and the list is reloaded whatever the dialog returns, so cancelling
    // also rereads it.
    TfrmEditDisciplina editor(FSessao, disciplina, ementa, grade, this);
    TMensagens::executar(editor);
    carregar();
}

void TfrmEstruturaEixo::desativar()
{
    // The right and the current row are checked here as well as through the button binding, so the
    // call does nothing without either. No confirmation is asked.
    if (!permissoes.remover || !Lista->temRegistro())
        return;
    FSessao.Conexao.executar(SqlDesativar, {{QStringLiteral("id"), Lista->valorAtual(QStringLiteral("ementa_id"))}});
    carregar();
}

void TfrmEstruturaEixo::verEmenta()
{
    if (!Lista->temRegistro())
        return;
    // The syllabus is identified by its id as an int; the list is reloaded after the viewer
    // closes.
    TFrmVerEmenta ver(FSessao, Lista->valorAtual(QStringLiteral("ementa_id")).toInt(), this);
    TMensagens::executar(ver);
    carregar();
}
