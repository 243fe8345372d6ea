/*
 * Moves free places of one course record and polo from one process and list type to another. The
 * offered processes are limited to those sharing the opened process's entry period. origem()
 * builds the parameters shared by the count and the lock. origemMudou re-measures the free places
 * whenever the origin process or type changes, and transferir validates, confirms, then calls
 * mover, which locks and updates within a single transaction. The Editar right gates the button
 * through FDireitos and is checked again in transferir.
 */
#include "UnTransferirVagas.h"

#include "UnConsultasVagas.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Only processes with the same periodo_letivo_ingresso_id as FProcesso are listed. Both boxes get
// the same set, the opened process included.
const QString SqlProcessos = QStringLiteral(
    "SELECT vst.id, %1 FROM secretaria.vestibulares vst WHERE vst.periodo_letivo_ingresso_id = "
    "(SELECT periodo_letivo_ingresso_id FROM secretaria.vestibulares WHERE id = :id) ORDER BY vst.id DESC")
                                 .arg(TConsultasVagas::TituloProcesso);
const QString SqlTipos = QStringLiteral("SELECT id, sigla FROM secretaria.tipos_lista ORDER BY sigla, id");
// The count and the lock share the Livres fragment, so the maximum offered and the rows mover can
// lock follow the same filter.
const QString SqlContar = QStringLiteral("SELECT count(*) ") + TConsultasVagas::Livres;
// the rows stay locked to the end of the transaction: a second clerk waits, then no longer finds them free
const QString SqlBloquear = QStringLiteral("SELECT v.id ") + TConsultasVagas::Livres
    + QStringLiteral(" ORDER BY v.id FOR UPDATE OF v");
// The update repeats the free-place conditions as a second guard. The ids arrive as an array
// literal such as "{3,7,9}" and are cast to integer[].
const QString SqlMover = QStringLiteral(
    "UPDATE secretaria.vagas SET tipo_lista_id_ocupacao = :tipo_para, vestibular_id_ocupacao = :para "
    "WHERE ocupada = false AND ingresso_id IS NULL AND id = ANY (CAST(:ids AS integer[]))");
} // namespace

const TDescritorTela TfrmTransferirVagas::Descritor({.controle = QStringLiteral("GERENCIAR_VAGAS"),
                                                     .area = QStringLiteral("VESTIBULAR"),
                                                     .modo = ModoAbertura::Modal,
                                                     .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                         // Opened from the registry, the dialog has process,
                                                         // course record and polo all set to 0.
                                                         return new TfrmTransferirVagas(s, 0, 0, 0, pai);
                                                     }});

TfrmTransferirVagas::TfrmTransferirVagas(TSessao &sessao, int processo, int registroCurso, int polo, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FProcesso(processo), FRegistro(registroCurso), FPolo(polo),
      FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmTransferirVagas"));
    setWindowTitle(QStringLiteral("Transferir vagas"));
    auto *form = new QFormLayout;
    cbDe = TConstrutorForm::lista(form, "cbDe", QStringLiteral("De:"));
    cbTipoDe = TConstrutorForm::lista(form, "cbTipoDe", QStringLiteral("Tipo chamada:"));
    cbPara = TConstrutorForm::lista(form, "cbPara", QStringLiteral("Para:"));
    cbTipoPara = TConstrutorForm::lista(form, "cbTipoPara", QStringLiteral("Tipo chamada:"));
    edtQtde = new QSpinBox(this);
    edtQtde->setObjectName(QStringLiteral("edtQtde"));
    // The spin box stays at 0 until origemMudou sets its maximum. With no free places it cannot
    // leave 0, which transferir refuses.
    edtQtde->setRange(0, 0);
    form->addRow(QStringLiteral("Qtde:"), edtQtde);
    lbDisponiveis = new QLabel(this);
    lbDisponiveis->setObjectName(QStringLiteral("lbDisponiveis"));
    form->addRow(lbDisponiveis);
    btTransferir = TConstrutorForm::botao("btTransferir", QStringLiteral("Transferir"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btTransferir);
    botoes->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    conectarProtegido(btTransferir, &QPushButton::clicked, this, &TfrmTransferirVagas::transferir);
    conectarProtegido(cbDe, &QComboBox::activated, this, &TfrmTransferirVagas::origemMudou);
    conectarProtegido(cbTipoDe, &QComboBox::activated, this, &TfrmTransferirVagas::origemMudou);
    FDireitos.vincular({btTransferir}, TDireitos::Direito::Editar);
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        const Parametros id{{QStringLiteral("id"), FProcesso}};
        preencherCaixa(cbDe, FSessao.Conexao, SqlProcessos, id);
        preencherCaixa(cbPara, FSessao.Conexao, SqlProcessos, id);
        preencherCaixa(cbTipoDe, FSessao.Conexao, SqlTipos);
        preencherCaixa(cbTipoPara, FSessao.Conexao, SqlTipos);
        // If FProcesso is not in the list, findData returns -1 and the origin is left unselected,
        // so origem() sends 0.
        cbDe->setCurrentIndex(cbDe->findData(FProcesso));
        origemMudou();
    });
}

