// Layout of the student record window: ribbon, side panel, alert panel and the six pages.
#include "UnAcademicoForm.h"

#include "UnRegrasDiploma.h"
#include "forms/UnCampoData.h"
#include "UnFotoAcademico.h"
#include "UnDocumentosAcademico.h"
#include "cadastros/UnCampoCidade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a named line edit inside pai. It is read-only only when somenteLeitura is true, as the
// display-only fields below pass.
QLineEdit *texto(const char *nome, QWidget *pai, bool somenteLeitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

// Items are (caption, data) pairs added in order, so the combo holds the data of the chosen item.
// With the default empty list the combo starts with no items.
QComboBox *combo(const char *nome, QWidget *pai, const QList<QPair<QString, QVariant>> &itens = {})
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const auto &i : itens)
        c->addItem(i.first, i.second);
    return c;
}

// The range reaches one below minimo, and QSpinBox shows specialValueText in place of its minimum,
// so that value reads as blank. For ano(..., 1900, 2100) the range is 1899 to 2100, and 1899
// appears empty. For 1 to 2 the range is 0 to 2, and 0 is blank. There are no arrows, so values
// are typed.
QSpinBox *ano(const char *nome, QWidget *pai, int minimo, int maximo)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    // one below the range stands for "not given"
    s->setRange(minimo - 1, maximo);
    s->setSpecialValueText(QStringLiteral(" "));
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

// Makes a flat tool button with the cancel icon and the tip "Limpar", placed beside fields that
// can be emptied. What a click does is not set here.
QToolButton *limpar(const char *nome, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(icone(TIcone::Cancelar));
    b->setToolTip(QStringLiteral("Limpar"));
    b->setAutoRaise(true);
    return b;
}

// Puts field and button side by side in a new zero-margin row widget. The wrapper takes the
// field's current parent, so campo must already have its final parent. Both widgets then move into
// the wrapper: the field gets stretch 1 and takes the width, and the button keeps its size. The
// caller adds the returned wrapper to a layout, not the field.
QWidget *comBotao(QWidget *campo, QToolButton *botao)
{
    auto *w = new QWidget(campo->parentWidget());
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    campo->setParent(w);
    botao->setParent(w);
    l->addWidget(campo, 1);
    l->addWidget(botao);
    return w;
}

// Installs a form layout on pai: labels right-aligned and vertically centred, fields grown to the
// full width, 10 pixels between label and field and 6 between rows.
QFormLayout *formulario(QWidget *pai)
{
    auto *f = new QFormLayout(pai);
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    f->setHorizontalSpacing(10);
    f->setVerticalSpacing(6);
    return f;
}

