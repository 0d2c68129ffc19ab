#pragma once

// The vignette and the mirror applied to the editing state through their
// dialogs. The main window's vignette and mirror buttons call them once they
// have stopped a running tour and switched the picker and the drawing tool
// off, and commit the edit when they return true. A cancelled dialog changes
// nothing and returns false.
namespace EffectRuns {

// The four vignette settings go into the dialog; on OK they come back and the
// vignette picture is merged into the working mask.
bool RunVignette();
// The reflection's height goes into the dialog; on OK it comes back, the
// composed picture replaces the working picture's top-left corner, the mask is
// composed in the same layout (opaque panels) and faded in the band, both
// copies of the crop are refreshed and the band is remembered for the next mirror.
bool RunMirror();

} // namespace EffectRuns
