#pragma once

#include <functional>

// The application's texts and the current interface language.
namespace RiravBasic {

// The current interface language: 0 English, 1 French, 2 German.
extern int Langage;

// The language routines that other subsystems own. SetLangage calls them at
// its end, in this order; each reads Langage itself.
enum class LanguageRoutine { Sparkle, Recent, Mask, Indicators };
void SetLanguageRoutine(LanguageRoutine which, std::function<void()> routine);

// Applies Langage to every text of the program.
void SetLangage();

} // namespace RiravBasic
