/*
 * Records one exclusion-type occurrence for many students at once. The filters (faculty, course,
 * name, entry and enrolment years) list candidate bonds. Double clicks move them between the
 * candidate and selected grids. The occurrence type decides which date fields show. excluir runs
 * conferir to fill and check a TExclusaoAlunos::Pedido, shows a summary from resumo, then hands
 * the request to TExclusaoAlunos::registrar with TProgressoLote, which reports progress and takes
 * the Cancelar clicks. Clicking a row makes its bond current, and that current bond drives the
 * history, occurrence and compilation buttons.
 */
#include "UnExclusaoConclusaoDiplomacao.h"

#include "core/UnSessao.h"
#include "enrolment/UnMatricularEmLoteProgresso.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnIcones.h"
#include "forms/UnLista.h"
#include "students/UnRegrasDiploma.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Faculties in name order.
const QString SqlFaculdades = QStringLiteral("SELECT id, nome FROM secretaria.faculdades ORDER BY nome, id");
// Courses whose current registration is still running today.
const QString SqlCursos = QStringLiteral(
    "SELECT c.id, '[' || c.codigo || ']' || r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE c.faculdade_id = :faculdade AND (r.fim_funcionamento IS NULL OR r.fim_funcionamento >= CURRENT_DATE) "
    "ORDER BY r.nome, c.id");
// Only occurrence types of kind 'EXC'; column 3 (sigla) goes to PapelSigla and decides the date
// fields.
const QString SqlTipos = QStringLiteral(
    "SELECT t.id,t.nome,t.tipo,t.sigla FROM secretaria.tipos_ocorrencia t WHERE tipo='EXC' ORDER BY t.nome");
// The 20 latest periods of the course's regime, with their year and semester.
const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, r.descricao || '-' || a.ano || '/' || p.semestre || '-' || COALESCE(p.nome, ''), a.ano, "
    "p.semestre FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "JOIN secretaria.regimes r ON r.id = a.regime_id "
    "WHERE a.regime_id = (SELECT regime_id FROM secretaria.cursos WHERE id = :curso) "
    "ORDER BY a.ano DESC, p.semestre DESC, p.id DESC LIMIT 20");

const QString MsgConclusaoInvalida = QStringLiteral("Data de conclusão inválida, corrija para prosseguir");

// Used only on cbTipo items, so sharing a value with PapelAno, which is used only on cbPeriodo
// items, causes no clash.
constexpr int PapelSigla = Qt::UserRole + 1;
constexpr int PapelAno = Qt::UserRole + 1;
constexpr int PapelSemestre = Qt::UserRole + 2;
// First year offered in the year filters.
constexpr int PrimeiroAno = 2000;

// 0 when nothing is chosen, so a query gets 0 rather than an invalid value.
int chave(const QComboBox *caixa) { return caixa->currentIndex() < 0 ? 0 : caixa->currentData().toInt(); }

// "-" (any) or a year.
int ano(const QComboBox *caixa) { return caixa->currentIndex() <= 0 ? 0 : caixa->currentText().toInt(); }

QComboBox *listaDeAnos(QFormLayout *form, const char *nome, const QString &rotulo)
{
    QComboBox *c = TConstrutorForm::lista(form, nome, rotulo);
    c->addItem(QStringLiteral("-"));
    // Years run from 2000 up to the current year inclusive, after the "-" entry that is selected
    // by default.
    for (int a = PrimeiroAno; a <= QDate::currentDate().year(); ++a)
        c->addItem(QString::number(a));
    c->setCurrentIndex(0);
    return c;
}

