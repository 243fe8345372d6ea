#pragma once

#include "forms/UnBase.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class TOrdemCabecalho;

// The teaching staff: their access to the teachers' web system and to e-mail, their login and their
// classes. Each button answers a control of its own.
class TfrmProfessor : public TfrmBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    explicit TfrmProfessor(TSessao &sessao, QWidget *parent = nullptr);

    // Lists the teachers whose name holds the search text (all of them while it is empty).
    void filtrar() override;

    QCheckBox *chkApenasAtivos;
    QComboBox *cbFaculdade;
    QToolButton *btMudarFaculdade, *btAlterarLogin, *btAtribuirPermissao, *btTurmas, *btHorario;
    QMenu *mnAtribuirPermissao;
    QAction *mnSistemaDocente, *mnSistemaEmail;
    TOrdemCabecalho *ordem;

private:
    // An access group of the people registry: its key, how the messages name it, and the list's column
    // telling whether the teacher already has it.
    struct Acesso
    {
        int grupo;
        QString rotulo, coluna;
    };
    static const Acesso SistemaDocente, SistemaEmail;

    void montarFiltros();
    void montarBotoes();
    void carregarDireitos();
    void atualizarBotoes();
    void atribuirPermissao(const Acesso &acesso);
    void mudarFaculdade();
    void alterarLogin();
    void turmas();
    void horario();

    // The change right on each button's own control.
    QList<QPair<QToolButton *, bool>> FDireitosBotoes;
};
