/*
 * Shows a group's active enrolments with their grades, read-only. carregar loads the class header
 * and turns the plan's variables into columns between four identity columns and four mean columns.
 * It then adds one row per enrolment and places each stored grade by enrolment id and variable
 * key. The enrolment-to-row map built while adding rows lets the grades query fill cells in a
 * single pass. The print button sends the group, and the class from the header, to the "AtaFinal"
 * report.
 */
#include "UnNotas.h"

#include "UnCabecalhoTurma.h"
#include "UnGradesEncerramento.h"
#include "core/UnRelatorioClass.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Each variable's lookup key ('nt_' + name) and its header text, in plan order.
const QString SqlVariaveis = QStringLiteral(
    "SELECT 'nt_' || vr.nome, vr.nome FROM secretaria.variaveis vr WHERE plano_ensino_id = :id ORDER BY ordem, id");
// Nine fields: enrolment id, last occurrence's abbreviation, RGA, name, the three means, the
// result, and whether the last occurrence's type is 'MAT' (false also when there is none).
const QString SqlAlunos = QStringLiteral(
    "SELECT m.id, tp.sigla, cc.rga, a.nome, m.media_anual, m.nota_exame, m.nota_final, m.resultado, "
    "COALESCE(tp.tipo, '') = 'MAT' FROM secretaria.matriculas m "
    "JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id "
    "JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "LEFT JOIN secretaria.tipos_ocorrencia tp ON tp.id = cc.ultima_ocorrencia_id "
    "WHERE m.grupo_id = :id AND m.situacao = 1 ORDER BY a.nome, m.id");
// Grades of every enrolment on the plan; grades for enrolments not listed by SqlAlunos are skipped
// when placed.
const QString SqlNotas = QStringLiteral(
    "SELECT nt.valor, 'nt_' || v.nome AS nome, nt.matricula_id FROM secretaria.notas nt "
    "JOIN secretaria.variaveis v ON v.id = nt.variavel_id WHERE v.plano_ensino_id = :plano "
    "ORDER BY nt.matricula_id, v.ordem");

// Brazilian formatting with two decimals, so 7.5 becomes "7,50"; a null grade shows as an empty
// cell.
QString nota(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}
} // namespace

const TDescritorTela TfrmNotas::Descritor({.modo = ModoAbertura::Modal, .fabrica = construirFicha<TfrmNotas>});

TfrmNotas::TfrmNotas(TSessao &sessao, const QVariant &grupo, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FGrupo(grupo.toInt())
{
    setObjectName(QStringLiteral("frmNotas"));
    setWindowTitle(QStringLiteral("Notas"));
    resize(1000, 600);
    cabecalho = new TCabecalhoTurma(this);
    modelo = new QStandardItemModel(this);
    grid = TGradesEncerramento::grade(this, "grid", modelo);
    btImprimirAtaFinal = TConstrutorForm::botao("btImprimirAtaFinal", QStringLiteral("&Imprimir ata final"), this);
    btSair = TConstrutorForm::botao("btSair", QStringLiteral("Sair"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btImprimirAtaFinal);
    rodape->addStretch();
    rodape->addWidget(btSair);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho);
    raiz->addWidget(grid, 1);
    raiz->addLayout(rodape);
    acionarProtegido({btImprimirAtaFinal}, this, &TfrmNotas::imprimirAtaFinal);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    TMensagens::proteger([this] { carregar(); });
}

void TfrmNotas::carregar()
{
    // a class without a teaching plan opens without a header and without variable columns
    if (cabecalho->carregar(FSessao, FGrupo, true))
        setWindowTitle(cabecalho->codigoDisciplina + QStringLiteral(" - ") + cabecalho->disciplina);
    // Printing needs a class id from the header.
    btImprimirAtaFinal->setEnabled(cabecalho->turma > 0);
    QStringList campos, cabecalhos{QStringLiteral("#"), QStringLiteral("Ocr."), QStringLiteral("RGA"),
                                   QStringLiteral("Acadêmico")};
    QSqlQuery v = FSessao.Conexao.executar(SqlVariaveis, {{QStringLiteral("id"), cabecalho->plano}});
    while (v.next()) {
        campos << v.value(0).toString();
        cabecalhos << v.value(1).toString();
    }
    cabecalhos << QStringLiteral("Média Anual") << QStringLiteral("Exame") << QStringLiteral("Média Final")
               << QStringLiteral("Res.");
    // clear() also drops the old headers, so a reload starts from a model with no columns.
    modelo->clear();
    modelo->setHorizontalHeaderLabels(cabecalhos);
    // The variable columns start at 4, after #, Ocr., RGA and Acadêmico, and each also carries its
    // key on Qt::UserRole.
    for (int i = 0; i < campos.size(); ++i)
        modelo->setHeaderData(4 + i, Qt::Horizontal, campos[i], Qt::UserRole);

    QHash<int, int> linhaDa; // enrolment -> row
    QSqlQuery a = FSessao.Conexao.executar(SqlAlunos, {{QStringLiteral("id"), FGrupo}});
    while (a.next()) {
        QList<QStandardItem *> linha;
        // Fields 0–3 fill the four identity columns, so the enrolment id is shown in the "#"
        // column.
        for (int c = 0; c < 4; ++c)
            linha << new QStandardItem(a.value(c).toString());
        // Empty variable cells are created for every row so the grade loop below always finds an
        // item at 4 + index.
        for (int i = 0; i < campos.size(); ++i)
            linha << new QStandardItem;
        for (int c = 4; c < 7; ++c)
            linha << new QStandardItem(nota(a.value(c)));
        linha << new QStandardItem(a.value(7).toString());
        // someone no longer enrolled in the course is struck out
        if (!a.value(8).toBool())
            for (QStandardItem *item : linha) {
                QFont f = item->font();
                f.setStrikeOut(true);
                item->setFont(f);
            }
        // Recorded before appendRow, so rowCount() is the index the new row will have.
        linhaDa.insert(a.value(0).toInt(), modelo->rowCount());
        modelo->appendRow(linha);
    }
    // With no plan or no variables there are no columns to fill.
    if (cabecalho->plano > 0 && !campos.isEmpty()) {
        QSqlQuery n = FSessao.Conexao.executar(SqlNotas, {{QStringLiteral("plano"), cabecalho->plano}});
        while (n.next()) {
            const auto linha = linhaDa.constFind(n.value(2).toInt());
            // With variables ordered P1, P2, a grade keyed 'nt_P2' gives index 1 and lands in
            // column 5. Keys not among the variables give -1 and are ignored, as are enrolments
            // missing from linhaDa.
            const int coluna = int(campos.indexOf(n.value(1).toString()));
            if (linha != linhaDa.cend() && coluna >= 0)
                modelo->item(*linha, 4 + coluna)->setText(nota(n.value(0)));
        }
    }
    // Variable columns are then fixed at 44 pixels whatever their content.
    grid->resizeColumnsToContents();
    for (int i = 0; i < campos.size(); ++i)
        grid->setColumnWidth(4 + i, 44);
}

void TfrmNotas::imprimirAtaFinal()
{
    TRelatorioClass relatorio(FSessao);
    relatorio.ShowRelatorio(QStringLiteral("AtaFinal"), QStringLiteral("Ata final"),
                            TRelatorioClass::parametro(QStringLiteral("grupo"), FGrupo)
                                + TRelatorioClass::parametro(QStringLiteral("turma"), cabecalho->turma)
                                + relatorio.usuario() + TRelatorioClass::cacheBuster(TRelatorioClass::LimiteRDLinks));
}
