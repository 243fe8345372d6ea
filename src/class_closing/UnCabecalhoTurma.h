#pragma once

#include <QGroupBox>

class QLabel;
class TSessao;

// The "Turma" header the class views share, read from the class by one of its groups.
class TCabecalhoTurma : public QGroupBox
{
    Q_OBJECT
public:
    explicit TCabecalhoTurma(QWidget *parent);

    // Reads the class of grupo; with soComPlano only a class that has a teaching plan (else the header
    // stays empty). False when nothing was read.
    bool carregar(TSessao &sessao, int grupo, bool soComPlano);

    int turma = 0;
    int plano = 0;
    QString codigoDisciplina, disciplina;
    QLabel *lbCurso, *lbDocente, *lbCargaHoraria, *lbAvaliacao, *lbFrequencia, *lbEncerrada, *lbSemestre, *lbPlano;
};