// Makes a named group box with its title. The caller gives it its layout.
QGroupBox *grupo(const char *nome, const QString &titulo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// Creates a page with no parent. It gets one when it is put into its scroll area.
QWidget *pagina(const char *nome)
{
    auto *p = new QWidget;
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

// This species list is shared by the RG and military combos. The first pair, with an empty caption
// and null data, lets a combo stand for "no species". Each caption is also the stored code.
const QList<QPair<QString, QVariant>> Especies = {
    {QString(), QVariant()}, {QStringLiteral("CID"), QStringLiteral("CID")}, {QStringLiteral("CI"), QStringLiteral("CI")},
    {QStringLiteral("CRE"), QStringLiteral("CRE")}, {QStringLiteral("CDI"), QStringLiteral("CDI")},
    {QStringLiteral("PAS"), QStringLiteral("PAS")}, {QStringLiteral("CAM"), QStringLiteral("CAM")},
    {QStringLiteral("CMI"), QStringLiteral("CMI")}, {QStringLiteral("CSM"), QStringLiteral("CSM")}};

} // namespace

// Builds the ribbon's three pages: the start page with Controle and Exibir, "Acadêmico" with the
// screen and document buttons, and "Novos cadastros" for registrations. Each button lands in its
// member pointer, which must be set before anything connects or toggles it.
void TfrmAcademicoForm::montarRibbon()
{
    TBarraFerramentas *p = pgPaginaInicial;
    const QString controle = QStringLiteral("Controle"), exibir = QStringLiteral("Exibir"),
                  telas = QStringLiteral("Acadêmico"), documentos = QStringLiteral("Documentos ");
    // The edit cycle comes first, then the two course moves, all in the Controle group.
    btCancelar = p->botao(controle, QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), TIcone::Cancelar);
    btSalvar = p->botao(controle, QStringLiteral("btSalvar"), QStringLiteral("Salvar"), TIcone::Salvar);
    btAlterar = p->botao(controle, QStringLiteral("btAlterar"), QStringLiteral("Alterar"), TIcone::Editar);
    btMudarCurso = p->botao(controle, QStringLiteral("btMudarCurso"), QStringLiteral("Mudar curso"), TIcone::Voltar);
    btMobilidadeInterna = p->botao(controle, QStringLiteral("btMobilidadeInterna"), QStringLiteral("Mobilidade Interna"),
                                   TIcone::Voltar);
    btGeral = p->botao(exibir, QStringLiteral("btGeral"), QStringLiteral("Geral"), TIcone::Procurar);
    btDadosPessoais = p->botao(exibir, QStringLiteral("btDadosPessoais"), QStringLiteral("Dados pessoais"), TIcone::Procurar);
    btIngresso = p->botao(exibir, QStringLiteral("btIngresso"), QStringLiteral("Ingresso"), TIcone::Procurar);
    btDocumentos = p->botao(exibir, QStringLiteral("btDocumentos"), QStringLiteral("Documentos"), TIcone::Procurar);
    btContato = p->botao(exibir, QStringLiteral("btContato"), QStringLiteral("Contato"), TIcone::Procurar);
    btObservacoes = p->botao(exibir, QStringLiteral("btObservacoes"), QStringLiteral("Observações"), TIcone::Procurar);
    // the bond's other screens on a page of their own, so that every caption fits
    p = adicionarPagina(QStringLiteral("Acadêmico"), QStringLiteral("pgAcademico"));
    btHistorico = p->botao(telas, QStringLiteral("btHistorico"), QStringLiteral("&Histórico"), TIcone::Novo);
    btOcorrencias = p->botao(telas, QStringLiteral("btOcorrencias"), QStringLiteral("&Ocorrencias"), TIcone::Novo);
    btMatriculas = p->botao(telas, QStringLiteral("btMatriculas"), QStringLiteral("Matrículas"), TIcone::Novo);
    btMatriculasNaoAtivas = p->botao(telas, QStringLiteral("btMatriculasNaoAtivas"),
                                     QStringLiteral("Matrículas Não Ativas"), TIcone::Novo);
    btImportarHistorico = p->botao(telas, QStringLiteral("btImportarHistorico"), QStringLiteral("&Importar Histórico"),
                                   TIcone::Novo);
    btOcorrenciasFinais = p->botao(telas, QStringLiteral("btOcorrenciasFinais"),
                                   QStringLiteral("&Ocorrências finais periodo"), TIcone::Novo);
    // With InstantPopup, a click anywhere on the print button opens the menu built for this
    // session and bond id.
    btImprimirDocumentos = p->botao(documentos, QStringLiteral("btImprimirDocumentos"), QStringLiteral("Imprimir"),
                                    TIcone::Imprimir);
    btImprimirDocumentos->setMenu(TDocumentosAcademico::montarMenu(FSessao, FCursaCursoId, this));
    btImprimirDocumentos->setPopupMode(QToolButton::InstantPopup);
    btVeldra = p->botao(documentos, QStringLiteral("btVeldra"), QStringLiteral("VELDRA"), TIcone::Procurar);
    btCompilacao = p->botao(documentos, QStringLiteral("btCompilacao"), QStringLiteral("&Compilação de dados"), TIcone::Imprimir);
    btEnade = p->botao(documentos, QStringLiteral("btEnade"), QStringLiteral("Enade"), TIcone::Imprimir);
    btMatriculaOnline = p->botao(documentos, QStringLiteral("btMatriculaOnline"), QStringLiteral("Matrícula on-line"),
                                 TIcone::Procurar);
    btDadosDiploma = p->botao(documentos, QStringLiteral("btDadosDiploma"), QStringLiteral("Data e numero do diploma"),
                              TIcone::Editar);
    // The third page uses its own pointer, novos, so p still refers to the "Acadêmico" page.
    TBarraFerramentas *novos = adicionarPagina(QStringLiteral("Novos cadastros"), QStringLiteral("pgNovosCadastros"));
    const QString cadastros = QStringLiteral("Cadastros");
    btUf = novos->botao(cadastros, QStringLiteral("btUf"), QStringLiteral("UF"), TIcone::Novo);
    btCidade = novos->botao(cadastros, QStringLiteral("btCidade"), QStringLiteral("Cidade"), TIcone::Novo);
    btPais = novos->botao(cadastros, QStringLiteral("btPais"), QStringLiteral("País"), TIcone::Novo);
    btNacionalidade = novos->botao(cadastros, QStringLiteral("btNacionalidade"), QStringLiteral("Nacionaldiade"), TIcone::Novo);
}

