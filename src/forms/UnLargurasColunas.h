#pragma once

#include <QMap>
#include <QString>

class TSessao;

// The widths a person gave the columns of one list, kept per user and window in
// secretaria.sys_colunas_lista. A column without a row is hidden.
class TLargurasColunas
{
public:
    TLargurasColunas(TSessao &sessao, const QString &form) : FSessao(sessao), FForm(form) { }

    // Reads the person's rows again.
    void ler();
    void gravar(const QString &campo, int largura);
    // The column is hidden from now on.
    void remover(const QString &campo);

    bool vazia() const { return FLarguras.isEmpty(); }
    // 0 for a hidden column.
    int largura(const QString &campo) const { return FLarguras.value(campo, 0); }

private:
    TSessao &FSessao;
    QString FForm;
    QMap<QString, int> FLarguras;
};
