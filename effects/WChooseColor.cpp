/*
 * Asks one question and stores the answer in IsOk and Rep for the caller to read after ShowModal.
 * Each activation first clears IsOk; a choice button then goes through Choose, while Cancel,
 * Escape and the close box meet in reject. Both paths end the modal loop.
 */
#include "WChooseColor.h"

#include "effects/WindowTextApplier.h"
#include "localisation/RiravBasic.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

WChooseColor::WChooseColor()
    : platform::ActivatingDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    Layout();
    CreateControls();
}

void WChooseColor::Layout()
{
    setObjectName(QStringLiteral("WChooseColor"));
    setWindowTitle(QStringLiteral("Dialogue"));
    resize(290, 181);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setModal(true);
}

void WChooseColor::CreateControls()
{
    // Creation order is the tab order; every control stays at its design place
    // when the dialog is resized.
    const auto button = [this](const char* name, const char* caption, int top) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(85, top, 120, 20);
        // No default button: Return chooses nothing.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    pbIndrawing_ = button("PBIndrawing", "Dans l'image", 110);
    pbCancel_ = button("PBCancel", "Annuler", 141);

    labelColorType_ = new QLabel(QStringLiteral("Choix de la couleur de substitution"), this);
    labelColorType_->setObjectName(QStringLiteral("LabelColorType"));
    labelColorType_->setGeometry(20, 14, 250, 20);
    labelColorType_->setAlignment(Qt::AlignCenter);
    // Callers replace this text, and plain format keeps Qt from reading tags in it as rich text.
    labelColorType_->setTextFormat(Qt::PlainText);
    labelColorType_->setAutoFillBackground(true);  // opaque
    QPalette black = labelColorType_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    labelColorType_->setPalette(black);

    pbArbitrary_ = button("PBArbitrary", "Arbitraire", 78);
    pbTransparent_ = button("PBTransparent", "Transparente", 46);

    connect(pbIndrawing_, &QPushButton::clicked, this, &WChooseColor::PBIndrawing_Action);
    connect(pbCancel_, &QPushButton::clicked, this, &WChooseColor::PBCancel_Action);
    connect(pbArbitrary_, &QPushButton::clicked, this, &WChooseColor::PBArbitrary_Action);
    connect(pbTransparent_, &QPushButton::clicked, this, &WChooseColor::PBTransparent_Action);
}

void WChooseColor::ShowModal()
{
    exec();
}

void WChooseColor::ApplyLanguage()
{
    ApplyWindowTexts(*this, RiravMask::EditorWindow::WChooseColor);
}

// Runs on activation rather than in the constructor, because the button height and the Cancel
// caption belong to the current language and may have changed since the last showing.
void WChooseColor::Event_Activate()
{
    // Before the first language is applied there is no height and no caption
    // yet: the design ones stand.
    const auto setHeight = [](QPushButton* b) {
        if (RiravBasic::PBHeight > 0)
            b->resize(b->width(), RiravBasic::PBHeight);
    };
    setHeight(pbIndrawing_);
    setHeight(pbCancel_);
    if (!RiravBasic::StrCancel.isEmpty())
        pbCancel_->setText(RiravBasic::StrCancel);
    setHeight(pbArbitrary_);
    // Clears the answer of the previous showing, so a caller cannot mistake an old choice for a
    // new one.
    IsOk = false;
}

// Common end of the three choices. The answer is stored before done, since done ends the modal
// loop and the caller reads both fields once exec returns.
void WChooseColor::Choose(const QString& code)
{
    IsOk = true;
    Rep = code;
    done(QDialog::Accepted);
}

void WChooseColor::PBIndrawing_Action()
{
    Choose(InDrawing);
}

void WChooseColor::PBArbitrary_Action()
{
    Choose(Arbitrary);
}

void WChooseColor::PBTransparent_Action()
{
    Choose(Transparent);
}

void WChooseColor::PBCancel_Action()
{
    // The call is virtual and lands in the override below, so the button and the Escape key share
    // one path.
    reject();
}

// Qt calls this for Escape and, while the dialog is visible, for the close box. Rep keeps its
// older code here, so it means something only when IsOk is true.
void WChooseColor::reject()
{
    IsOk = false;
    QDialog::reject();
}
