#include "MessageBoxDialog.h"

#include "EmptyWindowTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

QMap<int, QString>& captions()
{
    static QMap<int, QString> table{
        {MsgResult::Ok, QStringLiteral("OK")},         {MsgResult::Cancel, QStringLiteral("Cancel")},
        {MsgResult::Abort, QStringLiteral("Abort")},   {MsgResult::Retry, QStringLiteral("Retry")},
        {MsgResult::Ignore, QStringLiteral("Ignore")}, {MsgResult::Yes, QStringLiteral("Yes")},
        {MsgResult::No, QStringLiteral("No")},
    };
    return table;
}

QMessageBox::Icon iconFor(int flags)
{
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
    return captions().value(resultCode);
}

int MessageBoxDialog::Run(const MessageBoxRequest& request, QWidget* parent)
{
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconFor(request.flags));
    box.setWindowTitle(request.title);
    KeepEmptyTitleEmpty(&box);
    box.setText(request.text);

    const QList<int> codes = MessageBoxButtons(request.flags);
    const int defaultCode = MessageBoxDefaultResult(request.flags);
    QMap<QAbstractButton*, int> codeOf;
    QAbstractButton* escapeButton = nullptr;
    for (int code : codes) {
        QPushButton* button = box.addButton(ButtonCaption(code), roleFor(code));
        codeOf.insert(button, code);
        if (code == defaultCode)
            box.setDefaultButton(button);
        if (code == MsgResult::Cancel || (code == MsgResult::No && !codes.contains(MsgResult::Cancel)))
            escapeButton = button;
    }
    if (codes.size() == 1)
        escapeButton = codeOf.firstKey();
    box.setEscapeButton(escapeButton);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        clicked = escapeButton;
    return codeOf.value(clicked, defaultCode);
}

void MessageBoxDialog::Install()
{
    SetMessageBoxHandler([](const MessageBoxRequest& request) { return Run(request); });
}

} // namespace platform
