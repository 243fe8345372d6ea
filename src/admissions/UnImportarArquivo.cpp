/*
 * Imports one numbered file of classified candidates into a process. The constructor loads the
 * process, its offered courses and the list-type map, then shows an empty mapping grid.
 * abrirArquivo reads a file through carregarArquivo, and mostrarArquivo rebuilds the counters and
 * one drop-down per offered course. mapeamentoMudou copies each choice into FCursos and refreshes
 * the summary. salvar syncs and checks the mapping, asks for confirmation, runs the write with the
 * progress bar, then handles the outcome and archives the file. While a write runs, reject turns
 * Cancel into a cancel request.
 */
#include "UnImportarArquivo.h"

#include "UnArquivoClassificados.h"
#include "core/UnPropriedadesSistema.h"
#include "core/UnSessao.h"
#include "enrolment/UnMatricularEmLoteProgresso.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace I = TImportacaoClassificados;

const TDescritorTela TfrmImportarArquivo::Descritor({.controle = QStringLiteral("VESTIBULAR"),
                                                     .area = QStringLiteral("VESTIBULAR"),
                                                     .modo = ModoAbertura::Modal,
                                                     .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                         // Opened from the descriptor, the dialog gets
                                                         // process id 0 and import number 1.
                                                         return new TfrmImportarArquivo(s, 0, 1, pai);
                                                     }});

TfrmImportarArquivo::TfrmImportarArquivo(TSessao &sessao, int processo, int numero, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FNumero(numero), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmImportarArquivo"));
    setWindowTitle(QStringLiteral("Importar arquivo de classificados"));
    resize(820, 560);
    auto *conteudo = new QWidget(this);
    conteudo->setObjectName(QStringLiteral("pnConteudo"));
    auto *form = new QFormLayout;
    lbProcesso = TConstrutorForm::valor(form, "lbProcesso", QStringLiteral("Processo:"));
    lbSigla = TConstrutorForm::valor(form, "lbSigla", QStringLiteral("Tipo:"));
    lbNumeroArquivo = TConstrutorForm::valor(form, "lbNumeroArquivo", QStringLiteral("Numero do arquivo:"));
    lbNomeArquivo = TConstrutorForm::valor(form, "lbNomeArquivo", QStringLiteral("Nome do arquivo:"));
    lbQtdeCursos = TConstrutorForm::valor(form, "lbQtdeCursos", QStringLiteral("Qtde de cursos:"));
    lbQtdeClassificados = TConstrutorForm::valor(form, "lbQtdeClassificados", QStringLiteral("Qtde de classificados:"));
    lbQtdeListas = TConstrutorForm::valor(form, "lbQtdeListas", QStringLiteral("Qtde de listas:"));
    // The counters start at "0" and the file name starts empty, matching what mostrarArquivo shows
    // when no file is loaded.
    for (QLabel *l : {lbNumeroArquivo, lbQtdeCursos, lbQtdeClassificados, lbQtdeListas})
        l->setText(QStringLiteral("0"));
    gdCursos = new QTableWidget(0, 2, conteudo);
    gdCursos->setObjectName(QStringLiteral("gdCursos"));
    gdCursos->setHorizontalHeaderLabels({QStringLiteral("Curso Secretaria"), QStringLiteral("Curso Arquivo")});
    gdCursos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gdCursos->verticalHeader()->hide();
    gdCursos->setSelectionMode(QAbstractItemView::NoSelection);
    // what the import will write, kept in sight while the courses are mapped
    lbResumo = new QLabel(conteudo);
    lbResumo->setObjectName(QStringLiteral("lbResumo"));
    lbResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btAbrirArquivo = TConstrutorForm::botao("btAbrirArquivo", QStringLiteral("Abrir arquivo"), conteudo);
    btSalvar = TConstrutorForm::botao("btSalvar", QStringLiteral("Salvar"), conteudo);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));

    auto *l = new QVBoxLayout(conteudo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(form);
    l->addWidget(gdCursos, 1);
    l->addWidget(lbResumo);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btAbrirArquivo);
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    l->addLayout(botoes);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbStatus);
    rodape->addWidget(pbProgresso, 1);
    rodape->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(conteudo, 1);
    raiz->addLayout(rodape);
    // abrirArquivo, salvar and reject all ask FProgresso whether a write is running before acting.
    FProgresso = new TProgressoLote(pbProgresso, conteudo, this);

    conectarProtegido(btAbrirArquivo, &QPushButton::clicked, this, &TfrmImportarArquivo::abrirArquivo);
    conectarProtegido(btSalvar, &QPushButton::clicked, this, &TfrmImportarArquivo::salvar);
    // Goes through the overridden reject, so during a write this button asks for a cancel instead
    // of closing.
    connect(btCancelar, &QPushButton::clicked, this, &TfrmImportarArquivo::reject);
    FDireitos.vincular({btAbrirArquivo, btSalvar}, TDireitos::Direito::Novo);
    // `processo` is captured because FProcesso is only filled inside this block. Before a file is
    // opened, mostrarArquivo lists the offered courses with empty drop-downs.
    TMensagens::proteger([this, processo] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        FProcesso = I::processo(FSessao.Conexao, processo);
        FCursos = I::cursos(FSessao.Conexao, processo);
        FTiposLista = I::tiposLista(FSessao.Conexao);
        lbProcesso->setText(FProcesso.titulo);
        lbSigla->setText(FProcesso.sigla);
        mostrarArquivo();
    });
}

