#pragma once

#include "platform/core/Graphics.h"
#include "platform/widgets/ActivatingDialog.h"
#include "platform/widgets/SingleInstance.h"
#include "platform/core/Picture.h"


class CSliderH;
class QPushButton;

namespace platform {
class BevelButton;
class Canvas;
} // namespace platform

// The vignette dialog: a circle or a square with rounded corners, sharp or
// fading from black to white, its aperture and its corner size, previewed as
// the picture that OK merges into the mask (black keeps the mask, white makes
// it transparent). One instance for the whole run, hidden between showings.
//
// The caller writes MaskType, MaskSmoothing, CurrentRadius and Aperture, calls
// ShowModal, then reads IsOk, the four settings and the vignette picture.
class WVignette : public platform::ActivatingDialog, public platform::SingleInstance<WVignette> {
    Q_OBJECT
public:

    bool IsOk = false;          // closed with OK
    int MaskType = 0;           // 0 circle, 1 square
    int MaskSmoothing = 0;      // 0 sharp, 1 smooth
    int Aperture = 50;          // the shape's size, percent of the preview's width
    int CurrentRadius = 25;     // the square's corner size, percent
    double Ro = 0.0;            // width / height of the working picture

    // The vignette picture, the preview's backdrop. Hold the reference while
    // drawing into it: a yield point may let an activation replace it.
    // Raises NilObjectException before the first activation.
    platform::PictureRef VignettePicture() const;

    QPushButton* PBOk() const { return pbOk_; }
    QPushButton* PBCancel() const { return pbCancel_; }
    platform::Canvas* CCnvs() const { return cCnvs_; }
    platform::BevelButton* BBInvert() const { return bbInvert_; }
    CSliderH* CSliderH2() const { return cSliderH2_; }
    platform::BevelButton* BBCircleSharp() const { return bbCircleSharp_; }
    platform::BevelButton* BBCircleSmooth() const { return bbCircleSmooth_; }
    platform::BevelButton* BBSquareSharp() const { return bbSquareSharp_; }
    platform::BevelButton* BBSquareSmooth() const { return bbSquareSmooth_; }
    CSliderH* CSliderH3() const { return cSliderH3_; }
    platform::BevelButton* BBZazizIrud() const { return bbZazizIrud_; }

    // Shows the dialog modally; returns once OK or Cancel has hidden it.
    void ShowModal();
    // Puts the current language's help tags on the controls.
    void ApplyLanguage();

    // The preview: a new white backdrop of the preview's size; the shape of
    // the current settings; the backdrop turned into its complement.
    void CLS(QRgb c);
    void DoMask();
    void InvertBackDrop();

    WVignette();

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
    void BBInvert_Action();
    void CSliderH2_ValueChanged(double value);
    void CSliderH3_ValueChanged(double value);
    void SetShape(int maskType, int maskSmoothing);
    void BBZazizIrud_Action();
    void CreateHelpIndicatorList_1();

    QPushButton* pbOk_ = nullptr;
    QPushButton* pbCancel_ = nullptr;
    platform::Canvas* cCnvs_ = nullptr;
    platform::BevelButton* bbInvert_ = nullptr;
    CSliderH* cSliderH2_ = nullptr;
    platform::BevelButton* bbCircleSharp_ = nullptr;
    platform::BevelButton* bbCircleSmooth_ = nullptr;
    platform::BevelButton* bbSquareSharp_ = nullptr;
    platform::BevelButton* bbSquareSmooth_ = nullptr;
    CSliderH* cSliderH3_ = nullptr;
    platform::BevelButton* bbZazizIrud_ = nullptr;
};
