#pragma once

#include "students/UnDestinosAcademico.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class TSessao;

// The walk over every screen of the program that a test can open without clicking through another:
// the declared screens and the bond's screens registered in TDestinosAcademico. A new screen joins
// the walk (and every test built on it) by being declared or registered.
namespace TPercursoTelas {

struct Tela
{
    QString nome;
    bool temDireitos;      // loads rights of its own, so it must mark what they switch
    bool recusaEstagiario; // interns are refused every changing action
    std::function<void(TSessao &, QWidget *origem)> abrir;
};

// Every declared screen with a factory, then each registered bond screen opened on vinculo.
QList<Tela> todas(const TVinculoAcademico &vinculo);

// Opens tela as the main window would, from a window of its own; returns the top-level windows it
// left open (the one it built and any it showed itself). Every window created, the origin included,
// goes into abertas for the caller to delete.
QList<QWidget *> abrir(const Tela &tela, TSessao &sessao, QList<QPointer<QWidget>> &abertas);

} // namespace TPercursoTelas
