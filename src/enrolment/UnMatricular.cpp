/*
 * Shows one student bond's enrolments as a weekly timetable per academic period, with toolbar
 * actions to add, remove or cancel an enrolment, open its class group, process its grade and print
 * reports. The constructor loads three sets of rights and reads the bond's header. Then recarregar
 * rebuilds the period tabs, and carregarHorario fills the grid and the list of enrolments without
 * a slot, caching each enrolment's details in FDetalhes. The current grid cell or list line gives
 * matriculaSelecionada, which drives the detail labels and atualizarBotoes. Every action ends by
 * rebuilding from the database; adding goes through the hidden TPainelAdicionarMatricula panel and
 * matricularNoGrupo.
 */
#include "UnMatricular.h"

#include "UnMatriculaTurma.h"
#include "UnMatricularAdicionar.h"
#include "UnMatricularOperacoes.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnEstagiario.h"
#include "students/UnDestinosAcademico.h"

#include <QApplication>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Columns are read by position in carregarCabecalho, so their order matters. matriculavel is true
// only when the last occurrence's type is MAT or ING; a bond with no occurrence gives NULL, which
// COALESCE turns into false.
const QString SqlCabecalho = QStringLiteral(
    "SELECT a.nome, CAST(COALESCE(cc.rga, cc.rga_anterior) AS text) AS rga, rc.nome AS curso, "
    "       COALESCE(toc.tipo IN ('MAT', 'ING'), false) AS matriculavel "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "  LEFT JOIN secretaria.tipos_ocorrencia toc ON toc.id = cc.ultima_ocorrencia_id "
    " WHERE cc.id = :cc");
// The periods with enrolments of the bond, and the running periods of its course's regime, where a
// first enrolment is made.
const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, '    ' || COALESCE(p.nome, '') || '  ' || r.descricao AS titulo, "
    "       COALESCE(p.data_inicio <= CURRENT_DATE AND p.data_fim >= CURRENT_DATE, false) AS atual "
    "  FROM secretaria.periodos_letivos p "
    "  JOIN secretaria.anos_letivos al ON al.id = p.ano_letivo_id "
    "  JOIN secretaria.regimes r ON r.id = al.regime_id "
    " WHERE p.id IN (SELECT t.periodo_letivo_id FROM secretaria.matriculas m "
    "                  JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "                  JOIN secretaria.turmas t ON t.id = g.turma_id WHERE m.cursa_curso_id = :cc) "
    "    OR (p.data_inicio <= CURRENT_DATE AND p.data_fim >= CURRENT_DATE "
    "        AND al.regime_id = (SELECT c.regime_id FROM secretaria.cursa_curso cc "
    "                              JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "                              JOIN secretaria.cursos c ON c.id = rc.curso_id WHERE cc.id = :cc)) "
    " ORDER BY al.ano DESC, p.semestre DESC, p.id DESC");
// Every slot a student of each active enrolment attends (a practical group's student also attends
// its theory group's); an enrolment without slots comes once with no time.
const QString SqlHorario = QStringLiteral(
    "SELECT m.id AS matricula_id, g.id AS grupo_id, m.nome_turma, d.nome AS disciplina, md.horario, "
    "       md.dia_semana, COALESCE(md.permite_choque, false) AS permite_choque, m.nota_fechada, "
    "       '[' || COALESCE(c.codigo, '') || '] ' || COALESCE(rc.nome, '') AS curso, pe.nome AS docente, "
    "       to_char(COALESCE(m.data_solicitacao, m.data_matricula), 'DD/MM/YYYY') AS data "
    "  FROM secretaria.matriculas m "
    "  JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "  JOIN secretaria.turmas t ON t.id = g.turma_id "
    "  LEFT JOIN LATERAL secretaria.modulos_frequentados(g.id) md ON true "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "  JOIN secretaria.ementas e ON e.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas d ON d.id = e.disciplina_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "  LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "  LEFT JOIN cogep.funcionarios f ON f.id = t.docente_resp_id "
    "  LEFT JOIN public.estatus es ON es.id = f.estatus_id "
    "  LEFT JOIN public.pessoas pe ON pe.id = es.pessoa_id "
    " WHERE m.cursa_curso_id = :cc AND m.situacao = 1 AND t.periodo_letivo_id = :periodo "
    " ORDER BY md.horario NULLS LAST, md.dia_semana, m.id");
