/*
 * Carries settings from the editing state into a dialog, shows it modally and, after OK, writes
 * the settings and the resulting pixels back. Both runs leave the editing state alone until IsOk
 * has been checked, which is what makes Cancel free of effects here.
 */
#include "EffectRuns.h"

#include "effects/WMirror.h"
#include "effects/WVignette.h"
#include "effects/pixels/PixelCopy.h"

#include "engine/OpenSaveSharePict.h"
#include "platform/core/NilObjectException.h"

namespace EffectRuns {

namespace OS = OpenSaveSharePict;

bool RunVignette()
{
    WVignette& dialog = WVignette::Instance();
    dialog.MaskType = OS::MaskType;
    dialog.MaskSmoothing = OS::MaskSmoothing;
    dialog.CurrentRadius = OS::CurrentRadius;
    dialog.Aperture = OS::Aperture;
    dialog.ShowModal();
    if (!dialog.IsOk)
        return false;
    OS::MaskType = dialog.MaskType;
    OS::MaskSmoothing = dialog.MaskSmoothing;
    OS::CurrentRadius = dialog.CurrentRadius;
    OS::Aperture = dialog.Aperture;
    const platform::PictureRef picture = dialog.VignettePicture();
    platform::Graphics vignette = picture->graphics();
    platform::Graphics mask = platform::Deref(OS::CurrentMask, "no working mask").graphics();
    OS::ApplyVignette(vignette, mask);
    return true;
}

bool RunMirror()
{
    WMirror& dialog = WMirror::Instance();
    dialog.MirrorHeight = OS::MirrorHeight;
    dialog.ShowModal();
    if (!dialog.IsOk)
        return false;
    OS::MirrorHeight = dialog.MirrorHeight;
    platform::Picture& picture = platform::Deref(OS::CurrentPicture, "no working picture");
    platform::Picture& mask = platform::Deref(OS::CurrentMask, "no working mask");
    effects::CopyPixels(dialog.ComposedPicture()->image(), picture.image(), 0, 0);
    int split = 0;
    // The working mask itself must be passed, not a copy: GetThatPicture recognises it by address
    // and then makes the panels black. This call also replaces the dialog's held pieces, which is
    // harmless now that the composed picture has been copied.
    const platform::PictureRef composedMask = dialog.GetThatPicture(mask, 1.0, split);
    effects::CopyPixels(composedMask->image(), mask.image(), 0, 0);
    platform::Graphics maskGraphics = mask.graphics();
    OS::ApplyMirror(maskGraphics);
    // The crop copies are taken after ApplyMirror, so they match the finished working pair; the
    // next preview is composed from the cropped picture.
    effects::CopyPixels(picture.image(),
                        platform::Deref(OS::CroppedOriginal, "no cropped picture").image(), 0, 0);
    effects::CopyPixels(mask.image(),
                        platform::Deref(OS::CroppedOriginalMask, "no cropped mask").image(), 0, 0);
    // Updated last because GetThatPicture reads the previous value; an earlier update would
    // compose the mask with other settings than the picture.
    OS::LastMirrorHeight = OS::MirrorHeight;
    return true;
}

} // namespace EffectRuns
