#pragma once

#include "curricula/UnListaComEditor.h"
#include "forms/UnDescritorTela.h"

class QAction;
class QLabel;
class QMenu;

// "Lista de Chamada": the calls of one selection process, newest first. From here a call is created
// (with the list the database builds for it), closed (freeing the places nobody took), seen and
// changed, printed, and the newest one deleted while none of its places went to a freshman.
class TfrmListaChamada : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmListaChamada(TSessao &sessao, const QVariant &processo, QWidget *parent = nullptr);

    void filtrar() override;

    static inline const QString MsgEncerrar = QStringLiteral("Você tem certeza que deseja encerrar esta chamada?");
    static inline const QString MsgExcluir =
        QStringLiteral("Deseja realmente excluir a última chamada deste vestibular?");
    static inline const QString MsgCursosChamados = QStringLiteral(
        "A última chamada deste vestibular registra os cursos chamados e não pode ser excluída por aqui!");

    QLabel *lbTitulo;
    QToolButton *btVestibular, *btListagemChamados, *btProcessar, *btEncerrar;
    QMenu *mnNovaChamada, *mnRelatorios;
    QAction *mnNovaVestibular, *mnRelListaChamada, *mnRelAusentes, *mnRelMatriculados;

protected:
    void btNovoClick() override;
    void alterar() override;
    void excluir() override;

private:
    void montarBotoes();
    void lerProcesso();
    void linhaMudou();
    void encerrar();
    void abrirVestibular();
    // The call's listing for one course chosen by the person or for all.
    void relatorioPorCurso(const QString &relatorio, const QString &tituloCurso, const QString &tituloTodos,
                           const std::function<QString(const QString &curso)> &parametros);
    void relatorioAusentes();

    QVariant FProcesso;
    QString FTitulo;
    bool FAberta = false;
};