// Gives the group's own period and whether today falls within it; a period with a null date makes
// atual false through COALESCE.
const QString SqlPeriodoDoGrupo = QStringLiteral(
    "SELECT t.periodo_letivo_id, "
    "       COALESCE(p.data_inicio <= CURRENT_DATE AND p.data_fim >= CURRENT_DATE, false) AS atual "
    "  FROM secretaria.grupos g JOIN secretaria.turmas t ON t.id = g.turma_id "
    "  JOIN secretaria.periodos_letivos p ON p.id = t.periodo_letivo_id WHERE g.id = :grupo");

// Column headers of the timetable, with index 0 for the hour column. A dia_semana of d lands in
// column d - 1: 2 gives column 1, Segunda-Feira, and 7 gives column 6, Sábado.
const QStringList Dias = {QString(),
                          QStringLiteral("Segunda-Feira"),
                          QStringLiteral("Terça-Feira"),
                          QStringLiteral("Quarta-Feira"),
                          QStringLiteral("Quinta-Feira"),
                          QStringLiteral("Sexta-Feira"),
                          QStringLiteral("Sábado")};
// Item data role holding the enrolment id on each grid cell and list line; matriculaSelecionada
// reads it back.
constexpr int PapelMatricula = Qt::UserRole;

// Cells by who closed the enrolment: open, the teacher, the registrar's office.
QColor corEncerramento(int notaFechada)
{
    // 1 and 2 stand for closing by the teacher and by the office; 0 and any other value take the
    // open colour.
    switch (notaFechada) {
    case 1:
        return QColor(0x91, 0xDB, 0xFF);
    case 2:
        return QColor(0xFF, 0xB9, 0x97);
    default:
        return QColor(0xFF, 0xFF, 0x00);
    }
}

// Registers a callback under TDestinosAcademico::matriculas that opens this screen for the bond's
// cursaCurso, parented to the window TDestinosAcademico::janela gives for the origin widget.
const TDestinosAcademico::Registro
    Registro(&TDestinosAcademico::matriculas, [](TSessao &s, QWidget *origem, const TVinculoAcademico &v) {
        TFrmMatricular::abrir(s, v.cursaCurso, TDestinosAcademico::janela(origem));
    });
} // namespace

