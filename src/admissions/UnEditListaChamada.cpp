/*
 * Builds a new call for one process (vestibular). FormShow asks the database for the next number
 * and the earliest start, sets them as the record's defaults, and lists the places still free per
 * course and pole. The type box turns the multiplier on or off. On save, gravar inserts the call,
 * runs the database function that builds its list from the new id, and commits both together. A
 * clash with another open call of the same process gets its own warning.
 */
#include "UnEditListaChamada.h"

#include "UnChamadas.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// QueryEdit runs this with a null :id, and id = NULL matches no row in SQL, so no stored call is
// ever loaded: this screen only makes new calls.
const QString SqlChamada = QStringLiteral("SELECT * FROM secretaria.chamadas WHERE id = :id");
// Aggregates without GROUP BY give one row. With calls 1 and 2 whose latest end is 10/03, numero
// is 3 and inicio is 11/03. With no calls, numero is 1 and inicio is NULL.
const QString SqlProposta = QStringLiteral(
    "SELECT COALESCE(max(numero), 0) + 1 AS numero, max(data_fim) + 1 AS inicio FROM secretaria.chamadas "
    "WHERE vestibular_id = :vestibular");
// The places the new call can still hand out, per course and pole, counted under the list type they
// are called in.
const QString SqlCursos = QStringLiteral(
    "SELECT c.codigo, COALESCE(r.nome, min(rv.nome)) AS curso, ci.nome AS polo, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 1) AS universal, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 5) AS ipp_menor, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 6) AS out_menor, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 7) AS ipp_maior, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 8) AS out_maior, "
    "count(*) AS total "
    "FROM secretaria.vagas v JOIN secretaria.registros_curso rv ON rv.id = v.registro_curso_id "
    "JOIN secretaria.cursos c ON c.id = rv.curso_id "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "LEFT JOIN secretaria.curso_polo cp ON cp.id = v.curso_polo_id "
    "LEFT JOIN secretaria.polos_ead pe ON pe.id = cp.polo_id LEFT JOIN public.cidade ci ON ci.id = pe.cidade_id "
    "WHERE v.vestibular_id_ocupacao = :vestibular AND NOT v.ocupada AND v.ingresso_id IS NULL "
    "GROUP BY c.id, c.codigo, r.nome, cp.id, ci.nome ORDER BY ci.nome NULLS FIRST, 2, c.id, cp.id");
// Runs after the insert, in the same transaction, with the id that insert returned; the list
// itself is built in the database.
const QString SqlGerarLista = QStringLiteral("SELECT secretaria.gerar_lista_chamada(:id)");
// the one open call per process
const QString ViolacaoUnica = QStringLiteral("23505");
} // namespace

// The same control and area go to AdicionarPermissoes at the end of the constructor.
const TDescritorTela TfrmEditListaChamada::Descritor({.controle = QStringLiteral("lista_chamada"),
                                                      .area = QStringLiteral("Operacoes"),
                                                      .modo = ModoAbertura::Modal,
                                                      .fabrica = construirFicha<TfrmEditListaChamada>});

