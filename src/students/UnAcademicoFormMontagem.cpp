// Layout of the student record window: ribbon, side panel, alert panel and the frames the pages go
// into when first shown.
#include "UnAcademicoForm.h"

#include "UnDocumentosAcademico.h"
#include "UnFotoAcademico.h"
#include "UnPaginaAcademicoContato.h"
#include "UnPaginaAcademicoDadosPessoais.h"
#include "UnPaginaAcademicoDocumentos.h"
#include "UnPaginaAcademicoGeral.h"
#include "UnPaginaAcademicoIngresso.h"
#include "UnPaginaAcademicoObservacoes.h"
#include "core/UnMensagens.h"

#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Fills three ribbon pages: the start page the template already provides, then an "Acadêmico" page
// and a "Novos cadastros" page added here. Every button is kept in its member pointer, so any code
// that connects, enables or disables these buttons has to run after this method, because the
// pointers are not set before it.
void TfrmAcademicoForm::montarRibbon()
{
    TBarraFerramentas *p = pgPaginaInicial;
    const QString controle = QStringLiteral("Controle"), exibir = QStringLiteral("Exibir"),
                  telas = QStringLiteral("Acadêmico"), documentos = QStringLiteral("Documentos ");
    btCancelar = p->botao(controle, QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), TIcone::Cancelar);
    btSalvar = p->botao(controle, QStringLiteral("btSalvar"), QStringLiteral("Salvar"), TIcone::Salvar);
    btAlterar = p->botao(controle, QStringLiteral("btAlterar"), QStringLiteral("Alterar"), TIcone::Editar);
    btMudarCurso = p->botao(controle, QStringLiteral("btMudarCurso"), QStringLiteral("Mudar curso"), TIcone::Voltar);
    btMobilidadeInterna = p->botao(controle, QStringLiteral("btMobilidadeInterna"),
                                   QStringLiteral("Mobilidade Interna"), TIcone::Voltar);
    // The six Exibir buttons follow the order of the pages in pcAcademico: Geral, Dados pessoais,
    // Ingresso, Documentos, Contato, Observações.
    btGeral = p->botao(exibir, QStringLiteral("btGeral"), QStringLiteral("Geral"), TIcone::Procurar);
    btDadosPessoais = p->botao(exibir, QStringLiteral("btDadosPessoais"), QStringLiteral("Dados pessoais"),
                               TIcone::Procurar);
    btIngresso = p->botao(exibir, QStringLiteral("btIngresso"), QStringLiteral("Ingresso"), TIcone::Procurar);
    btDocumentos = p->botao(exibir, QStringLiteral("btDocumentos"), QStringLiteral("Documentos"), TIcone::Procurar);
    btContato = p->botao(exibir, QStringLiteral("btContato"), QStringLiteral("Contato"), TIcone::Procurar);
    btObservacoes = p->botao(exibir, QStringLiteral("btObservacoes"), QStringLiteral("Observações"), TIcone::Procurar);
    // the bond's other screens on a page of their own, so that every caption fits
    p = adicionarPagina(QStringLiteral("Acadêmico"), QStringLiteral("pgAcademico"));
    // From here p points at the "Acadêmico" page, so these groups are placed there and not on the
    // start page.
    btHistorico = p->botao(telas, QStringLiteral("btHistorico"), QStringLiteral("&Histórico"), TIcone::Novo);
    btOcorrencias = p->botao(telas, QStringLiteral("btOcorrencias"), QStringLiteral("&Ocorrencias"), TIcone::Novo);
    btMatriculas = p->botao(telas, QStringLiteral("btMatriculas"), QStringLiteral("Matrículas"), TIcone::Novo);
    btMatriculasNaoAtivas = p->botao(telas, QStringLiteral("btMatriculasNaoAtivas"),
                                     QStringLiteral("Matrículas Não Ativas"), TIcone::Novo);
    btImportarHistorico = p->botao(telas, QStringLiteral("btImportarHistorico"), QStringLiteral("&Importar Histórico"),
                                   TIcone::Novo);
    btOcorrenciasFinais = p->botao(telas, QStringLiteral("btOcorrenciasFinais"),
                                   QStringLiteral("&Ocorrências finais periodo"), TIcone::Novo);
    btImprimirDocumentos = p->botao(documentos, QStringLiteral("btImprimirDocumentos"), QStringLiteral("Imprimir"),
                                    TIcone::Imprimir);
    // The print button carries a menu built for this session and this bond's id. InstantPopup
    // makes a click anywhere on the button open that menu at once, without needing the arrow part.
    btImprimirDocumentos->setMenu(TDocumentosAcademico::montarMenu(FSessao, FCursaCursoId, this));
    btImprimirDocumentos->setPopupMode(QToolButton::InstantPopup);
    btVeldra = p->botao(documentos, QStringLiteral("btVeldra"), QStringLiteral("VELDRA"), TIcone::Procurar);
    btCompilacao = p->botao(documentos, QStringLiteral("btCompilacao"), QStringLiteral("&Compilação de dados"),
                            TIcone::Imprimir);
    btEnade = p->botao(documentos, QStringLiteral("btEnade"), QStringLiteral("Enade"), TIcone::Imprimir);
    btMatriculaOnline = p->botao(documentos, QStringLiteral("btMatriculaOnline"), QStringLiteral("Matrícula on-line"),
                                 TIcone::Procurar);
    btDadosDiploma = p->botao(documentos, QStringLiteral("btDadosDiploma"), QStringLiteral("Data e numero do diploma"),
                              TIcone::Editar);
    TBarraFerramentas *novos = adicionarPagina(QStringLiteral("Novos cadastros"), QStringLiteral("pgNovosCadastros"));
    const QString cadastros = QStringLiteral("Cadastros");
    btUf = novos->botao(cadastros, QStringLiteral("btUf"), QStringLiteral("UF"), TIcone::Novo);
    btCidade = novos->botao(cadastros, QStringLiteral("btCidade"), QStringLiteral("Cidade"), TIcone::Novo);
    btPais = novos->botao(cadastros, QStringLiteral("btPais"), QStringLiteral("País"), TIcone::Novo);
    btNacionalidade = novos->botao(cadastros, QStringLiteral("btNacionalidade"), QStringLiteral("Nacionaldiade"),
                                   TIcone::Novo);
}