TfrmImportarArquivo::~TfrmImportarArquivo() = default;

QComboBox *TfrmImportarArquivo::cursoArquivo(int linha) const
{
    // Returns null when the cell holds no widget or the widget is not a combo box; mapeamentoMudou
    // skips such rows.
    return qobject_cast<QComboBox *>(gdCursos->cellWidget(linha, 1));
}

void TfrmImportarArquivo::abrirArquivo()
{
    // Guarded here as well as by the bound right, so no file can be swapped in under a running
    // write.
    if (!permissoes.novo || FProgresso->rodando())
        return;
    const auto caminho = TMensagens::arquivoAbrir(QStringLiteral("Abrir arquivo"),
                                                  QStringLiteral("Arquivos de classificados (*.csv *.txt);;Todos (*)"));
    // An empty result means the file dialog was dismissed, and nothing changes.
    if (caminho)
        carregarArquivo(*caminho);
}

bool TfrmImportarArquivo::carregarArquivo(const QString &caminho)
{
    // A new reader is built for each file with the process sigla and the list-type map.
    auto arquivo = std::make_unique<TArquivoClassificados>(FProcesso.sigla, FTiposLista);
    const bool lido = arquivo->lerArquivo(caminho);
    // The reader replaces the previous one even when reading failed. Its non-empty erro makes
    // mostrarArquivo show zero counters and no file names, and FCaminho is cleared.
    FArquivo = std::move(arquivo);
    FCaminho = lido ? caminho : QString();
    mostrarArquivo();
    if (!lido)
        TMensagens::erro(QStringLiteral("Alerta"), FArquivo->erro());
    return lido;
}

// The counters and the mapping grid for the file in hand (none: the offered courses alone).
void TfrmImportarArquivo::mostrarArquivo()
{
    const bool temArquivo = FArquivo && FArquivo->erro().isEmpty();
    const QStringList nomes = temArquivo ? FArquivo->cursos() : QStringList();
    // At most one file is loaded at a time, so this counter is only ever 1 or 0.
    lbNumeroArquivo->setText(temArquivo ? QStringLiteral("1") : QStringLiteral("0"));
    lbNomeArquivo->setText(FCaminho);
    lbQtdeCursos->setText(QString::number(nomes.size()));
    lbQtdeClassificados->setText(QString::number(temArquivo ? FArquivo->linhas().size() : 0));
    lbQtdeListas->setText(QString::number(temArquivo ? FArquivo->quantidadeListas() : 0));
    // Clearing to zero rows first deletes the old items and combo boxes with their connections
    // before new ones are made.
    gdCursos->setRowCount(0);
    gdCursos->setRowCount(int(FCursos.size()));
    for (int i = 0; i < FCursos.size(); ++i) {
        auto *rotulo = new QTableWidgetItem(FCursos[i].rotulo);
        rotulo->setFlags(Qt::ItemIsEnabled);
        gdCursos->setItem(i, 0, rotulo);
        auto *caixa = new QComboBox(gdCursos);
        caixa->setObjectName(QStringLiteral("cbCursoArquivo%1").arg(i));
        // The empty first entry means "not mapped"; conferirMapeamento judges it.
        caixa->addItem(QString());
        caixa->addItems(nomes);
        // the name the last import used, when this file has it
        caixa->setCurrentIndex(int(nomes.indexOf(FCursos[i].nomeGravado)) + 1);
        // Connected after the initial index is set, so building the grid fires nothing. The single
        // call below then syncs all rows.
        connect(caixa, &QComboBox::currentIndexChanged, this, &TfrmImportarArquivo::mapeamentoMudou);
        gdCursos->setCellWidget(i, 1, caixa);
    }
    mapeamentoMudou();
}

