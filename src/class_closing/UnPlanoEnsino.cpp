/*
 * Shows a class's teaching plan read-only across tabbed pages. The constructor builds the pages
 * and hands loading to carregar. carregar reads the class header for the group, stops if it has no
 * plan, and otherwise fills the status label, eight HTML viewers and two grids from the plan id.
 * Each HTML section passes through htmlSeguro before display, and every viewer is a TTextoPlano
 * that loads no resource and follows no link. mostrarFormula can be called after construction to
 * bring the formula page forward.
 */
#include "UnPlanoEnsino.h"

#include "UnCabecalhoTurma.h"
#include "UnGradesEncerramento.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Fields 1–8 feed the viewers in the order of the list in carregar. The last one is the topic's
// syllabus when the plan has one, else the discipline's.
const QString SqlPlano = QStringLiteral(
    "SELECT pl.status, pl.objetivo, pl.programa, pl.bibliografia_complementar, pl.procedimento_ensino, pl.recursos, "
    "pl.avaliacao, pl.formula, COALESCE(et.ementa, em.ementa) FROM secretaria.planos_ensino pl "
    "JOIN secretaria.turmas t ON t.id = pl.turma_id "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "LEFT JOIN secretaria.ementas_topico et ON et.id = pl.ementa_topico_id WHERE pl.id = :plano");
// Two fields for a two-column model, so preencher shows the material id in "#" and stores no key.
const QString SqlLivros = QStringLiteral(
    "SELECT m.id, m.forma_abnt FROM secretaria.livros l JOIN biblioteca.materiais m ON m.id = l.material_id "
    "WHERE l.plano_ensino_id = :plano ORDER BY m.forma_abnt, m.id");
// Six fields for six columns; the type code and the two flags come back as display text.
const QString SqlVariaveis = QStringLiteral(
    "SELECT vr.ordem, vr.nome, vr.descricao, CASE vr.tipo_variavel WHEN 'P' THEN 'Prova' WHEN 'S' THEN "
    "'Substitutiva' WHEN 'T' THEN 'Trabalho' WHEN 'R' THEN 'Relatório' ELSE '' END, "
    "CASE WHEN vr.publicar THEN 'Sim' ELSE 'Não' END, CASE WHEN vr.tem_notas THEN 'Sim' ELSE 'Não' END "
    "FROM secretaria.variaveis vr WHERE vr.plano_ensino_id = :plano ORDER BY vr.ordem, vr.id");
// Indexed by the plan's status code; an out-of-range code shows an empty label because
// QList::value returns a default string.
const QStringList Status = {QStringLiteral("Pendente"), QStringLiteral("Enviado"), QStringLiteral("Aprovado"),
                            QStringLiteral("Rejeitado")};

// A viewer that never fetches anything: no images or style sheets from files or the network.
class TTextoPlano : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // Every resource request, such as an image or style sheet, gets an empty result.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};
} // namespace

const TDescritorTela TfrmPlanoEnsino::Descritor({.modo = ModoAbertura::Modal,
                                                 .fabrica = construirFicha<TfrmPlanoEnsino>});

