/*
 * Asks for one line of text in a modal dialog whose widgets are built once and reused. The caller
 * fills the field with SetName, blocks in ShowModal, then reads IsOk and Name; text left in the
 * field stays there until the next SetName. IsOk carries the answer: Event_Activate clears it, and
 * the button handlers set it before they end the dialog. The title and prompt come from
 * ApplyLanguage, the button captions from Event_Activate.
 */
#include "AskForGenericName.h"

#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/widgets/SingleInstance.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AskForGenericName& AskForGenericName::Instance()
{
    return platform::SingleInstance<AskForGenericName>::Instance();
}

// With these hints the title bar has no close box, so the user ends the dialog by OK, Cancel or
// Escape.
AskForGenericName::AskForGenericName()
    : platform::ActivatingDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AskForGenericName"));
    setFixedSize(600, 114);
    setModal(true);

    stNameChoice_ = new QLabel(this);
    stNameChoice_->setObjectName(QStringLiteral("STNameChoice"));
    stNameChoice_->setGeometry(31, 14, 538, 20);
    stNameChoice_->setAlignment(Qt::AlignCenter);
    stNameChoice_->setTextFormat(Qt::PlainText);

    pbOk_ = new QPushButton(this);
    pbOk_->setObjectName(QStringLiteral("PBOk"));
    pbOk_->setGeometry(20, 74, 120, 20);
    // Return pressed in the name field triggers OK.
    pbOk_->setDefault(true);

    efNameChoice_ = new QLineEdit(this);
    efNameChoice_->setObjectName(QStringLiteral("EFNameChoice"));
    efNameChoice_->setGeometry(191, 40, 218, 22);

    pbCancel_ = new QPushButton(this);
    pbCancel_->setObjectName(QStringLiteral("PBCancel"));
    pbCancel_->setGeometry(460, 74, 120, 20);

    connect(pbOk_, &QPushButton::clicked, this, &AskForGenericName::PBOk_Action);
    connect(pbCancel_, &QPushButton::clicked, this, &AskForGenericName::PBCancel_Action);
    // Escape takes the Cancel path.
    connect(this, &QDialog::rejected, this, [this] { IsOk = false; });
    ApplyLanguage();
}

void AskForGenericName::SetName(const QString& name)
{
    efNameChoice_->setText(name);
}

QString AskForGenericName::Name() const
{
    return efNameChoice_->text();
}

void AskForGenericName::ShowModal()
{
    exec();
}

void AskForGenericName::ApplyLanguage()
{
    using RiravMask::EditorWindow;
    using RiravMask::TextProperty;
    stNameChoice_->setText(RiravMask::WindowTextOf(EditorWindow::AskForGenericName,
                                                   u"STNameChoice", TextProperty::Text));
    setWindowTitle(RiravMask::WindowTextOf(EditorWindow::AskForGenericName, u"",
                                           TextProperty::Title));
}

void AskForGenericName::RegisterLanguageRoutine()
{
    // The routine asks for the instance when it runs instead of holding a pointer to the dialog.
    RiravMask::SetWindowLanguageRoutine(RiravMask::EditorWindow::AskForGenericName,
                                        [] { Instance().ApplyLanguage(); });
}

void AskForGenericName::showEvent(QShowEvent* event)
{
    ActivatingDialog::showEvent(event);
    // The name is what the user came to change.
    efNameChoice_->setFocus();
    // With the whole name selected, the first character typed replaces it.
    efNameChoice_->selectAll();
}

void AskForGenericName::Event_Activate()
{
    // Clears an OK left from an earlier use of the same dialog object.
    IsOk = false;
    // Read here and not in ApplyLanguage, so the captions are those of the language in force at
    // activation.
    pbOk_->setText(RiravBasic::StrOk);
    pbCancel_->setText(RiravBasic::StrCancel);
    // Keeps the designed width and replaces the designed height of 20 by the shared one.
    pbOk_->resize(pbOk_->width(), RiravBasic::PBHeight);
    pbCancel_->resize(pbCancel_->width(), RiravBasic::PBHeight);
}

void AskForGenericName::PBOk_Action()
{
    // Set before accept(), which ends exec() and hands control back to the caller that reads IsOk.
    IsOk = true;
    accept();
}

void AskForGenericName::PBCancel_Action()
{
    IsOk = false;
    reject();
}
