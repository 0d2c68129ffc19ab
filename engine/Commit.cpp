// The commit of an edit: the composite rebuilt and shown, then an undo state.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"

#include "appstate/AppShared.h"
#include "platform/core/NilObjectException.h"

#include <algorithm>
#include <cstring>

namespace OpenSaveSharePict {
namespace {

// Draws an unmasked picture at (0, 0): its pixels replace those it covers.
void CopyAtOrigin(const QImage& source, QImage& target)
{
    const int w = std::min(source.width(), target.width());
    const int h = std::min(source.height(), target.height());
    for (int y = 0; y < h; ++y)
        std::memcpy(target.scanLine(y), source.constScanLine(y), std::size_t(w) * sizeof(QRgb));
}

} // namespace

void RecomposeResult()
{
    platform::Picture& result = platform::Deref(ResultPicture, "no composite picture");
    CopyAtOrigin(platform::Deref(CurrentPicture).image(), result.image());
    CopyAtOrigin(platform::Deref(CurrentMask).image(), result.mask().image());
}

void CommitEdit()
{
    MainWindowServices& mw = MW();
    mw.CLS();
    RecomposeResult();
    mw.BackG().drawPicture(*ResultPicture, 0, 0);
    App().SomeThingHasChanged = true;
    UpdateMW();
    StoreForUndo();
}

} // namespace OpenSaveSharePict