// Each TDireitos takes its matching TPermissoes; the three pairs are loaded for different controls
// further down.
TFrmMatricular::TFrmMatricular(TSessao &sessao, int cursaCurso, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FCursaCurso(cursaCurso), FPermMatriculas(sessao), FPermTurmas(sessao),
      FPermNota(sessao), FDireitosMatriculas(sessao, FPermMatriculas), FDireitosTurmas(sessao, FPermTurmas),
      FDireitosNota(sessao, FPermNota)
{
    setObjectName(QStringLiteral("FrmMatricular"));
    setWindowTitle(QStringLiteral("Matricular"));
    resize(1100, 720);
    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    btAdicionarMatricula = barra->botao(QStringLiteral("Matrícula"), QStringLiteral("btAdicionarMatricula"),
                                        QStringLiteral("&Adicionar matricula"), TIcone::Novo);
    btRemoverMatricula = barra->botao(QStringLiteral("Matrícula"), QStringLiteral("btRemoverMatricula"),
                                      QStringLiteral("&Remover matricula"), TIcone::Excluir);
    btCancelarMatricula = barra->botao(QStringLiteral("Matrícula"), QStringLiteral("btCancelarMatricula"),
                                       QStringLiteral("&Cancelar matricula"), TIcone::Cancelar);
    btAbrirTurma = barra->botao(QStringLiteral("Turma"), QStringLiteral("btAbrirTurma"), QStringLiteral("Abrir turma"),
                                TIcone::Procurar);
    btProcessarNota = barra->botao(QStringLiteral("Turma"), QStringLiteral("btProcessarNota"),
                                   QStringLiteral("Processar nota"), TIcone::Salvar);
    btImprimirHorario = barra->botao(QStringLiteral("Impressão"), QStringLiteral("btImprimirHorario"),
                                     QStringLiteral("Imprimir horário"), TIcone::Imprimir);
    btImprimirAtestado = barra->botao(QStringLiteral("Impressão"), QStringLiteral("btImprimirAtestado"),
                                      QStringLiteral("Imprimir atestado"), TIcone::Imprimir);
    // marked for whoever checks a screen's rights; enabled by atualizarBotoes
    for (QToolButton *b : {btAdicionarMatricula, btAbrirTurma, btProcessarNota})
        b->setProperty("direito", TDireitos::nome(TDireitos::Direito::Novo));
    for (QToolButton *b : {btRemoverMatricula, btCancelarMatricula})
        b->setProperty("direito", TDireitos::nome(TDireitos::Direito::Remover));

    // The body goes below the toolbar, in the column the bar provides, and its stretch makes it
    // take the spare height.
    auto *coluna = barra->colunaDaPagina(this);
    coluna->addWidget(montarCorpo(), 1);

    using T = TFrmMatricular;
    conectarProtegido(btAdicionarMatricula, &QToolButton::clicked, this, &T::btAdicionarMatriculaClick);
    conectarProtegido(btRemoverMatricula, &QToolButton::clicked, this, &T::btRemoverMatriculaClick);
    conectarProtegido(btCancelarMatricula, &QToolButton::clicked, this, &T::btCancelarMatriculaClick);
    conectarProtegido(btAbrirTurma, &QToolButton::clicked, this, &T::btAbrirTurmaClick);
    conectarProtegido(btProcessarNota, &QToolButton::clicked, this, &T::btProcessarNotaClick);
    conectarProtegido(btImprimirHorario, &QToolButton::clicked, this, &T::imprimirHorario);
    conectarProtegido(btImprimirAtestado, &QToolButton::clicked, this, &T::imprimirAtestado);
    // The panel's request goes to btMatricularClick, which enrols the bond in the group chosen in
    // the panel.
    conectarProtegido(pnAdicionar, &TPainelAdicionarMatricula::matricularPedido, this, &T::btMatricularClick);
    // A tab change rebuilds the timetable, and it reloads the add panel only while the panel is
    // shown, so a hidden panel is not queried.
    conectarProtegido(tabPeriodos, &QTabBar::currentChanged, this, [this] {
        carregarHorario();
        if (pnAdicionar->isVisible())
            pnAdicionar->carregar(periodoAtual());
    });
    // one selection at a time: a cell of the timetable or a line of the list without time
    conectarProtegido(gridHorario, &QTableWidget::currentCellChanged, this, [this] {
        if (gridHorario->currentRow() >= 0) {
            // Blocking the list's signal while clearing its row keeps the list's own handler from
            // clearing the grid back and running mostrarDetalhe a second time.
            const QSignalBlocker bloqueio(lstSemHorario);
            lstSemHorario->setCurrentRow(-1);
        }
        mostrarDetalhe();
    });
    conectarProtegido(lstSemHorario, &QListWidget::currentRowChanged, this, [this] {
        if (lstSemHorario->currentRow() >= 0) {
            // The same guard in the other direction, so selecting a list line clears the grid
            // without re-entering the grid's handler.
            const QSignalBlocker bloqueio(gridHorario);
            gridHorario->setCurrentCell(-1, -1);
        }
        mostrarDetalhe();
    });

    // Rights are loaded before carregarCabecalho and recarregar, whose paths end in
    // atualizarBotoes, which reads them. The header goes first because it sets FMatriculavel.
    const QString gerencia = QStringLiteral("Gerência");
    FDireitosMatriculas.carregar(QStringLiteral("MATRICULAS_ACADEMICO"), gerencia, TSessao::NomeSistema);
    FDireitosTurmas.carregar(QStringLiteral("MATRICULAR_TURMAS"), gerencia, TSessao::NomeSistema);
    FDireitosNota.carregar(QStringLiteral("PROCESSAR_NOTA"), gerencia, TSessao::NomeSistema);
    carregarCabecalho();
    recarregar();
}

QWidget *TFrmMatricular::montarCorpo()
{
    auto *corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("pnCorpo"));
    using namespace TConstrutorForm;
    auto *cabecalho = new QFormLayout;
    lbAcademico = valor(cabecalho, "lbAcademico", QStringLiteral("Acadêmico:"));
    lbRga = valor(cabecalho, "lbRga", QStringLiteral("RGA:"));
    lbCurso = valor(cabecalho, "lbCurso", QStringLiteral("Curso:"));
    lbAviso = new QLabel(corpo);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->hide();

    tabPeriodos = new QTabBar(corpo);
    tabPeriodos->setObjectName(QStringLiteral("tabPeriodos"));
    // One column per entry of Dias, seven in all: the hour, then Monday to Saturday.
    gridHorario = new QTableWidget(0, Dias.size(), corpo);
    gridHorario->setObjectName(QStringLiteral("gridHorario"));
    gridHorario->setHorizontalHeaderLabels(Dias);
    gridHorario->verticalHeader()->hide();
    gridHorario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridHorario->setSelectionMode(QAbstractItemView::SingleSelection);
    gridHorario->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The hour column fits its text, while the six day columns share the rest of the width
    // equally.
    gridHorario->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    gridHorario->setWordWrap(true);
    lstSemHorario = new QListWidget(corpo);
    lstSemHorario->setObjectName(QStringLiteral("lstSemHorario"));

    auto *detalhe = new QFormLayout;
    lbDetalheCurso = valor(detalhe, "lbDetalheCurso", QStringLiteral("Curso:"));
    lbDetalheDisciplina = valor(detalhe, "lbDetalheDisciplina", QStringLiteral("Disciplina:"));
    lbDetalheTurma = valor(detalhe, "lbDetalheTurma", QStringLiteral("Turma:"));
    lbDetalheDocente = valor(detalhe, "lbDetalheDocente", QStringLiteral("Docente responsável:"));
    lbDetalheData = valor(detalhe, "lbDetalheData", QStringLiteral("Data:"));

    auto *legendas = new QHBoxLayout;
    legendas->addWidget(
        legenda("lbLegendaAberta", QStringLiteral("Não encerrado"), corEncerramento(0), {}, false, corpo));
    legendas->addWidget(legenda("lbLegendaProfessor", QStringLiteral("Encerrado pelo professor"), corEncerramento(1),
                                {}, false, corpo));
    legendas->addWidget(legenda("lbLegendaSecretaria", QStringLiteral("Encerrada pela secretaria"), corEncerramento(2),
                                {}, false, corpo));
    legendas->addWidget(legenda("lbLegendaChoque", QStringLiteral("Disciplinas em NEGRITO permitem choque de horário"),
                                {}, {}, true, corpo));
    legendas->addStretch(1);

    auto *lateral = new QVBoxLayout;
    lateral->addWidget(new QLabel(QStringLiteral("Disciplinas livres de horários"), corpo));
    lateral->addWidget(lstSemHorario, 1);
    lateral->addLayout(detalhe);
    auto *centro = new QHBoxLayout;
    centro->addWidget(gridHorario, 3);
    centro->addLayout(lateral, 1);

    // Hidden until btAdicionarMatriculaClick shows it; while it is hidden, tab changes and reloads
    // skip reloading it.
    pnAdicionar = new TPainelAdicionarMatricula(FSessao, corpo);
    pnAdicionar->hide();

    auto *layout = new QVBoxLayout(corpo);
    layout->addLayout(cabecalho);
    layout->addWidget(lbAviso);
    layout->addWidget(tabPeriodos);
    layout->addLayout(centro, 3);
    layout->addLayout(legendas);
    layout->addWidget(pnAdicionar, 2);
    return corpo;
}

