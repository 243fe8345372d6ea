#pragma once

#include <QString>
#include <array>

// The list types places are offered under, keyed as every installation loaded them, in the order
// the offer grid shows their counts.
namespace TTiposLista {
inline constexpr int Universal = 1;
inline constexpr int IppMenor = 5;
inline constexpr int OutMenor = 6;
inline constexpr int IppMaior = 7;
inline constexpr int OutMaior = 8;
inline constexpr std::array<int, 5> NaOferta = {Universal, IppMenor, OutMenor, IppMaior, OutMaior};

// Process types (tipos_vestibular ids) that offer universal places only, with no subjects or exam.
inline bool soUniversal(int tipoProcesso) { return tipoProcesso == 4 || tipoProcesso == 5; }
} // namespace TTiposLista
