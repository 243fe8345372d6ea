// Saving the student record window: the checks, then every built page and the rows in one transaction.
#include "UnAcademicoForm.h"
#include "UnPaginaAcademicoDadosPessoais.h"

#include "UnPaginaAcademico.h"
#include "UnRegrasDiploma.h"
#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "core/UnValidacao.h"
#include "forms/UnEstagiario.h"

#include <QSqlQuery>

namespace {
const QString SqlGerarEquivalencia = QStringLiteral("SELECT secretaria.gerar_equivalencia_por_aluno(:cc)");
// The person of the CPF, and whether any of their status rows is active staff (whose names are
// kept by the staff system, never by a student save), whatever order the rows were made in.
const QString SqlPessoa = QStringLiteral(
    "SELECT p.id, EXISTS (SELECT 1 FROM public.estatus e JOIN cogep.funcionarios f ON f.estatus_id = e.id "
    "                      WHERE e.pessoa_id = p.id AND f.ativo) "
    "FROM public.pessoas p WHERE p.documento = :doc ORDER BY p.id LIMIT 1");
const QString SqlAtualizarPessoa = QStringLiteral(
    "UPDATE public.pessoas SET nome_rg = :nome_rg, nome = :nome, possui_nome_social = :social WHERE id = :id");
const QString SqlLogNomeSocial = QStringLiteral(
    "INSERT INTO public.nome_social_log (estatus_id, login, nome_rg, nome_social, motivo_mudanca) "
    "VALUES (:estatus, :login, :nome_rg, :nome_social, :motivo)");
const QString SqlFormacaoVinculo = QStringLiteral(
    "UPDATE secretaria.cursa_curso SET registro_formacao_conjunta_id = :conjunta, curso_formacao_id = :formacao "
    "WHERE id = :id");
} // namespace

bool TfrmAcademicoForm::salvar()
{
    if (recusarEstagiario(FSessao) || !editando() || !podeGravar())
        return false;
    TRegistro &academico = FDados.rgAcademico;
    bool gravado = false;
    try {
        // the three rows go back to what they were if any statement fails
        academico.gravarCom(
            [&] { FDados.rgIngresso.gravarCom([&] { FDados.rgVinculo.gravarCom([&] { gravar(); }); }); });
        gravado = true;
    } catch (const ErroBanco &erro) {
        if (TRegrasDiploma::violacaoSerie(erro))
            TMensagens::avisar(QStringLiteral("Alerta"), TRegrasDiploma::MsgSerieEmUso);
        else
            TMensagens::erroBanco(erro);
    }
    if (!gravado)
        return false;
    // audit, with the values the rows had when editing began
    TLogClass log(FSessao);
    for (const QSqlRecord &r : {FAntesAcademico, FAntesIngresso, FAntesVinculo})
        if (!r.isEmpty())
            log.AdicionarConteudo(r, r.count());
    log.SalvarLog(QStringLiteral("academicos"), QStringLiteral("AL"),
                  QStringLiteral("Alteração de dados do(a) acadêmico(a) '")
                      + academico.valor(QStringLiteral("nome")).toString() + QStringLiteral("' e cursa curso [")
                      + QString::number(FCursaCursoId) + u']');
    FAntesAcademico = FAntesIngresso = FAntesVinculo = QSqlRecord();
    definirEdicao(false);
    for (TPaginaAcademico *p : paginasMontadas())
        p->gravado();
    return true;
}

