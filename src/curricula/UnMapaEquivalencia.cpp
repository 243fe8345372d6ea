/*
 * Provides a dialog that draws two structures side by side: the earlier one (anterior) on the left
 * and the current one (atual) on the right. Lines join entries linked by an equivalence, and the
 * person can add or remove links. carregar reads the titles and both structures' active entries
 * into TDesenhoMapa's columns, then desenhar reads the links. Every change runs through alterar,
 * which wraps it in a transaction, reports connected database errors and redraws. An equivalence
 * gathers "de" rows (left entries) and "para" rows (right entries) under one tipo, "E" or "OU".
 */
#include "UnMapaEquivalencia.h"

#include "UnConsultasCurriculo.h"
#include "UnDesenhoMapa.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The LEFT JOIN still returns a structure whose course has no current registration. The caller
// tells the two rows apart by their id.
const QString SqlCabecalho = QStringLiteral(
    "SELECT ec.id, c.codigo, rc.nome, ec.ano || '/' || ec.numero FROM secretaria.estruturas_curriculares ec "
    "JOIN secretaria.cursos c ON c.id = ec.curso_id LEFT JOIN secretaria.registros_curso rc ON rc.id = "
    "c.registro_atual "
    "WHERE ec.id = :atual OR ec.id = :anterior");
// the entries of both structures in one reading
const QString SqlEntradas = QStringLiteral(
    "SELECT eg.id, d.codigo, d.nome, g.ch_pratica, g.ch_teorica, g.tipo, g.tipo_unidade, d.ch_total, "
    "eg.estrutura_curricular_id FROM secretaria.estruturas_grades eg "
    "JOIN secretaria.grade_disciplinar g ON g.id = eg.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = g.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "WHERE (eg.estrutura_curricular_id = :atual OR eg.estrutura_curricular_id = :anterior) AND eg.ativa = TRUE "
    "ORDER BY d.nome, eg.id");
// Pairs every "de" row of an equivalence with each of its "para" rows whose entry is active in the
// current structure. For example, an equivalence with de entries 5 and 6 and para entry 9 gives
// (5,9) and (6,9). The "de" side is not filtered by structure.
const QString SqlPares = QStringLiteral(
    "SELECT de.estrutura_grade_id AS de_id, pr.estrutura_grade_id AS para_id, eq.tipo "
    "FROM secretaria.estruturas_grades AS eg "
    "JOIN secretaria.equivalencias_para pr ON pr.estrutura_grade_id = eg.id "
    "JOIN secretaria.equivalencias eq ON eq.id = pr.equivalencia_id "
    "JOIN secretaria.equivalencias_de de ON de.equivalencia_id = eq.id "
    "WHERE eg.estrutura_curricular_id = :id AND eg.ativa = TRUE ORDER BY 1, 2");
// the equivalence that already gathers the links of the right-hand entry
const QString SqlDaDireita = QStringLiteral(
    "SELECT eq.id FROM secretaria.equivalencias AS eq "
    "JOIN secretaria.equivalencias_para AS para ON para.equivalencia_id = eq.id AND para.estrutura_grade_id = :id "
    "WHERE EXISTS (SELECT 1 FROM secretaria.equivalencias_de de WHERE de.equivalencia_id = eq.id) "
    "ORDER BY eq.id LIMIT 1");
// Finds any equivalence that already links this left entry to this right entry, taking the lowest
// id.
const QString SqlLigacao = QStringLiteral(
    "SELECT de.equivalencia_id FROM secretaria.equivalencias_de de "
    "JOIN secretaria.equivalencias_para pa ON pa.equivalencia_id = de.equivalencia_id "
    "WHERE de.estrutura_grade_id = :de AND pa.estrutura_grade_id = :para ORDER BY 1 LIMIT 1");
const QString SqlNova = QStringLiteral("INSERT INTO secretaria.equivalencias (tipo) VALUES (:tipo) RETURNING id");
const QString SqlTipo = QStringLiteral("UPDATE secretaria.equivalencias SET tipo = :tipo WHERE id = :id");
const QString SqlDeRemover = QStringLiteral(
    "DELETE FROM secretaria.equivalencias_de WHERE equivalencia_id = :id AND estrutura_grade_id = :est");
const QString SqlRestamDe = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM secretaria.equivalencias_de WHERE equivalencia_id = :id)");
const QStringList SqlRemoverVazia = {
    QStringLiteral("DELETE FROM secretaria.equivalencias_para WHERE equivalencia_id = :id"),
    QStringLiteral("DELETE FROM secretaria.equivalencias WHERE id = :id"),
};
} // namespace

const TDescritorTela TfrmMapaEquivalencia::Descritor({.modo = ModoAbertura::Modal,
                                                      .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                          // Opened from the descriptor, both structure keys
                                                          // are 0 and the map is editable.
                                                          return new TfrmMapaEquivalencia(s, 0, 0, true, pai);
                                                      }});