QLineEdit *caixaData(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // Digits only in a dd/mm/yyyy shape, with '_' for empty places.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// The date typed under the mask; null when blank or not a day of the calendar.
QDate lerData(const QLineEdit *caixa) { return QDate::fromString(caixa->text(), QStringLiteral("dd/MM/yyyy")); }

// Any text with no digit counts as blank, so a mask holding only its separators reads as empty.
bool vazia(const QLineEdit *caixa)
{
    const QString t = caixa->text();
    return std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

QString listaDeNomes(const QString &inicio, const QStringList &nomes, const QString &fim)
{
    // One name per line between the opening and closing phrases.
    return inicio + u'\n' + nomes.join(u'\n') + u'\n' + fim;
}
} // namespace

// Registers the screen to open as a tab from the btExclusaoDiplomacao item, under the control and
// area that FDireitos loads.
const TDescritorTela TFrmExclusaoConclusaoDiplomacao::Descritor(
    {.itens = {QStringLiteral("btExclusaoDiplomacao")},
     .controle = QStringLiteral("exclusao_conclusao_diplomacao"),
     .area = QStringLiteral("Operacoes"),
     .modo = ModoAbertura::Aba,
     .fabrica = construirTela<TFrmExclusaoConclusaoDiplomacao>});

TFrmExclusaoConclusaoDiplomacao::TFrmExclusaoConclusaoDiplomacao(TSessao &sessao, QWidget *parent)
    : QWidget(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("FrmExclusaoConclusaoDiplomacao"));
    setWindowTitle(QStringLiteral("Exclusão/Conclusão de alunos"));
    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    const QString grupo = QStringLiteral("aluno");
    btHistorico = barra->botao(grupo, QStringLiteral("btHistorico"), QStringLiteral("&Histórico"), TIcone::Procurar,
                               QStringLiteral("Tela de gerenciamento de histórico do aluno selecionado"));
    btOcorrencias =
        barra->botao(grupo, QStringLiteral("btOcorrencias"), QStringLiteral("&Ocorrencias"), TIcone::Editar);
    btCompilacao = barra->botao(grupo, QStringLiteral("btCompilacao"), QStringLiteral("&Compilação"), TIcone::Imprimir);
    // The compilation action stays hidden but is still wired and enabled like the others.
    btCompilacao->hide();

    // the one page, "Selecionar alunos"
    FConteudo = new QWidget(this);
    FConteudo->setObjectName(QStringLiteral("pageSelecionar"));
    auto *conteudo = new QVBoxLayout(FConteudo);
    // The widgets must be built before the connections below, which need their pointers.
    conteudo->addWidget(montarFiltros());
    conteudo->addWidget(montarListas(), 1);
    conteudo->addWidget(montarOpcoes());

    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);
    // Shown only while a run is in progress.
    btCancelar->hide();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(pbProgresso, 1);
    rodape->addWidget(btCancelar);
    QVBoxLayout *raiz = barra->colunaDaPagina(this);
    raiz->addWidget(FConteudo, 1);
    raiz->addLayout(rodape);
    // The progress helper is given the bar and the content page it works on during a run.
    FProgresso = new TProgressoLote(pbProgresso, FConteudo, this);

    using T = TFrmExclusaoConclusaoDiplomacao;
    conectarProtegido(cbFaculdade, &QComboBox::activated, this, &T::escolherFaculdade);
    conectarProtegido(cbCurso, &QComboBox::activated, this, &T::escolherCurso);
    // currentIndexChanged rather than activated, so the date rows also follow programmatic changes
    // of the type.
    conectarProtegido(cbTipo, &QComboBox::currentIndexChanged, this, &T::escolherTipo);
    conectarProtegido(cbPeriodo, &QComboBox::activated, this, &T::escolherPeriodo);
    acionarProtegido({btMostrar}, this, &T::mostrarAcademicos);
    conectarProtegido(edtNome, &QLineEdit::returnPressed, this, &T::mostrarAcademicos);
    acionarProtegido({btExcluir}, this, &T::excluir);
    connect(btCancelar, &QPushButton::clicked, FProgresso, &TProgressoLote::pedirCancelamento);
    acionarProtegido({btHistorico}, this, &T::abrirHistorico);
    acionarProtegido({btOcorrencias}, this, &T::abrirOcorrencias);
    acionarProtegido({btCompilacao}, this, &T::abrirCompilacao);
    connect(gridCandidatos, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { TMensagens::proteger([&] { selecionar(i); }); });
    // Taking a student back needs no confirmation, so it is connected directly without the
    // protective wrapper.
    connect(gridSelecionados, &QTableView::doubleClicked, this, &T::retirar);
    connect(gridCandidatos, &QTableView::clicked, this,
            [this](const QModelIndex &i) { tornarAtual(candidatos->linhas().value(i.row())); });
    connect(gridSelecionados, &QTableView::clicked, this,
            [this](const QModelIndex &i) { tornarAtual(selecionados->linhas().value(i.row())); });
    // Lets eventFilter catch focus leaving the conclusion date.
    edtDataConclusao->installEventFilter(this);
    // btExcluir follows the Novo right; excluir checks it again before running.
    FDireitos.vincular({btExcluir}, TDireitos::Direito::Novo);
    habilitarDestinos();
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        preencherCaixa(cbFaculdade, FSessao.Conexao, SqlFaculdades);
        QSqlQuery tipos = FSessao.Conexao.executar(SqlTipos);
        while (tipos.next()) {
            cbTipo->addItem(tipos.value(1).toString(), tipos.value(0));
            // The sigla is kept in its own role so sigla() can read it without another query.
            cbTipo->setItemData(cbTipo->count() - 1, tipos.value(3), PapelSigla);
        }
        // No type is preselected; the user must pick one, and conferir refuses an empty choice.
        cbTipo->setCurrentIndex(-1);
    });
    // Called outside the protected block so the date rows match "no type" even if loading failed:
    // the general occurrence date shows and the diploma and conclusion dates hide.
    escolherTipo();
}

