#pragma once

#include <QLabel>
#include <QString>
#include <functional>

class TSessao;

// The other institutional systems a student screen reaches: the photo service, the library's
// clearance ("nada consta"), the online-enrolment site and the legacy academic program.
// Base addresses are system properties; the library's service account comes from the
// workstation's environment and never leaves the request that needs it.
class TServicosInstitucionais
{
public:
    static inline const QString PropriedadeFoto = QStringLiteral("Servidor Foto");
    static inline const QString PropriedadeBiblioteca = QStringLiteral("Servidor Biblioteca");
    static inline const QString PropriedadeMatricula = QStringLiteral("URL Matricula Veterano");
    static inline const QString PropriedadeVeldra = QStringLiteral("Caminho VELDRA");
    static constexpr const char *VariavelUsuarioBiblioteca = "TORVELO_BIBLIOTECA_USUARIO";
    static constexpr const char *VariavelSenhaBiblioteca = "TORVELO_BIBLIOTECA_SENHA";

    static inline const QString SemCartao = QStringLiteral(
        "Usuário sem cartão ativo. Não é possivel consultar pendências na biblioteca.");
    static inline const QString BibliotecaSemResposta = QStringLiteral(
        "Não foi possível consultar pendências na biblioteca: o serviço não respondeu.");
    static inline const QString BibliotecaSemConfiguracao = QStringLiteral(
        "Não foi possível consultar pendências na biblioteca: o serviço não está configurado.");
    static inline const QString BibliotecaRespostaInvalida = QStringLiteral(
        "Não foi possível consultar pendências na biblioteca: o serviço respondeu de forma inválida.");
    static inline const QString BibliotecaInsegura = QStringLiteral(
        "Não foi possível consultar pendências na biblioteca: o endereço do serviço precisa ser https.");

    explicit TServicosInstitucionais(TSessao &sessao);

    QString propriedade(const QString &nome) const;

    // Library clearance of a student record; aoResponder gets the text for the alert panel (the
    // service's answer or why there is none) once, unless contexto is gone by then.
    void consultarBiblioteca(int academicoId, QObject *contexto, std::function<void(const QString &)> aoResponder);
    // The same, written into the panel, which is then shown.
    void consultarBiblioteca(int academicoId, QLabel *painel);

    // Opens the online-enrolment page of the bond in the default browser once the site answers.
    void abrirMatriculaOnline(int cursaCursoId, QObject *contexto);
    // Starts the legacy academic program, or says it is not installed.
    void abrirVeldra();

    static QString caminhoVeldraPadrao();
    // The text the library's answer carries: second ","-piece, then its second ":"-piece.
    static QString textoNadaConsta(const QByteArray &corpo);
    // The session token of the library's authentication answer, or empty when the answer is not one:
    // a token is a short run of printable characters, so it can never add a header to the next request.
    static QByteArray tokenBiblioteca(const QByteArray &corpo);

private:
    TSessao &FSessao;
};