// The dialog is opened with show, so this returns at once. WA_DeleteOnClose frees the dialog when
// it closes, so the returned pointer must not be used after that. With a parent only that window
// is blocked; without one the whole application is.
TFrmMatricular *TFrmMatricular::abrir(TSessao &sessao, int cursaCurso, QWidget *pai)
{
    auto *tela = new TFrmMatricular(sessao, cursaCurso, pai);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->setWindowModality(pai ? Qt::WindowModal : Qt::ApplicationModal);
    tela->show();
    return tela;
}

// Returns the first visible top-level TFrmMatricular, or nullptr when none is shown; hidden
// instances are skipped.
TFrmMatricular *TFrmMatricular::mostrada()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *tela = qobject_cast<TFrmMatricular *>(w); tela && tela->isVisible())
            return tela;
    return nullptr;
}

void TFrmMatricular::carregarCabecalho()
{
    // With no row for the bond the labels stay empty and FMatriculavel keeps whatever value it
    // had.
    QSqlQuery q = FSessao.Conexao.executar(SqlCabecalho, {{QStringLiteral("cc"), FCursaCurso}});
    if (!q.next())
        return;
    FNome = q.value(0).toString();
    lbAcademico->setText(FNome);
    lbRga->setText(q.value(1).toString());
    lbCurso->setText(q.value(2).toString());
    FMatriculavel = q.value(3).toBool();
    // the lists that open this screen refuse such a bond with the same words; here they stay in sight
    lbAviso->setText(MensagemExclusao);
    lbAviso->setVisible(!FMatriculavel);
}

