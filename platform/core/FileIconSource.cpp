/*
 * Keeps one source for the whole program, made empty at first use; lookups give nullptr until a
 * source is set.
 */
#include "FileIconSource.h"

namespace platform {

namespace {

FileIconSource& registeredSource()
{
    static FileIconSource source;
    return source;
}

} // namespace

void SetFileIconSource(FileIconSource source)
{
    registeredSource() = std::move(source);
}

std::shared_ptr<IconFamily> FileIconFamily(const QFileInfo& item)
{
    const FileIconSource& source = registeredSource();
    return source ? source(item) : nullptr;
}

} // namespace platform
