#pragma once

#include <QDate>
#include <QDialog>
#include <QVariant>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TSessao;

// "Informar dados": the graduation-ceremony and diploma dates and, for the diploma data, the
// diploma's serial number.
class TfrmInformarDados : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInformarDados(bool comNumeroSerie, QWidget *parent = nullptr);

    void definir(const QVariant &colacao, const QVariant &diplomacao, const QVariant &numeroSerie = {});
    // Null QVariant for an empty date.
    QVariant colacao() const;
    QVariant diplomacao() const;
    QString numeroSerie() const;

    // "Data e numero do diploma" of a bond: shows the stored values and saves them on OK.
    // True when something was stored (the caller reloads the record).
    static bool informarDiploma(TSessao &sessao, int cursaCursoId, QWidget *parent);

    QDateEdit *dtColacao;
    QDateEdit *dtDiplomacao;
    QLineEdit *edtNumeroSerie;
    QPushButton *btSalvar;
    QPushButton *btCancelar;

private:
    void btSalvarClick();
    QLabel *lbNumeroSerie;
};
