/*
 * Calls Activated() from two events, so one showing may run it twice; an override must bear being
 * repeated.
 */
#include "ActivatingDialog.h"

#include <QEvent>

namespace platform {

bool ActivatingDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && isVisible())
        Activated();
    return QDialog::event(event);
}

void ActivatingDialog::showEvent(QShowEvent* event)
{
    Activated();
    QDialog::showEvent(event);
}

} // namespace platform
