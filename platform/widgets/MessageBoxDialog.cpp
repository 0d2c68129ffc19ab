/*
 * Shows a message request in a QMessageBox and translates the pressed button back into a result
 * code. The request's flags are split three ways: icon, list of buttons and default button.
 * Captions live in one table shared by the whole program, so a change affects boxes built
 * afterwards. Install makes Run the handler for message requests.
 */
#include "MessageBoxDialog.h"

#include "EmptyWindowTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

// Captions that the program sets; the others are Qt's words for the standard
// buttons, in the language of the Qt translation installed when the box shows.
QMap<int, QString>& captions()
{
    static QMap<int, QString> table;
    return table;
}

QString qtCaption(int code)
{
    const char* source = nullptr;
    switch (code) {
    case MsgResult::Ok: source = "OK"; break;
    case MsgResult::Cancel: source = "Cancel"; break;
    case MsgResult::Abort: source = "Abort"; break;
    case MsgResult::Retry: source = "Retry"; break;
    case MsgResult::Ignore: source = "Ignore"; break;
    case MsgResult::Yes: source = "&Yes"; break;
    case MsgResult::No: source = "&No"; break;
    default: return {};
    }
    // Without the mnemonic marks, like the program's own captions.
    return QCoreApplication::translate("QPlatformTheme", source).remove(u'&');
}

QMessageBox::Icon iconFor(int flags)
{
    // Keeps bits 4 to 6, the icon part: flags of 36 give 36 & 112 = 32, so the low four bits do
    // not affect the icon.
    switch (flags & 112) {
    case MsgFlag::Stop: return QMessageBox::Critical;
    case MsgFlag::Question: return QMessageBox::Question;
    case MsgFlag::Caution: return QMessageBox::Warning;
    case MsgFlag::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::ButtonRole roleFor(int code)
{
    switch (code) {
    case MsgResult::Ok:
    case MsgResult::Yes:
    case MsgResult::Retry: return QMessageBox::AcceptRole;
    case MsgResult::No: return QMessageBox::NoRole;
    case MsgResult::Abort:
    case MsgResult::Cancel: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

} // namespace

void MessageBoxDialog::SetButtonCaption(int resultCode, const QString& caption)
{
    captions()[resultCode] = caption;
}

QString MessageBoxDialog::ButtonCaption(int resultCode)
{
    const auto set = captions().constFind(resultCode);
    // Presence in the table decides, so a caption set to an empty string still replaces Qt's word.
    return set != captions().cend() ? *set : qtCaption(resultCode);
}

int MessageBoxDialog::Run(const MessageBoxRequest& request, QWidget* parent)
{
    // Without a parent the active window is used, which may itself be null; the box then has no
    // owner.
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconFor(request.flags));
    box.setWindowTitle(request.title);
    KeepEmptyTitleEmpty(&box);
    box.setText(request.text);

    const QList<int> codes = MessageBoxButtons(request.flags);
    const int defaultCode = MessageBoxDefaultResult(request.flags);
    // Maps buttons back to codes, so the result does not depend on captions or on the order in
    // which the platform lays the buttons out.
    QMap<QAbstractButton*, int> codeOf;
    QAbstractButton* escapeButton = nullptr;
    for (int code : codes) {
        QPushButton* button = box.addButton(ButtonCaption(code), roleFor(code));
        codeOf.insert(button, code);
        if (code == defaultCode)
            box.setDefaultButton(button);
        // Cancel wins over No: Yes/No/Cancel escapes to Cancel, while Yes/No escapes to No.
        if (code == MsgResult::Cancel || (code == MsgResult::No && !codes.contains(MsgResult::Cancel)))
            escapeButton = button;
    }
    // A lone button also answers Escape, whatever its code.
    if (codes.size() == 1)
        escapeButton = codeOf.firstKey();
    box.setEscapeButton(escapeButton);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        clicked = escapeButton;
    // A null button is not in the map, so when there is neither a click nor an escape button the
    // default code comes back.
    return codeOf.value(clicked, defaultCode);
}

void MessageBoxDialog::Install()
{
    SetMessageBoxHandler([](const MessageBoxRequest& request) { return Run(request); });
}

} // namespace platform
