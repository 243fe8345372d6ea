#pragma once

#include "UnDestinosAcademico.h"
#include "core/UnSessao.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class TLista;

// A given set of students (the opener supplies the statement; its rows carry academico_id,
// cursa_curso_id, nome, rga and ocorrencia), with the bond's screens and an HTML export.
class TfrmListaAcademicosGenerica : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmListaAcademicosGenerica(TSessao &sessao, QWidget *parent = nullptr);

    // Runs the opener's statement and counts its rows.
    void abrir(const QString &sql, const Parametros &parametros = {});
    TVinculoAcademico vinculoAtual() const;

    QPushButton *btCompilacao, *btOcorrencias, *btHistorico, *btExportarXLS, *btExportarDOC;
    QLabel *lbQuantidade;
    QTableView *grid;
    TLista *Lista;

private:
    void atualizarBotoes();
    void abrirDestino(QPushButton *botao, TDestinosAcademico::Abrir TDestinosAcademico::*destino);
    void exportar(const QString &extensao, const QString &filtro);

    TSessao &sessao;
};