// FProcesso is the vestibular the call belongs to; a null one is not refused here, only later in
// validar.
TfrmEditListaChamada::TfrmEditListaChamada(TSessao &sessao, const QVariant &processo, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FProcesso(processo)
{
    setObjectName(QStringLiteral("frmEditListaChamada"));
    setWindowTitle(QStringLiteral("Gerenciamento de chamadas..."));
    resize(900, 620);
    montarCampos();
    QueryEdit.definirTabela(QStringLiteral("secretaria.chamadas"));
    QueryEdit.definirSql(SqlChamada);
    QueryEdit.definirParametros({{QStringLiteral("id"), QVariant()}});
    // The hour editors are not bound: gravar writes their values by hand through TChamadas::hora,
    // while the dates, the type and the multiplier go straight to their columns.
    for (auto [editor, coluna] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {edtDataInicio, "data_inicio"}, {edtDataFim, "data_fim"}, {cbTipo, "tipo"},
             {edtMultiplicador, "multiplicador"}})
        QueryEdit.vincular(editor, QString::fromLatin1(coluna));
    btSalvar->setText(QStringLiteral("&Salvar"));
    btCancelar->setText(QStringLiteral("&Cancelar"));
    // one call at a time: after it the process's list is read again
    btSalvarNovo->hide();
    // currentIndexChanged keeps the multiplier's enabled state in step with every change of type,
    // including changes made in code.
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TfrmEditListaChamada::tipoMudou);
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEditListaChamada::montarCampos()
{
    auto *coluna = new QVBoxLayout(corpo);
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    lbNumero = new QLabel(corpo);
    lbNumero->setObjectName(QStringLiteral("lbNumero"));
    form->addRow(lbNumero);
    TChamadas::linhaPeriodo(form, QStringLiteral("Data Início:"), "edtDataInicio", edtDataInicio, "edtHoraInicio",
                            edtHoraInicio);
    TChamadas::linhaPeriodo(form, QStringLiteral("Data Fim:"), "edtDataFim", edtDataFim, "edtHoraFim", edtHoraFim);
    cbTipo = TConstrutorForm::lista(form, "cbTipo", QStringLiteral("Tipo da chamada:"));
    for (const TChamadas::Tipo &t : TChamadas::Tipos)
        cbTipo->addItem(QString::fromUtf8(t.nome), QString::fromLatin1(t.sigla));
    edtMultiplicador = new QSpinBox(corpo);
    edtMultiplicador->setObjectName(QStringLiteral("edtMultiplicador"));
    // 1 is also the default FormShow gives the multiplier.
    edtMultiplicador->setRange(1, 10);
    edtMultiplicador->setMaximumWidth(90);
    form->addRow(QStringLiteral("Multiplicador:"), edtMultiplicador);
    lbMultiplicador = TConstrutorForm::nota(
        form, QStringLiteral("Coloque a quantidade de vezes que o sistema irá chamar baseado na quantidade de saldo de "
                             "cada curso. Observação:  O sistema vai multiplicar a quantidade de chamados em cada tipo "
                             "de lista."));
    lbMultiplicador->setObjectName(QStringLiteral("lbMultiplicador"));
    lbMultiplicador->setWordWrap(true);

    auto *titulo = new QLabel(QStringLiteral("Cursos na chamada"), corpo);
    titulo->setProperty("papel", QStringLiteral("titulo"));
    coluna->addWidget(titulo);
    gdCursos = new QTableView(corpo);
    gdCursos->setObjectName(QStringLiteral("gdCursos"));
    // The list runs SqlCursos on the session's connection and is opened at the end of FormShow,
    // with the process as :vestibular.
    Cursos = new TLista(sessao.Conexao, gdCursos, this);
    Cursos->setObjectName(QStringLiteral("Cursos"));
    Cursos->definirSql(SqlCursos);
    Cursos->definirColunas({{QStringLiteral("codigo"), QStringLiteral("Código")},
                            {QStringLiteral("curso"), QStringLiteral("Curso"), 260},
                            {QStringLiteral("polo"), QStringLiteral("Polo"), 140},
                            {QStringLiteral("universal"), QStringLiteral("Universal")},
                            {QStringLiteral("ipp_menor"), QStringLiteral("IPP Menor")},
                            {QStringLiteral("out_menor"), QStringLiteral("OUT Menor")},
                            {QStringLiteral("ipp_maior"), QStringLiteral("IPP Maior")},
                            {QStringLiteral("out_maior"), QStringLiteral("Out Maior")},
                            {QStringLiteral("total"), QStringLiteral("Total")}});
    TGradeBusca::pintarLinhasImpares(gdCursos);
    coluna->addWidget(gdCursos, 1);
    // Stays hidden until ocupado(true) shows it while the list is being built.
    lbAguarde = new QLabel(QStringLiteral("Aguarde, processando..."), corpo);
    lbAguarde->setObjectName(QStringLiteral("lbAguarde"));
    lbAguarde->hide();
    coluna->addWidget(lbAguarde);
}