QWidget *TFrmExclusaoConclusaoDiplomacao::montarFiltros()
{
    auto *filtros = TConstrutorForm::grupo("gbFiltros", QStringLiteral("Filtros"), FConteudo);
    auto *form = new QFormLayout(filtros);
    cbFaculdade = TConstrutorForm::lista(form, "cbFaculdade", QStringLiteral("Faculdade:"));
    cbCurso = TConstrutorForm::lista(form, "cbCurso", QStringLiteral("Curso:"));
    edtNome = TConstrutorForm::texto(form, "edtNome", QStringLiteral("Nome do Acadêmico:"), 120);
    cbAnoIngresso = listaDeAnos(form, "cbAnoIngresso", QStringLiteral("Ano de ingresso:"));
    cbAnoMatricula = listaDeAnos(form, "cbAnoMatricula", QStringLiteral("Ano de matricula:"));
    btMostrar = TConstrutorForm::botao("btMostrar", QStringLiteral("Mostrar acadêmicos"), filtros);
    form->addRow(QString(), btMostrar);
    return filtros;
}

QWidget *TFrmExclusaoConclusaoDiplomacao::montarListas()
{
    auto *listas = new QWidget(FConteudo);
    listas->setObjectName(QStringLiteral("pnListas"));
    auto *dica = new QLabel(
        QStringLiteral("  *Para selecionar ou retirar um nome da lista, basta clicar duas vezes sobre ele nas tabelas "
                       "abaixo"),
        listas);
    dica->setObjectName(QStringLiteral("lbDica"));
    candidatos = new TModeloVinculosExclusao(true, this);
    selecionados = new TModeloVinculosExclusao(false, this);
    auto *para = TConstrutorForm::grupo("gbCandidatos", QStringLiteral("Para selecionar"), listas);
    gridCandidatos = TConstrutorForm::grade("gridCandidatos", candidatos, para);
    (new QVBoxLayout(para))->addWidget(gridCandidatos);
    auto *sel = TConstrutorForm::grupo("gbSelecionados", QStringLiteral("Selecionados"), listas);
    gridSelecionados = TConstrutorForm::grade("gridSelecionados", selecionados, sel);
    (new QVBoxLayout(sel))->addWidget(gridSelecionados);
    auto *lado = new QHBoxLayout;
    lado->addWidget(para, 1);
    lado->addWidget(sel, 1);
    auto *l = new QVBoxLayout(listas);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(dica);
    l->addLayout(lado, 1);
    return listas;
}

