#pragma once

#include "effects/pixels/MirrorComposition.h"
#include "platform/widgets/ActivatingDialog.h"
#include "platform/widgets/SingleInstance.h"
#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"


class CSliderV;
class QCheckBox;
class QPushButton;

namespace platform {
class BevelButton;
class Canvas;
} // namespace platform

// The mirror dialog: the picture shrunk above its own reflection between two
// side panels, with the reflection's height, whether the whole picture is
// squeezed into it, and the panels' colour (chosen in the system colour dialog
// or picked in the preview). One instance for the whole run, hidden between
// showings; its settings and the swatch's colour carry over.
//
// The caller writes MirrorHeight, calls ShowModal, then reads IsOk,
// MirrorHeight and the composed picture (ComposedPicture), and composes the
// mask in the same layout with GetThatPicture.
class WMirror : public platform::ActivatingDialog, public platform::SingleInstance<WMirror> {
    Q_OBJECT
public:

    bool IsOk = false;                        // closed with OK
    int MirrorHeight = 128;                   // the reflection's height in pixels, 0 .. 256
    // Pick mode: moving over the preview shows the colour under the pointer in
    // the swatch, a click takes it.
    bool XWaitingForSubstitutionColor = false;
    // A side-panel colour has been chosen for the current picture; cleared for
    // every newly opened picture.
    bool XSubstitutionColorDefined = false;
    bool Squize = true;                       // the whole picture squeezed into the reflection
    double Ro = 0.0;                          // width / height of the working picture
    bool CanChange = false;                   // false while the activation sets the controls up

    QPushButton* PBOk() const { return pbOk_; }
    QPushButton* PBCancel() const { return pbCancel_; }
    platform::Canvas* CCnvs() const { return cCnvs_; }
    CSliderV* CSliderV1() const { return cSliderV1_; }
    platform::Canvas* XRectSubStitutionColor() const { return xRectSubStitutionColor_; }
    QCheckBox* CBSquize() const { return cbSquize_; }
    platform::BevelButton* BBZazizIrud() const { return bbZazizIrud_; }

    // The side panels' colour, held by the swatch.
    QRgb SubstitutionColor() const;
    // The preview's backdrop: after OK, the composed picture without seam and frame.
    platform::PictureRef ComposedPicture() const;
    // The pieces of the last composition.
    const MirrorComposition::Pieces& Holders() const { return holders_; }

    // Shows the dialog modally; returns once OK or Cancel has hidden it.
    void ShowModal();
    // Puts the current language's title, caption and help tags on the dialog.
    void ApplyLanguage();

    // A new backdrop of the preview's size filled with c.
    void CLS(QRgb c);
    // Composes `picture` in the mirror's layout for the current settings at
    // scale f; `splitRow` receives the band's first row. The panels are black
    // for the working mask itself, else in the side-panel colour. The pieces
    // stay in the holders.
    platform::PictureRef GetThatPicture(const platform::Picture& picture, double f, int& splitRow);
    // Draws the preview: the composition of the cropped picture with a black
    // seam on the band's first row and a black frame.
    void DoMirror();

    WMirror();

public slots:
    // Escape and the close box take the Cancel path.
    void reject() override;

protected:
    void Activated() override { Event_Activate(); }

private:
    void CreateControls();
    void Event_Open();
    void Event_Activate();
    void PBOk_Action();
    void PBCancel_Action();
    bool CCnvs_MouseDown(int x, int y);
    void CCnvs_MouseMove(int x, int y);
    void CSliderV1_ValueChanged(double value);
    bool XRectSubStitutionColor_MouseDown();
    void CBSquize_Action();
    void BBZazizIrud_Action();
    void CreateHelpIndicatorList_1();
    QRgb PreviewPixel(int x, int y) const;

    QPushButton* pbOk_ = nullptr;
    QPushButton* pbCancel_ = nullptr;
    platform::Canvas* cCnvs_ = nullptr;
    CSliderV* cSliderV1_ = nullptr;
    platform::Canvas* xRectSubStitutionColor_ = nullptr;
    QCheckBox* cbSquize_ = nullptr;
    platform::BevelButton* bbZazizIrud_ = nullptr;
    // The six pieces of the last composition (upper and lower parts, panels).
    MirrorComposition::Pieces holders_;
};
