/*
 * Sends each alert through one replaceable function shared by the whole process, and falls back to
 * QApplication's beep while none is set.
 */
#include "SystemBeep.h"

#include <QApplication>

namespace platform {
namespace {

std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}

} // namespace

void Beep()
{
    if (handler())
        handler()();
    else
        QApplication::beep();
}

void SetBeepHandler(std::function<void()> h)
{
    handler() = std::move(h);
}

} // namespace platform
