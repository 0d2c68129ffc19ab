/*
 * Puts a Yes/No question with a tick box and keeps the answer in Yes and the box for the caller to
 * read after ShowModal. Showing the dialog resets neither of them, so the caller sets both
 * beforehand, or the previous answer is still there. The Yes button gives true; No, Escape and the
 * close box give false.
 */
#include "DlgAskOverWrite.h"

#include "app/shell/TextSize.h"
#include "app/shell/WrapLabel.h"
#include "platform/widgets/SingleInstance.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

DlgAskOverWrite& DlgAskOverWrite::Instance()
{
    return platform::SingleInstance<DlgAskOverWrite>::Instance();
}

DlgAskOverWrite::DlgAskOverWrite()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("DlgAskOverWrite"));
    // The same title and captions in every language.
    setWindowTitle(QStringLiteral("Warning"));
    setFixedSize(374, 145);
    setModal(true);

    stQuesion_ = new WrapLabel(this);
    stQuesion_->setObjectName(QStringLiteral("STQuesion"));
    stQuesion_->setGeometry(20, 20, 334, 44);
    SetDesignTextSize(stQuesion_, 12);

    cbStopAsking_ = new QCheckBox(QStringLiteral("Ne Plus demander"), this);
    cbStopAsking_->setObjectName(QStringLiteral("CBStopAsking"));
    cbStopAsking_->setGeometry(114, 73, 146, 20);

    pbYes_ = new QPushButton(QStringLiteral("Oui"), this);
    pbYes_->setObjectName(QStringLiteral("PBYes"));
    pbYes_->setGeometry(60, 105, 80, 20);
    // Return answers Yes unless another button has the focus.
    pbYes_->setDefault(true);

    pbNo_ = new QPushButton(QStringLiteral("Non"), this);
    pbNo_->setObjectName(QStringLiteral("PBNo"));
    pbNo_->setGeometry(240, 105, 80, 20);

    connect(pbYes_, &QPushButton::clicked, this, &DlgAskOverWrite::PBYes_Action);
    connect(pbNo_, &QPushButton::clicked, this, &DlgAskOverWrite::PBNo_Action);
    // Escape takes the No path.
    connect(this, &QDialog::rejected, this, [this] { Yes = false; });
}

void DlgAskOverWrite::SetQuestion(const QString& text)
{
    stQuesion_->setText(text);
}

void DlgAskOverWrite::SetStopAsking(bool ticked)
{
    cbStopAsking_->setChecked(ticked);
}

bool DlgAskOverWrite::StopAsking() const
{
    // A tick survives No and Escape, so this can be true while Yes is false; the close box alone
    // unticks it.
    return cbStopAsking_->isChecked();
}

void DlgAskOverWrite::ShowModal()
{
    exec();
}

void DlgAskOverWrite::closeEvent(QCloseEvent* event)
{
    // The close box is No without the box: the user did not ask to stop asking.
    cbStopAsking_->setChecked(false);
    Yes = false;
    // The base handler rejects a visible dialog, which ends exec(); the box and the answer are
    // settled before that.
    QDialog::closeEvent(event);
}

void DlgAskOverWrite::PBYes_Action()
{
    Yes = true;
    accept();
}

void DlgAskOverWrite::PBNo_Action()
{
    // reject() also emits rejected(), whose handler writes the same false again.
    Yes = false;
    reject();
}
