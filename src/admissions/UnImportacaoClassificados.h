#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TArquivoClassificados;
class TConexao;
class TProgressoLote;

// A course the process offers, with the name the import file gives it.
struct TCursoMapeado
{
    int vestibularCurso = 0; // vestibulares_cursos id
    int registro = 0;        // the course's current register
    QVariant polo;           // curso_polo id, null for courses not taught at a pole
    QString rotulo;          // "[code]register name pole"
    QString nomeGravado;     // nome_curso_origem as stored
    QString nomeArquivo;     // as the person maps it now
};

// Writing an import of classified candidates: the candidates, the call the import opens and, for the
// kinds of process that call straight away, each candidate's call-list entry with its place. All of
// it in one transaction: a refusal, a failure or a cancel leaves the database as it was.
namespace TImportacaoClassificados {

struct Processo
{
    int id = 0;
    int tipo = 0; // tipos_vestibular id
    QString titulo, descricao, sigla;
};

Processo processo(TConexao &conexao, int id);
QList<TCursoMapeado> cursos(TConexao &conexao, int processo);
// tipos_lista sigla -> id.
QHash<QString, int> tiposLista(TConexao &conexao);

// The processes that take three imports (first, second call and waiting list); the others take one.
bool tresImportacoes(const QString &sigla);
// The call type an import of a process of this kind creates; empty when it creates none.
QString tipoChamada(const QString &sigla);

// What is wrong with the mapping of the file's course names (one line per fault, empty when none).
QStringList conferirMapeamento(const QList<TCursoMapeado> &cursos, const QStringList &cursosArquivo);

// Lines "label - list: n" of what an import will write, per offered course and list type.
QStringList resumo(const TArquivoClassificados &arquivo, const QList<TCursoMapeado> &cursos,
                   const QHash<int, QString> &siglasLista);

struct Resultado
{
    enum Situacao { Gravado, Cancelado, Recusado } situacao = Recusado;
    int arquivo = 0;   // arquivos id, once written
    QString motivo;    // why it was refused
    int milissegundos = 0;
};

inline const QString MsgChamadaAberta = QStringLiteral(
    "Este processo seletivo possui chamada aberta, finalize a ultima chamada para prosseguir.");
inline const QString MsgJaChamados = QStringLiteral(
    "Impossivel realizar a operação.Já existem chamados neste numero de importação.");

// Writes the import numero of the process from the file's lines. Throws ErroBanco on a database error
// (the transaction is then rolled back).
Resultado gravar(TConexao &conexao, const Processo &processo, int numero, const QString &usuario,
                 const QString &caminho, const TArquivoClassificados &arquivo, const QList<TCursoMapeado> &cursos,
                 TProgressoLote &progresso);

} // namespace TImportacaoClassificados
