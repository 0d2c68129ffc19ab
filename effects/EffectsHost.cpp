#include "EffectsHost.h"

#include "appstate/MainWindowDesign.h"
#include "engine/OpenSaveSharePict.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QGuiApplication>
#include <QScreen>

namespace EffectsHost {
namespace {

std::function<MainWindowView()>& source()
{
    // A local static is built on first use, so registration does not depend on the initialisation
    // order of other files.
    static std::function<MainWindowView()> view;
    return view;
}

MainWindowView StandIn()
{
    QRect content(0, 0, MainWindowDesign::Width, MainWindowDesign::Height);
    // Without a screen the rectangle stays at 0, 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        content.moveCenter(screen->availableGeometry().center());
    const int side = OpenSaveSharePict::CanvasSize > 0 ? OpenSaveSharePict::CanvasSize : 512;
    return {content, QSize(side, side), IndicatorModule::StrBBZazizIrudHelpTag};
}

} // namespace

void SetMainWindowView(std::function<MainWindowView()> view)
{
    source() = std::move(view);
}

MainWindowView MainWindow()
{
    return source() ? source()() : StandIn();
}

} // namespace EffectsHost
