#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

struct AppShared;

// The page data of the application object, taken from the system's page setup
// (a QPrinter kept for the whole run) or, when it cannot be read, from fixed
// fallback values: 72 dots per inch and a printable area of 783 x 559
// (landscape) or 559 x 783 (portrait) pixels. The program prints nothing: the
// start-up derives a virtual paper size from these values.
namespace PageSetup {

// Fills the page data for app.Orientation without asking (start-up).
void DefaultPrinter(AppShared& app);
// The page-setup command: shows the system's page-setup dialog; a confirmed
// dialog gives the page data and the orientation. A cancelled dialog changes
// nothing; a page setup that cannot be read gives the landscape fallback.
void PrinterSetUp(AppShared& app);
// The page data turned to app.Orientation, after the Preferences dialog.
void AdjustToOrientation(AppShared& app);

// The page-setup object, created on first use; null when it cannot be made.
QPrinter* PtrSp();

// Tests choose how the page-setup object is made (a null result stands for a
// page setup that cannot be obtained) and answer the dialog; empty functions
// restore the system's. Setting a factory drops the object already made.
void SetPrinterFactory(std::function<std::unique_ptr<QPrinter>()> factory);
void SetDialogRunner(std::function<bool(QPrinter&)> runner);

} // namespace PageSetup