// Rebuilds the tabs from SqlPeriodos, which lists the periods already holding an enrolment of the
// bond plus the running periods of its course's regime, newest first, and then selects the tab of
// periodo. A periodo of 0 picks the first, newest tab. A periodo not in the list leaves current
// whichever tab the rebuild left current.
void TFrmMatricular::recarregar(int periodo)
{
    FPeriodos.clear();
    {
        // Each tab removal and addition would otherwise fire currentChanged and reload the
        // timetable, so signals are blocked here and carregarHorario runs once afterwards.
        const QSignalBlocker bloqueio(tabPeriodos);
        while (tabPeriodos->count() > 0)
            tabPeriodos->removeTab(0);
        QSqlQuery q = FSessao.Conexao.executar(SqlPeriodos, {{QStringLiteral("cc"), FCursaCurso}});
        while (q.next()) {
            // FPeriodos is appended in step with addTab, so a tab index is also an index into
            // FPeriodos.
            FPeriodos.append({q.value(0).toInt(), q.value(2).toBool()});
            tabPeriodos->addTab(q.value(1).toString());
        }
        for (int i = 0; i < FPeriodos.size(); ++i)
            if (FPeriodos[i].id == periodo)
                tabPeriodos->setCurrentIndex(i);
        if (periodo == 0 && !FPeriodos.isEmpty())
            tabPeriodos->setCurrentIndex(0);
    }
    carregarHorario();
    if (pnAdicionar->isVisible())
        pnAdicionar->carregar(periodoAtual());
}

// Returns 0 when there is no tab, which carregarHorario and the print buttons treat as no period.
int TFrmMatricular::periodoAtual() const
{
    const int i = tabPeriodos->currentIndex();
    return i >= 0 && i < FPeriodos.size() ? FPeriodos[i].id : 0;
}

// True only when the selected period contains today's date; adding and removing an enrolment
// require it.
bool TFrmMatricular::periodoCorrente() const
{
    const int i = tabPeriodos->currentIndex();
    return i >= 0 && i < FPeriodos.size() && FPeriodos[i].atual;
}

