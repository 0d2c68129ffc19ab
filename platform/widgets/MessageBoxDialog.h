#pragma once

#include "platform/core/MessageBox.h"

#include <QMap>
#include <QString>

class QWidget;

namespace platform {

// The framework's message box on QMessageBox: plain text only, the button
// captions that the program sets or else Qt's own in the current language,
// the framework's result codes.
class MessageBoxDialog {
public:
    // Captions by result code (MsgResult::Ok ... MsgResult::No); a code without
    // a caption of the program's shows Qt's translated word.
    static void SetButtonCaption(int resultCode, const QString& caption);
    static QString ButtonCaption(int resultCode);

    // Shows the box modally over parent and returns the code of the button pressed;
    // Escape and the close box give the Cancel or No button where there is one.
    static int Run(const MessageBoxRequest& request, QWidget* parent = nullptr);

    // Routes platform::MsgBox to Run.
    static void Install();
};

} // namespace platform