// Builds the whole content in one pass: side panel, alert panel and every page, each page wrapped
// at once in a scroll area. The order of the rolagem calls sets the tab order, index 0 to 5.
void TfrmAcademicoForm::montarTela()
{
    auto *raiz = new QHBoxLayout(pnConteudo);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->setSpacing(10);

    // side panel
    auto *lateral = new QFrame(pnConteudo);
    lateral->setObjectName(QStringLiteral("pnLateral"));
    // The panel stays 270 pixels wide, so extra window width goes to the right column, which is
    // added with stretch 1.
    lateral->setFixedWidth(270);
    // The style sheet is set on the panel itself, so it reaches only the panel and its children.
    // It picks the frame by object name and the value labels by their papel property.
    lateral->setStyleSheet(QStringLiteral(
        "QFrame#pnLateral { background: #f7f9fb; border: 1px solid #dde3ea; border-radius: 6px; }"
        "QLabel[papel=\"valor\"] { font-weight: 600; color: #1f3b57; }"));
    auto *l = new QVBoxLayout(lateral);
    imgFoto = new TFotoAcademico(lateral);
    l->addWidget(imgFoto, 0, Qt::AlignHCenter);
    auto *numeros = new QFormLayout;
    numeros->setLabelAlignment(Qt::AlignRight);
    // Every value label is selectable by mouse, so a figure can be copied, and carries
    // papel="valor" for the style rule above.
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
    // Seven kinds of workload go in the rows, with required and taken hours in the two columns.
    // The table only displays them, with no editing or selection.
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
    // The height fits seven 22-pixel rows plus the header and 4 pixels, e.g. 154 + 25 + 4 = 183
    // with a 25-pixel header, so nothing needs scrolling.
    tbCargaHoraria->setFixedHeight(22 * 7 + tbCargaHoraria->horizontalHeader()->sizeHint().height() + 4);
    l->addWidget(tbCargaHoraria);
    l->addStretch();
    raiz->addWidget(lateral);

    auto *direita = new QVBoxLayout;
    // The alert panel starts hidden and takes no room in the right column until it is shown. Its
    // close button is top-aligned so it stays in the corner when the text wraps.
    pnAlerta = new QFrame(pnConteudo);
    pnAlerta->setObjectName(QStringLiteral("pnAlerta"));
    pnAlerta->setStyleSheet(QStringLiteral(
        "QFrame#pnAlerta { background: #fff4d6; border: 1px solid #e8c66a; border-radius: 4px; }"));
    auto *la = new QHBoxLayout(pnAlerta);
    lbAlerta = new QLabel(pnAlerta);
    lbAlerta->setObjectName(QStringLiteral("lbAlerta"));
    lbAlerta->setWordWrap(true);
    btFecharAlerta = limpar("btFecharAlerta", pnAlerta);
    la->addWidget(lbAlerta, 1);
    la->addWidget(btFecharAlerta, 0, Qt::AlignTop);
    pnAlerta->hide();
    direita->addWidget(pnAlerta);

    pcAcademico = new QTabWidget(pnConteudo);
    pcAcademico->setObjectName(QStringLiteral("pcAcademico"));
    pcAcademico->tabBar()->setObjectName(QStringLiteral("pcAcademicoAbas"));
    // With the tab bar hidden, only code can change which page shows.
    pcAcademico->tabBar()->hide();
    pcAcademico->setStyleSheet(QStringLiteral("QTabWidget#pcAcademico::pane { border: 1px solid #dde3ea; "
                                              "border-radius: 6px; background: white; top: 0; }"));
    // rolagem names the scroll area after the page plus "Rolagem" (tsGeral gives tsGeralRolagem),
    // so the page's object name must be set before it runs. widgetResizable lets the page follow
    // the frame's width and scroll when it is taller.
    const auto rolagem = [this](QWidget *conteudo, const QString &titulo) {
        auto *s = new QScrollArea;
        s->setObjectName(conteudo->objectName() + QStringLiteral("Rolagem"));
        s->setWidgetResizable(true);
        s->setFrameShape(QFrame::NoFrame);
        s->setWidget(conteudo);
        pcAcademico->addTab(s, titulo);
    };
    // Each page widget is stored in its member as it is wrapped, so code can reach the page as
    // well as its frame.
    rolagem(tsGeral = montarGeral(), QStringLiteral("Geral"));
    rolagem(tsDadosPessoais = montarDadosPessoais(), QStringLiteral("Dados pessoais"));
    rolagem(tsIngresso = montarIngresso(), QStringLiteral("Ingresso"));
    rolagem(tsDocumentos = montarDocumentos(), QStringLiteral("Documentos"));
    rolagem(tsContato = montarContato(), QStringLiteral("Contato"));
    rolagem(tsObservacoes = montarObservacoes(), QStringLiteral("Observações"));
    direita->addWidget(pcAcademico, 1);
    raiz->addLayout(direita, 1);
}

