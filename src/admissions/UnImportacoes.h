#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

// The imports of classified candidates of one process: one panel per import number (three for the
// national and the transfer selections, one for the others), each with its file and who brought it,
// and the button that imports the numbers still missing.
class TfrmImportacoes : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmImportacoes(TSessao &sessao, int processo, QWidget *parent = nullptr);

    struct Painel
    {
        QGroupBox *grupo;
        QLabel *numeroArquivo, *nomeArquivo, *qtdeCursos, *qtdeClassificados, *qtdeListas, *usuario, *data, *ok;
        QPushButton *btImportar;
    };
    QLabel *lbTitulo, *lbTipo;
    std::array<Painel, 3> paineis;
    TPermissoes permissoes;

    void carregar();

private:
    void importar(int numero);

    TSessao &FSessao;
    int FProcesso;
    TDireitos FDireitos;
};
