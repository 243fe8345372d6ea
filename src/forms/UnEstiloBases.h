#pragma once

#include <QString>

// The style rules of the form bases (UnBases.qss), selected by class or object name so that the
// screens carry no style sheets of their own.
namespace TEstiloBases {
// The rules' text, to be joined with the rest of the application's style sheet.
QString regras();
// Adds the rules to the application's style sheet, once per process; every base and shared part
// calls it as it is built, so a screen looks the same in the program and in the tests.
void aplicar();
} // namespace TEstiloBases
