#pragma once

#include <QFile>

namespace platform {

// A file whose reads fail once the open they work for is cancelled, so that
// a decoder reading from it gives up at its next read instead of decoding
// the rest of a large picture that nobody will see.
class CancellableFile : public QFile {
public:
    using QFile::QFile;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
};

} // namespace platform
