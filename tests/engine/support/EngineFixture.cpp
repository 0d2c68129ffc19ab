/*
 * Builds test images and puts the global editing state into a known start position. A test makes a
 * picture and a mask, hands them to StartEditing, then counts pixels or reads recorded messages.
 * The state is global, so each StartEditing replaces what the previous test left.
 */
#include "support/EngineFixture.h"

#include "appstate/AppShared.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QRandomGenerator>

namespace fixture {

void UseOwnTempFolder(QTemporaryDir& dir)
{
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    // Emptied so that a folder chosen under the earlier TMPDIR is not kept.
    OpenSaveSharePict::TempoFolder.clear();
}

QImage Noise(int size, unsigned seed)
{
    // The same seed gives the same pixels on every run.
    QRandomGenerator random(seed);
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return image;
}

QImage MixedMask(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Diagonal bands of 16-pixel blocks: (40, 20) gives (2 + 1) % 4 = 3, so grey 254, just
            // short of white.
            const int kind = (x / 16 + y / 16) % 4;
            const int grey = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? 128 : 254;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

QImage Filled(int size, QRgb color)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color | 0xFF000000u);
    return image;
}

void StartEditing(const QImage& picture, const QImage& mask)
{
    using namespace OpenSaveSharePict;
    CurrentPicture = std::make_shared<platform::Picture>(picture);
    CurrentMask = std::make_shared<platform::Picture>(mask);
    ResultPicture = std::make_shared<platform::Picture>(picture);
    // Clones, so edits to the current picture don't reach the originals.
    CroppedOriginal = CurrentPicture->clone();
    CroppedOriginalMask = CurrentMask->clone();
    PictureInMemory = true;
    ModeCropping = false;
    BlurrHits = SharperHits = 0;
    LastMirrorHeight = 0;
    App().SomeThingHasChanged = false;
    StateIndex = -1;
    // Last, so that the stored state holds everything set above.
    StoreForUndo();
}

int Count(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFFu) == (color & 0xFFFFFFu);
    }
    return n;
}

// `messages` is held by reference and must outlive the handler.
void RecordMessages(QStringList& messages)
{
    platform::SetMessageBoxHandler([&messages](const platform::MessageBoxRequest& request) {
        messages << request.text;
        return platform::MsgResult::Ok;
    });
}

} // namespace fixture