QWidget *TFrmExclusaoConclusaoDiplomacao::montarOpcoes()
{
    gbOpcoes = TConstrutorForm::grupo("gbOpcoes", QStringLiteral("Selecione o tipo de exclusão"), FConteudo);
    FOpcoes = new QFormLayout(gbOpcoes);
    cbTipo = TConstrutorForm::lista(FOpcoes, "cbTipo", QStringLiteral("Tipo de exclusão:"));
    cbPeriodo = TConstrutorForm::lista(FOpcoes, "cbPeriodo", QStringLiteral("Periodo letivo:"));
    edtAno = new QSpinBox(gbOpcoes);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setRange(1900, 2999);
    edtAno->setValue(QDate::currentDate().year());
    FOpcoes->addRow(QStringLiteral("Ano"), edtAno);
    cbSemestre = new QComboBox(gbOpcoes);
    cbSemestre->setObjectName(QStringLiteral("cbSemestre"));
    cbSemestre->addItems({QStringLiteral("1"), QStringLiteral("2")});
    FOpcoes->addRow(QStringLiteral("Semestre"), cbSemestre);
    edtDataColacao = caixaData("edtDataColacao", gbOpcoes);
    FOpcoes->addRow(QStringLiteral("Data de colação"), edtDataColacao);
    edtDataDiplomacao = caixaData("edtDataDiplomacao", gbOpcoes);
    FOpcoes->addRow(QStringLiteral("Data de diplomação"), edtDataDiplomacao);
    edtDataConclusao = caixaData("edtDataConclusao", gbOpcoes);
    FOpcoes->addRow(QStringLiteral("Data de conclusão"), edtDataConclusao);
    dtOcorrencia = new QDateEdit(QDate::currentDate(), gbOpcoes);
    dtOcorrencia->setObjectName(QStringLiteral("dtOcorrencia"));
    dtOcorrencia->setCalendarPopup(true);
    dtOcorrencia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    FOpcoes->addRow(QStringLiteral("Data da ocorrência"), dtOcorrencia);
    memObs = new QPlainTextEdit(gbOpcoes);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setTabChangesFocus(true);
    memObs->setMaximumHeight(60);
    FOpcoes->addRow(QStringLiteral("Observação"), memObs);
    btExcluir = TConstrutorForm::botao("btExcluir", QStringLiteral("Excluir Acadêmicos Selecionados"), gbOpcoes);
    FOpcoes->addRow(QString(), btExcluir);
    // shown once a search finds someone
    gbOpcoes->hide();
    return gbOpcoes;
}

void TFrmExclusaoConclusaoDiplomacao::escolherFaculdade()
{
    preencherCaixa(cbCurso, FSessao.Conexao, SqlCursos, {{QStringLiteral("faculdade"), chave(cbFaculdade)}});
    // Periods belong to a course, so those of the previous course are dropped until a new course
    // is picked.
    cbPeriodo->clear();
}

void TFrmExclusaoConclusaoDiplomacao::escolherCurso()
{
    cbPeriodo->clear();
    // At most 20 periods, newest first, each carrying its year and semester for escolherPeriodo
    // and conferir.
    QSqlQuery q = FSessao.Conexao.executar(SqlPeriodos, {{QStringLiteral("curso"), chave(cbCurso)}});
    while (q.next()) {
        cbPeriodo->addItem(q.value(1).toString(), q.value(0));
        cbPeriodo->setItemData(cbPeriodo->count() - 1, q.value(2), PapelAno);
        cbPeriodo->setItemData(cbPeriodo->count() - 1, q.value(3), PapelSemestre);
    }
    // No period is preselected, so the user has to choose one.
    cbPeriodo->setCurrentIndex(-1);
}

void TFrmExclusaoConclusaoDiplomacao::escolherPeriodo()
{
    // the occurrence is dated in the period chosen
    if (cbPeriodo->currentIndex() < 0)
        return;
    // Copies the period's year and semester into the fields that conferir requires to match them.
    edtAno->setValue(cbPeriodo->currentData(PapelAno).toInt());
    cbSemestre->setCurrentText(cbPeriodo->currentData(PapelSemestre).toString());
}

void TFrmExclusaoConclusaoDiplomacao::mostrarAcademicos()
{
    // Empty filters go as 0 (course, years) or as the pattern built from the typed name.
    QSqlQuery q = FSessao.Conexao.executar(TExclusaoAlunos::SqlCandidatos,
                                           {{QStringLiteral("curso"), chave(cbCurso)},
                                            {QStringLiteral("nome"), TLista::padraoContem(edtNome->text())},
                                            {QStringLiteral("ingresso"), ano(cbAnoIngresso)},
                                            {QStringLiteral("matricula"), ano(cbAnoMatricula)}});
    QList<TVinculoExclusao> linhas;
    bool achou = false;
    while (q.next()) {
        // Set by any row, including ones skipped below, so the options stay visible when every
        // match is already selected.
        achou = true;
        // a bond already selected is not offered twice
        if (selecionados->contem(q.value(1).toInt()))
            continue;
        // Column 0 is the academico, and column 1, also the key tested above, is cursaCurso; the
        // remaining columns are stored in the record order the constructor expects.
        linhas << TVinculoExclusao{q.value(0).toInt(),    q.value(1).toInt(),    q.value(3).toString(),
                                   q.value(2).toString(), q.value(7).toString(), q.value(8).toString(),
                                   q.value(4).toString(), q.value(6).toString(), q.value(5).toString(),
                                   q.value(9).toInt()};
    }
    candidatos->definir(linhas);
    gridCandidatos->resizeColumnsToContents();
    gbOpcoes->setVisible(achou);
}

