/*
 * Creates a curricular structure for a chosen course from a modal form. Choosing a course or year
 * asks the database for a number and preselects semester 1 or 2; the chosen semester text becomes
 * the structure's number. On save, accept checks that a course is chosen and that the (course,
 * year, number) key is free. criar then inserts the row and its audit record in one transaction
 * and keeps the new id for estrutura(). A duplicate key keeps the dialog open; any other database
 * error on a live connection closes it as rejected.
 */
#include "UnNovaEstrutura.h"

#include "UnCargaHorariaEstrutura.h"
#include "core/UnIdsFixos.h"
#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Courses whose current registration is running, except the ones never offered.
const QString SqlCursos = QStringLiteral(
    "SELECT rc.curso_id, '[' || crs.codigo || ']' || rc.nome AS nome FROM secretaria.registros_curso rc "
    "JOIN secretaria.cursos crs ON crs.registro_atual = rc.id "
    "WHERE rc.fim_funcionamento IS NULL AND rc.curso_id NOT IN (:foraDasListas, :nuncaOfertado) "
    "ORDER BY rc.nome, rc.curso_id");
// Sums the existing numbers and adds 1, for example: no structure that year gives 1, and one
// structure numbered 1 gives 2.
const QString SqlProximo = QStringLiteral("SELECT COALESCE(SUM(numero), 0) + 1 AS prox FROM "
                                          "secretaria.estruturas_curriculares WHERE curso_id = :curso AND ano = :ano");
// Returns a row only when that key is already taken.
const QString SqlExiste = QStringLiteral("SELECT TRUE FROM secretaria.estruturas_curriculares "
                                         "WHERE curso_id = :id AND ano = :ano AND numero = :numero");
// The semester chosen is the structure's number, so the check above and the row agree. The course's
// code and name come back for the audit record.
const QString SqlInserir = QStringLiteral(
    "INSERT INTO secretaria.estruturas_curriculares AS ec (curso_id, ano, numero, estado, ch_total, ch_minima_obr, "
    "ch_minima_elt, ch_minima_opt, ch_minima_universidade, ch_minima_faculdade, ch_minima_extensao) "
    "VALUES (:curso_id, :ano, :numero, 0, :ch_total, :ch_minima_obr, :ch_minima_elt, :ch_minima_opt, "
    ":ch_minima_universidade, :ch_minima_faculdade, :ch_minima_extensao) "
    "RETURNING ec.*, (SELECT c.codigo FROM secretaria.cursos c WHERE c.id = ec.curso_id) AS codigo_curso, "
    "(SELECT rc.nome FROM secretaria.cursos c JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "WHERE c.id = ec.curso_id) AS nome_curso");
// The unique key of (course, year, number): another clerk took the same semester first.
const QString ViolacaoUnica = QStringLiteral("23505");
const QString MensagemDuplicada = QStringLiteral("Já existe uma estrutura com este ano e semestre!");
} // namespace

// The first four placeholders are fixed; the minimum-hours placeholders are filled from
// CamposHorasMinimas in criar.
const TDescritorTela TfrmNovaEstrutura::Descritor({.modo = ModoAbertura::Modal,
                                                   .fabrica = construirTela<TfrmNovaEstrutura>});

TfrmNovaEstrutura::TfrmNovaEstrutura(TSessao &sessao, QWidget *parent) : QDialog(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("frmNovaEstrutura"));
    setWindowTitle(QStringLiteral("Nova Estrutura curricular..."));
    auto *form = new QFormLayout;
    cbCurso = TConstrutorForm::lista(form, "cbCurso", QStringLiteral("Curso:"));
    edtAno = new QSpinBox(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    // The year is limited to 2000–2100 and starts at the current year.
    edtAno->setRange(2000, 2100);
    edtAno->setValue(QDate::currentDate().year());
    form->addRow(QStringLiteral("Ano de criação da estrutura:"), edtAno);
    cbSemestre = new QComboBox(this);
    cbSemestre->setObjectName(QStringLiteral("cbSemestre"));
    // The item texts are converted to int for the number, so they must stay numeric.
    cbSemestre->addItems({QStringLiteral("1"), QStringLiteral("2")});
    form->addRow(QStringLiteral("Semestre:"), cbSemestre);
    TConstrutorForm::nota(form, QStringLiteral("A numeração sera gerada automaticamente"));
    auto *horas = new QGroupBox(QStringLiteral("Carga horária mínima exigida pelo curso"), this);
    horas->setObjectName(QStringLiteral("gbCargaHoraria"));
    auto *formHoras = new QFormLayout(horas);
    // edtHoras is filled in the order of CamposHorasMinimas, which criar relies on to pair each
    // box with its column.
    for (const TCampoHorasMinimas &campo : CamposHorasMinimas)
        edtHoras << campoHorasMinimas(formHoras, horas, campo);
    btSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btSalvar->setObjectName(QStringLiteral("btSalvar"));
    // As the default button, Salvar is pressed by Enter, which routes through the overridden
    // accept.
    btSalvar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    botoes->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addWidget(horas);
    raiz->addLayout(botoes);

    connect(btSalvar, &QPushButton::clicked, this, &TfrmNovaEstrutura::accept);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmNovaEstrutura::reject);
    conectarProtegido(cbCurso, &QComboBox::currentIndexChanged, this, &TfrmNovaEstrutura::proporSemestre);
    conectarProtegido(edtAno, &QSpinBox::valueChanged, this, &TfrmNovaEstrutura::proporSemestre);
    // Filling the course list runs under proteger, so a query failure is reported instead of
    // aborting construction.
    TMensagens::proteger([this] {
        preencherCaixa(cbCurso, FSessao.Conexao, SqlCursos,
                       {{QStringLiteral("foraDasListas"), TIdsFixos::CursoForaDasListas},
                        {QStringLiteral("nuncaOfertado"), TIdsFixos::CursoNuncaOfertado}});
    });
}

