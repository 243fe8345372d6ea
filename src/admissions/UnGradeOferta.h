#pragma once

#include <QList>
#include <QSqlQuery>
#include <QTableWidget>
#include <array>

// The courses a selection process offers and, per course, its places per list type. The counts are
// typed in for a new process; "Total" and "Saldo Rest." follow them, and a course offering more than
// it has left is drawn in alarm colours.
class TGradeOferta : public QTableWidget
{
    Q_OBJECT
public:
    struct Linha
    {
        int curso = 0, registro = 0;
        QVariant cursoPolo; // null when the course is not offered at a pole
        QString nome, polo;
        int vagasCurso = 0;
        std::array<int, 5> quantidades = {}; // in the order of TTiposLista::NaOferta
        int total() const;
        int saldo() const { return vagasCurso - total(); }
    };

    explicit TGradeOferta(QWidget *parent = nullptr);

    // Fills the grid from a query giving curso, registro, curso_polo, nome, polo, vagas_curso and,
    // when it has them, q0..q4 (the counts in offer order).
    void carregar(QSqlQuery &consulta, bool editavel);
    // Shows the pole column (distance learning) and, for processes of universal places only, hides
    // the quota columns.
    void ajustarColunas(bool comPolo, bool soUniversal);
    const QList<Linha> &linhas() const { return FLinhas; }

signals:
    // A count made the course offer more places than it has left.
    void excedeu(const QString &curso);

private:
    enum Coluna { Curso, Polo, VagasCurso, PrimeiraQuantidade, Total = PrimeiraQuantidade + 5, Saldo };
    void mostrarLinha(int linha);
    void celulaMudou(QTableWidgetItem *item);

    QList<Linha> FLinhas;
    bool FMostrando = false;
};