// Installs one horizontal layout on pnConteudo, with the side panel on the left and, on the right,
// a column with the alert panel above the page tabs. montarPaginas must run before pcAcademico is
// added, because that call is the one that creates it.
void TfrmAcademicoForm::montarTela()
{
    auto *raiz = new QHBoxLayout(pnConteudo);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->setSpacing(10);
    raiz->addWidget(montarLateral());
    auto *direita = new QVBoxLayout;
    direita->addWidget(montarAlerta());
    montarPaginas();
    direita->addWidget(pcAcademico, 1);
    // The right column gets stretch 1 and the side panel gets none, so any extra window width goes
    // to the pages. The tabs also get stretch 1 inside the column, so they take the height the
    // alert panel leaves free.
    raiz->addLayout(direita, 1);
}

QWidget *TfrmAcademicoForm::montarLateral()
{
    auto *lateral = new QFrame(pnConteudo);
    lateral->setObjectName(QStringLiteral("pnLateral"));
    lateral->setFixedWidth(270);
    auto *l = new QVBoxLayout(lateral);
    imgFoto = new TFotoAcademico(lateral);
    l->addWidget(imgFoto, 0, Qt::AlignHCenter);
    auto *numeros = new QFormLayout;
    numeros->setLabelAlignment(Qt::AlignRight);
    // Each value label gets the dynamic property papel="valor", so one QLabel[papel="valor"] style
    // rule reaches all five. Mouse selection lets the user copy a figure such as the RGA.
    const auto valor = [lateral](const char *nome) {
        auto *r = new QLabel(lateral);
        r->setObjectName(QString::fromLatin1(nome));
        r->setProperty("papel", QStringLiteral("valor"));
        r->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return r;
    };
    lbRga = valor("lbRga");
    lbIdaComDs = valor("lbIdaComDs");
    lbIdaSemDs = valor("lbIdaSemDs");
    lbConcluida = valor("lbConcluida");
    lbComMat = valor("lbComMat");
    numeros->addRow(QStringLiteral("RGA:"), lbRga);
    numeros->addRow(QStringLiteral("IDA(COM DS):"), lbIdaComDs);
    numeros->addRow(QStringLiteral("IDA(SEM DS):"), lbIdaSemDs);
    numeros->addRow(QStringLiteral("% Concluida:"), lbConcluida);
    numeros->addRow(QStringLiteral("% com MAT:"), lbComMat);
    l->addLayout(numeros);
    // Seven rows by two columns: each row is one kind of workload, the first column what is
    // required and the second what was taken. Cells can't be edited or selected.
    tbCargaHoraria = new QTableWidget(7, 2, lateral);
    tbCargaHoraria->setObjectName(QStringLiteral("tbCargaHoraria"));
    tbCargaHoraria->setHorizontalHeaderLabels({QStringLiteral("Exigida"), QStringLiteral("Cursada")});
    tbCargaHoraria->setVerticalHeaderLabels({QStringLiteral("C.H. minima:"), QStringLiteral("C.H. Obrigatórias:"),
                                             QStringLiteral("C.H. Optativas:"), QStringLiteral("C.H. Eletivas:"),
                                             QStringLiteral("C.H. Comuns Uni.:"), QStringLiteral("C.H. Comuns Área:"),
                                             QStringLiteral("C.H. Extensão:")});
    tbCargaHoraria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbCargaHoraria->setSelectionMode(QAbstractItemView::NoSelection);
    tbCargaHoraria->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tbCargaHoraria->verticalHeader()->setDefaultSectionSize(22);
    // The height fits exactly seven 22-pixel rows plus the header and 4 pixels. With a 25-pixel
    // header hint that is 154 + 25 + 4 = 183 pixels, so every row shows without scrolling.
    tbCargaHoraria->setFixedHeight(22 * 7 + tbCargaHoraria->horizontalHeader()->sizeHint().height() + 4);
    l->addWidget(tbCargaHoraria);
    l->addStretch();
    return lateral;
}

