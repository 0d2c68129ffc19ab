#pragma once

#include "platform/core/MessageBox.h"

#include <QList>

// Records every message box asked for and answers with its default button.
struct FakeMessageBoxes {
    QList<platform::MessageBoxRequest> shown;

    FakeMessageBoxes()
    {
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            shown << request;
            return platform::MessageBoxDefaultResult(request.flags);
        });
    }
    ~FakeMessageBoxes() { platform::SetMessageBoxHandler(nullptr); }
};
