#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>

// The main window's items as data: where each one sits, how it starts and which rights enable it.
namespace TItensPrincipal {

enum class Pagina { Gerencia, Cadastro, Tabelas, Operacoes, Relatorios, AnaliseEstatistica };

// Large card on a page, two-line entry of the "Tabelas" list, or report link.
enum class Tipo { Cartao, Tabela, Link };

enum Estado {
    Normal = 0,
    Desligado = 1, // disabled at creation
    Oculto = 2,    // not visible at creation
    Limpo = 4      // disabled for technicians and teachers before their rights are applied
};

struct Item
{
    QString nome;    // object name
    QString legenda; // the caption people know the item by
    QString titulo;  // bold line of a card or list entry (the caption when empty)
    QString detalhe; // second line: examples or a longer description
    Pagina pagina;
    QString grupo; // header the item sits under
    int estado;
    QStyle::StandardPixmap icone;
    Tipo tipo;
};

// Every item, in page order and, inside a page, in group order.
const QList<Item> &itens();
// Headers of a page, in the order they are shown.
QStringList grupos(Pagina pagina);

// A control whose right enables items; compared by exact name in this order, first match wins.
struct Controle
{
    QString nome;
    QStringList itens;
    bool soConsultar; // only a row with "consultar" enables the items
};
const QList<Controle> &controles();

// Hidden from technicians and teachers for the whole run.
const QStringList &linksOcultosServidores();
// Hidden at first show for everybody.
const QStringList &itensOcultosAoMostrar();
// Items disabled for interns; btAcademico is the one enabled for them.
const QStringList &itensDesligadosEstagiario();

} // namespace TItensPrincipal