QVariantMap TfrmTransferirVagas::origem() const
{
    // An unselected box yields 0 instead of an invalid value. The course record and polo always
    // come from the constructor.
    return {{QStringLiteral("de"), cbDe->currentIndex() < 0 ? 0 : cbDe->currentData().toInt()},
            {QStringLiteral("tipo"), cbTipoDe->currentIndex() < 0 ? 0 : cbTipoDe->currentData().toInt()},
            {QStringLiteral("registro"), FRegistro},
            {QStringLiteral("polo"), FPolo}};
}

int TfrmTransferirVagas::disponiveis() { return FSessao.Conexao.valor(SqlContar, origem()).toInt(); }

void TfrmTransferirVagas::origemMudou()
{
    // the limit is what the transfer can really take, so the person is never offered places it would skip
    const int livres = disponiveis();
    // Lowering the maximum also clamps a larger value already typed.
    edtQtde->setMaximum(livres);
    lbDisponiveis->setText(QString::number(livres) + QStringLiteral(" vagas disponiveis"));
}

bool TfrmTransferirVagas::mover(int quantidade)
{
    TTransacao transacao(FSessao.Conexao);
    // Every free row of the origin is locked in id order and only the first quantidade are kept.
    // For example, if 5 are free and 3 are asked for, the three lowest ids move. If another clerk
    // took 4 after the count was shown, only 1 is found and the method returns false.
    QSqlQuery q = FSessao.Conexao.executar(SqlBloquear, origem());
    QStringList ids;
    while (q.next() && ids.size() < quantidade)
        ids << q.value(0).toString();
    if (ids.size() < quantidade)
        return false; // the guard rolls back and lets the rows go
    FSessao.Conexao.executar(SqlMover, {{QStringLiteral("tipo_para"), cbTipoPara->currentData()},
                                        {QStringLiteral("para"), cbPara->currentData()},
                                        {QStringLiteral("ids"), u'{' + ids.join(u',') + u'}'}});
    // The commit happens only after the update, so a failure inside the transaction leaves no
    // place half moved.
    transacao.confirmar();
    return true;
}

void TfrmTransferirVagas::transferir()
{
    // Without the Editar right the click returns silently.
    if (!permissoes.editar)
        return;
    if (cbDe->currentIndex() < 0 || cbTipoDe->currentIndex() < 0 || cbPara->currentIndex() < 0
        || cbTipoPara->currentIndex() < 0) {
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Escolha a origem e o destino das vagas."));
        return;
    }
    // Only an identical process and type pair is refused. Changing just the list type within the
    // same process is allowed.
    if (cbDe->currentData() == cbPara->currentData() && cbTipoDe->currentData() == cbTipoPara->currentData()) {
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("A origem e o destino das vagas são os mesmos."));
        return;
    }
    // The value is capped by the last count, which may be stale by now; mover checks again under
    // the lock.
    const int quantidade = edtQtde->value();
    if (quantidade <= 0) {
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Informe quantas vagas serão transferidas."));
        return;
    }
    if (!TMensagens::confirmar(QStringLiteral("Transferir vagas"),
                               QStringLiteral("Serão transferidas %1 vagas de \"%2\" (%3) para \"%4\" (%5). Confirma?")
                                   .arg(quantidade)
                                   .arg(cbDe->currentText(), cbTipoDe->currentText(), cbPara->currentText(),
                                        cbTipoPara->currentText())))
        return;
    bool movidas = false;
    try {
        movidas = mover(quantidade);
    } catch (const ErroBanco &e) {
        // A database error on a connection that is still alive gets a message and closes the
        // dialog. Any other ErroBanco is rethrown.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Ocorreu um erro ao realizar esta operação"));
        reject();
        return;
    }
    // When fewer places were found than asked for, the message is shown and the maximum is
    // refreshed so the person sees the current count. The dialog stays open.
    if (!movidas) {
        TMensagens::erro(QStringLiteral("Alerta"), MsgMudaram);
        origemMudou();
        return;
    }
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação realizada com sucesso"));
    // Accepted tells the caller that places really moved.
    accept();
}