void TFrmExclusaoConclusaoDiplomacao::selecionar(const QModelIndex &indice)
{
    // Moving rows is blocked during a run so the batch's list stays fixed.
    if (!indice.isValid() || FProgresso->rodando())
        return;
    // A student with pending items (pendencias > 0) is moved only after a confirmation that
    // defaults to No.
    if (candidatos->linhas()[indice.row()].pendencias > 0
        && !TMensagens::confirmar(
            QStringLiteral("Confirmar"),
            QStringLiteral("Este aluno possui pêndencias na biblioteca. Tem certeza que deseja selecioná-lo?"),
            QMessageBox::No))
        return;
    selecionados->acrescentar(candidatos->retirar(indice.row()));
}

void TFrmExclusaoConclusaoDiplomacao::retirar(const QModelIndex &indice)
{
    if (!indice.isValid() || FProgresso->rodando())
        return;
    candidatos->acrescentar(selecionados->retirar(indice.row()));
}

QString TFrmExclusaoConclusaoDiplomacao::sigla() const
{
    // Empty when no type is chosen, which escolherTipo treats as a general occurrence.
    return cbTipo->currentIndex() < 0 ? QString() : cbTipo->currentData(PapelSigla).toString();
}

void TFrmExclusaoConclusaoDiplomacao::escolherTipo()
{
    const QString s = sigla();
    // Diploma shows colação and diplomação, conclusion shows conclusão, and any other sigla,
    // including none, shows the occurrence date.
    const bool diploma = s == TExclusaoAlunos::SiglaDiploma, conclusao = s == TExclusaoAlunos::SiglaConclusao;
    FOpcoes->setRowVisible(edtDataColacao, diploma);
    FOpcoes->setRowVisible(edtDataDiplomacao, diploma);
    FOpcoes->setRowVisible(edtDataConclusao, conclusao);
    FOpcoes->setRowVisible(dtOcorrencia, !diploma && !conclusao);
}

bool TFrmExclusaoConclusaoDiplomacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // FAvisandoConclusao stops a second warning while the first is up, since the modal box itself
    // takes focus away from the field.
    if (objeto == edtDataConclusao && evento->type() == QEvent::FocusOut && !FAvisandoConclusao) {
        // leaving the field for another one, not for a window or menu that comes and goes
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // A blank field is allowed to be left; only a partly or wrongly typed date that QDate
        // rejects (e.g. 31/02/...) raises the warning.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && !vazia(edtDataConclusao)
            && !lerData(edtDataConclusao).isValid()) {
            FAvisandoConclusao = true;
            TMensagens::avisar(QStringLiteral("Alerta"), MsgConclusaoInvalida);
            FAvisandoConclusao = false;
            // Deferred to the event loop so it runs after the focus change in progress ends
            // instead of being undone by it.
            QTimer::singleShot(0, edtDataConclusao, [this] { edtDataConclusao->setFocus(); });
        }
    }
    // The event is never consumed; focus leaves as usual and is only sent back afterwards.
    return QWidget::eventFilter(objeto, evento);
}

