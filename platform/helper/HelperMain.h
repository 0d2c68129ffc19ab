#pragma once

#include "platform/core/ChildPicture.h"

#include <QString>
#include <functional>

namespace platform {

// Tells the program, before the work starts, how many pixels it is about to
// draw: the program's budget for the helper grows with it.
using AnnounceWork = std::function<void(qint64 width, qint64 height)>;

// The whole of a helper, run as `helper --lifetime <seconds> <file>`: it ends
// after that lifetime whatever it is doing then, and writes what work finds
// to the standard output. Its exit code.
int RunChild(int argc, char* argv[],
             const std::function<ChildAnswer(const QString& file, const AnnounceWork& announce)>& work);

} // namespace platform
