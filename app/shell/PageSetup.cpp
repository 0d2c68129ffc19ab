/*
 * Turns the page layout of one long-lived QPrinter into the pixel sizes, resolution and pixels per
 * millimetre of the application object. The values come either from the printer or from the fixed
 * fallback, and takePixelsPerMM has to follow either one because it divides the resolution just
 * stored. PrinterExist records which source was used, and AdjustToOrientation relies on it to
 * decide whether to ask the printer again.
 */
#include "PageSetup.h"

#include "appstate/AppShared.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <optional>

namespace PageSetup {
namespace {

std::function<std::unique_ptr<QPrinter>()>& printerFactory()
{
    static std::function<std::unique_ptr<QPrinter>()> factory;
    return factory;
}

std::function<bool(QPrinter&)>& dialogRunner()
{
    static std::function<bool(QPrinter&)> runner;
    return runner;
}

std::unique_ptr<QPrinter>& printer()
{
    static std::unique_ptr<QPrinter> object;
    return object;
}

// What the page setup tells, in pixels of its own resolution. The rectangles
// come already turned by the page's orientation, so a landscape page is the
// wider one, as the fallback values are.
struct PageData {
    int top = 0, left = 0, height = 0, width = 0;
    int printableHeight = 0, printableWidth = 0;
    int horizontalResolution = 0, verticalResolution = 0;
    bool landscape = false;
};

// Gives a result only for a positive resolution and two non-empty rectangles, so take() never
// stores a zero page size. The parameter hides the printer() function above.
std::optional<PageData> read(const QPrinter& printer)
{
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    if (resolution <= 0 || !layout.isValid())
        return std::nullopt;
    const QRect page = layout.fullRectPixels(resolution);
    const QRect printable = layout.paintRectPixels(resolution);
    if (page.isEmpty() || printable.isEmpty())
        return std::nullopt;
    PageData data;
    data.top = printable.top();
    data.left = printable.left();
    data.height = page.height();
    data.width = page.width();
    data.printableHeight = printable.height();
    data.printableWidth = printable.width();
    data.horizontalResolution = resolution;
    data.verticalResolution = resolution;
    data.landscape = layout.orientation() == QPageLayout::Landscape;
    return data;
}

void take(AppShared& app, const PageData& data)
{
    app.PageTop = data.top;
    app.PageLeft = data.left;
    app.PageHeight = data.height;
    app.PageWidth = data.width;
    app.PrintableHeightInPixels = data.printableHeight;
    app.PrintableWidthInPixels = data.printableWidth;
    app.HorizontalResolution = data.horizontalResolution;
    app.VerticalResolution = data.verticalResolution;
}

// Leaves PageTop, PageLeft, PageHeight and PageWidth as they were. Orientation 2 means landscape,
// any other value portrait.
void takeFallback(AppShared& app, int orientation)
{
    app.HorizontalResolution = 72;
    app.VerticalResolution = 72;
    const bool landscape = orientation == 2;
    app.PrintableWidthInPixels = landscape ? 783 : 559;
    app.PrintableHeightInPixels = landscape ? 559 : 783;
}

void takePixelsPerMM(AppShared& app)
{
    // An inch is 25.4 mm, so the fallback's 72 dots per inch give about 2.83 pixels per mm.
    app.HPixelsPerMM = app.HorizontalResolution / 25.4;
    app.VPixelsPerMM = app.VerticalResolution / 25.4;
}

// The page setup turned to the orientation, read; nothing when it cannot be.
std::optional<PageData> readTurned(int orientation)
{
    QPrinter* setup = PtrSp();
    if (!setup)
        return std::nullopt;
    const auto turn = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // This turns the kept printer itself, so later reads and the next dialog start from the new
    // orientation.
    if (!setup->setPageOrientation(turn))
        return std::nullopt;
    return read(*setup);
}

// Page data for the orientation, from the page setup or the fallback.
void takeForOrientation(AppShared& app)
{
    app.PrinterExist = false;
    if (const std::optional<PageData> data = readTurned(app.Orientation)) {
        take(app, *data);
        app.PrinterExist = true;
    } else {
        takeFallback(app, app.Orientation);
    }
    takePixelsPerMM(app);
}

} // namespace

QPrinter* PtrSp()
{
    // A factory that returns null leaves the holder empty, so the next call tries again.
    if (!printer())
        printer() = printerFactory() ? printerFactory()() : std::make_unique<QPrinter>();
    return printer().get();
}

void DefaultPrinter(AppShared& app)
{
    takeForOrientation(app);
}

void AdjustToOrientation(AppShared& app)
{
    // After a failed read the fallback is only turned; DefaultPrinter and PrinterSetUp are the
    // calls that try the printer again.
    if (!app.PrinterExist) {
        takeFallback(app, app.Orientation);
        takePixelsPerMM(app);
        return;
    }
    takeForOrientation(app);
}

void PrinterSetUp(AppShared& app)
{
    QPrinter* setup = PtrSp();
    // Tested before the dialog opens: a page setup that gives no data leads straight to the
    // landscape fallback, with no dialog shown.
    const bool readable = setup && read(*setup);
    if (!readable) {
        app.PrinterExist = false;
        app.Orientation = 2;
        takeFallback(app, 2);
        takePixelsPerMM(app);
        return;
    }
    const bool confirmed = dialogRunner()
        ? dialogRunner()(*setup)
        : QPageSetupDialog(setup).exec() == QDialog::Accepted;
    // A cancelled dialog leaves the page setup as it was; so does the program.
    if (!confirmed)
        return;
    // Read again because the dialog works on this same printer. Here the page decides
    // app.Orientation, the reverse of takeForOrientation.
    if (const std::optional<PageData> data = read(*setup)) {
        take(app, *data);
        app.PrinterExist = true;
        app.Orientation = data->landscape ? 2 : 1;
    } else {
        app.PrinterExist = false;
        app.Orientation = 2;
        takeFallback(app, 2);
    }
    takePixelsPerMM(app);
}

void SetPrinterFactory(std::function<std::unique_ptr<QPrinter>()> factory)
{
    printerFactory() = std::move(factory);
    // Ends the life of any pointer PtrSp gave out earlier; its next call builds a printer with the
    // new factory.
    printer().reset();
}

void SetDialogRunner(std::function<bool(QPrinter&)> runner)
{
    dialogRunner() = std::move(runner);
}

} // namespace PageSetup