// A grid of four rows: the read-only top form across both columns; the high-school and
// other-information groups side by side; the previous-course group across both columns; and an
// empty row 3 with stretch 1 that keeps the rest at the top.
QWidget *TfrmAcademicoForm::montarGeral()
{
    QWidget *p = pagina("tsGeral");
    auto *grade = new QGridLayout(p);
    grade->setHorizontalSpacing(14);
    auto *topo = new QWidget(p);
    auto *f = formulario(topo);
    // RGA, names, course and cc # are only displayed here, never typed.
    edtRga = texto("edtRga", topo, true);
    edtNomeGeral = texto("edtNomeGeral", topo, true);
    edtCurso = texto("edtCurso", topo, true);
    edtCc = texto("edtCc", topo, true);
    // This combo is built without items; this method does not fill it.
    cbAcaoJudicial = combo("cbAcaoJudicial", topo);
    txtObsJudicial = new QPlainTextEdit(topo);
    txtObsJudicial->setObjectName(QStringLiteral("txtObsJudicial"));
    // The judicial remark box is fixed at 48 pixels so it does not grow with the form.
    txtObsJudicial->setFixedHeight(48);
    edtOcorrencia = texto("edtOcorrencia", topo, true);
    cbEstrutura = combo("cbEstrutura", topo);
    edtNomeCivilGeral = texto("edtNomeCivilGeral", topo, true);
    f->addRow(QStringLiteral("RGA:"), edtRga);
    f->addRow(QStringLiteral("Nome Social:"), edtNomeGeral);
    f->addRow(QStringLiteral("Nome:"), edtNomeCivilGeral);
    f->addRow(QStringLiteral("Curso:"), edtCurso);
    f->addRow(QStringLiteral("cc #:"), edtCc);
    f->addRow(QStringLiteral("Ocorrência:"), edtOcorrencia);
    f->addRow(QStringLiteral("Estrutura:"), cbEstrutura);
    f->addRow(QStringLiteral("Ação judicial:"), cbAcaoJudicial);
    f->addRow(QStringLiteral("Observação judicial:"), txtObsJudicial);
    grade->addWidget(topo, 0, 0, 1, 2);

    gbEnsinoMedio = grupo("gbEnsinoMedio", QStringLiteral("Dados ensino médio"), p);
    auto *fe = formulario(gbEnsinoMedio);
    // The data are integers, 0 for secondary and 1 for higher education, unlike the letter codes
    // the other combos here store.
    cbNivelEscolar = combo("cbNivelEscolar", gbEnsinoMedio,
                           {{QStringLiteral("Ensino Médio"), 0}, {QStringLiteral("Ensino Superior"), 1}});
    // This caption is a widget kept in a member, unlike the captions passed as plain text, so
    // other code can reach it through lbNomeEscola.
    lbNomeEscola = new QLabel(QStringLiteral("Nome da escola:"), gbEnsinoMedio);
    lbNomeEscola->setObjectName(QStringLiteral("lbNomeEscola"));
    edtNomeEscola = texto("edtNomeEscola", gbEnsinoMedio);
    spAnoConclusao = ano("spAnoConclusao", gbEnsinoMedio, 1900, 2100);
    cidEnsinoMedio = new TCampoCidade(FSessao, QStringLiteral("cidEnsinoMedio"), gbEnsinoMedio);
    // Both combos start with an empty caption and null data for "not given". The stored value is a
    // short code: EPT, EPP or EP for how the course was taken, and P, M, E or F for the kind of
    // school.
    cbComoCursou = combo("cbComoCursou", gbEnsinoMedio,
                         {{QString(), QVariant()}, {QStringLiteral("Escola pública-Total"), QStringLiteral("EPT")},
                          {QStringLiteral("Escola pública-Parcial"), QStringLiteral("EPP")},
                          {QStringLiteral("Escola particular"), QStringLiteral("EP")}});
    cbTipoEscola = combo("cbTipoEscola", gbEnsinoMedio,
                         {{QString(), QVariant()}, {QStringLiteral("Particular"), QStringLiteral("P")},
                          {QStringLiteral("Municipal"), QStringLiteral("M")}, {QStringLiteral("Estadual"), QStringLiteral("E")},
                          {QStringLiteral("Federal"), QStringLiteral("F")}});
    fe->addRow(QStringLiteral("Escolaridade:"), cbNivelEscolar);
    fe->addRow(lbNomeEscola, edtNomeEscola);
    fe->addRow(QStringLiteral("Ano de conclusão:"), spAnoConclusao);
    fe->addRow(QStringLiteral("Cidade:"), cidEnsinoMedio);
    fe->addRow(QStringLiteral("Como cursou:"), cbComoCursou);
    fe->addRow(QStringLiteral("Escola:"), cbTipoEscola);
    grade->addWidget(gbEnsinoMedio, 1, 0);

    gbOutras = grupo("gbOutras", QStringLiteral("Outras informações"), p);
    auto *fo = formulario(gbOutras);
    dtConclusao = novaDataOpcional(QStringLiteral("dtConclusao"), gbOutras);
    dtDiplomacao = novaDataOpcional(QStringLiteral("dtDiplomacao"), gbOutras);
    dtColacao = novaDataOpcional(QStringLiteral("dtColacao"), gbOutras);
    // Like lbNomeEscola, the three date captions are widgets kept in members, so they can be
    // reached after building.
    lbConclusao = new QLabel(QStringLiteral("Conclusão de curso:"), gbOutras);
    lbDiplomacao = new QLabel(QStringLiteral("Data de diplomação:"), gbOutras);
    lbColacao = new QLabel(QStringLiteral("Data de colação de grau:"), gbOutras);
    cbReconhecimento = combo("cbReconhecimento", gbOutras);
    cbFormacao = combo("cbFormacao", gbOutras);
    edtPolo = texto("edtPolo", gbOutras, true);
    edtFormacaoConjunta = texto("edtFormacaoConjunta", gbOutras, true);
    // The field is read-only. The placeholder asks for a double click, which this method does not
    // handle.
    edtFormacaoConjunta->setPlaceholderText(QStringLiteral("Clique duas vezes para selecionar o registro..."));
    // comBotao wraps the field with its clear button. The field already has gbOutras as its
    // parent, which the wrapper takes over.
    btLimparFormacaoConjunta = limpar("btLimparFormacaoConjunta", gbOutras);
    edtReconhecimentoMec = texto("edtReconhecimentoMec", gbOutras, true);
    edtAprovacaoKwen = texto("edtAprovacaoKwen", gbOutras, true);
    fo->addRow(lbConclusao, dtConclusao);
    fo->addRow(lbDiplomacao, dtDiplomacao);
    fo->addRow(lbColacao, dtColacao);
    fo->addRow(QStringLiteral("Reconhecimento:"), cbReconhecimento);
    fo->addRow(QStringLiteral("Formação:"), cbFormacao);
    fo->addRow(QStringLiteral("Polo:"), edtPolo);
    fo->addRow(QStringLiteral("Formação conjunta:"), comBotao(edtFormacaoConjunta, btLimparFormacaoConjunta));
    fo->addRow(QStringLiteral("Reconhecimento MEC:"), edtReconhecimentoMec);
    fo->addRow(QStringLiteral("Aprovação KWEN:"), edtAprovacaoKwen);
    grade->addWidget(gbOutras, 1, 1);

    gbCursoAnterior = grupo("gbCursoAnterior", QStringLiteral("Curso anterior"), p);
    auto *fc = formulario(gbCursoAnterior);
    cbCursoAnterior = combo("cbCursoAnterior", gbCursoAnterior);
    // The note is a plain label added as a full-width row below the previous-course combo.
    auto *nota = new QLabel(QStringLiteral("* Preencha esta informação apenas em caso de reingresso para a "
                                           "complementação de grau"), gbCursoAnterior);
    nota->setStyleSheet(QStringLiteral("color: #8a5a00;"));
    nota->setWordWrap(true);
    fc->addRow(QStringLiteral("Curso Anterior:"), cbCursoAnterior);
    fc->addRow(nota);
    grade->addWidget(gbCursoAnterior, 2, 0, 1, 2);
    grade->setRowStretch(3, 1);
    return p;
}