TfrmPlanoEnsino::TfrmPlanoEnsino(TSessao &sessao, const QVariant &grupo, QWidget *parent)
    : QDialog(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("frmPlanoEnsino"));
    setWindowTitle(QStringLiteral("Plano de ensino..."));
    resize(1000, 700);
    cabecalho = new TCabecalhoTurma(this);
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    pcPlano = new QTabWidget(this);
    pcPlano->setObjectName(QStringLiteral("pcPlano"));
    const auto pagina = [this](QWidget *conteudo, const QString &titulo) { pcPlano->addTab(conteudo, titulo); };
    pagina(txtObjetivos = texto("txtObjetivos"), QStringLiteral("Objetivos"));
    pagina(txtPrograma = texto("txtPrograma"), QStringLiteral("Programa"));
    modeloLivros = TGradesEncerramento::modelo({QStringLiteral("#"), QStringLiteral("Livro (ABNT)")}, this);
    gridLivros = TGradesEncerramento::grade(this, "gridLivros", modeloLivros);
    pagina(gridLivros, QStringLiteral("Bibliografia básica"));
    pagina(txtBibliografiaComplementar = texto("txtBibliografiaComplementar"),
           QStringLiteral("Bibliografia Complementar"));
    pagina(txtProcedimentos = texto("txtProcedimentos"), QStringLiteral("Proc. de Ensino"));
    pagina(txtRecursos = texto("txtRecursos"), QStringLiteral("Recursos"));
    pagina(txtAvaliacao = texto("txtAvaliacao"), QStringLiteral("Avaliação"));
    // The formula page holds the variable grid above the formula text, in a 2:1 height ratio.
    FPaginaFormula = new QWidget(this);
    FPaginaFormula->setObjectName(QStringLiteral("tsFormula"));
    modeloVariaveis = TGradesEncerramento::modelo({QStringLiteral("#"), QStringLiteral("Variável"),
                                                   QStringLiteral("Descrição"), QStringLiteral("Tipo"),
                                                   QStringLiteral("Publicado"), QStringLiteral("Tem notas")},
                                                  this);
    gridVariaveis = TGradesEncerramento::grade(FPaginaFormula, "gridVariaveis", modeloVariaveis);
    txtFormula = texto("txtFormula");
    auto *formula = new QVBoxLayout(FPaginaFormula);
    formula->addWidget(gridVariaveis, 2);
    formula->addWidget(txtFormula, 1);
    pagina(FPaginaFormula, QStringLiteral("Fórmula"));
    pagina(txtEmenta = texto("txtEmenta"), QStringLiteral("Ementa da disciplina"));
    btSair = TConstrutorForm::botao("btSair", QStringLiteral("Sair"), this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho);
    raiz->addWidget(lbStatus);
    raiz->addWidget(pcPlano, 1);
    raiz->addWidget(btSair, 0, Qt::AlignRight);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    TMensagens::proteger([this, grupo] { carregar(grupo.toInt()); });
}

QTextBrowser *TfrmPlanoEnsino::texto(const char *nome)
{
    auto *t = new TTextoPlano(this);
    t->setObjectName(QString::fromLatin1(nome));
    // Links are shown, but clicking one neither navigates inside the viewer nor opens a browser.
    t->setOpenLinks(false);
    t->setOpenExternalLinks(false);
    return t;
}

QString TfrmPlanoEnsino::htmlSeguro(const QString &html)
{
    // Removes whole script, style, iframe, object and embed elements with their content, matching
    // each to its own closing tag. Also removes lone or self-closing script, iframe, object and
    // embed tags.
    static const QRegularExpression Blocos(
        QStringLiteral("<(script|style|iframe|object|embed)\\b[^>]*>.*?</\\1\\s*>|<(script|iframe|object|embed)\\b[^>]*/?>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Removes on… attributes with their quoted or unquoted value, so <b onclick='x()'> becomes
    // <b>.
    static const QRegularExpression Eventos(QStringLiteral("\\son[a-z]+\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Removes the scheme text wherever it occurs, so href="javascript:go()" becomes href="go()".
    static const QRegularExpression Javascript(QStringLiteral("javascript:"), QRegularExpression::CaseInsensitiveOption);
    QString r = html;
    // Blocks go first so script bodies are gone before the attribute and scheme passes run.
    r.remove(Blocos);
    r.remove(Eventos);
    r.remove(Javascript);
    return r;
}

void TfrmPlanoEnsino::carregar(int grupo)
{
    cabecalho->carregar(FSessao, grupo, false);
    // Without a plan the dialog keeps its default title and empty pages.
    if (cabecalho->plano == 0)
        return;
    setWindowTitle(cabecalho->codigoDisciplina + QStringLiteral(" - ") + cabecalho->disciplina);
    const Parametros p{{QStringLiteral("plano"), cabecalho->plano}};
    QSqlQuery q = FSessao.Conexao.executar(SqlPlano, p);
    if (q.next()) {
        // Code 2, for example, shows "Aprovado".
        lbStatus->setText(Status.value(q.value(0).toInt()));
        int c = 1;
        // c walks fields 1 to 8 alongside this list; changing either the list or the SELECT column
        // order puts sections on the wrong pages.
        for (QTextBrowser *t : {txtObjetivos, txtPrograma, txtBibliografiaComplementar, txtProcedimentos, txtRecursos,
                                txtAvaliacao, txtFormula, txtEmenta})
            t->setHtml(htmlSeguro(q.value(c++).toString()));
    }
    // Both queries get the same :plano parameter.
    TGradesEncerramento::preencher(modeloLivros, FSessao.Conexao.executar(SqlLivros, p));
    TGradesEncerramento::preencher(modeloVariaveis, FSessao.Conexao.executar(SqlVariaveis, p));
}

void TfrmPlanoEnsino::mostrarFormula() { pcPlano->setCurrentWidget(FPaginaFormula); }
