#include "MirrorComposition.h"

#include "PixelCopy.h"

#include "platform/core/Truncate.h"

#include <algorithm>

namespace MirrorComposition {
namespace {

using platform::Picture;
using platform::PictureRef;
using effects::CopyPixels;

int AtLeastOne(double x)
{
    return platform::Int(std::max(x, 1.0));
}

PictureRef Filled(int w, int h, QRgb color)
{
    auto picture = Picture::Create(w, h);
    picture->image().fill(color | 0xFF000000u);
    return picture;
}

// The source rectangle scaled into a new picture of w x h. Parts of the source
// outside the picture, and a source of no size, leave the new picture white.
PictureRef Scaled(const QImage& source, const QRect& from, int w, int h)
{
    auto picture = Picture::Create(w, h);
    const QRect inside = from & source.rect();
    if (from.isEmpty() || inside.isEmpty())
        return picture;
    QImage cut = source.copy(from);
    if (cut.size() != QSize(w, h))
        cut = cut.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture->image() = cut.convertToFormat(QImage::Format_RGB32);
    return picture;
}

} // namespace

Layout LayoutFor(int width, int height, const Settings& settings, double f)
{
    const int M = settings.mirrorHeight;
    const int U = AtLeastOne(height - M);
    const int B = AtLeastOne(M);
    const int P = AtLeastOne(U * settings.ro);
    const int S = AtLeastOne((width - P) / 2.0);
    return {AtLeastOne(f * U), AtLeastOne(f * B), AtLeastOne(f * P), AtLeastOne(f * S)};
}

Pieces MakePieces(const Picture& picture, const Settings& settings, double f, int& splitRow)
{
    const int W = picture.width(), H = picture.height();
    const Layout l = LayoutFor(W, H, settings, f);
    splitRow = l.U;

    // The source: the part above the band of an earlier mirror, centred, so a
    // second mirror rebuilds the layout instead of stacking on the first.
    const int hs = H - settings.lastMirrorHeight;
    const int ws = platform::Int(hs * settings.ro);
    const int xs = platform::Int((W - ws) / 2.0);

    Pieces p;
    p.Cnvs1 = Scaled(picture.image(), QRect(xs, 0, ws, hs), l.P, l.U);
    p.Cnvs1L = Filled(l.S, l.U, settings.panelColor);
    p.Cnvs1R = Filled(l.S, l.U, settings.panelColor);
    // Uniform panels read the same flipped.
    p.Cnvs2L = Filled(l.S, l.B, settings.panelColor);
    p.Cnvs2R = Filled(l.S, l.B, settings.panelColor);

    // The band: the whole upper part squeezed, or its bottom rows as they are
    // (rows of a band higher than the upper part have no source and stay white).
    const QImage& upper = p.Cnvs1->image();
    PictureRef band;
    if (settings.squize) {
        band = Scaled(upper, upper.rect(), l.P, l.B);
    } else {
        band = Picture::Create(l.P, l.B);
        CopyPixels(upper, band->image(), 0, l.B - l.U);
    }
    band->image() = band->image().mirrored(false, true);
    p.Cnvs2 = std::move(band);
    return p;
}

void Pieces::DrawInto(QImage& image) const
{
    if (IsEmpty())
        return;
    const int S = Cnvs1L->width(), P = Cnvs1->width(), U = Cnvs1->height();
    CopyPixels(Cnvs1L->image(), image, 0, 0);
    CopyPixels(Cnvs1->image(), image, S, 0);
    CopyPixels(Cnvs1R->image(), image, S + P, 0);
    CopyPixels(Cnvs2L->image(), image, 0, U);
    CopyPixels(Cnvs2R->image(), image, S + P, U);
    CopyPixels(Cnvs2->image(), image, S, U);
}

PictureRef Assemble(const Pieces& pieces)
{
    const int S = pieces.Cnvs1L->width(), P = pieces.Cnvs1->width();
    const int U = pieces.Cnvs1->height(), B = pieces.Cnvs2->height();
    auto result = Picture::Create(S + P + S, U + B);
    pieces.DrawInto(result->image());
    return result;
}

} // namespace MirrorComposition
