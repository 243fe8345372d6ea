#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class ErroBanco;
class TConexao;
class TSessao;

// "Informar dados": the graduation-ceremony date, the diploma date and the diploma serial of one
// student record. Accepted only after the record was written.
class TfrmDadosDiploma : public QDialog
{
    Q_OBJECT
public:
    TfrmDadosDiploma(TSessao &sessao, int academicoId, QWidget *parent = nullptr);

    static inline const QString MsgDataAnterior =
        QStringLiteral("A data de diplomação não pode ser anterior à data de colação!");
    static inline const QString MsgSerieEmUso = QStringLiteral("Já existe um diploma registrado com este numero.");

    // The rules, shared with the record window's own save.
    static bool datasValidas(const QDate &colacao, const QDate &diplomacao);
    static bool serieEmUso(TConexao &conexao, int academicoId, const QVariant &serie);
    // The server refused a serial another record holds (two people saving at once).
    static bool violacaoSerie(const ErroBanco &erro);

    QDateEdit *dtColacao;
    QDateEdit *dtDiplomacao;
    QLineEdit *edtSerie;
    QPushButton *btSalvar;
    QPushButton *btCancelar;

private:
    void salvar();

    TSessao &FSessao;
    int FAcademicoId;
};

// A date box that stands for NULL when blank, shown day/month/year.
QDateEdit *novaDataOpcional(const QString &nome, QWidget *parent);