// Two form columns side by side: names and CPF on the left, identity and origin data on the right.
// Row 1 stretches so both columns stay at the top.
QWidget *TfrmAcademicoForm::montarDadosPessoais()
{
    QWidget *p = pagina("tsDadosPessoais");
    auto *grade = new QGridLayout(p);
    grade->setHorizontalSpacing(18);
    auto *esq = new QWidget(p);
    auto *dir = new QWidget(p);
    auto *fe = formulario(esq);
    auto *fd = formulario(dir);
    edtNomeCivil = texto("edtNomeCivil", esq);
    chkNomeSocial = new QCheckBox(QStringLiteral("Utiliza nome social?"), esq);
    chkNomeSocial->setObjectName(QStringLiteral("chkNomeSocial"));
    edtNomeSocial = texto("edtNomeSocial", esq);
    edtJustificativa = texto("edtJustificativa", esq);
    edtNomePai = texto("edtNomePai", esq);
    edtNomeMae = texto("edtNomeMae", esq);
    edtCpf = texto("edtCpf", esq);
    // The mask takes exactly eleven digits and shows the dots and hyphen itself: typing
    // 12345678901 shows 123.456.789-01.
    edtCpf->setInputMask(QStringLiteral("999.999.999-99"));
    // The red warning starts hidden.
    lbCpfInvalido = new QLabel(QStringLiteral("*CPF não informado ou inválido"), esq);
    lbCpfInvalido->setObjectName(QStringLiteral("lbCpfInvalido"));
    lbCpfInvalido->setStyleSheet(QStringLiteral("color: #c43434;"));
    lbCpfInvalido->hide();
    // The CPF field and its warning are moved into one row widget, so the warning appears to the
    // right of the field and takes the leftover width.
    auto *cpf = new QWidget(esq);
    auto *lc = new QHBoxLayout(cpf);
    lc->setContentsMargins(0, 0, 0, 0);
    edtCpf->setParent(cpf);
    lbCpfInvalido->setParent(cpf);
    lc->addWidget(edtCpf);
    lc->addWidget(lbCpfInvalido, 1);
    fe->addRow(QStringLiteral("Nome:"), edtNomeCivil);
    // An empty caption keeps the check box in the field column, aligned with the fields.
    fe->addRow(QString(), chkNomeSocial);
    fe->addRow(QStringLiteral("Nome Social:"), edtNomeSocial);
    fe->addRow(QStringLiteral("Justificativa:"), edtJustificativa);
    fe->addRow(QStringLiteral("Nome do Pai:"), edtNomePai);
    fe->addRow(QStringLiteral("Nome da Mãe:"), edtNomeMae);
    fe->addRow(QStringLiteral("CPF:"), cpf);

    edtAcademicoId = texto("edtAcademicoId", dir, true);
    dtNascimento = novaDataOpcional(QStringLiteral("dtNascimento"), dir);
    // Sex is stored as M or F, with an empty first item for "not given".
    cbSexo = combo("cbSexo", dir, {{QString(), QVariant()}, {QStringLiteral("Masculino"), QStringLiteral("M")},
                                   {QStringLiteral("Feminino"), QStringLiteral("F")}});
    cbEstadoCivil = combo("cbEstadoCivil", dir);
    cbNacionalidade = combo("cbNacionalidade", dir);
    cbTipoNacionalidade = combo("cbTipoNacionalidade", dir);
    cbRacaCor = combo("cbRacaCor", dir);
    cbNecessidades = combo("cbNecessidades", dir);
    btLimparNecessidades = limpar("btLimparNecessidades", dir);
    cidNascimento = new TCampoCidade(FSessao, QStringLiteral("cidNascimento"), dir);
    cidOrigem = new TCampoCidade(FSessao, QStringLiteral("cidOrigem"), dir);
    chkQuilombola = new QCheckBox(QStringLiteral("Quilombola?"), dir);
    chkQuilombola->setObjectName(QStringLiteral("chkQuilombola"));
    fd->addRow(QStringLiteral("#:"), edtAcademicoId);
    fd->addRow(QStringLiteral("Nascimento:"), dtNascimento);
    fd->addRow(QStringLiteral("Sexo:"), cbSexo);
    fd->addRow(QStringLiteral("Estado Civil:"), cbEstadoCivil);
    fd->addRow(QStringLiteral("Nacionalidade:"), cbNacionalidade);
    fd->addRow(QStringLiteral("Tipo:"), cbTipoNacionalidade);
    fd->addRow(QStringLiteral("Raça/Cor:"), cbRacaCor);
    // Among this column's combos, only necessities gets a clear button, through comBotao.
    fd->addRow(QStringLiteral("Necessidades Especiais:"), comBotao(cbNecessidades, btLimparNecessidades));
    fd->addRow(QStringLiteral("Cidade Nascimento:"), cidNascimento);
    fd->addRow(QStringLiteral("Cidade Origem:"), cidOrigem);
    fd->addRow(QString(), chkQuilombola);
    grade->addWidget(esq, 0, 0);
    grade->addWidget(dir, 0, 1);
    grade->setRowStretch(1, 1);
    return p;
}