void TfrmImportarArquivo::mapeamentoMudou()
{
    // This is the only place where the drop-down choices reach FCursos.nomeArquivo, which resumo,
    // conferirMapeamento and gravar read.
    for (int i = 0; i < FCursos.size(); ++i)
        if (QComboBox *c = cursoArquivo(i))
            FCursos[i].nomeArquivo = c->currentText();
    if (!FArquivo || FArquivo->linhas().isEmpty()) {
        lbResumo->clear();
        return;
    }
    // resumo wants list id -> sigla, the reverse of FTiposLista.
    QHash<int, QString> siglas;
    for (auto it = FTiposLista.cbegin(); it != FTiposLista.cend(); ++it)
        siglas.insert(it.value(), it.key());
    lbResumo->setText(QStringLiteral("Serão gravados %1 classificados:\n").arg(FArquivo->linhas().size())
                      + I::resumo(*FArquivo, FCursos, siglas).join(u'\n'));
}

void TfrmImportarArquivo::salvar()
{
    if (!permissoes.novo || FProgresso->rodando())
        return;
    if (!FArquivo || FArquivo->linhas().isEmpty()) {
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Abra um arquivo com ao menos um classificado."));
        return;
    }
    // Syncs FCursos from the drop-downs first, so the check and the write see exactly what the
    // grid shows.
    mapeamentoMudou();
    const QStringList faltas = I::conferirMapeamento(FCursos, FArquivo->cursos());
    if (!faltas.isEmpty()) {
        TMensagens::erro(QStringLiteral("Alerta"), faltas.join(u'\n'));
        gdCursos->setFocus();
        return;
    }
    if (!TMensagens::confirmar(QStringLiteral("Confirmar"),
                               QStringLiteral("Tem certeza que deseja salvar esta importação?")))
        return;
    // read before writing: the copy after the commit must not need the database
    const QString pasta = propriedadeSistema(FSessao.Conexao, PropriedadePasta).trimmed();
    lbStatus->setText(QStringLiteral("Gravando dados"));
    // Starts as Recusado and is only replaced by gravar's result.
    I::Resultado r;
    try {
        r = I::gravar(FSessao.Conexao, FProcesso, FNumero, FSessao.Fusuario, FCaminho, *FArquivo, FCursos,
                      *FProgresso);
    } catch (const ErroBanco &e) {
        // The progress bar is ended on the error path too, or rodando would keep blocking the
        // buttons and close.
        FProgresso->terminar();
        lbStatus->clear();
        // Without a connection the error propagates to the caller. Other database errors are shown
        // here, and the dialog stays open for another try.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Alerta"),
                         QStringLiteral("Ocorreu um erro ao realizar esta operação. Entre em contato com o suporte.")
                             + u'\n' + e.mensagem());
        gdCursos->setFocus();
        return;
    }
    FProgresso->terminar();
    switch (r.situacao) {
    case I::Resultado::Recusado:
        lbStatus->clear();
        TMensagens::avisar(QStringLiteral("Alerta"), r.motivo);
        return;
    case I::Resultado::Cancelado:
        lbStatus->clear();
        TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Importação cancelada. Nada foi gravado."));
        return;
    case I::Resultado::Gravado:
        break;
    }
    // Reached only for Gravado. Refusals and cancels returned above, and the dialog stays open
    // with the mapping intact.
    lbStatus->setText(QStringLiteral("Tempo de carregamento:%1ms").arg(r.milissegundos));
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Candidatos importados com sucesso"));
    // The copy runs after the success message and after the write, so its failure cannot undo the
    // import.
    arquivar(pasta, r.arquivo);
    // Closing with Accepted; TfrmImportacoes::importar then reloads its panels.
    accept();
}

void TfrmImportarArquivo::arquivar(const QString &pasta, int arquivo)
{
    // The file name is the written arquivos id plus today's date, e.g. id 42 gives "id_42_"
    // followed by day_month_year and ".csv".
    const QString nome = QStringLiteral("id_%1_%2.csv").arg(arquivo).arg(QDate::currentDate().toString(
                                                                             QStringLiteral("dd_MM_yyyy")));
    QString motivo;
    if (pasta.isEmpty())
        motivo = QStringLiteral("nenhuma pasta de arquivo está configurada (propriedade \"%1\").").arg(PropriedadePasta);
    else if (!QDir(pasta).exists())
        motivo = QStringLiteral("a pasta %1 não está acessível.").arg(pasta);
    else {
        QFile origem(FCaminho);
        const QString destino = QDir(pasta).filePath(nome);
        // An existing file is reported rather than overwritten; QFile::copy would also refuse to
        // replace it.
        if (QFile::exists(destino))
            motivo = QStringLiteral("já existe o arquivo %1.").arg(destino);
        else if (!origem.copy(destino))
            motivo = QStringLiteral("%1: %2").arg(destino, origem.errorString());
    }
    if (!motivo.isEmpty())
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Os candidatos foram importados, mas a cópia do arquivo não foi guardada: ")
                               + motivo);
}

void TfrmImportarArquivo::reject()
{
    // The dialog stays open while a write runs; the cancel request makes gravar end with
    // Cancelado.
    if (FProgresso->rodando())
        FProgresso->pedirCancelamento();
    else
        QDialog::reject();
}
