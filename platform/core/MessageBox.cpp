/*
 * Turns message box flags into button codes and hands each request to one process-wide handler, or
 * answers with the default button when there is none.
 */
#include "MessageBox.h"

namespace platform {
namespace {

std::function<int(const MessageBoxRequest&)>& handler()
{
    static std::function<int(const MessageBoxRequest&)> h;
    return h;
}

} // namespace

QList<int> MessageBoxButtons(int flags)
{
    using namespace MsgResult;
    // The low three bits choose the buttons; 6 and 7 give OK alone.
    switch (flags & 7) {
    case MsgFlag::OkCancel: return {Ok, Cancel};
    case MsgFlag::AbortRetryIgnore: return {Abort, Retry, Ignore};
    case MsgFlag::YesNoCancel: return {Yes, No, Cancel};
    case MsgFlag::YesNo: return {Yes, No};
    case MsgFlag::RetryCancel: return {Retry, Cancel};
    default: return {Ok};
    }
}

int MessageBoxDefaultResult(int flags)
{
    const QList<int> buttons = MessageBoxButtons(flags);
    // DefaultThird wins over DefaultSecond, and an index past the last button falls back to the
    // first: YesNo with DefaultThird gives Yes.
    const int index = (flags & MsgFlag::DefaultThird) ? 2 : (flags & MsgFlag::DefaultSecond) ? 1 : 0;
    return buttons.value(index, buttons.first());
}

int MsgBox(const QString& text, int flags, const QString& title)
{
    const auto& h = handler();
    if (!h)
        return MessageBoxDefaultResult(flags);
    return h(MessageBoxRequest{text, flags, title});
}

void SetMessageBoxHandler(std::function<int(const MessageBoxRequest&)> h)
{
    handler() = std::move(h);
}

} // namespace platform
