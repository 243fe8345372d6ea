// Saving the student record window: checks, then every table in one transaction.
#include "UnAcademicoForm.h"

#include "UnRegrasDiploma.h"
#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "core/UnValidacao.h"
#include "cadastros/UnCampoCidade.h"
#include "forms/UnEstagiario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {
const QString SqlObservacao = QStringLiteral(
    "SELECT 1 FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id= :id AND tipo= :tipo");
const QString SqlAtualizarObservacao = QStringLiteral(
    "UPDATE secretaria.observacao_cursa_curso SET observacao= :txt WHERE cursa_curso_id= :id AND tipo= :tipo");
const QString SqlInserirObservacao = QStringLiteral(
    "INSERT INTO secretaria.observacao_cursa_curso(cursa_curso_id,observacao,tipo) VALUES (:id,:txt,:tipo)");
const QString SqlGerarEquivalencia = QStringLiteral("SELECT secretaria.gerar_equivalencia_por_aluno(:cc)");
const QString SqlPessoa = QStringLiteral(
    "SELECT p.id, f.ativo FROM public.pessoas p JOIN public.estatus e ON e.pessoa_id = p.id "
    "LEFT JOIN cogep.funcionarios f ON f.estatus_id = e.id WHERE p.documento = :doc ");
const QString SqlAtualizarPessoa = QStringLiteral(
    "UPDATE public.pessoas SET nome_rg = :nome_rg, nome = :nome, possui_nome_social = :social WHERE id = :id");
const QString SqlLogNomeSocial = QStringLiteral(
    "INSERT INTO public.nome_social_log (estatus_id, login, nome_rg, nome_social, motivo_mudanca) "
    "VALUES (:estatus, :login, :nome_rg, :nome_social, :motivo)");
const QString SqlFormacaoVinculo = QStringLiteral(
    "UPDATE secretaria.cursa_curso SET registro_formacao_conjunta_id = :conjunta, curso_formacao_id = :formacao "
    "WHERE id = :id");

QVariant idOuNulo(int id) { return id > 0 ? QVariant(id) : QVariant(); }
} // namespace

bool TfrmAcademicoForm::salvar()
{
    if (recusarEstagiario(FSessao) || !FEditando)
        return false;
    // 1: a track that needs a joint formation
    const QVariant conjunta = rgVinculo.valor(QStringLiteral("registro_formacao_conjunta_id"));
    if (FCursoFormacaoConjuntaId > 0 && cbFormacao->currentData().toInt() == FCursoFormacaoConjuntaId
        && (conjunta.isNull() || conjunta.toInt() == 0)) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Este registro esta vinculado a um tipo de formação que exige a informacao do "
                                          "reconhecimento da formação conjunta. Informe os dados que faltam para poder "
                                          "gravar as alterações."));
        return false;
    }
    // 2: every check at once
    TValidacao v;
    if (edtNomeCivil->text().trimmed().isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo nome não pode ficar vazio!"));
    if (chkNomeSocial->isChecked()) {
        if (edtNomeSocial->text().trimmed().isEmpty())
            v.AdicionarMensagemErro(QStringLiteral("O campo nome social não pode ficar vazio!"));
        if (edtJustificativa->text().trimmed().isEmpty())
            v.AdicionarMensagemErro(QStringLiteral("O campo Justificativa não pode ficar vazio!"));
    }
    const QString cpf = edtCpf->isReadOnly() ? rgAcademico.valor(QStringLiteral("documento")).toString()
                                             : edtCpf->text().remove(u'.').remove(u'-').trimmed();
    if (!TValidacao::cpfValido(cpf))
        v.AdicionarMensagemErro(QStringLiteral("CPF não informado ou inválido!"));
    if (rgAcademico.valor(QStringLiteral("data_nascimento")).isNull())
        v.AdicionarMensagemErro(QStringLiteral("O campo data de nascimento não pode ficar vazio!"));
    const QVariant colacao = rgAcademico.valor(QStringLiteral("data_colacao_grau"));
    const QVariant diplomacao = rgAcademico.valor(QStringLiteral("data_diplomacao"));
    const bool datasDiplomaMudaram = colacao != FAntesAcademico.value(QStringLiteral("data_colacao_grau"))
        || diplomacao != FAntesAcademico.value(QStringLiteral("data_diplomacao"));
    if (datasDiplomaMudaram && !TRegrasDiploma::datasValidas(colacao.toDate(), diplomacao.toDate()))
        v.AdicionarMensagemErro(TRegrasDiploma::MsgDataAnterior);
    if (!v.Resultado())
        return false;

    bool gravado = false;
    try {
        // the three records go back to what they were if any statement fails
        rgAcademico.gravarCom([&] { rgIngresso.gravarCom([&] { rgVinculo.gravarCom([&] { gravar(); }); }); });
        gravado = true;
    } catch (const ErroBanco &erro) {
        if (TRegrasDiploma::violacaoSerie(erro))
            TMensagens::avisar(QStringLiteral("Alerta"), TRegrasDiploma::MsgSerieEmUso);
        else
            TMensagens::erroBanco(erro);
    }
    if (!gravado)
        return false;
    // 12: audit, with the values the record had when editing began
    TLogClass log(FSessao);
    for (const QSqlRecord &r : {FAntesAcademico, FAntesIngresso, FAntesVinculo})
        if (!r.isEmpty())
            log.AdicionarConteudo(r, r.count());
    log.SalvarLog(QStringLiteral("academicos"), QStringLiteral("AL"),
                  QStringLiteral("Alteração de dados do(a) acadêmico(a) '") + rgAcademico.valor(QStringLiteral("nome")).toString()
                      + QStringLiteral("' e cursa curso [") + QString::number(FCursaCursoId) + u']');
    FAntesAcademico = FAntesIngresso = FAntesVinculo = QSqlRecord();
    // 13
    definirEdicao(false);
    edtNomeGeral->setText(rgAcademico.valor(QStringLiteral("nome")).toString());
    edtNomeCivilGeral->setText(rgAcademico.valor(QStringLiteral("nome_rg")).toString());
    mostrarCpf();
    return true;
}

