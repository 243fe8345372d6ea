#pragma once

#include <QHash>
#include <QString>

class QSqlQuery;

class TSessao;

// The rights of the logged-in staff member on one protected control. All false until a lookup
// finds a row; a screen may load it again for another control.
class TPermissoes
{
public:
    explicit TPermissoes(TSessao &sessao);
    // Create(usuario, nomeControle, area, sistema)
    TPermissoes(TSessao &sessao, const QString &usuario, const QString &nomeControle, const QString &area,
                const QString &sistema);

    // Clears every field and loads the rights of the session's SIAPE (resolved once, at login) on the
    // control with one statement, so a change in the permission editor shows at the next opening.
    // usuario is the session's user.
    void carregar(const QString &usuario, const QString &nomeControle, const QString &area, const QString &sistema);

    // The session's SIAPE; shows "O Siape do usuário não foi encontrado!" when it has none.
    QString siapeSessao();
    void BuscarPermissoes(const QString &siape, const QString &nomeControle, const QString &area,
                          const QString &sistema);
    // Reads every right of siape in sistema with one statement; from then on BuscarPermissoes for
    // that SIAPE and system answers from memory (a screen that checks many controls asks once).
    void carregarTodas(const QString &siape, const QString &sistema);
    // SIAPE of an active staff member with this login: technician first, then teacher, then intern.
    QString retornaSiape(const QString &login);
    // Membership in a group of this system (TSessao::IdSistema).
    bool temAcesso(const QString &siape);
    // Any right on a control named exactly permissao (case-sensitive), in any group and system.
    bool temAcesso(const QString &login, const QString &permissao);
    // An "editar" right of the session's member on a control named exactly permissao, in any group and
    // system: what a changing action reserved to such a control needs (a view right is not enough).
    bool podeEditar(const QString &permissao);

    bool novo = false;
    bool editar = false;
    bool remover = false;
    bool consultar = false;
    bool mostrarIcone = false;
    bool senhaSuperior = false;
    int nivel = 0;

private:
    bool direitoNoControle(const QString &siape, const QString &permissao, bool soEditar);
    struct Direitos
    {
        int controle = 0;
        bool novo = false, editar = false, remover = false, consultar = false, senhaSuperior = false;
        int nivel = 0;
    };
    static QString chave(const QString &nomeControle, const QString &area);
    // A row's sys_controle_id, novo, editar, excluir, consultar, senha_superior and nivel, in that
    // order from column primeira on.
    static Direitos lerDireitos(const QSqlQuery &q, int primeira);
    void aplicar(const Direitos &d);
    void limpar();
    TSessao &FSessao;
    // what carregarTodas read: per control and area (case folded), the lowest-level group's row
    QString FSiapeTodas, FSistemaTodas;
    QHash<QString, Direitos> FTodas;
};