bool TFrmExclusaoConclusaoDiplomacao::conferir(TExclusaoAlunos::Pedido &pedido)
{
    const auto recusar = [](const QString &texto) {
        TMensagens::informar(QStringLiteral("Alerta"), texto);
        return false;
    };
    // Checks run from cheapest to those needing the database, and the first failure shows its
    // message and returns false.
    if (selecionados->rowCount() == 0)
        return recusar(QStringLiteral("Nenhum aluno selecionado."));
    if (cbTipo->currentIndex() < 0)
        return recusar(QStringLiteral("Tipo de ocorrência não informado"));
    if (cbPeriodo->currentIndex() < 0)
        return recusar(QStringLiteral("Periodo letivo não informado."));
    pedido.tipo = chave(cbTipo);
    pedido.sigla = sigla();
    pedido.periodo = chave(cbPeriodo);
    pedido.ano = edtAno->value();
    pedido.semestre = cbSemestre->currentText().toInt();
    pedido.obs = memObs->toPlainText();
    // Each selected bond goes into the request as its academico and cursaCurso pair.
    for (const TVinculoExclusao &l : selecionados->linhas())
        pedido.vinculos << TVinculoAcademico{l.academico, l.cursaCurso};
    const int anoPeriodo = cbPeriodo->currentData(PapelAno).toInt();
    const int semestrePeriodo = cbPeriodo->currentData(PapelSemestre).toInt();
    // E.g. period year 2021 semester 2 with Ano set to 2022 is refused; picking the period again
    // refills both fields.
    if (pedido.ano != anoPeriodo || pedido.semestre != semestrePeriodo)
        return recusar(QStringLiteral("O ano e o semestre da ocorrência devem ser os do periodo letivo escolhido (%1/%2).")
                           .arg(anoPeriodo)
                           .arg(semestrePeriodo));

    // Diploma needs each student to hold an ECC occurrence and both dates valid and accepted by
    // TRegrasDiploma, and the occurrence is dated on the colação.
    if (pedido.sigla == TExclusaoAlunos::SiglaDiploma) {
        const QStringList sem = TExclusaoAlunos::semConclusao(FSessao.Conexao, pedido.vinculos);
        if (!sem.isEmpty())
            return recusar(listaDeNomes(QStringLiteral("Atenção, o(s) aluno(s) "), sem,
                                        QStringLiteral(" não possuem ocorrências ECC")));
        pedido.colacao = lerData(edtDataColacao);
        pedido.diplomacao = lerData(edtDataDiplomacao);
        QStringList erros;
        if (!pedido.colacao.isValid())
            erros << QStringLiteral("Data de colação inválida ou não informada");
        if (!pedido.diplomacao.isValid())
            erros << QStringLiteral("Data de diplomação inválida ou não informada");
        if (!erros.isEmpty())
            return recusar(erros.join(u'\n'));
        if (!TRegrasDiploma::datasValidas(pedido.colacao, pedido.diplomacao))
            return recusar(TRegrasDiploma::MsgDataAnterior);
        pedido.data = pedido.colacao;
    } else if (pedido.sigla == TExclusaoAlunos::SiglaConclusao) {
        pedido.data = lerData(edtDataConclusao);
        if (!pedido.data.isValid())
            return recusar(QStringLiteral("Data de conclusão inválida ou não informada"));
    } else {
        // Every other type uses the date picker, which always holds a date.
        pedido.data = dtOcorrencia->date();
    }
    // Checked last because it needs the full request, type, period and vínculos included.
    const QStringList repetidos = TExclusaoAlunos::jaRegistrados(FSessao.Conexao, pedido);
    if (!repetidos.isEmpty())
        return recusar(listaDeNomes(QStringLiteral("Atenção, o(s) aluno(s) "), repetidos,
                                    QStringLiteral(" já possuem esta ocorrência neste periodo letivo")));
    return true;
}

// What the run will write, said before it starts.
QString TFrmExclusaoConclusaoDiplomacao::resumo(const TExclusaoAlunos::Pedido &pedido)
{
    // Dates are shown in the same dd/MM/yyyy form as the fields.
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    const qsizetype n = pedido.vinculos.size();
    // The type and period are quoted from the lists' visible text, not from the request's ids.
    QStringList r{QStringLiteral("Serão gravadas %1 ocorrência(s) \"%2\" no periodo letivo %3, ano %4, semestre %5, "
                                 "com data %6.")
                      .arg(n)
                      .arg(cbTipo->currentText(), cbPeriodo->currentText())
                      .arg(pedido.ano)
                      .arg(pedido.semestre)
                      .arg(data(pedido.data))};
    if (pedido.sigla == TExclusaoAlunos::SiglaDiploma)
        r << QStringLiteral("A colação de grau em %1 e a diplomação em %2 serão gravadas no cadastro de %3 aluno(s).")
                 .arg(data(pedido.colacao), data(pedido.diplomacao))
                 .arg(n);
    else if (pedido.sigla == TExclusaoAlunos::SiglaConclusao)
        r << QStringLiteral("A conclusão em %1 será gravada no cadastro de %2 aluno(s).").arg(data(pedido.data)).arg(n);
    else
        r << QStringLiteral("%1 matrícula(s) em turmas deste periodo letivo serão canceladas.")
                 .arg(TExclusaoAlunos::matriculasACancelar(FSessao.Conexao, pedido));
    return r.join(u'\n');
}

