#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

// The drawing of the equivalence map: the entries of the previous structure in the left column, the
// current structure's in the right one, and between them one line per link with its kind. The names
// read like links: they change colour and underline under the mouse, and a click selects one per
// column (a marker appears beside it).
class TDesenhoMapa : public QWidget
{
    Q_OBJECT
public:
    struct Rotulo
    {
        int entrada = 0;
        QString texto;
    };
    struct Ligacao
    {
        int de = 0, para = 0;
        QString tipo;
        bool operator==(const Ligacao &) const = default;
    };

    explicit TDesenhoMapa(QWidget *parent = nullptr);

    void definirColunas(const QList<Rotulo> &esquerda, const QList<Rotulo> &direita);
    // Links whose ends are not both in the columns are left out.
    void definirLigacoes(const QList<Ligacao> &ligacoes);
    const QList<Ligacao> &ligacoes() const { return FLigacoes; }

    // Where the name of an entry is drawn; empty when the column does not hold it.
    QRect area(bool esquerda, int entrada) const;
    // The entries selected in each column (0: none) and their names.
    int selecionada(bool esquerda) const { return esquerda ? FSelEsquerda : FSelDireita; }
    QString textoSelecionado(bool esquerda) const;

    QSize sizeHint() const override;

    // Geometry: labels start 20 pixels from the top, one every 15 pixels; the lines run between the
    // columns, in a band LarguraDesenho wide.
    static constexpr int Topo = 20, Passo = 15, LarguraColuna = 380, LarguraDesenho = 220, Margem = 24;

signals:
    void selecaoMudou();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void leaveEvent(QEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    int esquerdaDesenho() const { return Margem + LarguraColuna; }
    int direitaDesenho() const { return esquerdaDesenho() + LarguraDesenho; }
    QRect areaNaLinha(bool esquerda, int linha) const;
    QString textoNaLinha(bool esquerda, int linha) const;
    // The label under a point: column and row, or row -1.
    std::pair<bool, int> rotuloEm(const QPoint &ponto) const;
    bool ligada(bool esquerda, int entrada) const;

    QList<Rotulo> FEsquerda, FDireita;
    QList<Ligacao> FLigacoes;
    int FSelEsquerda = 0, FSelDireita = 0;
    std::pair<bool, int> FSobMouse{false, -1};
};
