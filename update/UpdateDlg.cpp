/*
 * Builds the update dialog in code and follows one page load from start to answer. Activation
 * resets the controls and the try counter, starts the timer and loads WebAdress, so the address
 * must be set before the dialog is shown. After that the viewer's signals move the progress bar,
 * while the timer blinks the label and counts towards the question. The buttons and a refusal to
 * wait end in Close(), which stores the answer and hides the dialog, leaving it ready for another
 * showing. IsVersionLessThan() stands apart from this cycle and compares two version texts.
 */
#include "UpdateDlg.h"

#include "HtmlViewer.h"
#include "SparkleModule.h"
#include "UpdateGlobals.h"

#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Val.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <cmath>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(QFont(QStringLiteral("System")));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    button->setAutoDefault(false);
    button->setGeometry(place);
    return button;
}

// The framework's CDbl: a text read as a real number, 0 when it is none.
double CDbl(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

// The title hint alone asks for a title bar without a close button. The controls are children of
// the dialog, which deletes them, and their order of creation is also the tab order.
UpdateDlg::UpdateDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , viewer_(new HtmlViewer(this))
    , pbNo_(makeButton(this, "PBNo", QStringLiteral("Non"), {166, 204, 80, 20}))
    , pbYes_(makeButton(this, "PBYes", QStringLiteral("Oui"), {340, 204, 80, 20}))
    , pbOk_(makeButton(this, "PBOk", QStringLiteral("Ok"), {254, 204, 80, 20}))
    , label_(new QLabel(this))
    , progress_(new QProgressBar(this))
    , pbAbort_(makeButton(this, "PBAbort", QStringLiteral("Abort"), {476, 204, 80, 20}))
    , timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("UpdateDlg"));
    setWindowTitle(QStringLiteral("Checking update"));
    setModal(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(576, 240);

    viewer_->setObjectName(QStringLiteral("HTMLViewer1"));
    viewer_->setGeometry(20, 14, 536, 139);
    viewer_->setVisible(false);
    label_->setObjectName(QStringLiteral("STProgramIsUpdate"));
    label_->setGeometry(20, 171, 536, 20);
    label_->setTextFormat(Qt::PlainText);
    // Stands only until the first activation, which puts StrWebPatient in its place.
    label_->setText(QStringLiteral("There is a newer version (10.21). Do you wish to get the update ?\""));
    progress_->setObjectName(QStringLiteral("ProgBarURL"));
    progress_->setGeometry(20, 203, 134, 20);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setVisible(false);
    pbAbort_->setVisible(false);
    timer_->setObjectName(QStringLiteral("TimerUpdate"));
    timer_->setInterval(1000);

    connect(pbYes_, &QPushButton::clicked, this, [this] { Close(true); });
    connect(pbNo_, &QPushButton::clicked, this, [this] { Close(false); });
    connect(pbOk_, &QPushButton::clicked, this, [this] { Close(false); });
    connect(pbAbort_, &QPushButton::clicked, this, &UpdateDlg::DoAbort);
    connect(timer_, &QTimer::timeout, this, &UpdateDlg::TimerUpdate_Action);
    connect(viewer_, &HtmlViewer::DocumentProgressChanged, this,
            &UpdateDlg::HTMLViewer1_DocumentProgressChanged);
    connect(viewer_, &HtmlViewer::Error, this, &UpdateDlg::HTMLViewer1_Error);
    // Comes after the geometries are set, because it replaces the heights they gave.
    Event_Open();
}

void UpdateDlg::Event_Open()
{
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* control : {static_cast<QWidget*>(pbAbort_), static_cast<QWidget*>(pbNo_),
                             static_cast<QWidget*>(pbOk_), static_cast<QWidget*>(pbYes_),
                             static_cast<QWidget*>(progress_)})
        control->resize(control->width(), RiravBasic::PBHeight);
}

void UpdateDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Makes changeEvent() pass over the activation that follows showing; otherwise the address
    // would be loaded twice.
    activatedByShow_ = true;
    Event_Activate();
}

void UpdateDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event comes when the window gains and when it loses activation; only the gain counts.
    // The flag below is read and cleared in one step, so a later return from another window starts
    // the load afresh.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // The activation that comes with showing has run already.
    if (std::exchange(activatedByShow_, false))
        return;
    Event_Activate();
}

