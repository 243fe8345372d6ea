#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnFrmSelecaoBase.h"

#include <QLineEdit>

// A pick-list of staff members whose statement finds a person by part of the name (its first
// placeholder) or by the whole SIAPE typed (:siape).
class TfrmSelecaoFuncionario : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    using TfrmSelecaoBase::TfrmSelecaoBase;

    void filtrar() override;
    // The staff member id as a box shows it: "siape - name" (porSiape) or "id - name"; empty for none.
    static QString descricao(TConexao &conexao, const QVariant &id, bool porSiape);
    // Runs the dialog; the chosen member's id, 0 when cancelled.
    int escolher();
};

// Picks the director, deputy director or secretary of a faculty among the technicians and teachers.
class TfrmSelecaoDiretorViceSecretaria : public TfrmSelecaoFuncionario
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    explicit TfrmSelecaoDiretorViceSecretaria(TSessao &sessao, QWidget *parent = nullptr);
};

// A read-only box holding a chosen staff member: it shows the member (or, with none, its starting
// text) and keeps the id, 0 for none. A double click asks for a member.
class TCampoFuncionario : public QLineEdit
{
    Q_OBJECT
public:
    TCampoFuncionario(const QString &nome, const QString &vazio, bool porSiape, QWidget *parent);

    int id() const { return FId; }
    // Shows the member id (0 or NULL: none).
    void definir(TConexao &conexao, const QVariant &id);
    // Back to the starting text and no member.
    void limpar();

signals:
    void duploClique();
    void mudou(int id);

protected:
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    QString FVazio;
    bool FPorSiape;
    int FId = 0;
};
