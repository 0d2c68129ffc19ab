#pragma once

#include "ImporterHeader.h"
#include "Picture.h"

#include <QImage>
#include <QString>
#include <vector>

namespace platform {

// The system picture importer: Photoshop, PICT and JPEG 2000 files through
// Magick++, icon files (.icns) through Qt's icns plugin. The decoder is chosen
// by the file's suffix and named explicitly; no library guesses a format from
// the content. Every image is brought into sRGB. Images count from 0. Magick++
// decodes in the importer's decoder, tamblorin-importer, a helper run within
// a budget that the file's header sets (see ChildPicture.h).
class GraphicsImporter {
public:
    // Whether the importer is available. Present unless declared absent.
    static bool Present();
    // The run-time switch: declares the importer absent (or present again).
    static void SetPresent(bool present);
    // The decoder to run; empty for tamblorin-importer beside the program's
    // executable. Set before any open runs: opens on other threads read it.
    static void SetDecoder(const QString& program);

    // Decodes the file's images; false when the file is not accepted (no
    // decoder for its suffix, unreadable, damaged, or above the caps).
    bool openFile(const QString& path);
    // After openFile: the file was not accepted because its picture is over
    // the caps.
    bool refused() const { return refused_; }
    // After openFile: each side of a pixel of the images in pixels of the
    // file, above 1 when the file was decoded at a lower resolution.
    int reduction() const { return reduction_; }

    int imageCount() const { return static_cast<int>(images_.size()); }
    void setImageIndex(int index) { index_ = index; }
    int naturalBoundsWidth() const;
    int naturalBoundsHeight() const;
    // The selected image at the given size, flattened on white; nullptr when
    // there is no such image or the size is refused.
    PictureRef makePicture(int width, int height) const;

private:
    const QImage* selected() const;

    std::vector<QImage> images_;
    int index_ = 0;
    bool refused_ = false;
    int reduction_ = 1;
};

// What the decoder costs, in CPU time on an idle machine, for each megapixel
// of a file of that kind whose samples have that many bits, measured in
// bench/ on pictures of three colour components.
double ImporterMsPerMegapixel(ImporterKind kind, qint64 bitsPerSample);
// The decoder's budget of CPU time for a file announcing that header: the
// small budget of today when it announces no size, else set by its pixels,
// its components and the bits of its samples.
qint64 ImporterBudgetMs(ImporterKind kind, const HeaderSize& header);

// What the importer's decoder found in a file: the outcome it writes before
// the picture (see ChildMessage).
enum class ImporterOutcome : quint32 {
    Decoded,
    Refused, // a picture over the caps
    Unreadable, // no decoder for its suffix, unreadable or damaged
};

} // namespace platform
