#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace platform {

// The framework's message box, by its flag values and result codes.
// Buttons (flags & 7): 0 OK, 1 OK Cancel, 2 Abort Retry Ignore, 3 Yes No Cancel,
// 4 Yes No, 5 Retry Cancel. Icon (flags & 112): 16 stop, 32 question,
// 48 caution, 64 information. Default (flags & 768): 0 first, 256 second,
// 512 third button.
namespace MsgResult {
constexpr int Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}
namespace MsgFlag {
constexpr int OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
              RetryCancel = 5;
constexpr int Stop = 16, Question = 32, Caution = 48, Information = 64;
constexpr int DefaultSecond = 256, DefaultThird = 512;
} // namespace MsgFlag

struct MessageBoxRequest {
    QString text;
    int flags = 0;
    QString title;
};

// The result codes of the buttons that the flags ask for, in their order.
QList<int> MessageBoxButtons(int flags);
// The result code of the default button.
int MessageBoxDefaultResult(int flags);

// Shows a modal message box and returns the code of the button pressed.
// Without a handler (no window system yet) the default button's code is returned.
int MsgBox(const QString& text, int flags = 0, const QString& title = {});

// The window layer installs the real dialog; tests install a fake that answers.
void SetMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler);

} // namespace platform