// Clears the grid, the list and FDetalhes, then reads only the approved enrolments (situacao 1) of
// the current period. Rows come sorted by hour and then weekday, so equal hours arrive together
// and one grid row per hour is made by comparing with the previous hour only. Example: slots at
// 08:00 on day 2, 08:00 on day 4 and 10:00 on day 2 give two rows, the first with cells in columns
// 1 and 3.
void TFrmMatricular::carregarHorario()
{
    gridHorario->clearContents();
    gridHorario->setRowCount(0);
    lstSemHorario->clear();
    FDetalhes.clear();
    if (periodoAtual() != 0) {
        QSqlQuery q = FSessao.Conexao.executar(
            SqlHorario, {{QStringLiteral("cc"), FCursaCurso}, {QStringLiteral("periodo"), periodoAtual()}});
        QSet<int> semHorario;
        QString horaAnterior;
        int linha = -1;
        while (q.next()) {
            const int matricula = q.value(QStringLiteral("matricula_id")).toInt();
            const QString turma = q.value(QStringLiteral("nome_turma")).toString();
            const QString disciplina = q.value(QStringLiteral("disciplina")).toString();
            const int notaFechada = q.value(QStringLiteral("nota_fechada")).toInt();
            // An enrolment with several slots comes back as several rows; each insert overwrites
            // its entry with the same values.
            FDetalhes.insert(matricula,
                             {q.value(QStringLiteral("grupo_id")).toInt(), notaFechada,
                              q.value(QStringLiteral("curso")).toString(), disciplina, turma,
                              q.value(QStringLiteral("docente")).toString(),
                              q.value(QStringLiteral("data")).toString()});
            const QString texto = turma + QStringLiteral(" - ") + disciplina;
            const QString hora = q.value(QStringLiteral("horario")).toString();
            const int coluna = q.value(QStringLiteral("dia_semana")).toInt() - 1;
            // Sunday has no column
            if (hora.isEmpty() || coluna < 1 || coluna >= Dias.size()) {
                // The query's lateral join gives an enrolment without slots one row with null
                // time. The set stops an enrolment whose slots all lack a usable time from being
                // listed once per slot.
                if (!semHorario.contains(matricula)) {
                    semHorario.insert(matricula);
                    auto *item = new QListWidgetItem(texto, lstSemHorario);
                    item->setData(PapelMatricula, matricula);
                    item->setBackground(corEncerramento(notaFechada));
                }
                continue;
            }
            // A new row starts at the first timed slot and whenever the hour differs from that of
            // the row before.
            if (linha < 0 || hora != horaAnterior) {
                linha = gridHorario->rowCount();
                gridHorario->insertRow(linha);
                gridHorario->setItem(linha, 0, new QTableWidgetItem(hora));
                horaAnterior = hora;
            }
            // A cell already holding a different enrolment gets this one's text on a new line; a
            // repeat of the same enrolment leaves the text unchanged.
            QTableWidgetItem *celula = gridHorario->item(linha, coluna);
            if (!celula) {
                celula = new QTableWidgetItem(texto);
                gridHorario->setItem(linha, coluna, celula);
            } else if (celula->data(PapelMatricula).toInt() != matricula) {
                // slots that allow a clash share their cell
                celula->setText(celula->text() + u'\n' + texto);
            }
            // The cell keeps only the last enrolment's id and colour, so selecting a shared cell
            // picks the one listed last in it.
            celula->setData(PapelMatricula, matricula);
            celula->setBackground(corEncerramento(notaFechada));
            // Bold marks a slot that allows a clash, as the legend says.
            if (q.value(QStringLiteral("permite_choque")).toBool()) {
                QFont fonte = celula->font();
                fonte.setBold(true);
                celula->setFont(fonte);
            }
        }
        gridHorario->resizeRowsToContents();
    }
    // Starting with no selection leaves the detail empty, and mostrarDetalhe also re-evaluates the
    // buttons for the new period.
    gridHorario->setCurrentCell(-1, -1);
    mostrarDetalhe();
}