void TfrmNovaEstrutura::proporSemestre()
{
    if (cbCurso->currentIndex() < 0)
        return;
    const int proximo = FSessao.Conexao
                            .valor(SqlProximo,
                                   {{QStringLiteral("curso"), cbCurso->currentData()},
                                    {QStringLiteral("ano"), edtAno->value()}})
                            .toInt();
    // A proposal below 2 selects "1"; anything larger selects "2", for example 4 when structures 1
    // and 2 exist.
    cbSemestre->setCurrentIndex(proximo < 2 ? 0 : 1);
}

void TfrmNovaEstrutura::accept()
{
    TMensagens::proteger([this] {
        if (cbCurso->currentIndex() < 0) {
            TMensagens::avisar(QStringLiteral("Atenção"), QStringLiteral("Selecione o curso da nova estrutura."));
            cbCurso->setFocus();
            return;
        }
        const Parametros chave{{QStringLiteral("id"), cbCurso->currentData()},
                               {QStringLiteral("ano"), edtAno->value()},
                               {QStringLiteral("numero"), cbSemestre->currentText().toInt()}};
        // This early check gives a clear message; the unique-key catch below covers a row inserted
        // by someone else between this check and the insert.
        if (FSessao.Conexao.valor(SqlExiste, chave).toBool()) {
            TMensagens::erro(QStringLiteral("Erro"), MensagemDuplicada);
            return;
        }
        try {
            criar();
        } catch (const ErroBanco &e) {
            if (!e.conectado())
                throw;
            // A duplicate returns without closing, so the person can pick another semester.
            if (e.sqlstate() == ViolacaoUnica) {
                TMensagens::erro(QStringLiteral("Erro"), MensagemDuplicada);
                return;
            }
            TMensagens::erro(QStringLiteral("Erro"),
                             QStringLiteral("Não foi possivel realizar esta operação, por "
                                            "favor entre em contato com o suporte"));
            // Other refused inserts close the dialog as rejected after the message.
            reject();
            return;
        }
        // Only a successful criar reaches the real accept, so estrutura() is set whenever the
        // dialog ends accepted.
        QDialog::accept();
    });
}

void TfrmNovaEstrutura::criar()
{
    Parametros p{{QStringLiteral("curso_id"), cbCurso->currentData()},
                 {QStringLiteral("ano"), edtAno->value()},
                 {QStringLiteral("numero"), cbSemestre->currentText().toInt()}};
    for (int i = 0; i < edtHoras.size(); ++i)
        p.insert(QString::fromLatin1(CamposHorasMinimas[i].coluna), edtHoras[i]->value());
    TTransacao transacao(FSessao.Conexao);
    QSqlQuery q = FSessao.Conexao.executar(SqlInserir, p);
    // The INSERT returns exactly one row, so one next() positions on it.
    q.next();
    const QSqlRecord linha = q.record();
    TLogClass log(FSessao);
    // the structure's own columns; the course's code and name only name it
    log.AdicionarConteudo(linha, linha.count() - 2);
    if (!log.SalvarLog(QStringLiteral("estruturas_curriculares"), QStringLiteral("IN"),
                       QStringLiteral("Inserção de estrutura curricular para o curso '(%1)%2'")
                           .arg(linha.value(QStringLiteral("codigo_curso")).toString(),
                                linha.value(QStringLiteral("nome_curso")).toString())))
        throw ErroExplicado();
    transacao.confirmar();
    // The id is kept only after the commit succeeds.
    FEstrutura = linha.value(QStringLiteral("id")).toInt();
}
