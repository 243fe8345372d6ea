/*
 * Builds the general page from four parts: the bond header, secondary-school data, other
 * information and the previous course. Its editors are bound to two rows, the student row and the
 * bond row. The read-only header fields and the joint-training texts are not bound; mostrar fills
 * them from both rows, and gravar writes only the school's city. Joint training is picked by
 * double-clicking its field, which this page's event filter turns into a selection dialog that
 * writes the chosen record's id into the bond row. Picking any formation other than the joint one
 * clears that choice.
 */
#include "UnPaginaAcademicoGeral.h"

#include "cadastros/UnCampoCidade.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "faculties/UnSelecionarRegistroFormacaoConjunta.h"
#include "forms/UnCampoData.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>

using namespace TCamposAcademico;

TPaginaAcademicoGeral::TPaginaAcademicoGeral(TDadosAcademico &dados, QWidget *moldura)
    : TPaginaAcademico(dados, QStringLiteral("tsGeral"), moldura)
{
    auto *grade = new QGridLayout(this);
    grade->setHorizontalSpacing(14);
    // The bond block spans both columns; the school and other-information groups sit side by side
    // below it.
    grade->addWidget(montarVinculo(), 0, 0, 1, 2);
    // Each group builder must run before the addWidget that reads its pointer.
    montarEnsinoMedio();
    grade->addWidget(gbEnsinoMedio, 1, 0);
    montarOutras();
    grade->addWidget(gbOutras, 1, 1);
    montarCursoAnterior();
    grade->addWidget(gbCursoAnterior, 2, 0, 1, 2);
    grade->setRowStretch(3, 1);

    // Clearing runs wrapped in TMensagens::proteger, the same way the double-click selection does.
    connect(btLimparFormacaoConjunta, &QToolButton::clicked, this,
            [this] { TMensagens::proteger([this] { limparFormacaoConjunta(); }); });
    // activated fires only on a user's pick, not when binding sets the value, so loading a record
    // never clears its joint training.
    connect(cbFormacao, &QComboBox::activated, this, [this] { formacaoEscolhida(); });
    // Index 1 (higher education) relabels the school name as an institution. currentIndexChanged
    // also fires when binding sets the value, so the label matches a loaded record.
    connect(cbNivelEscolar, &QComboBox::currentIndexChanged, this, [this](int i) {
        lbNomeEscola->setText(i == 1 ? QStringLiteral("Instituição:") : QStringLiteral("Nome da escola:"));
    });
    // The filter catches double-clicks on this read-only field, since a line edit has no click
    // signal of its own.
    edtFormacaoConjunta->installEventFilter(this);
}

QWidget *TPaginaAcademicoGeral::montarVinculo()
{
    auto *topo = new QWidget(this);
    auto *f = formulario(topo);
    // The header fields are read-only and filled by mostrar, not by binding.
    edtRga = texto("edtRga", topo, true);
    edtNomeGeral = texto("edtNomeGeral", topo, true);
    edtCurso = texto("edtCurso", topo, true);
    edtCc = texto("edtCc", topo, true);
    cbAcaoJudicial = combo("cbAcaoJudicial", topo);
    // The judicial note is a plain text box fixed at 48 pixels high.
    txtObsJudicial = new QPlainTextEdit(topo);
    txtObsJudicial->setObjectName(QStringLiteral("txtObsJudicial"));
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
    return topo;
}

void TPaginaAcademicoGeral::montarEnsinoMedio()
{
    gbEnsinoMedio = grupo("gbEnsinoMedio", QStringLiteral("Dados ensino médio"), this);
    auto *fe = formulario(gbEnsinoMedio);
    cbNivelEscolar = combo("cbNivelEscolar", gbEnsinoMedio,
                           {{QStringLiteral("Ensino Médio"), 0}, {QStringLiteral("Ensino Superior"), 1}});
    lbNomeEscola = new QLabel(QStringLiteral("Nome da escola:"), gbEnsinoMedio);
    lbNomeEscola->setObjectName(QStringLiteral("lbNomeEscola"));
    edtNomeEscola = texto("edtNomeEscola", gbEnsinoMedio);
    // The year box spans 1899 to 2100, with 1899 shown blank for no year.
    spAnoConclusao = ano("spAnoConclusao", gbEnsinoMedio, 1900, 2100);
    cidEnsinoMedio = new TCampoCidade(FDados.sessao, QStringLiteral("cidEnsinoMedio"), gbEnsinoMedio);
    // Fixed lists whose first item is empty with a null value; preencherListas does not refill
    // them.
    cbComoCursou = combo("cbComoCursou", gbEnsinoMedio,
                         {{QString(), QVariant()},
                          {QStringLiteral("Escola pública-Total"), QStringLiteral("EPT")},
                          {QStringLiteral("Escola pública-Parcial"), QStringLiteral("EPP")},
                          {QStringLiteral("Escola particular"), QStringLiteral("EP")}});
    cbTipoEscola = combo("cbTipoEscola", gbEnsinoMedio,
                         {{QString(), QVariant()},
                          {QStringLiteral("Particular"), QStringLiteral("P")},
                          {QStringLiteral("Municipal"), QStringLiteral("M")},
                          {QStringLiteral("Estadual"), QStringLiteral("E")},
                          {QStringLiteral("Federal"), QStringLiteral("F")}});
    fe->addRow(QStringLiteral("Escolaridade:"), cbNivelEscolar);
    fe->addRow(lbNomeEscola, edtNomeEscola);
    fe->addRow(QStringLiteral("Ano de conclusão:"), spAnoConclusao);
    fe->addRow(QStringLiteral("Cidade:"), cidEnsinoMedio);
    fe->addRow(QStringLiteral("Como cursou:"), cbComoCursou);
    fe->addRow(QStringLiteral("Escola:"), cbTipoEscola);
}

