/*
 * Holds the single registry of openers for the screens reached from a student bond. registrados
 * builds it on first use with the four person-data registers already set, and screens add theirs
 * through Registro. telasDoVinculo lists the bond screens by name as member pointers, so code can
 * walk them all without naming each field.
 */
#include "UnDestinosAcademico.h"

#include "cadastros/UnCidade.h"
#include "cadastros/UnEstado.h"
#include "cadastros/UnNacionalidade.h"
#include "cadastros/UnPais.h"
#include "core/UnMensagens.h"

#include <QWidget>

namespace {
// A register opened from the record runs modally over it and frees itself when closed.
template <typename Cadastro> void abrirCadastro(TSessao &s, QWidget *origem, const TVinculoAcademico &)
{
    // The bond is not used; the register is parented to the asking window and run through
    // TMensagens::executar.
    auto *cadastro = new Cadastro(s, TDestinosAcademico::janela(origem));
    TMensagens::executar(*cadastro);
}
} // namespace

TDestinosAcademico &TDestinosAcademico::registrados()
{
    // A function-local static is built on first call. A Registro in another file's static
    // initialization therefore finds the registry ready, whatever the initialization order.
    static TDestinosAcademico destinos = [] {
        TDestinosAcademico d;
        d.cadastroUf = abrirCadastro<TfrmEstado>;
        d.cadastroCidade = abrirCadastro<TfrmCidade>;
        d.cadastroPais = abrirCadastro<TfrmPais>;
        d.cadastroNacionalidade = abrirCadastro<TfrmNacionalidade>;
        return d;
    }();
    return destinos;
}

const QList<QPair<const char *, TDestinosAcademico::Abrir TDestinosAcademico::*>> &TDestinosAcademico::telasDoVinculo()
{
    static const QList<QPair<const char *, Abrir TDestinosAcademico::*>> telas = {
        {"registro", &TDestinosAcademico::registro},
        {"alterar", &TDestinosAcademico::alterar},
        {"matriculas", &TDestinosAcademico::matriculas},
        {"matriculasNaoAtivas", &TDestinosAcademico::matriculasNaoAtivas},
        {"historico", &TDestinosAcademico::historico},
        {"importarHistorico", &TDestinosAcademico::importarHistorico},
        {"ocorrencias", &TDestinosAcademico::ocorrencias},
        {"ocorrenciasFinais", &TDestinosAcademico::ocorrenciasFinais},
        {"compilacao", &TDestinosAcademico::compilacao},
        {"enade", &TDestinosAcademico::enade},
        {"mudarCurso", &TDestinosAcademico::mudarCurso},
        {"mobilidadeInterna", &TDestinosAcademico::mobilidadeInterna},
    };
    return telas;
}

// A null origem gives a null parent.
QWidget *TDestinosAcademico::janela(QWidget *origem) { return origem ? origem->window() : nullptr; }