void TfrmEditListaChamada::FormShow()
{
    const Parametros vestibular{{QStringLiteral("vestibular"), FProcesso}};
    // q.next() is left unchecked because this aggregate query always yields its single row, even
    // for a process with no calls.
    QSqlQuery q = sessao.Conexao.executar(SqlProposta, vestibular);
    q.next();
    const int numero = q.value(QStringLiteral("numero")).toInt();
    const QDate ultimoFim = q.value(QStringLiteral("inicio")).toDate();
    // max(data_fim) is NULL for a process with no calls, and that reads as an invalid QDate, so
    // the first call starts today.
    const QDate inicio = ultimoFim.isValid() ? ultimoFim : QDate::currentDate();
    // a new call never starts inside the period of an earlier one
    edtDataInicio->setMinimumDate(inicio);
    edtDataFim->setMinimumDate(inicio);
    lbNumero->setText(QStringLiteral("Número: ") + QString::number(numero));
    // The defaults are set before the base FormShow runs. The type starts as public, so the
    // multiplier starts enabled at 1, and both dates start on the earliest allowed day.
    QueryEdit.definirPadroes({{QStringLiteral("vestibular_id"), FProcesso},
                              {QStringLiteral("numero"), numero},
                              {QStringLiteral("tipo"), TChamadas::Publica},
                              {QStringLiteral("multiplicador"), 1},
                              {QStringLiteral("finalizada"), false},
                              {QStringLiteral("data_inicio"), inicio},
                              {QStringLiteral("data_fim"), inicio}});
    TfrmBaseEdit::FormShow();
    // Called by hand as well as from the signal, so the multiplier matches the type shown once the
    // base FormShow has run, even if the index never changed.
    tipoMudou();
    Cursos->abrir(vestibular);
}

void TfrmEditListaChamada::tipoMudou()
{
    // only a public call is made of several rounds of the free places
    const bool publica = cbTipo->currentData().toString() == TChamadas::Publica;
    // A disabled spin box keeps its value, so a call of another type still carries the multiplier
    // it shows, 1 by default.
    edtMultiplicador->setEnabled(publica);
    lbMultiplicador->setEnabled(publica);
}

bool TfrmEditListaChamada::validar()
{
    if (FProcesso.isNull()) {
        TMensagens::avisar(QStringLiteral("Alerta..."), QStringLiteral("Selecione o vestibular para gerar a chamada"));
        return false;
    }
    // The process is checked first, so the period is only checked once there is a process to call
    // for.
    return TChamadas::validarPeriodo(edtDataInicio->date(), edtDataFim->date());
}

void TfrmEditListaChamada::ocupado(bool sim)
{
    lbAguarde->setVisible(sim);
    btSalvar->setEnabled(!sim);
    // repaint paints at once. The database work that follows in gravar does not return to the
    // event loop, so without it the label would show only after that work ended.
    lbAguarde->repaint();
}

void TfrmEditListaChamada::gravar()
{
    // The hour editors are not bound to columns, so their values go into the record here, before
    // the insert.
    QueryEdit.definirValor(QStringLiteral("hora_inicio"), TChamadas::hora(edtHoraInicio->time()));
    QueryEdit.definirValor(QStringLiteral("hora_fim"), TChamadas::hora(edtHoraFim->time()));
    try {
        TTransacao transacao(sessao.Conexao);
        // the new call's id comes back from its own insert
        QueryEdit.gravar();
        ocupado(true);
        // QueryEdit.chave() holds the id the insert just returned. Building the list in the same
        // transaction means the call is committed together with its list.
        sessao.Conexao.executar(SqlGerarLista, {{QStringLiteral("id"), QueryEdit.chave()}});
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        ocupado(false);
        // A lost connection is passed up unchanged; only errors on a live connection become
        // messages here.
        if (!e.conectado())
            throw;
        // The insert clashes with ViolacaoUnica when another call of this process was opened
        // meanwhile, as the message tells the user.
        if (e.sqlstate() == ViolacaoUnica)
            TMensagens::avisar(QStringLiteral("Alerta:"),
                               QStringLiteral("Outra chamada deste vestibular foi aberta enquanto esta era "
                                              "preparada.\nPara continuar é necessário encerrar a chamada!"));
        else
            TMensagens::erro(QStringLiteral("Alerta"), MsgFalha);
        // ocupado(false) has already run, so the form is usable again; after the message,
        // ErroExplicado replaces the database error for the caller.
        throw ErroExplicado();
    }
    // Reached only after the commit.
    ocupado(false);
    TMensagens::informar(QStringLiteral("Alerta"), MsgSucesso);
}
