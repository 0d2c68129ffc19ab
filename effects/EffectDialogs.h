#pragma once

// Registers the language routines of the effect dialogs with the localisation.
// Called once at start-up, before the first language is applied: that first
// run creates the dialogs, hidden, with their texts already in the language.
void RegisterEffectDialogsLanguage();
