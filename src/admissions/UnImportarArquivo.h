#pragma once

#include "UnImportacaoClassificados.h"
#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TArquivoClassificados;
class TProgressoLote;

// "Importar arquivo de classificados": reads a file of classified candidates, maps its course names
// to the courses the process offers, shows what will be written, and writes the import of one number
// in one transaction, with a progress bar whose Cancel undoes it all. The file is then kept in the
// import archive folder.
class TfrmImportarArquivo : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    // The system property naming the folder where imported files are kept.
    static inline const QString PropriedadePasta = QStringLiteral("Pasta Arquivo Importacao");

    TfrmImportarArquivo(TSessao &sessao, int processo, int numero, QWidget *parent = nullptr);
    ~TfrmImportarArquivo() override;

    // Reads the file and shows its counters and course names ("Abrir arquivo" after the file dialog);
    // a bad file is reported and leaves nothing loaded.
    bool carregarArquivo(const QString &caminho);
    // The file-course drop-down of a mapping row.
    QComboBox *cursoArquivo(int linha) const;

    QLabel *lbProcesso, *lbSigla, *lbNumeroArquivo, *lbNomeArquivo, *lbQtdeCursos, *lbQtdeClassificados,
        *lbQtdeListas, *lbResumo, *lbStatus;
    QTableWidget *gdCursos;
    QProgressBar *pbProgresso;
    QPushButton *btAbrirArquivo, *btSalvar, *btCancelar;
    TPermissoes permissoes;

public slots:
    // While an import runs, closing asks it to stop (and roll back) instead.
    void reject() override;

private:
    void abrirArquivo();
    void salvar();
    void mostrarArquivo();
    void mapeamentoMudou();
    // Keeps a copy of the imported file; a failure is only a warning, the import stands.
    void arquivar(const QString &pasta, int arquivo);

    TSessao &FSessao;
    TImportacaoClassificados::Processo FProcesso;
    int FNumero;
    QList<TCursoMapeado> FCursos;
    QHash<QString, int> FTiposLista;
    std::unique_ptr<TArquivoClassificados> FArquivo;
    QString FCaminho;
    TProgressoLote *FProgresso;
    TDireitos FDireitos;
};
