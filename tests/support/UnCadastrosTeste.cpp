/*
 * Lists the reference-table register windows the tests walk and sets up the staff member whose
 * rights those tests vary. Each entry holds the window's object name, the rights control and area
 * it checks, and a factory that builds it on a session. operador uses TFabricaTeste to create
 * staff member rita and the Cadastros group on first use, then rewrites her rights on every
 * register's control. sessao opens a session as rita with her SIAPE given directly, so no lookup
 * runs.
 */
#include "UnCadastrosTeste.h"

#include "UnFabricaTeste.h"
#include "cadastros/UnCidade.h"
#include "cadastros/UnEstado.h"
#include "cadastros/UnEstadoCivil.h"
#include "cadastros/UnNacionalidade.h"
#include "cadastros/UnOrgaoDocumento.h"
#include "cadastros/UnPais.h"
#include "cadastros/UnRacaCor.h"
#include "cadastros/UnTipoAcaoJudicial.h"
#include "cadastros/UnTipoNacionalidade.h"
#include "cadastros/UnTipoOcorrencia.h"
#include "cadastros/UnTiposDisciplina.h"
#include "cadastros/UnUniversidade.h"
#include "core/UnMensagens.h"

#include <QApplication>
#include <QTest>

namespace TCadastrosTeste {

namespace {
template <class T> std::function<TfrmBaseSimplesCadastros *(TSessao &)> fabrica()
{
    // The window is allocated with new and not kept here; the caller of criar receives it.
    return [](TSessao &s) -> TfrmBaseSimplesCadastros * { return new T(s); };
}
} // namespace

const QList<Cadastro> &cadastros()
{
    // A function-local static, so the list is built on the first call and shared by every later
    // one.
    static const QList<Cadastro> lista{
        {"frmCidade", "cidades", "Cadastro", fabrica<TfrmCidade>()},
        {"frmPais", "pais", "Cadastro", fabrica<TfrmPais>()},
        {"frmEstado", "estados", "Cadastro", fabrica<TfrmEstado>()},
        {"frmNacionalidade", "nacionalidades", "Tabelas", fabrica<TfrmNacionalidade>()},
        {"frmTipoNacionalidade", "tipos_nacionalidade", "Tabelas", fabrica<TfrmTipoNacionalidade>()},
        {"frmRacaCor", "raca_cor", "Tabelas", fabrica<TfrmRacaCor>()},
        {"frmOrgaoDocumento", "orgao_documento", "Tabelas", fabrica<TfrmOrgaoDocumento>()},
        {"frmUniversidade", "universidades", "Cadastro", fabrica<TfrmUniversidade>()},
        {"frmEstadoCivil", "estado_civil", "Tabelas", fabrica<TfrmEstadoCivil>()},
        {"frmTipoAcaoJudicial", "tipo_acao_judicial", "Tabelas", fabrica<TfrmTipoAcaoJudicial>()},
        {"frmTiposDisciplina", "tipos_disciplina", "Tabelas", fabrica<TfrmTiposDisciplina>()},
        {"frmTipoOcorrencia", "tipos_ocorrencia", "Tabelas", fabrica<TfrmTipoOcorrencia>()},
    };
    return lista;
}

const Cadastro &cadastro(const QString &nome)
{
    for (const Cadastro &c : cadastros())
        if (c.nome == nome)
            return c;
    // The search is linear over the twelve entries; a name not in the list throws instead of
    // returning.
    throw std::logic_error("no such register in the test table");
}

void operador(const TBancoTeste &banco, bool novo, bool editar, bool excluir)
{
    TFabricaTeste f(banco);
    // A missing group reads as 0, which is the cue to create staff, group and membership once;
    // later calls only change the rights below.
    int grupo = banco.valor(QStringLiteral("SELECT id FROM public.grupo WHERE nome = 'Cadastros'")).toInt();
    if (grupo == 0) {
        f.funcionario(QStringLiteral("rita"), QStringLiteral("7654321"));
        grupo = f.grupo(QStringLiteral("Cadastros"), 1);
        f.membro(grupo, QStringLiteral("7654321"));
    }
    // consultar is always true. For example, operador(banco, true, false, false) upserts 13 rows:
    // 12 registers plus GRAU, each with novo true and editar and excluir false.
    for (const Cadastro &c : cadastros())
        f.direito(grupo, QStringLiteral("7654321"), c.controle, c.area, true, novo, editar, excluir);
    f.direito(grupo, QStringLiteral("7654321"), QStringLiteral("GRAU"), QStringLiteral("GRAU"), true, novo, editar,
              excluir);
}

std::unique_ptr<TSessao> sessao(const TBancoTeste &banco)
{
    return banco.novaSessao(QStringLiteral("rita"), QStringLiteral("7654321"));
}

} // namespace TCadastrosTeste