// Three groups stacked vertically: entry data, transfer data in two form columns, and admission
// exam data. The stretch at the end keeps them at the top.
QWidget *TfrmAcademicoForm::montarIngresso()
{
    QWidget *p = pagina("tsIngresso");
    auto *l = new QVBoxLayout(p);
    gbIngresso = grupo("gbIngresso", QStringLiteral("Dados de ingresso"), p);
    auto *li = new QHBoxLayout(gbIngresso);
    // Entry year, term and type are only displayed. The type field gets stretch 3 so it takes most
    // of the row.
    edtAnoIngresso = texto("edtAnoIngresso", gbIngresso, true);
    edtSemestreIngresso = texto("edtSemestreIngresso", gbIngresso, true);
    edtTipoIngresso = texto("edtTipoIngresso", gbIngresso, true);
    li->addWidget(new QLabel(QStringLiteral("Ano:"), gbIngresso));
    li->addWidget(edtAnoIngresso);
    li->addWidget(new QLabel(QStringLiteral("Semestre:"), gbIngresso));
    li->addWidget(edtSemestreIngresso);
    li->addWidget(new QLabel(QStringLiteral("Tipo:"), gbIngresso));
    li->addWidget(edtTipoIngresso, 3);
    l->addWidget(gbIngresso);

    gbTransferencia = grupo("gbTransferencia", QStringLiteral("Dados de transferência/Permuta"), p);
    auto *gt = new QGridLayout(gbTransferencia);
    auto *te = new QWidget(gbTransferencia);
    auto *td = new QWidget(gbTransferencia);
    auto *fte = formulario(te);
    auto *ftd = formulario(td);
    // Through ano, spTempoCurso runs from -1 to 99 and the two term boxes from 0 to 2, with the
    // lowest value of each showing blank.
    spTempoCurso = ano("spTempoCurso", te, 0, 99);
    spAnoOrigem = ano("spAnoOrigem", te, 1900, 2100);
    spSemestreOrigem = ano("spSemestreOrigem", te, 1, 2);
    edtInstSigla = texto("edtInstSigla", te);
    // The institution acronym is capped at five characters.
    edtInstSigla->setMaxLength(5);
    edtInstNome = texto("edtInstNome", te);
    cidInstituicao = new TCampoCidade(FSessao, QStringLiteral("cidInstituicao"), te);
    cbPaisInstituicao = combo("cbPaisInstituicao", te);
    dtVestibularInicio = novaDataOpcional(QStringLiteral("dtVestibularInicio"), td);
    dtVestibularFim = novaDataOpcional(QStringLiteral("dtVestibularFim"), td);
    edtDisciplinasVestibular = texto("edtDisciplinasVestibular", td);
    spAnoTrancamento = ano("spAnoTrancamento", td, 1900, 2100);
    spSemestreTrancamento = ano("spSemestreTrancamento", td, 1, 2);
    edtAnoIngressoTransf = texto("edtAnoIngressoTransf", td, true);
    fte->addRow(QStringLiteral("Tempo de curso:"), spTempoCurso);
    fte->addRow(QStringLiteral("Ano de origem:"), spAnoOrigem);
    fte->addRow(QStringLiteral("Semestre de origem:"), spSemestreOrigem);
    fte->addRow(QStringLiteral("Sigla:"), edtInstSigla);
    fte->addRow(QStringLiteral("Nome:"), edtInstNome);
    fte->addRow(QStringLiteral("Cidade:"), cidInstituicao);
    fte->addRow(QStringLiteral("Pais:"), cbPaisInstituicao);
    ftd->addRow(QStringLiteral("Período do vestibular:"), dtVestibularInicio);
    ftd->addRow(QStringLiteral("até:"), dtVestibularFim);
    ftd->addRow(QStringLiteral("Disciplinas do vestibular:"), edtDisciplinasVestibular);
    ftd->addRow(QStringLiteral("Ano de trancamento:"), spAnoTrancamento);
    ftd->addRow(QStringLiteral("Semestre de trancamento:"), spSemestreTrancamento);
    ftd->addRow(QStringLiteral("Ano de Ingresso:"), edtAnoIngressoTransf);
    gt->addWidget(te, 0, 0);
    gt->addWidget(td, 0, 1);
    l->addWidget(gbTransferencia);

    gbVestibular = grupo("gbVestibular", QStringLiteral("Dados do vestibular"), p);
    auto *fv = formulario(gbVestibular);
    // Every admission exam figure is read-only.
    edtChamada = texto("edtChamada", gbVestibular, true);
    edtPontos = texto("edtPontos", gbVestibular, true);
    edtClassificacao = texto("edtClassificacao", gbVestibular, true);
    edtVestibular = texto("edtVestibular", gbVestibular, true);
    edtFormaInscricao = texto("edtFormaInscricao", gbVestibular, true);
    edtFormaMatricula = texto("edtFormaMatricula", gbVestibular, true);
    // The quota box ignores the mouse and never takes focus, so the user can neither click nor key
    // it. It shows only what code sets.
    chkCotista = new QCheckBox(QStringLiteral("Cotista?"), gbVestibular);
    chkCotista->setObjectName(QStringLiteral("chkCotista"));
    chkCotista->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkCotista->setFocusPolicy(Qt::NoFocus);
    fv->addRow(QStringLiteral("Vestibular:"), edtVestibular);
    fv->addRow(QStringLiteral("Chamada:"), edtChamada);
    fv->addRow(QStringLiteral("Pontos:"), edtPontos);
    fv->addRow(QStringLiteral("Classificação:"), edtClassificacao);
    fv->addRow(QStringLiteral("Forma inscrição:"), edtFormaInscricao);
    fv->addRow(QStringLiteral("Forma matricula:"), edtFormaMatricula);
    fv->addRow(QString(), chkCotista);
    l->addWidget(gbVestibular);
    l->addStretch();
    return p;
}

