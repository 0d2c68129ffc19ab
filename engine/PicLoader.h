#pragma once

#include "engine/PicList.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <memory>

// Reads a picture file of any supported kind into a PicList. The kind is
// detected from the first bytes, the name's suffix and the type code; a file
// that no reader gets anything from yields its own icon family.
// A file is outside input: every decoder is named, never guessed, and every
// picture is checked against the size caps before its pixels are allocated.
namespace PicLoader {

using PicListRef = std::shared_ptr<PicList>;
using platform::PictureRef;

// What the detection looks at.
struct FileFacts {
    bool isFolder = false;  // a folder, or a link to one
    bool isBundle = false;  // no bundles on this system
    bool isAlias = false;   // symbolic links are followed, so never an alias
    bool readable = false;  // the first bytes could be read
    QByteArray head;        // up to the first 10 bytes
    QString name;
    QString typeCode;       // files here carry none
};

// The facts of a file item; links are followed to their target.
FileFacts FactsOf(const QFileInfo& file);
// The kind from the facts: "PDF", "JPEG", "TIFF", "PNG", "BMP", "GIF", "FileQT",
// "NOTHING" or "". Suffixes match in either letter case; bytes and type codes
// exactly.
QString DetectKind(const FileFacts& facts);
// The kind of a file item. Never fails.
QString GuessSpecialFileType(const QFileInfo& file);

// Detects and reads; nullptr only when the icon-family reader gives nothing too.
// A reader's empty list (a PDF without pages or locked by a password, a
// picture refused for what it would cost to decode) is returned as it is.
PicListRef LoadPictures(const QFileInfo& file);
// The same without the icon family: nullptr when no reader gets anything.
// Safe on any thread (the icon family needs the window's).
PicListRef ReadPictures(const QFileInfo& file);

// The readers: nullptr when the reader gets nothing from the file.
PicListRef LoadPDF(const QFileInfo& file);
PicListRef LoadJPEG(const QFileInfo& file);
PicListRef LoadTIFF(const QFileInfo& file);
PicListRef LoadPNG(const QFileInfo& file);
PicListRef Loadbmp(const QFileInfo& file);
PicListRef LoadGIF(const QFileInfo& file);
PicListRef LoadQuickTimePicture(const QFileInfo& file);
PicListRef GetFileIcon(const QFileInfo& file);

// first when it is not nullptr, else second.
PictureRef ChooseBetter(const PictureRef& first, const PictureRef& second);

} // namespace PicLoader
