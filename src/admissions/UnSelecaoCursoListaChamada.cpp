#include "UnSelecaoCursoListaChamada.h"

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
// the courses of the places the call's entries hold
const QString SqlCursos = QStringLiteral(
    "SELECT c.id, '[' || c.codigo || ']' || r.nome AS nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.curso_id = c.id "
    "WHERE r.id IN (SELECT v.registro_curso_id FROM secretaria.lista_chamada lc "
    "JOIN secretaria.vagas v ON v.id = lc.vaga_id WHERE lc.chamada_id = :chamada) "
    "GROUP BY c.id, c.codigo, r.nome ORDER BY r.nome, c.id");
} // namespace

// The registry factory builds the dialog with a null call and with the "all courses" option shown.
const TDescritorTela TfrmSelecaoCursoListaChamada::Descritor(
    {.modo = ModoAbertura::Modal, .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
         return new TfrmSelecaoCursoListaChamada(s, QVariant(), true, pai);
     }});

TfrmSelecaoCursoListaChamada::TfrmSelecaoCursoListaChamada(TSessao &sessao, const QVariant &chamada,
                                                           bool ofereceTodos, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelecaoCursoListaChamada"));
    setWindowTitle(QStringLiteral("Listar candidatos chamados"));
    auto *form = new QFormLayout;
    cbCurso = TConstrutorForm::lista(form, "cbCurso", QStringLiteral("Curso:"));
    btGerar = TConstrutorForm::botao("btGerar", QStringLiteral("Gerar lista do curso escolhido"), this);
    btTodos = TConstrutorForm::botao("btTodos", QStringLiteral("Gerar lista de todos os curso"), this);
    btTodos->setVisible(ofereceTodos);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btGerar);
    botoes->addWidget(btTodos);
    botoes->addStretch();
    botoes->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    // Gerar accepts only when a course with a positive id is chosen, so clicking it with an empty
    // box does nothing.
    connect(btGerar, &QPushButton::clicked, this, [this] {
        if (curso() > 0)
            accept();
    });
    connect(btTodos, &QPushButton::clicked, this, [this] { done(Todos); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    TMensagens::proteger([this, &sessao, chamada] {
        preencherCaixa(cbCurso, sessao.Conexao, SqlCursos, {{QStringLiteral("chamada"), chamada}});
        // Preselecting the first course lets Gerar work without the person touching the box.
        if (cbCurso->count() > 0)
            cbCurso->setCurrentIndex(0);
    });
}

int TfrmSelecaoCursoListaChamada::curso() const
{
    // With nothing selected, currentIndex is -1 and the result is 0, which Gerar treats as no
    // choice.
    return cbCurso->currentIndex() < 0 ? 0 : cbCurso->currentData().toInt();
}

QString TfrmSelecaoCursoListaChamada::nomeCurso() const
{
    // the text shown is "[code]name"
    const QString texto = cbCurso->currentText();
    // For "[12]Name" the result is "Name". When no ']' is present, indexOf returns -1 and mid(0)
    // gives the whole text.
    return texto.mid(texto.indexOf(u']') + 1);
}