void TPaginaAcademicoGeral::montarOutras()
{
    gbOutras = grupo("gbOutras", QStringLiteral("Outras informações"), this);
    auto *fo = formulario(gbOutras);
    dtConclusao = novaDataOpcional(QStringLiteral("dtConclusao"), gbOutras);
    dtDiplomacao = novaDataOpcional(QStringLiteral("dtDiplomacao"), gbOutras);
    dtColacao = novaDataOpcional(QStringLiteral("dtColacao"), gbOutras);
    // The graduation dates get label objects of their own, so mostrar can hide a label together
    // with its editor.
    lbConclusao = new QLabel(QStringLiteral("Conclusão de curso:"), gbOutras);
    lbDiplomacao = new QLabel(QStringLiteral("Data de diplomação:"), gbOutras);
    lbColacao = new QLabel(QStringLiteral("Data de colação de grau:"), gbOutras);
    cbReconhecimento = combo("cbReconhecimento", gbOutras);
    cbFormacao = combo("cbFormacao", gbOutras);
    edtPolo = texto("edtPolo", gbOutras, true);
    edtFormacaoConjunta = texto("edtFormacaoConjunta", gbOutras, true);
    edtFormacaoConjunta->setPlaceholderText(QStringLiteral("Clique duas vezes para selecionar o registro..."));
    btLimparFormacaoConjunta = limpar("btLimparFormacaoConjunta", gbOutras);
    // Recognition and approval mirror the chosen joint-training record and are never typed.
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
}

void TPaginaAcademicoGeral::montarCursoAnterior()
{
    gbCursoAnterior = grupo("gbCursoAnterior", QStringLiteral("Curso anterior"), this);
    auto *fc = formulario(gbCursoAnterior);
    cbCursoAnterior = combo("cbCursoAnterior", gbCursoAnterior);
    auto *nota = new QLabel(QStringLiteral("* Preencha esta informação apenas em caso de reingresso para a "
                                           "complementação de grau"),
                            gbCursoAnterior);
    nota->setProperty("papel", QStringLiteral("nota"));
    nota->setWordWrap(true);
    fc->addRow(QStringLiteral("Curso Anterior:"), cbCursoAnterior);
    fc->addRow(nota);
}

void TPaginaAcademicoGeral::preencherListas()
{
    preencher(cbAcaoJudicial, FDados.lista(QStringLiteral("acao_judicial")));
    // The course-related lists come from listaCurso, each picked by its key.
    preencher(cbCursoAnterior, FDados.listaCurso(QStringLiteral("anterior")));
    preencher(cbFormacao, FDados.listaCurso(QStringLiteral("formacao")));
    preencher(cbEstrutura, FDados.listaCurso(QStringLiteral("estrutura")));
    preencher(cbReconhecimento, FDados.listaCurso(QStringLiteral("registro")));
}

void TPaginaAcademicoGeral::vincularCampos()
{
    vincular(FDados.rgAcademico,
             {{cbAcaoJudicial, "acao_judicial_id"},
              {txtObsJudicial, "obs_judicial"},
              {edtNomeEscola, "ensino_medio_nome_escola"},
              {spAnoConclusao, "ensino_medio_ano_conclusao"},
              {cbComoCursou, "ensino_medio_forma_curso"},
              {cbTipoEscola, "ensino_medio_tipo_escola"},
              {cbNivelEscolar, "nivel_escolar"},
              {dtConclusao, "data_conclusao"},
              {dtDiplomacao, "data_diplomacao"},
              {dtColacao, "data_colacao_grau"}});
    // The course-level choices bind to the bond row, not the student row, so they are saved with
    // the bond.
    vincular(FDados.rgVinculo,
             {{cbReconhecimento, "registro_curso_id"},
              {cbEstrutura, "estrutura_curricular_id"},
              {cbFormacao, "curso_formacao_id"},
              {cbCursoAnterior, "cursa_curso_anterior"}});
}

