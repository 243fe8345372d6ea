/*
 * Handles three free-text remarks of a bond. The constructor gives each one a group box holding a
 * plain text editor. mostrar loads the remarks from the current occurrence and hides the
 * graduation and conclusion groups unless the occurrence has them. gravar writes each non-empty
 * remark to secretaria.observacao_cursa_curso as a row keyed by cursa_curso_id and a three-letter
 * type.
 */
#include "UnPaginaAcademicoObservacoes.h"

#include "core/UnSessao.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace TCamposAcademico;

namespace {
// Together the three statements form a hand-made upsert: look for the row by id and type, then
// update it or insert it.
const QString SqlObservacao = QStringLiteral(
    "SELECT 1 FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id= :id AND tipo= :tipo");
const QString SqlAtualizarObservacao = QStringLiteral(
    "UPDATE secretaria.observacao_cursa_curso SET observacao= :txt WHERE cursa_curso_id= :id AND tipo= :tipo");
const QString SqlInserirObservacao = QStringLiteral(
    "INSERT INTO secretaria.observacao_cursa_curso(cursa_curso_id,observacao,tipo) VALUES (:id,:txt,:tipo)");
} // namespace

TPaginaAcademicoObservacoes::TPaginaAcademicoObservacoes(TDadosAcademico &dados, QWidget *moldura)
    : TPaginaAcademico(dados, QStringLiteral("tsObservacoes"), moldura)
{
    auto *l = new QVBoxLayout(this);
    // The lambda creates a titled group with a text editor inside, adds the group to the page,
    // returns the editor and hands the group back through g.
    const auto caixa = [this, l](const char *grupoNome, const QString &titulo, const char *nome, QGroupBox **g) {
        *g = grupo(grupoNome, titulo, this);
        auto *t = new QPlainTextEdit(*g);
        t->setObjectName(QString::fromLatin1(nome));
        (new QVBoxLayout(*g))->addWidget(t);
        l->addWidget(*g);
        return t;
    };
    // The history group is kept local because mostrar never hides it; the other two groups are
    // stored as members for mostrar.
    QGroupBox *gbHistorico = nullptr;
    txtObsHistorico = caixa("gbObsHistorico", QStringLiteral("Observação no Histórico"), "txtObsHistorico",
                            &gbHistorico);
    txtObsColacao = caixa("gbObsColacao", QStringLiteral("Observação na declaração de colação de grau"),
                          "txtObsColacao", &gbObsColacao);
    txtObsConclusao = caixa("gbObsConclusao", QStringLiteral("Observação na declaração de conclusão de curso"),
                            "txtObsConclusao", &gbObsConclusao);
}

void TPaginaAcademicoObservacoes::mostrar()
{
    txtObsHistorico->setPlainText(FDados.ocorrencia(QStringLiteral("obs_hst")).toString());
    txtObsColacao->setPlainText(FDados.ocorrencia(QStringLiteral("obs_dcg")).toString());
    txtObsConclusao->setPlainText(FDados.ocorrencia(QStringLiteral("obs_dcc")).toString());
    // a statement's remark only once the bond has that occurrence
    gbObsConclusao->setVisible(FDados.ocorrencia(QStringLiteral("tem_ecc")).toBool());
    gbObsColacao->setVisible(FDados.ocorrencia(QStringLiteral("tem_edi")).toBool());
}

void TPaginaAcademicoObservacoes::gravar()
{
    TConexao &con = FDados.sessao.Conexao;
    for (const auto &[caixa, tipo] :
         {std::pair{txtObsHistorico, "HST"}, std::pair{txtObsColacao, "DCG"}, std::pair{txtObsConclusao, "DCC"}}) {
        const QString texto = caixa->toPlainText();
        // An empty box is skipped, so clearing a remark leaves any stored row unchanged.
        if (texto.isEmpty())
            continue;
        const Parametros chave = {{QStringLiteral("id"), FDados.cursaCursoId},
                                  {QStringLiteral("tipo"), QString::fromLatin1(tipo)}};
        Parametros p = chave;
        p.insert(QStringLiteral("txt"), texto);
        // If the lookup returns a valid value, the row exists and is updated; if not, a new row is
        // inserted. For example, saving "DCG" for a bond that already has that row runs the
        // UPDATE.
        con.executar(con.valor(SqlObservacao, chave).isValid() ? SqlAtualizarObservacao : SqlInserirObservacao, p);
    }
}