// The alert panel is a word-wrapped label with a close button on its right. It starts hidden, and
// a hidden widget takes no room in the right column until it is shown.
QWidget *TfrmAcademicoForm::montarAlerta()
{
    pnAlerta = new QFrame(pnConteudo);
    pnAlerta->setObjectName(QStringLiteral("pnAlerta"));
    auto *la = new QHBoxLayout(pnAlerta);
    lbAlerta = new QLabel(pnAlerta);
    lbAlerta->setObjectName(QStringLiteral("lbAlerta"));
    lbAlerta->setWordWrap(true);
    // it shows outside services' answers: text, never markup
    lbAlerta->setTextFormat(Qt::PlainText);
    btFecharAlerta = TCamposAcademico::limpar("btFecharAlerta", pnAlerta);
    la->addWidget(lbAlerta, 1);
    // Top alignment keeps the close button in the upper corner when the alert text wraps over
    // several lines.
    la->addWidget(btFecharAlerta, 0, Qt::AlignTop);
    pnAlerta->hide();
    return pnAlerta;
}

namespace {
// The pages in the order of pcAcademico: caption and the name of the page (its frame adds "Rolagem").
const std::array<std::pair<const char *, const char *>, 6> Paginas = {{{"Geral", "tsGeral"},
                                                                       {"Dados pessoais", "tsDadosPessoais"},
                                                                       {"Ingresso", "tsIngresso"},
                                                                       {"Documentos", "tsDocumentos"},
                                                                       {"Contato", "tsContato"},
                                                                       {"Observações", "tsObservacoes"}}};
} // namespace