// A selected list line wins over the grid. A grid cell in the hour column counts as no selection.
// Returns 0 when nothing is picked.
int TFrmMatricular::matriculaSelecionada() const
{
    if (const QListWidgetItem *item = lstSemHorario->currentItem(); item && item->isSelected())
        return item->data(PapelMatricula).toInt();
    if (const QTableWidgetItem *celula = gridHorario->currentItem(); celula && celula->column() > 0)
        return celula->data(PapelMatricula).toInt();
    return 0;
}

void TFrmMatricular::mostrarDetalhe()
{
    // For 0, or an id not in FDetalhes, value returns a default-constructed Detalhe, so the labels
    // show its empty fields.
    const Detalhe d = FDetalhes.value(matriculaSelecionada());
    lbDetalheCurso->setText(d.curso);
    lbDetalheDisciplina->setText(d.disciplina);
    lbDetalheTurma->setText(d.turma);
    lbDetalheDocente->setText(d.docente);
    lbDetalheData->setText(d.data);
    atualizarBotoes();
}

// Adding and removing need the MATRICULAS_ACADEMICO right, a bond allowed to enrol and a tab whose
// period holds today; cancelling needs only that right. Opening the group needs the
// MATRICULAR_TURMAS Novo right. Processing a grade needs the PROCESSAR_NOTA right plus a selected
// enrolment still open (notaFechada 0). Printing needs only a period tab.
void TFrmMatricular::atualizarBotoes()
{
    using D = TDireitos::Direito;
    const TCondicao aluno{FMatriculavel, MensagemExclusao};
    const TCondicao periodo{periodoCorrente(), ForaDoPeriodo};
    auto direito = [](const TDireitos &d, D qual) { return TCondicao{d.permite(qual), d.semPermissao(qual)}; };
    habilitarComMotivo(btAdicionarMatricula, {direito(FDireitosMatriculas, D::Novo), aluno, periodo});
    habilitarComMotivo(btRemoverMatricula, {direito(FDireitosMatriculas, D::Remover), aluno, periodo});
    habilitarComMotivo(btCancelarMatricula, {direito(FDireitosMatriculas, D::Remover)});
    habilitarComMotivo(btAbrirTurma, {direito(FDireitosTurmas, D::Novo)});
    const int matricula = matriculaSelecionada();
    habilitarComMotivo(btProcessarNota,
                       {direito(FDireitosNota, D::Novo),
                        {matricula != 0, TMotivo::ComRegistro},
                        {FDetalhes.value(matricula).notaFechada == 0,
                         QStringLiteral("Disponível para uma matrícula ainda não encerrada")}});
    const TCondicao comPeriodo{periodoAtual() != 0, QStringLiteral("Disponível quando houver um período letivo")};
    habilitarComMotivo(btImprimirHorario, {comPeriodo});
    habilitarComMotivo(btImprimirAtestado, {comPeriodo});
}

// Returns true to stop the action: when recusarEstagiario refuses the user, or when a selection is
// required and no enrolment is selected, after a SemSelecao warning.
bool TFrmMatricular::recusar(bool exigirSelecao)
{
    if (recusarEstagiario(FSessao))
        return true;
    if (exigirSelecao && matriculaSelecionada() == 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), TOperacoesMatricula::SemSelecao);
        return true;
    }
    return false;
}

void TFrmMatricular::btAdicionarMatriculaClick()
{
    // The enabled check repeats atualizarBotoes' verdict, so a call made while the button is
    // disabled does nothing.
    if (!btAdicionarMatricula->isEnabled() || recusar(false))
        return;
    // This only loads and shows the panel for the tab's period; the enrolment itself happens when
    // the panel sends matricularPedido.
    pnAdicionar->carregar(periodoAtual());
    pnAdicionar->show();
}

void TFrmMatricular::btMatricularClick()
{
    // A panel with no group chosen (0) does nothing.
    if (const int grupo = pnAdicionar->grupoAtual(); grupo != 0)
        matricularNoGrupo(grupo);
}

