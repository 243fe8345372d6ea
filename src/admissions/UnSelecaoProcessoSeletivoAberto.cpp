/*
 * Asks for one selection process whose aberta_chamada flag is true, listed highest id first with
 * the first one preselected. Continuar accepts only when processo() is positive. If no process is
 * open, the box stays empty and the dialog cannot be accepted.
 */
#include "UnSelecaoProcessoSeletivoAberto.h"

#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString SqlAbertos = QStringLiteral(
    "SELECT id, titulo FROM secretaria.vestibulares AS vst WHERE vst.aberta_chamada = true ORDER BY id DESC");
} // namespace

const TDescritorTela TFrmSelecaoProcessoSeletivoAberto::Descritor(
    {.modo = ModoAbertura::Modal, .fabrica = construirTela<TFrmSelecaoProcessoSeletivoAberto>});

TFrmSelecaoProcessoSeletivoAberto::TFrmSelecaoProcessoSeletivoAberto(TSessao &sessao, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelecaoProcessoSeletivoAberto"));
    setWindowTitle(QStringLiteral("Selecione o processo seletivo......................................."));
    auto *form = new QFormLayout;
    cbProcesso = TConstrutorForm::lista(form, "cbProcesso", QStringLiteral("Processo seletivo:"));
    btContinuar = TConstrutorForm::botao("btContinuar", QStringLiteral("Continuar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btContinuar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    connect(btContinuar, &QPushButton::clicked, this, [this] {
        // An empty box gives 0, so Continuar does nothing until there is a process to choose.
        if (processo() > 0)
            accept();
    });
    TMensagens::proteger([this, &sessao] {
        preencherCaixa(cbProcesso, sessao.Conexao, SqlAbertos);
        if (cbProcesso->count() > 0)
            cbProcesso->setCurrentIndex(0);
    });
}

int TFrmSelecaoProcessoSeletivoAberto::processo() const
{
    // With no selection, currentIndex is -1 and the result is 0 instead of reading currentData.
    return cbProcesso->currentIndex() < 0 ? 0 : cbProcesso->currentData().toInt();
}
