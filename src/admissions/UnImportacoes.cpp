/*
 * Shows the imports of classified candidates for one process and launches new ones. The
 * constructor builds three identical panels, one per import number, and ties each panel's button
 * to importar with its number. carregar fills the header from the process, shows all three panels
 * or only the first, then reads the newest file of each import and decides which buttons may be
 * used. importar runs the import dialog modally and always calls carregar again. `paineis[numero -
 * 1]` is the panel for import `numero` everywhere in this file.
 */
#include "UnImportacoes.h"

#include "UnImportacaoClassificados.h"
#include "UnImportarArquivo.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// the newest file of each import of the process
const QString SqlImportacoes = QStringLiteral(
    "SELECT DISTINCT ON (imp.numero_importacao) imp.numero_importacao, imp.usuario, arq.numero_arquivo, "
    "arq.nome_arquivo, arq.quantidade_cursos, arq.quantidade_classificados, arq.quantidade_listas, arq.data "
    "FROM secretaria.importacoes imp JOIN secretaria.arquivos arq ON arq.importacao_id = imp.id "
    "WHERE imp.vestibular_id = :vestibular ORDER BY imp.numero_importacao, arq.id DESC");
} // namespace

const TDescritorTela TfrmImportacoes::Descritor({.controle = QStringLiteral("VESTIBULAR"),
                                                 .area = QStringLiteral("VESTIBULAR"),
                                                 .modo = ModoAbertura::Modal,
                                                 .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                     // The screen opened through the descriptor is built
                                                     // with process id 0; carregar then queries with that
                                                     // id as given.
                                                     return new TfrmImportacoes(s, 0, pai);
                                                 }});

TfrmImportacoes::TfrmImportacoes(TSessao &sessao, int processo, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FProcesso(processo), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmImportacoes"));
    setWindowTitle(QStringLiteral("Importações"));
    auto *cabecalho = new QFormLayout;
    lbTitulo = TConstrutorForm::valor(cabecalho, "lbTitulo", QStringLiteral("Processo:"));
    lbTipo = TConstrutorForm::valor(cabecalho, "lbTipo", QStringLiteral("Tipo:"));
    auto *linha = new QHBoxLayout;
    // All three panels are always built; carregar hides the second and third when the process
    // takes a single import.
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        Painel &p = paineis[i];
        p.grupo = TConstrutorForm::grupo(("pnImportacao" + n).constData(), QStringLiteral("Importação %1").arg(i + 1),
                                         this);
        auto *f = new QFormLayout(p.grupo);
        p.numeroArquivo = TConstrutorForm::valor(f, ("lbNumeroArquivo" + n).constData(), QStringLiteral("Numero do arquivo:"));
        p.nomeArquivo = TConstrutorForm::valor(f, ("lbNomeArquivo" + n).constData(), QStringLiteral("Nome do arquivo:"));
        p.qtdeCursos = TConstrutorForm::valor(f, ("lbQtdeCursos" + n).constData(), QStringLiteral("Qtde de cursos:"));
        p.qtdeClassificados = TConstrutorForm::valor(f, ("lbQtdeClassificados" + n).constData(),
                                                     QStringLiteral("Qtde de classificados:"));
        p.qtdeListas = TConstrutorForm::valor(f, ("lbQtdeListas" + n).constData(), QStringLiteral("Qtde de listas:"));
        p.usuario = TConstrutorForm::valor(f, ("lbUsuario" + n).constData(), QStringLiteral("Usuario que importou:"));
        p.data = TConstrutorForm::valor(f, ("lbData" + n).constData(), QStringLiteral("Dt importação:"));
        p.ok = new QLabel(QStringLiteral("OK"), p.grupo);
        p.ok->setObjectName(QStringLiteral("lbOk") + QString::fromLatin1(n));
        p.btImportar = TConstrutorForm::botao(("btImportar" + n).constData(), QStringLiteral("Importar"), p.grupo);
        auto *rodape = new QHBoxLayout;
        rodape->addWidget(p.ok);
        rodape->addStretch();
        rodape->addWidget(p.btImportar);
        f->addRow(rodape);
        linha->addWidget(p.grupo);
        // `i` is captured by value, so panel 0 imports number 1, panel 1 number 2, panel 2 number
        // 3.
        conectarProtegido(p.btImportar, &QPushButton::clicked, this, [this, i] { importar(i + 1); });
    }
    FDireitos.vincular({paineis[0].btImportar, paineis[1].btImportar, paineis[2].btImportar},
                       TDireitos::Direito::Novo);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cabecalho);
    raiz->addLayout(linha);
    // Rights are loaded before carregar because carregar's button enabling asks FDireitos whether
    // "Novo" is allowed.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        carregar();
    });
}