void UpdateDlg::Event_Activate()
{
    // The bar takes the full width less 20 pixels on each side, with Abort centred below it: in a
    // dialog 576 wide the bar is 536 wide and the 80-pixel button starts at 248.
    progress_->setGeometry(20, 14, width() - 40, progress_->height());
    progress_->setValue(0);
    pbAbort_->move((width() - pbAbort_->width()) / 2, progress_->y() + progress_->height() + 5);
    pbAbort_->setVisible(true);
    label_->setVisible(false);
    label_->setText(SparkleModule::StrWebPatient);
    NumberOfTry = 0;
    timer_->start();
    // Started last, so that progress or an error reported during the call meets controls already
    // reset.
    viewer_->LoadURL(WebAdress);
}

void UpdateDlg::TimerUpdate_Action()
{
    ++NumberOfTry;
    // The label starts hidden, so odd ticks show it and even ones hide it; the fifteenth leaves it
    // visible while the question is asked.
    if (NumberOfTry <= 15) {
        label_->setVisible(!label_->isVisible());
        return;
    }
    // Stopped before asking, so that no further tick can raise a second question while the first
    // is open.
    timer_->stop();
    const QString eol = RiravBasic::EndOfLine();
    const QString question = SparkleModule::StrTheSearch + eol + WebAdress + eol
                             + SparkleModule::StrNotASuccess;
    const int answer = platform::MsgBox(question, platform::MsgFlag::YesNo | platform::MsgFlag::Caution,
                                        RiravBasic::Warning + QStringLiteral(" !"));
    if (answer == RiravBasic::YesPressed) {
        // Waiting on gives another fifteen blinks; the address is not loaded again here.
        NumberOfTry = 0;
        timer_->start();
    } else {
        DoAbort();
    }
}

void UpdateDlg::HTMLViewer1_DocumentProgressChanged(const QString&, int percentageComplete)
{
    // A negative percentage carries no progress and leaves the bar as it is.
    if (percentageComplete <= -1)
        return;
    // QProgressBar ignores a value outside its range, so one above 100 is cut to 100.
    progress_->setValue(std::min(percentageComplete, progress_->maximum()));
    progress_->repaint();
}

void UpdateDlg::HTMLViewer1_Error(int, const QString& errorText)
{
    platform::MsgBox(errorText);
    NoError = false;
}

void UpdateDlg::Close(bool ok)
{
    // Set before hide(), because hiding ends a running exec() and its caller may read the answer
    // at once.
    IsOk = ok;
    timer_->stop();
    hide();
}

void UpdateDlg::DoAbort()
{
    Close(false);
}

bool UpdateDlg::IsVersionLessThan(const QString& first, const QString& second)
{
    const QStringList a = first.split(u'.');
    const QStringList b = second.split(u'.');
    // The shorter text must have exactly three fields; a fourth field in the other one is ignored.
    if (std::min(a.size(), b.size()) == 3) {
        // Each version becomes one number: the first field is scaled past the longest second
        // field, and the third supplies the decimals. For "2.10.1" and "2.9.5" the exponent is 3
        // and the scale 1000, giving 2010.1 and 2009.5, so the first is not lower. Both texts must
        // share the scale for this to hold.
        const int e = int(std::max(a[1].size(), b[1].size())) + 1;
        const double scale = std::pow(10.0, e);
        const auto value = [scale](const QStringList& fields) {
            double v = platform::Val(fields[0]) * scale;
            v += platform::Val(fields[1]);
            v += CDbl(QStringLiteral("0.") + fields[2]);
            return v;
        };
        return value(a) < value(b);
    }
    if (!MsgAlreadyPublished) {
        // The second text may hold a "Not Found" reply instead of a version, which gets the
        // message about the description file.
        if (second.contains(QStringLiteral("Not Found")))
            platform::MsgBox(SparkleModule::StrDescriptionFile + RiravBasic::EndOfLine()
                             + SparkleModule::StrWasNotFound);
        else
            platform::MsgBox(SparkleModule::StrVersionNumbers + u' ' + first + SparkleModule::StrOr
                             + QChar(34) + second + QChar(34) + SparkleModule::StrBadFormat);
        MsgAlreadyPublished = true;
    }
    // Cleared even when the message is held back, since false alone does not tell a bad text from
    // a version that is not lower.
    SparkleModule::AfficheSiUpToDate = false;
    return false;
}

void UpdateDlg::CheckVersion() const
{
    const QString version = QStringLiteral("2.0.3");
    UpdateGlobals::CheckClassVersion(version, version, QStringLiteral("UpdateDlg version: ("));
}
