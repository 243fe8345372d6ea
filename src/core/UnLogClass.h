#pragma once

#include <QSqlRecord>
#include <QString>

class TSessao;

// Collects the values of one or more records as text and writes one audit row.
class TLogClass
{
public:
    explicit TLogClass(TSessao &sessao);

    void ConcatenarConteudo(const QString &coluna, const QString &valorColuna, bool quebrarLinha);
    void AdicionarConteudo(const QSqlRecord &conteudo, int quantidadeColunas);
    void LimparConteudo() { FconteudoConcatenado.clear(); }
    // Never throws: a failure is shown and the content kept for another try.
    bool SalvarLog(const QString &tabela, const QString &tipo, const QString &observacao);

    QString conteudoConcatenado() const { return FconteudoConcatenado; }

private:
    TSessao &FSessao;
    QString FconteudoConcatenado;
};
