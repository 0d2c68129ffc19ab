#include "BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

BusyPointer::BusyPointer()
{
    if (!qGuiApp)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // As a yield point does: paints and timers, never user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyPointer::~BusyPointer()
{
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
