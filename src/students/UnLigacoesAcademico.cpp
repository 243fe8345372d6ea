/*
 * Fills the registries of screen openers. The lists reach the record, the occurrences and printing
 * through TDestinosAcademico, and the record window reaches the occurrences and the four registers
 * through definirAbridor. This way none of those screens needs to include the others.
 */
#include "UnLigacoesAcademico.h"

#include "UnAcademicoForm.h"
#include "UnDestinosAcademico.h"
#include "UnDocumentosAcademico.h"
#include "UnOcorrencias.h"
#include "cadastros/UnCidade.h"
#include "cadastros/UnEstado.h"
#include "cadastros/UnNacionalidade.h"
#include "cadastros/UnPais.h"
#include "core/UnMensagens.h"

#include <QWidget>

namespace {
// The record window's "Novos cadastros": the register runs modally and frees itself when closed.
template <typename Cadastro>
void abrirCadastro(TSessao &s, int, QWidget *pai)
{
    auto *cadastro = new Cadastro(s, pai);
    TMensagens::executar(*cadastro);
}
} // namespace

void ligarTelasAcademico()
{
    auto &destinos = TDestinosAcademico::registrados();
    destinos.registro = [](TSessao &s, QWidget *origem, const TVinculoAcademico &v) {
        // Opens on the asking widget's top-level window rather than on the widget itself, so a
        // list inside a tab still parents the record to its enclosing window.
        TfrmAcademicoForm::abrir(s, v.cursaCurso, origem->window());
    };
    destinos.ocorrencias = [](TSessao &s, QWidget *origem, const TVinculoAcademico &v) {
        TfrmOcorrencias::abrir(s, v.cursaCurso, origem->window());
    };
    destinos.imprimir = [](TSessao &s, QWidget *origem, const TVinculoAcademico &v, const QString &documento) {
        // Maps the menu text back to the document's internal name. A text that matches no item
        // prints nothing, and each item with that text is printed.
        for (const auto &[nome, texto] : TDocumentosAcademico::itens())
            if (texto == documento)
                TDocumentosAcademico::imprimir(s, v.cursaCurso, nome, origem->window());
    };
    TfrmAcademicoForm::definirAbridor(TfrmAcademicoForm::Destino::Ocorrencias, [](TSessao &s, int cursaCurso, QWidget *pai) {
        TfrmOcorrencias::abrir(s, cursaCurso, pai);
    });
    using D = TfrmAcademicoForm::Destino;
    TfrmAcademicoForm::definirAbridor(D::CadastroUf, abrirCadastro<TfrmEstado>);
    TfrmAcademicoForm::definirAbridor(D::CadastroCidade, abrirCadastro<TfrmCidade>);
    TfrmAcademicoForm::definirAbridor(D::CadastroPais, abrirCadastro<TfrmPais>);
    TfrmAcademicoForm::definirAbridor(D::CadastroNacionalidade, abrirCadastro<TfrmNacionalidade>);
}