void TfrmAcademicoForm::gravar()
{
    TConexao &con = FSessao.Conexao;
    TTransacao transacao(con);
    // 3: a CPF is only typed here when the stored one was invalid
    if (!edtCpf->isReadOnly())
        rgAcademico.definirValor(QStringLiteral("documento"), edtCpf->text().remove(u'.').remove(u'-').trimmed());
    // 4: cities (the school's is cleared with its box; the others keep their value when none is chosen)
    rgAcademico.definirValor(QStringLiteral("ensino_medio_cidade_id"), idOuNulo(cidEnsinoMedio->cidadeId()));
    const QList<QPair<TCampoCidade *, const char *>> cidades = {{cidNascimento, "cidade_nascimento_id"},
        {cidEndereco, "cidade_endereco_id"}, {cidOrigem, "cidade_origem_id"}, {cidTitulo, "titulo_eleitor_cidade_id"}};
    for (const auto &[campo, coluna] : cidades)
        if (campo->cidadeId() > 0)
            rgAcademico.definirValor(QString::fromLatin1(coluna), campo->cidadeId());
    if (cidTitulo->cidadeId() > 0)
        rgAcademico.definirValor(QStringLiteral("titulo_eleitor_uf_id"), idOuNulo(cidTitulo->estadoId()));
    rgIngresso.definirValor(QStringLiteral("instituicao_cidade_id"), idOuNulo(cidInstituicao->cidadeId()));
    // 5: remarks, each of its own kind
    for (const auto &[caixa, tipo] : {std::pair{txtObsHistorico, "HST"}, std::pair{txtObsColacao, "DCG"},
                                      std::pair{txtObsConclusao, "DCC"}}) {
        const QString texto = caixa->toPlainText();
        if (texto.isEmpty())
            continue;
        const Parametros chave = {{QStringLiteral("id"), FCursaCursoId}, {QStringLiteral("tipo"), QString::fromLatin1(tipo)}};
        Parametros p = chave;
        p.insert(QStringLiteral("txt"), texto);
        con.executar(con.valor(SqlObservacao, chave).isValid() ? SqlAtualizarObservacao : SqlInserirObservacao, p);
    }
    // 7: without a social name the civil name is the name
    if (!chkNomeSocial->isChecked()) {
        rgAcademico.definirValor(QStringLiteral("nome"), edtNomeCivil->text());
        rgAcademico.definirValor(QStringLiteral("motivo_nome_social"), QVariant());
    }
    rgAcademico.definirValor(QStringLiteral("data_ultima_alteracao"), QDate::currentDate());
    // 8
    rgAcademico.gravar();
    rgVinculo.gravar();
    if (rgIngresso.estado() != TRegistro::Estado::Fechado)
        rgIngresso.gravar();
    // 6, after the bond carries its new structure so the links follow it
    const int estrutura = rgVinculo.valor(QStringLiteral("estrutura_curricular_id")).toInt();
    if (estrutura != FEstruturaCarregada)
        con.valor(SqlGerarEquivalencia, {{QStringLiteral("cc"), FCursaCursoId}});
    // 9: the person's names, unless the person is an active staff member
    const QString nome = rgAcademico.valor(QStringLiteral("nome")).toString();
    const QString nomeRg = rgAcademico.valor(QStringLiteral("nome_rg")).toString();
    const bool social = rgAcademico.valor(QStringLiteral("possui_nome_social")).toBool();
    QSqlQuery pessoa = con.executar(SqlPessoa, {{QStringLiteral("doc"), rgAcademico.valor(QStringLiteral("documento")).toString()}});
    if (pessoa.next() && !pessoa.value(1).toBool())
        con.executar(SqlAtualizarPessoa, {{QStringLiteral("nome_rg"), nomeRg}, {QStringLiteral("nome"), nome},
                                          {QStringLiteral("social"), social}, {QStringLiteral("id"), pessoa.value(0)}});
    // 10
    con.executar(SqlLogNomeSocial,
                 {{QStringLiteral("estatus"), rgAcademico.valor(QStringLiteral("estatus_id"))},
                  {QStringLiteral("login"), FSessao.Fusuario}, {QStringLiteral("nome_rg"), nomeRg},
                  {QStringLiteral("nome_social"), nome},
                  {QStringLiteral("motivo"), social ? rgAcademico.valor(QStringLiteral("motivo_nome_social")).toString()
                                                    : QStringLiteral("Não utiliza nome social")}});
    // 11: a joint formation only with its track
    const QVariant formacao = rgVinculo.valor(QStringLiteral("curso_formacao_id"));
    const QVariant conjunta = rgVinculo.valor(QStringLiteral("registro_formacao_conjunta_id"));
    con.executar(SqlFormacaoVinculo, {{QStringLiteral("conjunta"), conjunta.toInt() > 0 ? conjunta : QVariant()},
                                      {QStringLiteral("formacao"), formacao.toInt() > 0 ? formacao : QVariant()},
                                      {QStringLiteral("id"), FCursaCursoId}});
    transacao.confirmar();
    FEstruturaCarregada = estrutura;
}