// A grid with RG at the top left, the voter title at the top right and the military document below
// RG. Row 2 stretches to keep them at the top.
QWidget *TfrmAcademicoForm::montarDocumentos()
{
    QWidget *p = pagina("tsDocumentos");
    auto *grade = new QGridLayout(p);
    gbTitulo = grupo("gbTitulo", QStringLiteral("Título Eleitoral"), p);
    auto *ft = formulario(gbTitulo);
    edtTituloNumero = texto("edtTituloNumero", gbTitulo);
    dtTituloEmissao = novaDataOpcional(QStringLiteral("dtTituloEmissao"), gbTitulo);
    cidTitulo = new TCampoCidade(FSessao, QStringLiteral("cidTitulo"), gbTitulo);
    ft->addRow(QStringLiteral("Número:"), edtTituloNumero);
    ft->addRow(QStringLiteral("Data Emissão:"), dtTituloEmissao);
    ft->addRow(QStringLiteral("Cidade:"), cidTitulo);

    gbRg = grupo("gbRg", QStringLiteral("Registro Geral - RG"), p);
    auto *fr = formulario(gbRg);
    edtRgNumero = texto("edtRgNumero", gbRg);
    // Accepts only letters, digits, dots and hyphens, so 12.345-X passes while a space or slash is
    // refused. The validator is parented to the field and goes with it.
    edtRgNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9.-]*")), edtRgNumero));
    cbRgOrgao = combo("cbRgOrgao", gbRg);
    btLimparRgOrgao = limpar("btLimparRgOrgao", gbRg);
    // The RG species list is Especies with CIM appended last. The military list below uses
    // Especies alone.
    cbRgEspecie = combo("cbRgEspecie", gbRg, Especies + QList<QPair<QString, QVariant>>{{QStringLiteral("CIM"), QStringLiteral("CIM")}});
    dtRgEmissao = novaDataOpcional(QStringLiteral("dtRgEmissao"), gbRg);
    cbRgUf = combo("cbRgUf", gbRg);
    btLimparRgUf = limpar("btLimparRgUf", gbRg);
    fr->addRow(QStringLiteral("Número:"), edtRgNumero);
    fr->addRow(QStringLiteral("Orgão Expedidor:"), comBotao(cbRgOrgao, btLimparRgOrgao));
    fr->addRow(QStringLiteral("Espécie:"), cbRgEspecie);
    fr->addRow(QStringLiteral("Data Emissão:"), dtRgEmissao);
    fr->addRow(QStringLiteral("UF Expedidor:"), comBotao(cbRgUf, btLimparRgUf));

    gbMilitar = grupo("gbMilitar", QStringLiteral("Documento Militar"), p);
    auto *fm = formulario(gbMilitar);
    edtMilitarNumero = texto("edtMilitarNumero", gbMilitar);
    cbMilitarEspecie = combo("cbMilitarEspecie", gbMilitar, Especies);
    dtMilitarEmissao = novaDataOpcional(QStringLiteral("dtMilitarEmissao"), gbMilitar);
    cbMilitarOrgao = combo("cbMilitarOrgao", gbMilitar);
    btLimparMilitarOrgao = limpar("btLimparMilitarOrgao", gbMilitar);
    cbMilitarUf = combo("cbMilitarUf", gbMilitar);
    btLimparMilitarUf = limpar("btLimparMilitarUf", gbMilitar);
    fm->addRow(QStringLiteral("Número:"), edtMilitarNumero);
    fm->addRow(QStringLiteral("Espécie:"), cbMilitarEspecie);
    fm->addRow(QStringLiteral("Data Emissão:"), dtMilitarEmissao);
    fm->addRow(QStringLiteral("Orgão Expedidor:"), comBotao(cbMilitarOrgao, btLimparMilitarOrgao));
    fm->addRow(QStringLiteral("UF Expedidor:"), comBotao(cbMilitarUf, btLimparMilitarUf));

    grade->addWidget(gbRg, 0, 0);
    grade->addWidget(gbTitulo, 0, 1);
    grade->addWidget(gbMilitar, 1, 0);
    grade->setRowStretch(2, 1);
    return p;
}

// Address on the left, phones and e-mails on the right. Row 1 stretches to keep them at the top.
QWidget *TfrmAcademicoForm::montarContato()
{
    QWidget *p = pagina("tsContato");
    auto *grade = new QGridLayout(p);
    auto *esq = new QWidget(p);
    auto *dir = new QWidget(p);
    auto *fe = formulario(esq);
    auto *fd = formulario(dir);
    edtEndereco = texto("edtEndereco", esq);
    edtNumero = texto("edtNumero", esq);
    // House number and CEP each accept at most eight characters.
    edtNumero->setMaxLength(8);
    edtBairro = texto("edtBairro", esq);
    edtComplemento = texto("edtComplemento", esq);
    edtCep = texto("edtCep", esq);
    edtCep->setMaxLength(8);
    cidEndereco = new TCampoCidade(FSessao, QStringLiteral("cidEndereco"), esq);
    edtCelular = texto("edtCelular", dir);
    edtFoneRes = texto("edtFoneRes", dir);
    edtEmail = texto("edtEmail", dir);
    edtEmailAlternativo = texto("edtEmailAlternativo", dir);
    fe->addRow(QStringLiteral("Endereço:"), edtEndereco);
    fe->addRow(QStringLiteral("Número:"), edtNumero);
    fe->addRow(QStringLiteral("Bairro:"), edtBairro);
    fe->addRow(QStringLiteral("Complemento:"), edtComplemento);
    fe->addRow(QStringLiteral("CEP:"), edtCep);
    fe->addRow(QStringLiteral("Cidade:"), cidEndereco);
    fd->addRow(QStringLiteral("Celular:"), edtCelular);
    fd->addRow(QStringLiteral("Fone Residencial:"), edtFoneRes);
    fd->addRow(QStringLiteral("E-mail:"), edtEmail);
    fd->addRow(QStringLiteral("E-mail alternativo:"), edtEmailAlternativo);
    grade->addWidget(esq, 0, 0);
    grade->addWidget(dir, 0, 1);
    grade->setRowStretch(1, 1);
    return p;
}

