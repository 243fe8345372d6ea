#pragma once

#include <QIcon>

// The toolbar pictures of the form bases, drawn as simple line art so they stay sharp at any size
// and need no icon theme on the workstation.
enum class TIcone { Novo, Editar, Excluir, Imprimir, Fechar, Salvar, SalvarNovo, Cancelar, Voltar, Filtrar, Procurar };

// The picture of a kind, drawn on first use and shared from then on.
QIcon icone(TIcone qual);