TfrmMapaEquivalencia::TfrmMapaEquivalencia(TSessao &sessao, int atual, int anterior, bool editavel, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FAtual(atual), FAnterior(anterior)
{
    setObjectName(QStringLiteral("frmMapaEquivalencia"));
    const auto rotulo = [this](const char *nome, Qt::Alignment alinhamento) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(alinhamento);
        return l;
    };
    // The left labels are right-aligned so their text ends against the drawing band, and the right
    // labels start from it.
    lbAnterior = rotulo("lbAnterior", Qt::AlignRight);
    lbAtual = rotulo("lbAtual", Qt::AlignLeft);
    lbSelecaoAnterior = rotulo("lbSelecaoAnterior", Qt::AlignRight);
    lbSelecaoAtual = rotulo("lbSelecaoAtual", Qt::AlignLeft);
    // the column titles stand over the names' edges, the drawing band between them
    for (QLabel *l : {lbAnterior, lbAtual, lbSelecaoAnterior, lbSelecaoAtual})
        l->setFixedWidth(TDesenhoMapa::Margem + TDesenhoMapa::LarguraColuna);
    // Builds a row of label, gap and label, with the gap as wide as the drawing band, so that
    // titles and selections line up over the map's columns.
    const auto faixa = [](QLabel *esquerda, QLabel *direita) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        h->addWidget(esquerda);
        h->addSpacing(TDesenhoMapa::LarguraDesenho);
        h->addWidget(direita);
        h->addStretch();
        return h;
    };
    Desenho = new TDesenhoMapa(this);
    scrMapa = new QScrollArea(this);
    scrMapa->setObjectName(QStringLiteral("scrMapa"));
    scrMapa->setWidget(Desenho);
    scrMapa->setFrameShape(QFrame::NoFrame);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    btDefinirLigacao = TConstrutorForm::botao("btDefinirLigacao", QStringLiteral("Definir ligação"), this);
    btRetirarLigacao = TConstrutorForm::botao("btRetirarLigacao", QStringLiteral("Retirar ligação"), this);
    // In a read-only map these stay disabled. definirLigacao and retirarLigacao also check
    // isEnabled, so they change nothing even when invoked another way.
    for (QWidget *w : std::initializer_list<QWidget *>{cbTipo, btDefinirLigacao, btRetirarLigacao})
        w->setEnabled(editavel);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    botoes->addWidget(cbTipo);
    botoes->addWidget(btDefinirLigacao);
    botoes->addWidget(btRetirarLigacao);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(faixa(lbAnterior, lbAtual));
    raiz->addWidget(scrMapa, 1);
    raiz->addLayout(faixa(lbSelecaoAnterior, lbSelecaoAtual));
    raiz->addLayout(botoes);
    // The width follows the drawing's preferred width plus 40 pixels of room.
    resize(Desenho->sizeHint().width() + 40, 640);

    // Each selection is shown under its column, left for the earlier structure and right for the
    // current one.
    connect(Desenho, &TDesenhoMapa::selecaoMudou, this, [this] {
        lbSelecaoAnterior->setText(Desenho->textoSelecionado(true));
        lbSelecaoAtual->setText(Desenho->textoSelecionado(false));
    });
    acionarProtegido({btDefinirLigacao}, this, &TfrmMapaEquivalencia::definirLigacao);
    acionarProtegido({btRetirarLigacao}, this, &TfrmMapaEquivalencia::retirarLigacao);
    // A failed read leaves the dialog open with empty columns.
    TMensagens::proteger([this] { carregar(); });
}

void TfrmMapaEquivalencia::carregar()
{
    // SqlCabecalho and SqlEntradas both use this one pair of parameters.
    const Parametros ids{{QStringLiteral("atual"), FAtual}, {QStringLiteral("anterior"), FAnterior}};
    QSqlQuery c = FSessao.Conexao.executar(SqlCabecalho, ids);
    while (c.next()) {
        (c.value(0).toInt() == FAtual ? lbAtual : lbAnterior)->setText(c.value(3).toString());
        if (c.value(0).toInt() == FAtual)
            setWindowTitle(QStringLiteral("Mapa de equivalências ") + c.value(1).toString() + QStringLiteral(" - ")
                           + c.value(2).toString());
    }
    QList<TDesenhoMapa::Rotulo> esquerda, direita;
    QSqlQuery q = FSessao.Conexao.executar(SqlEntradas, ids);
    while (q.next()) {
        // For example, code "X1", name "Álgebra" and a total load of 60 read "[X1]Álgebra - 60".
        const QString texto = u'[' + q.value(1).toString() + u']' + q.value(2).toString() + QStringLiteral(" - ")
            + q.value(7).toString();
        (q.value(8).toInt() == FAtual ? direita : esquerda) << TDesenhoMapa::Rotulo{q.value(0).toInt(), texto};
    }
    Desenho->definirColunas(esquerda, direita);
    desenhar();
}