// The checks read the rows, which carry a built page's fields and the stored values of the others.
bool TfrmAcademicoForm::podeGravar()
{
    const TRegistro &vinculo = FDados.rgVinculo;
    // a track that needs a joint formation
    const QVariant conjunta = vinculo.valor(QStringLiteral("registro_formacao_conjunta_id"));
    const int formacaoConjunta = FDados.cursoFormacaoConjuntaId();
    if (formacaoConjunta > 0 && vinculo.valor(QStringLiteral("curso_formacao_id")).toInt() == formacaoConjunta
        && (conjunta.isNull() || conjunta.toInt() == 0)) {
        TMensagens::avisar(
            QStringLiteral("Alerta"),
            QStringLiteral("Este registro esta vinculado a um tipo de formação que exige a informacao do "
                           "reconhecimento da formação conjunta. Informe os dados que faltam para poder "
                           "gravar as alterações."));
        return false;
    }
    // every check at once
    TValidacao v;
    for (const TPaginaAcademico *p : paginasMontadas())
        p->validar(v);
    // the stored personal data must be sound for any save, also when its page was never opened
    if (!FPaginas[1])
        TPaginaAcademicoDadosPessoais::validarDocumentos(
            FDados, FDados.rgAcademico.valor(QStringLiteral("documento")).toString(), v);
    const TRegistro &academico = FDados.rgAcademico;
    const QVariant colacao = academico.valor(QStringLiteral("data_colacao_grau"));
    const QVariant diplomacao = academico.valor(QStringLiteral("data_diplomacao"));
    const bool datasDiplomaMudaram = colacao != FAntesAcademico.value(QStringLiteral("data_colacao_grau"))
        || diplomacao != FAntesAcademico.value(QStringLiteral("data_diplomacao"));
    if (datasDiplomaMudaram && !TRegrasDiploma::datasValidas(colacao.toDate(), diplomacao.toDate()))
        v.AdicionarMensagemErro(TRegrasDiploma::MsgDataAnterior);
    return v.Resultado();
}

void TfrmAcademicoForm::gravar()
{
    TConexao &con = FSessao.Conexao;
    TRegistro &academico = FDados.rgAcademico, &vinculo = FDados.rgVinculo;
    TTransacao transacao(con);
    // each built page puts its fields into the rows and writes its remarks
    for (TPaginaAcademico *p : paginasMontadas())
        p->gravar();
    // without a social name the civil name is the name
    if (!academico.valor(QStringLiteral("possui_nome_social")).toBool()) {
        academico.definirValor(QStringLiteral("nome"), academico.valor(QStringLiteral("nome_rg")).toString());
        academico.definirValor(QStringLiteral("motivo_nome_social"), QVariant());
    }
    academico.definirValor(QStringLiteral("data_ultima_alteracao"), QDate::currentDate());
    academico.gravar();
    vinculo.gravar();
    if (FDados.rgIngresso.estado() != TRegistro::Estado::Fechado)
        FDados.rgIngresso.gravar();
    // after the bond carries its new structure, so that the equivalences follow it
    const int estrutura = vinculo.valor(QStringLiteral("estrutura_curricular_id")).toInt();
    if (estrutura != FDados.estruturaGravada)
        con.valor(SqlGerarEquivalencia, {{QStringLiteral("cc"), FCursaCursoId}});
    // the person's names, unless the person is an active staff member
    const QString nome = academico.valor(QStringLiteral("nome")).toString();
    const QString nomeRg = academico.valor(QStringLiteral("nome_rg")).toString();
    const bool social = academico.valor(QStringLiteral("possui_nome_social")).toBool();
    QSqlQuery pessoa = con.executar(SqlPessoa,
                                    {{QStringLiteral("doc"), academico.valor(QStringLiteral("documento")).toString()}});
    if (pessoa.next() && !pessoa.value(1).toBool())
        con.executar(SqlAtualizarPessoa,
                     {{QStringLiteral("nome_rg"), nomeRg},
                      {QStringLiteral("nome"), nome},
                      {QStringLiteral("social"), social},
                      {QStringLiteral("id"), pessoa.value(0)}});
    // every save leaves a line in the social-name log, saying so when none is used
    con.executar(SqlLogNomeSocial,
                 {{QStringLiteral("estatus"), academico.valor(QStringLiteral("estatus_id"))},
                  {QStringLiteral("login"), FSessao.Fusuario},
                  {QStringLiteral("nome_rg"), nomeRg},
                  {QStringLiteral("nome_social"), nome},
                  {QStringLiteral("motivo"),
                   social ? academico.valor(QStringLiteral("motivo_nome_social")).toString()
                          : QStringLiteral("Não utiliza nome social")}});
    // a joint formation only with its track
    const QVariant formacao = vinculo.valor(QStringLiteral("curso_formacao_id"));
    const QVariant conjunta = vinculo.valor(QStringLiteral("registro_formacao_conjunta_id"));
    con.executar(SqlFormacaoVinculo,
                 {{QStringLiteral("conjunta"), conjunta.toInt() > 0 ? conjunta : QVariant()},
                  {QStringLiteral("formacao"), formacao.toInt() > 0 ? formacao : QVariant()},
                  {QStringLiteral("id"), FCursaCursoId}});
    transacao.confirmar();
    FDados.estruturaGravada = estrutura;
}
