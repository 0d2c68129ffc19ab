#pragma once

#include "engine/OpenSaveSharePict.h"
#include "support/FakeMainWindow.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

namespace fixture {

// Points the temporary folder of the process at a fresh private folder, so the
// undo folder of a test is its own.
void UseOwnTempFolder(QTemporaryDir& dir);

// A picture whose every pixel differs: what a photograph looks like to a
// lossy encoder.
QImage Noise(int size, unsigned seed = 7);
// A mask of exact black, exact white and a few greys.
QImage MixedMask(int size);
QImage Filled(int size, QRgb color);

// The state right after a crop of the given picture and mask: editing, state 0 stored.
void StartEditing(const QImage& picture, const QImage& mask);

// Answers every message box with OK and keeps its text in `messages`.
void RecordMessages(QStringList& messages);

// Counts the pixels of a colour (alpha ignored).
int Count(const QImage& image, QRgb color);

} // namespace fixture