void TfrmImportacoes::carregar()
{
    const auto processo = TImportacaoClassificados::processo(FSessao.Conexao, FProcesso);
    lbTitulo->setText(processo.titulo);
    lbTipo->setText(processo.descricao);
    const bool tres = TImportacaoClassificados::tresImportacoes(processo.sigla);
    for (int i = 0; i < 3; ++i) {
        Painel &p = paineis[i];
        // With one import only the first panel stays visible. With three imports all are shown.
        p.grupo->setVisible(tres || i == 0);
        for (QLabel *l : {p.numeroArquivo, p.nomeArquivo, p.qtdeCursos, p.qtdeClassificados, p.qtdeListas, p.usuario,
                          p.data})
            l->clear();
        // Every label and the "OK" mark are reset first, so a number that has no row after a
        // reload shows empty.
        p.ok->hide();
    }
    // One flag per import number, set for each number the query returns.
    std::array<bool, 3> feitas{};
    // DISTINCT ON with `arq.id DESC` yields one row per import number, carrying the file with the
    // highest id.
    QSqlQuery q = FSessao.Conexao.executar(SqlImportacoes, {{QStringLiteral("vestibular"), FProcesso}});
    while (q.next()) {
        const int numero = q.value(0).toInt();
        // Rows outside 1..3, and numbers 2 and 3 of a one-import process, have no panel and are
        // skipped. For example, number 2 of such a process changes nothing.
        if (numero < 1 || numero > 3 || (!tres && numero != 1))
            continue;
        Painel &p = paineis[numero - 1];
        feitas[numero - 1] = true;
        p.usuario->setText(q.value(1).toString());
        p.numeroArquivo->setText(q.value(2).toString());
        p.nomeArquivo->setText(q.value(3).toString());
        p.qtdeCursos->setText(q.value(4).toString());
        p.qtdeClassificados->setText(q.value(5).toString());
        p.qtdeListas->setText(q.value(6).toString());
        p.data->setText(q.value(7).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The "OK" mark appears only on three-import processes; the single panel never shows it.
        p.ok->setVisible(tres);
    }
    // the first import opens the others; each number is imported once
    const bool alguma = std::find(feitas.cbegin(), feitas.cend(), true) != feitas.cend();
    // Example: a three-import process with only import 1 done leaves button 1 disabled ("already
    // done"), while buttons 2 and 3 are enabled if the user has the "Novo" right.
    for (int i = 0; i < 3; ++i)
        habilitarComMotivo(paineis[i].btImportar,
                           {{FDireitos.permite(TDireitos::Direito::Novo), FDireitos.semPermissao(TDireitos::Direito::Novo)},
                            {i == 0 || (tres && alguma), QStringLiteral("Disponível depois da primeira importação")},
                            {!feitas[i], QStringLiteral("Esta importação já foi feita")}});
    // Only the first panel is visible here, so the dialog shrinks to fit it.
    if (!tres)
        adjustSize();
}

void TfrmImportacoes::importar(int numero)
{
    TfrmImportarArquivo arquivo(FSessao, FProcesso, numero, this);
    TMensagens::executar(arquivo);
    // Reloads whatever the dialog returned, so a finished import shows up and its button turns
    // off.
    carregar();
}