void TFrmExclusaoConclusaoDiplomacao::excluir()
{
    // A run already in progress or a missing Novo right ignores the click silently.
    if (!FDireitos.permite(TDireitos::Direito::Novo) || FProgresso->rodando())
        return;
    TExclusaoAlunos::Pedido pedido;
    if (!conferir(pedido))
        return;
    // Only an explicit Yes goes on; Cancel, the default, and closing the box both stop here.
    if (TMensagens::perguntar(QStringLiteral("Confirmação"),
                              QStringLiteral("Tem certeza que deseja registrar, ") + cbTipo->currentText()
                                  + QStringLiteral(", para os alunos selecionados?\n\n") + resumo(pedido),
                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    bool feito = false;
    // Cancelar is shown for the run and hidden on every way out below.
    btCancelar->show();
    try {
        feito = TExclusaoAlunos::registrar(FSessao.Conexao, pedido, *FProgresso);
    } catch (const ErroBanco &e) {
        btCancelar->hide();
        // Database errors that leave the connection down are passed on; others become a generic
        // message and nothing more is done.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Ocorreu um erro ao realizar esta operação"));
        return;
    }
    btCancelar->hide();
    // A false result is reported as a cancellation with nothing written.
    if (!feito) {
        TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação cancelada. Nenhuma ocorrência foi gravada."));
        return;
    }
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação realizada com sucesso"));
}

void TFrmExclusaoConclusaoDiplomacao::closeEvent(QCloseEvent *evento)
{
    // While a run is going the progress helper may hold the close; otherwise the widget closes
    // normally.
    if (!FProgresso->adiarFechamento(evento))
        QWidget::closeEvent(evento);
}

void TFrmExclusaoConclusaoDiplomacao::tornarAtual(const TVinculoExclusao &vinculo)
{
    // Only the academico and cursaCurso of the clicked row are kept; this is the bond the action
    // buttons open.
    FAtual = {vinculo.academico, vinculo.cursaCurso};
    habilitarDestinos();
}

void TFrmExclusaoConclusaoDiplomacao::habilitarDestinos()
{
    const TDestinosAcademico &d = TDestinosAcademico::registrados();
    // A cursaCurso of 0 means no current bond, so the three buttons stay disabled with the
    // ComRegistro reason.
    const bool atual = FAtual.cursaCurso != 0;
    // Each button needs both its screen registered (else SemTela) and a current bond.
    habilitarComMotivo(btHistorico, {{bool(d.historico), TMotivo::SemTela}, {atual, TMotivo::ComRegistro}});
    habilitarComMotivo(btOcorrencias, {{bool(d.ocorrencias), TMotivo::SemTela}, {atual, TMotivo::ComRegistro}});
    habilitarComMotivo(btCompilacao, {{bool(d.compilacao), TMotivo::SemTela}, {atual, TMotivo::ComRegistro}});
}

void TFrmExclusaoConclusaoDiplomacao::abrirDestino(TDestinosAcademico::Abrir TDestinosAcademico::*destino)
{
    // The pointer to member picks which registered opener to call, so the three actions share the
    // same checks.
    const TDestinosAcademico::Abrir abrir = TDestinosAcademico::registrados().*destino;
    // Checked again here because a button may still be triggered after its state was set.
    if (abrir && FAtual.cursaCurso != 0)
        abrir(FSessao, this, FAtual);
}

void TFrmExclusaoConclusaoDiplomacao::abrirHistorico() { abrirDestino(&TDestinosAcademico::historico); }
void TFrmExclusaoConclusaoDiplomacao::abrirOcorrencias() { abrirDestino(&TDestinosAcademico::ocorrencias); }
void TFrmExclusaoConclusaoDiplomacao::abrirCompilacao() { abrirDestino(&TDestinosAcademico::compilacao); }