// Three group boxes stacked vertically, each holding one plain text editor.
QWidget *TfrmAcademicoForm::montarObservacoes()
{
    QWidget *p = pagina("tsObservacoes");
    auto *l = new QVBoxLayout(p);
    // caixa makes the group, stores it through g, gives it a layout holding one editor and adds it
    // to the page. g must point to a writable pointer. The editor is returned for the caller to
    // keep.
    const auto caixa = [p, l](const char *grupoNome, const QString &titulo, const char *nome, QGroupBox **g) {
        *g = grupo(grupoNome, titulo, p);
        auto *t = new QPlainTextEdit(*g);
        t->setObjectName(QString::fromLatin1(nome));
        (new QVBoxLayout(*g))->addWidget(t);
        l->addWidget(*g);
        return t;
    };
    // The history group is held only in this local, not in a member.
    QGroupBox *gbHistorico = nullptr;
    txtObsHistorico = caixa("gbObsHistorico", QStringLiteral("Observação no Histórico"), "txtObsHistorico", &gbHistorico);
    txtObsColacao = caixa("gbObsColacao", QStringLiteral("Observação na declaração de colação de grau"), "txtObsColacao",
                          &gbObsColacao);
    txtObsConclusao = caixa("gbObsConclusao", QStringLiteral("Observação na declaração de conclusão de curso"),
                            "txtObsConclusao", &gbObsConclusao);
    return p;
}

// Pairs each widget with a column of one of three rows: rgAcademico for the person and student,
// rgIngresso for entry and transfer, and rgVinculo for the course bond. It reads the widget
// members, so it must run after the pages are built.
void TfrmAcademicoForm::vincularCampos()
{
    // The social-name field is bound to nome and the civil-name field to nome_rg. When
    // possui_nome_social is off, gravar copies nome_rg into nome.
    const QList<QPair<QWidget *, const char *>> academico = {
        {edtNomeSocial, "nome"}, {edtNomeCivil, "nome_rg"}, {chkNomeSocial, "possui_nome_social"},
        {edtJustificativa, "motivo_nome_social"}, {cbAcaoJudicial, "acao_judicial_id"}, {txtObsJudicial, "obs_judicial"},
        {edtNomeEscola, "ensino_medio_nome_escola"}, {spAnoConclusao, "ensino_medio_ano_conclusao"},
        {cbComoCursou, "ensino_medio_forma_curso"}, {cbTipoEscola, "ensino_medio_tipo_escola"},
        {cbNivelEscolar, "nivel_escolar"}, {dtConclusao, "data_conclusao"}, {dtDiplomacao, "data_diplomacao"},
        {dtColacao, "data_colacao_grau"}, {cbNacionalidade, "nacionalidade_id"},
        {cbTipoNacionalidade, "tipo_nacionalidade_id"}, {edtNomePai, "nome_pai"}, {edtNomeMae, "nome_mae"},
        {cbEstadoCivil, "estado_civil_id"}, {dtNascimento, "data_nascimento"},
        {cbNecessidades, "necessidade_especial_id"}, {cbRacaCor, "raca_cor_id"}, {cbSexo, "sexo"},
        {chkQuilombola, "quilombola"}, {edtRgNumero, "rg_numero"}, {cbRgOrgao, "rg_orgao_expedidor"},
        {cbRgEspecie, "rg_especie"}, {dtRgEmissao, "rg_data_emissao"}, {cbRgUf, "rg_uf_expedidor"},
        {edtMilitarNumero, "doc_militar_numero"}, {cbMilitarEspecie, "doc_militar_especie"},
        {dtMilitarEmissao, "doc_militar_data_emissao"}, {cbMilitarOrgao, "doc_militar_orgao_expedidor"},
        {cbMilitarUf, "doc_militar_uf_expedidor"}, {edtTituloNumero, "titulo_eleitor_numero"},
        {dtTituloEmissao, "titulo_eleitor_data_emissao"}, {edtEndereco, "endereco"}, {edtNumero, "numero"},
        {edtBairro, "bairro"}, {edtComplemento, "complemento"}, {edtCep, "cep"}, {edtCelular, "fone_celular"},
        {edtFoneRes, "fone_res"}, {edtEmail, "email"}, {edtEmailAlternativo, "email_alternativo"}};
    // Each column name is turned from Latin-1 text into a QString; all of them are ASCII.
    for (const auto &v : academico)
        rgAcademico.vincular(v.first, QString::fromLatin1(v.second));
    // These columns belong to the entry row. Their spin boxes keep the blank-minimum rule from
    // ano.
    const QList<QPair<QWidget *, const char *>> ingresso = {
        {spTempoCurso, "tempo_cursado"}, {spAnoOrigem, "ano_origem"}, {spSemestreOrigem, "semestre_origem"},
        {edtInstSigla, "instituicao_sigla"}, {edtInstNome, "instituicao_nome"}, {cbPaisInstituicao, "instituicao_pais_id"},
        {dtVestibularInicio, "vestibular_inicio"}, {dtVestibularFim, "vestibular_fim"},
        {edtDisciplinasVestibular, "disciplinas"}, {spAnoTrancamento, "ano_trancamento"},
        {spSemestreTrancamento, "semestre_trancamento"}};
    for (const auto &v : ingresso)
        rgIngresso.vincular(v.first, QString::fromLatin1(v.second));
    // cbEstrutura sets estrutura_curricular_id; when it differs from the saved structure, gravar
    // regenerates the equivalences. cbFormacao sets curso_formacao_id, which podeGravar checks
    // against the joint-formation rule.
    rgVinculo.vincular(cbReconhecimento, QStringLiteral("registro_curso_id"));
    rgVinculo.vincular(cbEstrutura, QStringLiteral("estrutura_curricular_id"));
    rgVinculo.vincular(cbFormacao, QStringLiteral("curso_formacao_id"));
    rgVinculo.vincular(cbCursoAnterior, QStringLiteral("cursa_curso_anterior"));
}
