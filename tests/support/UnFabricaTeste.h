#pragma once

#include <QDate>
#include <QString>

class TBancoTeste;
class TConexao;

// Builds the rows a test needs in a few lines: staff with rights, a course with its registration and
// curriculum structure, disciplines on it, a student with person, record and bond, a period with a class.
// Every row is complete enough for the screens that read it; ids come back for the test to use.
class TFabricaTeste
{
public:
    explicit TFabricaTeste(const TBancoTeste &banco);

    struct Curso
    {
        int faculdade = 0, curso = 0, registro = 0, estrutura = 0;
    };
    struct Aluno
    {
        int pessoa = 0, estatus = 0, academico = 0, cursaCurso = 0;
    };

    int faculdade(const QString &nome = QStringLiteral("FACULDADE DE TESTE"),
                  const QString &sigla = QStringLiteral("FT"));
    Curso cursoComEstrutura(const QString &codigo, const QString &nome, int ano = 2020, int regime = 3);
    // A discipline with its syllabus and curriculum entry on the structure; returns the entry
    // (grade_disciplinar) id.
    int disciplinaNaEstrutura(int estrutura, const QString &codigo, const QString &nome, int ch,
                              const QString &tipo = QStringLiteral("OBR"));
    // Person (by CPF), student record, entry (tipo "VES", the given year) and bond with an RGA.
    Aluno alunoComVinculo(const QString &nome, const QString &cpf, const Curso &curso, const QString &rga,
                          int anoIngresso = 2020);
    // The academic year (created when missing) and its period.
    int periodo(int ano, int semestre, int regime = 3, const QString &tipo = QStringLiteral("RL"));
    // A class of a curriculum entry in a period with one theory group of the given places.
    int turma(int gradeDisciplinar, int periodo, int curso, int vagas = 40);
    // An enrolment of the bond in the class's first group; returns its id.
    int matricula(int cursaCurso, int turma, int situacao = 1);
    // An occurrence of the bond of a type (by sigla) in a period; returns its id.
    int ocorrencia(int cursaCurso, const QString &sigla, int periodo, const QDate &data);
    // A system property, replaced when it exists.
    void propriedade(const QString &nome, const QString &valor);

    // Staff member (person, status, staff row); returns the staff id.
    int funcionario(const QString &login, const QString &siape, const QString &tipo = QStringLiteral("T"),
                    bool ativo = true);
    // A group of this system, the member in it and the member's rights on a control (created when missing).
    int grupo(const QString &nome, int nivel);
    void membro(int grupo, const QString &siape);
    void direito(int grupo, const QString &siape, const QString &controle, const QString &area, bool consultar,
                 bool novo, bool editar, bool excluir);
    // Every right on every control of the system, for every member of the group.
    void todosOsDireitos(int grupo);

    // The next valid CPF of a sequence (eleven digits, check digits by the rule).
    static QString cpf(int semente);

private:
    int inserir(const QString &sql, const QVariantMap &parametros);
    TConexao &FConexao;
};