void TPaginaAcademicoGeral::mostrar()
{
    const TRegistro &vinculo = FDados.rgVinculo, &academico = FDados.rgAcademico;
    edtRga->setText(vinculo.valor(QStringLiteral("rga_exibido")).toString());
    edtCurso->setText(vinculo.valor(QStringLiteral("curso_texto")).toString());
    // Shows the bond id the shared data was opened with.
    edtCc->setText(QString::number(FDados.cursaCursoId));
    edtOcorrencia->setText(vinculo.valor(QStringLiteral("situacao")).toString());
    edtPolo->setText(vinculo.valor(QStringLiteral("polo")).toString());
    // The joint-training texts come from the student row's rfc_ columns, while the chosen id is
    // kept in the bond row.
    edtFormacaoConjunta->setText(academico.valor(QStringLiteral("rfc_descricao")).toString());
    edtReconhecimentoMec->setText(academico.valor(QStringLiteral("rfc_reconhecimento_mec")).toString());
    edtAprovacaoKwen->setText(academico.valor(QStringLiteral("rfc_aprovacao_kwen")).toString());
    mostrarNomes();
    // the graduation dates only when set
    for (const auto &[rotulo, data, coluna] : {std::tuple{lbConclusao, dtConclusao, "data_conclusao"},
                                               std::tuple{lbDiplomacao, dtDiplomacao, "data_diplomacao"},
                                               std::tuple{lbColacao, dtColacao, "data_colacao_grau"}}) {
        // A date counts as set when its column is not null. An unset date hides both its label and
        // its editor, also while editing.
        const bool definida = !academico.valor(QString::fromLatin1(coluna)).isNull();
        rotulo->setVisible(definida);
        data->setVisible(definida);
    }
    FDados.mostrarCidade(cidEnsinoMedio, academico.valor(QStringLiteral("ensino_medio_cidade_id")));
}

void TPaginaAcademicoGeral::mostrarNomes()
{
    edtNomeGeral->setText(FDados.rgAcademico.valor(QStringLiteral("nome")).toString());
    edtNomeCivilGeral->setText(FDados.rgAcademico.valor(QStringLiteral("nome_rg")).toString());
}

void TPaginaAcademicoGeral::gravar()
{
    // the school's city is cleared with its box
    FDados.rgAcademico.definirValor(QStringLiteral("ensino_medio_cidade_id"), idOuNulo(cidEnsinoMedio->cidadeId()));
}

// After a save, the header names are read again, since the personal page binds the same two
// columns of this row and may have changed them.
void TPaginaAcademicoGeral::gravado() { mostrarNomes(); }

void TPaginaAcademicoGeral::formacaoEscolhida()
{
    // With no joint-training course (0 or below), no formation requires it, so any pick clears it.
    // With course 5, picking formation 5 enables the field, and picking formation 3 clears and
    // disables it.
    const int conjunta = FDados.cursoFormacaoConjuntaId();
    const bool exige = conjunta > 0 && cbFormacao->currentData().toInt() == conjunta;
    if (!exige)
        limparFormacaoConjunta();
    edtFormacaoConjunta->setEnabled(exige);
}

void TPaginaAcademicoGeral::limparFormacaoConjunta()
{
    edtFormacaoConjunta->clear();
    edtReconhecimentoMec->clear();
    edtAprovacaoKwen->clear();
    // The id is written only while the bond row is in edit; otherwise only the shown texts are
    // cleared.
    if (FDados.rgVinculo.editando())
        FDados.rgVinculo.definirValor(QStringLiteral("registro_formacao_conjunta_id"), QVariant());
}

void TPaginaAcademicoGeral::escolherFormacaoConjunta()
{
    // The dialog is limited to the bond's course and lives on the stack for this call only.
    TFrmSelecionarRegistroFormacaoConjunta selecao(FDados.sessao, FDados.rgVinculo.valor(QStringLiteral("curso_id")),
                                                   this);
    const QSqlRecord escolhido = selecao.escolher();
    // An empty record means nothing was chosen, and the current selection stays.
    if (escolhido.isEmpty())
        return;
    edtFormacaoConjunta->setText(escolhido.value(QStringLiteral("descricao")).toString());
    edtReconhecimentoMec->setText(escolhido.value(QStringLiteral("reconhecimento_mec")).toString());
    edtAprovacaoKwen->setText(escolhido.value(QStringLiteral("aprovacao_kwen")).toString());
    // Only the id is stored; the three texts are display copies of the chosen record's columns.
    FDados.rgVinculo.definirValor(QStringLiteral("registro_formacao_conjunta_id"), escolhido.value(QStringLiteral("id")));
}

bool TPaginaAcademicoGeral::eventFilter(QObject *objeto, QEvent *evento)
{
    // The double-click is acted on only while editing and while the field is enabled (a joint
    // formation chosen). Returning true stops the line edit's own double-click handling.
    if (objeto == edtFormacaoConjunta && evento->type() == QEvent::MouseButtonDblClick && FDados.editando
        && edtFormacaoConjunta->isEnabled()) {
        TMensagens::proteger([this] { escolherFormacaoConjunta(); });
        return true;
    }
    // Any other event goes on to the base filter.
    return TPaginaAcademico::eventFilter(objeto, evento);
}