// Checks the right directly rather than a button state, because the panel's request does not pass
// through btAdicionarMatricula. The period checked is the group's own, which may differ from the
// selected tab, and the screen is reloaded on that period so the new enrolment is in view. A group
// the query does not find ends the call silently.
void TFrmMatricular::matricularNoGrupo(int grupo)
{
    using D = TDireitos::Direito;
    if (!FDireitosMatriculas.permite(D::Novo) || recusar(false))
        return;
    if (!FMatriculavel) {
        TMensagens::avisar(QStringLiteral("Atenção"), MensagemExclusao);
        return;
    }
    QSqlQuery q = FSessao.Conexao.executar(SqlPeriodoDoGrupo, {{QStringLiteral("grupo"), grupo}});
    if (!q.next())
        return;
    const int periodo = q.value(0).toInt();
    if (!q.value(1).toBool()) {
        TMensagens::avisar(QStringLiteral("Atenção"), TurmaForaDoPeriodo);
        return;
    }
    try {
        TOperacoesMatricula(FSessao).matricular(FCursaCurso, grupo, pnAdicionar->justificativa());
    } catch (const ErroBanco &) {
        // the refusal is shown as the server words it; the timetable is read again all the same
        recarregar(periodo);
        // After the reload the ErroBanco is rethrown, so it still reaches whatever handles errors
        // of this slot.
        throw;
    }
    recarregar(periodo);
}

void TFrmMatricular::btRemoverMatriculaClick()
{
    if (!btRemoverMatricula->isEnabled() || recusar(true))
        return;
    // The reload passes periodoAtual, so the same tab is selected again after the tabs are
    // rebuilt.
    TOperacoesMatricula(FSessao).remover(matriculaSelecionada(), TOperacoesMatricula::textosAluno());
    recarregar(periodoAtual());
}

void TFrmMatricular::btCancelarMatriculaClick()
{
    if (!btCancelarMatricula->isEnabled() || recusar(true))
        return;
    TOperacoesMatricula(FSessao).cancelar(matriculaSelecionada());
    recarregar(periodoAtual());
}

void TFrmMatricular::btAbrirTurmaClick()
{
    if (!btAbrirTurma->isEnabled() || recusar(true))
        return;
    // Runs the group screen on a stack object through TMensagens::executar for the selected
    // enrolment's group, then reloads after it returns, since enrolments may have changed there.
    TfrmMatriculaTurma tela(FSessao, FDetalhes.value(matriculaSelecionada()).grupo, this);
    TMensagens::executar(tela);
    recarregar(periodoAtual());
}

void TFrmMatricular::btProcessarNotaClick()
{
    if (!btProcessarNota->isEnabled() || recusar(true))
        return;
    // The grade is processed for the selected enrolment, then the reload shows whatever state the
    // server left.
    TOperacoesMatricula(FSessao).processarNota(matriculaSelecionada());
    recarregar(periodoAtual());
}

void TFrmMatricular::imprimirHorario()
{
    using R = TRelatorioClass;
    // The report gets the bond as cc and the tab's period as pl, with the cacheBuster part
    // appended last.
    R(FSessao).ShowRelatorio(QStringLiteral("HorarioAcademico"), QStringLiteral(" Horários de ") + FNome,
                             R::parametro(QStringLiteral("cc"), FCursaCurso)
                                 + R::parametro(QStringLiteral("pl"), periodoAtual())
                                 + R::cacheBuster(R::LimiteRDDocumentos));
}

void TFrmMatricular::imprimirAtestado()
{
    using R = TRelatorioClass;
    R r(FSessao);
    // Here the period goes as prdId and the user part comes from r.usuario(), which is why a named
    // instance r is used.
    r.ShowRelatorio(QStringLiteral("AtestadoMatricula"), QStringLiteral("Atestado de Matrícula de ") + FNome,
                    QStringLiteral("&&faculdade=0&&curso=0") + R::parametro(QStringLiteral("cc"), FCursaCurso)
                        + r.usuario() + R::cacheBuster(R::LimiteRDDocumentos)
                        + R::parametro(QStringLiteral("prdId"), periodoAtual()));
}
