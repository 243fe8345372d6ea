#pragma once

#include <QLabel>

class TSessao;

// The student's photo, fetched from the photo service without holding the screen: until it arrives,
// and whenever it cannot (no key, no service, no answer in time), a drawn placeholder is shown.
class TFotoAcademico : public QLabel
{
    Q_OBJECT
public:
    explicit TFotoAcademico(QWidget *parent = nullptr);

    static constexpr int Largura = 130;
    static constexpr int Altura = 190;
    static constexpr int TempoLimiteMs = 5000;
    // a photo of the record's size is some tens of KiB; anything past this is not a photo
    static constexpr qint64 TamanhoLimite = 5 * 1024 * 1024;
    // the placeholder's tooltip when the service sent more than a photo
    static inline const QString RespostaInvalida = QStringLiteral("O serviço de fotos respondeu de forma inválida.");

    // base: the photo service's address; hash: the person's photo key.
    void carregar(const QString &base, const QString &hash);
    // The same, from the service named by the property "Servidor Foto".
    void carregar(TSessao &sessao, const QString &hash);
    static QString url(const QString &base, const QString &hash);
    bool temFoto() const { return FTemFoto; }

signals:
    // The request ended (ok: a photo is shown).
    void carregada(bool ok);

private:
    void mostrarSubstituta();

    int FPedido = 0; // answers to an older request are dropped
    bool FTemFoto = false;
};
