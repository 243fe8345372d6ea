#pragma once

// Rows the program singles out by key. Their keys were fixed when the rows were first loaded and
// every installation shares them, so the code names them here once.
namespace TIdsFixos {

// A course kept out of every list and count of enrolled students the reports offer.
inline constexpr int CursoForaDasListas = 83;
// A course that is never offered: no structure is created for it.
inline constexpr int CursoNuncaOfertado = 58;
// A faculty outside the registrar's reach: notices cannot target it and the statistics leave it out.
inline constexpr int FaculdadeForaDasListas = 21;
// The university's own unit: notices for the whole university are stored against it.
inline constexpr int UnidadeUniversidade = 67;
// The one bond concluded in 2009 or earlier that is not treated as a legacy record.
inline constexpr int VinculoForaDoLegado = 19131;
// The occurrence type "EDI" (diploma issued): a bond ending in it needs a right of its own to be edited.
inline constexpr int TipoOcorrenciaExpedicaoDiploma = 8;
// The nationality type of foreigners, who are documented by a foreign document instead of the CPF.
inline constexpr int TipoNacionalidadeEstrangeiro = 4;
// Brazil, the country new cities and the states of the record's pick-lists belong to.
inline constexpr int PaisBrasil = 1;

} // namespace TIdsFixos
