/*
 * Hands the localisation one routine for each of two dialogs; a routine looks up its dialog's
 * single instance only when it runs.
 */
#include "EffectDialogs.h"

#include "effects/WChooseColor.h"
#include "effects/WMirror.h"
#include "localisation/RiravMask.h"

void RegisterEffectDialogsLanguage()
{
    using RiravMask::EditorWindow;
    RiravMask::SetWindowLanguageRoutine(EditorWindow::WMirror,
                                        [] { WMirror::Instance().ApplyLanguage(); });
    RiravMask::SetWindowLanguageRoutine(EditorWindow::WChooseColor,
                                        [] { WChooseColor::Instance().ApplyLanguage(); });
}
