#pragma once

#include "Picture.h"

#include <QImage>
#include <QString>
#include <vector>

namespace platform {

// The system picture importer: Photoshop, PICT and JPEG 2000 files through
// Magick++, icon files (.icns) through Qt's icns plugin. The decoder is chosen
// by the file's suffix and named explicitly; no library guesses a format from
// the content. Every image is brought into sRGB. Images count from 0. Magick++
// decodes in the importer's decoder, tamblorin-importer, a process of its own
// stopped at kChildDeadlineMs (see ChildPicture.h).
class GraphicsImporter {
public:
    // Whether the importer is available. Present unless declared absent.
    static bool Present();
    // The run-time switch: declares the importer absent (or present again).
    static void SetPresent(bool present);
    // The decoder to run; empty for tamblorin-importer beside the program's
    // executable.
    static void SetDecoder(const QString& program);

    // Decodes the file's images; false when the file is not accepted (no
    // decoder for its suffix, unreadable, damaged, or above the caps).
    bool openFile(const QString& path);
    // After openFile: the file was not accepted because its picture is over
    // the caps.
    bool refused() const { return refused_; }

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
};

// What the importer's decoder found in a file: the outcome it writes before
// the picture (see ChildPictureHeader).
enum class ImporterOutcome : quint32 {
    Decoded,
    Refused, // a picture over the caps
    Unreadable, // no decoder for its suffix, unreadable or damaged
};

// Decodes the first image of a Photoshop, PICT or JPEG 2000 file with
// Magick++, in this process: only the decoder calls it.
ImporterOutcome DecodeWithMagick(const QString& path, QImage& image);

} // namespace platform