void TfrmMapaEquivalencia::desenhar()
{
    QList<TDesenhoMapa::Ligacao> ligacoes;
    // Only links whose "para" side lies in the current structure are drawn.
    QSqlQuery q = FSessao.Conexao.executar(SqlPares, {{QStringLiteral("id"), FAtual}});
    while (q.next())
        ligacoes << TDesenhoMapa::Ligacao{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()};
    Desenho->definirLigacoes(ligacoes);
}

// The change is confirmed only if mudanca returns. A database error on a live connection shows
// MensagemErro; any other error propagates and skips the redraw. After success or a reported
// error, the links are read again, so the map shows what the database holds.
void TfrmMapaEquivalencia::alterar(const std::function<void()> &mudanca)
{
    try {
        TTransacao transacao(FSessao.Conexao);
        mudanca();
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"), MensagemErro);
    }
    desenhar();
}

void TfrmMapaEquivalencia::definirLigacao()
{
    const int de = Desenho->selecionada(true), para = Desenho->selecionada(false);
    // Nothing happens with the button disabled or when either side has no selection (0).
    if (!btDefinirLigacao->isEnabled() || de == 0 || para == 0)
        return;
    // Equal ids on both sides are refused with a warning, before any transaction starts.
    if (de == para) {
        TMensagens::avisar(QStringLiteral("Atenção"),
                           QStringLiteral("Não foi possível fazer a equivalência, pois é a "
                                          "mesma disciplina, código e carga horária!"));
        return;
    }
    alterar([this, de, para] { ligar(de, para); });
}

// When the right entry belongs to no equivalence with a "de" side, ligar creates one with the
// chosen tipo plus one "de" and one "para" row. Otherwise it sets that equivalence's tipo to the
// chosen one, which affects every link it gathers. It then adds the left entry as another "de" row
// unless the pair is already linked. For example, if right entry 9 is gathered with 5 under "E"
// and 6 is linked with "OU", the equivalence becomes "OU" with "de" rows 5 and 6.
void TfrmMapaEquivalencia::ligar(int de, int para)
{
    TConexao &c = FSessao.Conexao;
    const QString tipo = cbTipo->currentText();
    // A null value is taken to mean that no equivalence gathers the right entry yet.
    const QVariant existente = c.valor(SqlDaDireita, {{QStringLiteral("id"), para}});
    if (existente.isNull()) {
        // the new key comes back from the insert: reading the highest one would take another person's
        const QVariant id = c.valor(SqlNova, {{QStringLiteral("tipo"), tipo}});
        c.executar(TConsultasCurriculo::SqlEquivalenciaDe,
                   {{QStringLiteral("id"), id}, {QStringLiteral("estrutura"), de}});
        c.executar(TConsultasCurriculo::SqlEquivalenciaPara,
                   {{QStringLiteral("id"), id}, {QStringLiteral("estrutura"), para}});
        return;
    }
    c.executar(SqlTipo, {{QStringLiteral("tipo"), tipo}, {QStringLiteral("id"), existente}});
    // The check looks for any equivalence linking the pair, so the same pair is never linked
    // twice.
    if (c.valor(SqlLigacao, {{QStringLiteral("de"), de}, {QStringLiteral("para"), para}}).isNull())
        c.executar(TConsultasCurriculo::SqlEquivalenciaDe,
                   {{QStringLiteral("id"), existente}, {QStringLiteral("estrutura"), de}});
}

void TfrmMapaEquivalencia::retirarLigacao()
{
    // The same guards as definirLigacao: a disabled button or a missing selection on either side
    // ends here.
    const int de = Desenho->selecionada(true), para = Desenho->selecionada(false);
    if (!btRetirarLigacao->isEnabled() || de == 0 || para == 0)
        return;
    // Without an existing link there is nothing to remove, and no question is asked.
    const QVariant id = FSessao.Conexao.valor(SqlLigacao, {{QStringLiteral("de"), de}, {QStringLiteral("para"), para}});
    if (id.isNull()
        || !TMensagens::confirmar(QStringLiteral("Confirmação"),
                                  QStringLiteral("Tem certeza que deseja exluir esta ligação")))
        return;
    // Only the left entry's "de" row goes; the other "de" rows and the "para" rows of the
    // equivalence stay. The "para" rows are deleted before the equivalence they point to.
    alterar([this, id, de] {
        TConexao &c = FSessao.Conexao;
        c.executar(SqlDeRemover, {{QStringLiteral("id"), id}, {QStringLiteral("est"), de}});
        // an equivalence left without a "de" side is no equivalence: it goes with its "para" rows
        if (!c.valor(SqlRestamDe, {{QStringLiteral("id"), id}}).toBool())
            for (const QString &sql : SqlRemoverVazia)
                c.executar(sql, {{QStringLiteral("id"), id}});
    });
}