// The tab bar is hidden, so the visible page changes only when code changes pcAcademico's current
// index, never by clicking a tab. Each frame starts as an empty scroll area whose widget is
// resizable, so a page stretches to the frame's width and scrolls when it is taller.
void TfrmAcademicoForm::montarPaginas()
{
    pcAcademico = new QTabWidget(pnConteudo);
    pcAcademico->setObjectName(QStringLiteral("pcAcademico"));
    pcAcademico->tabBar()->setObjectName(QStringLiteral("pcAcademicoAbas"));
    pcAcademico->tabBar()->hide();
    // i indexes Paginas, FMolduras and the tabs alike, so tab i, frame i and the page pagina(i)
    // builds always match. Paginas and NumeroPaginas both count six.
    for (int i = 0; i < NumeroPaginas; ++i) {
        auto *moldura = new QScrollArea;
        moldura->setObjectName(QString::fromLatin1(Paginas[i].second) + QStringLiteral("Rolagem"));
        moldura->setWidgetResizable(true);
        moldura->setFrameShape(QFrame::NoFrame);
        FMolduras[i] = moldura;
        // Captions go through fromUtf8 because some, like "Observações", hold non-ASCII letters.
        // The object names are ASCII and use fromLatin1.
        pcAcademico->addTab(moldura, QString::fromUtf8(Paginas[i].first));
    }
    // a page costs nothing until someone looks at it; the first is built once the record is read
    connect(pcAcademico, &QTabWidget::currentChanged, this, [this](int i) {
        // Until FCarregado is true, changing tabs builds nothing, because each page is built from
        // FDados and that has to be read first.
        if (FCarregado)
            TMensagens::proteger([this, i] { pagina(i); });
    });
}

// indice must lie in 0 to NumeroPaginas - 1, and any index past 4 falls into the remarks page. A
// later call returns the stored page, so each page is built at most once and all of them share the
// same FDados.
TPaginaAcademico *TfrmAcademicoForm::pagina(int indice)
{
    if (FPaginas[indice])
        return FPaginas[indice];
    QWidget *moldura = FMolduras[indice]->viewport();
    TPaginaAcademico *p = nullptr;
    switch (indice) {
    case 0:
        p = new TPaginaAcademicoGeral(FDados, moldura);
        break;
    case 1: {
        // Only the personal-data page signals the window: a change of nationality type calls
        // mostrarNacionalidade. The connection is made before iniciar, so a signal sent while the
        // page starts already reaches the window.
        auto *pessoais = new TPaginaAcademicoDadosPessoais(FDados, moldura);
        connect(pessoais, &TPaginaAcademicoDadosPessoais::tipoNacionalidadeAlterado, this,
                &TfrmAcademicoForm::mostrarNacionalidade);
        p = pessoais;
        break;
    }
    case 2:
        p = new TPaginaAcademicoIngresso(FDados, moldura);
        break;
    case 3:
        p = new TPaginaAcademicoDocumentos(FDados, moldura);
        break;
    case 4:
        p = new TPaginaAcademicoContato(FDados, moldura);
        break;
    default:
        p = new TPaginaAcademicoObservacoes(FDados, moldura);
        break;
    }
    // The page is stored before iniciar and put into its frame after it, so it is shown only once
    // it has started.
    FPaginas[indice] = p;
    p->iniciar();
    FMolduras[indice]->setWidget(p);
    return p;
}

// Walks FPaginas in tab order and skips the null slots. With only Geral and Contato built, the
// list is {Geral, Contato}. salvar, podeGravar and gravar use it, so only pages that exist
// validate and write.
QList<TPaginaAcademico *> TfrmAcademicoForm::paginasMontadas() const
{
    QList<TPaginaAcademico *> montadas;
    for (TPaginaAcademico *p : FPaginas)
        if (p)
            montadas << p;
    return montadas;
}

// Each accessor builds its page on first use. The static_cast holds because pagina(i) creates
// exactly the class named here for each index from 0 to 5.
TPaginaAcademicoGeral *TfrmAcademicoForm::paginaGeral() { return static_cast<TPaginaAcademicoGeral *>(pagina(0)); }
TPaginaAcademicoDadosPessoais *TfrmAcademicoForm::paginaDadosPessoais()
{
    return static_cast<TPaginaAcademicoDadosPessoais *>(pagina(1));
}
TPaginaAcademicoIngresso *TfrmAcademicoForm::paginaIngresso()
{
    return static_cast<TPaginaAcademicoIngresso *>(pagina(2));
}
TPaginaAcademicoDocumentos *TfrmAcademicoForm::paginaDocumentos()
{
    return static_cast<TPaginaAcademicoDocumentos *>(pagina(3));
}
TPaginaAcademicoContato *TfrmAcademicoForm::paginaContato()
{
    return static_cast<TPaginaAcademicoContato *>(pagina(4));
}
TPaginaAcademicoObservacoes *TfrmAcademicoForm::paginaObservacoes()
{
    return static_cast<TPaginaAcademicoObservacoes *>(pagina(5));
}
