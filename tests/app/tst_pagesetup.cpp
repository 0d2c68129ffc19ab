/*
 * Checks how printer settings turn into page measurements in the application's shared state. A
 * test plugs in a printer factory and sometimes a dialog runner, sets an orientation, calls the
 * page setup code and reads the fields back from the object App() returns. That object lives on
 * from one test to the next, so each test sets the orientation it starts from, while cleanup takes
 * out the factory and the runner. Orientation 1 is portrait and 2 is landscape.
 */
#include "appstate/AppShared.h"
#include "app/shell/PageSetup.h"
#include "shared/ModalDriver.h"

#include <QPageLayout>
#include <QPageSize>
#include <QtTest>

// The page data: from a page setup, from the fallback, and what the
// page-setup command keeps when its dialog is confirmed or cancelled.
class PageSetupTest : public QObject {
    Q_OBJECT

    AppShared& app_ = App();

    // A page setup that every machine answers alike: A4 with 10 mm margins at 72 dpi.
    static std::unique_ptr<QPrinter> knownPrinter()
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        // PDF output keeps the numbers independent of the printers installed on the machine.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(72);
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        return printer;
    }

    // The factory itself works but hands back a null printer, which stands for a machine with no
    // page setup.
    static void noPageSetup()
    {
        PageSetup::SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    }

    // Expected lists rely on this order: top, left, page height, page width, printable height,
    // printable width, then the two resolutions.
    QList<int> pageData() const
    {
        return {app_.PageTop, app_.PageLeft, app_.PageHeight, app_.PageWidth,
                app_.PrintableHeightInPixels, app_.PrintableWidthInPixels,
                app_.HorizontalResolution, app_.VerticalResolution};
    }

private slots:
    // Runs after every test row, failed ones too. A runner may hold a reference to a test's local
    // variable, so it must not outlive that test.
    void cleanup()
    {
        PageSetup::SetPrinterFactory(nullptr);
        PageSetup::SetDialogRunner(nullptr);
    }

    void fallbackWithoutPageSetup_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("portrait") << 1 << 559 << 783;
        QTest::newRow("landscape") << 2 << 783 << 559;
    }

    void fallbackWithoutPageSetup()
    {
        QFETCH(int, orientation);
        QFETCH(int, width);
        QFETCH(int, height);
        noPageSetup();
        // Starts at the opposite of the expected result, so that the false checked below has to
        // come from the call.
        app_.PrinterExist = true;
        app_.Orientation = orientation;
        app_.PageHeight = 1234;
        PageSetup::DefaultPrinter(app_);
        QVERIFY(!app_.PrinterExist);
        QCOMPARE(app_.PrintableWidthInPixels, width);
        QCOMPARE(app_.PrintableHeightInPixels, height);
        QCOMPARE(app_.HorizontalResolution, 72);
        QCOMPARE(app_.VerticalResolution, 72);
        QCOMPARE(app_.HPixelsPerMM, 72 / 25.4);
        QCOMPARE(app_.VPixelsPerMM, 72 / 25.4);
        // What was taken before stays.
        QCOMPARE(app_.PageHeight, 1234);
    }

    // A4 at 72 dpi is 595 x 842 points; 10 mm margins are 28 of them.
    void fromThePageSetup_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<int>>("expected");
        // Taking 28 off both sides leaves 842 - 56 = 786 and 595 - 56 = 539. Landscape swaps
        // heights with widths, and both margins stay 28.
        QTest::newRow("portrait") << 1 << QList<int>{28, 28, 842, 595, 786, 539, 72, 72};
        QTest::newRow("landscape") << 2 << QList<int>{28, 28, 595, 842, 539, 786, 72, 72};
    }

    void fromThePageSetup()
    {
        QFETCH(int, orientation);
        QFETCH(QList<int>, expected);
        PageSetup::SetPrinterFactory(knownPrinter);
        app_.Orientation = orientation;
        PageSetup::DefaultPrinter(app_);
        QVERIFY(app_.PrinterExist);
        QCOMPARE(pageData(), expected);
        QCOMPARE(app_.HPixelsPerMM, 72 / 25.4);
        // Turned again, the same object gives the other orientation.
        app_.Orientation = 3 - orientation;
        // 3 - orientation swaps 1 and 2. DefaultPrinter is not called again, so the new numbers
        // must come from this call alone.
        PageSetup::AdjustToOrientation(app_);
        QVERIFY(app_.PrinterExist);
        // The indexes are crossed on purpose: the portrait row must now give height 595 and width
        // 842.
        QCOMPARE(app_.PageHeight, expected[3]);
        QCOMPARE(app_.PageWidth, expected[2]);
    }

    void confirmedDialogGivesOrientation()
    {
        PageSetup::SetPrinterFactory(knownPrinter);
        app_.Orientation = 1;
        PageSetup::DefaultPrinter(app_);
        // The runner plays the user: it edits the printer it is given, and returning true confirms
        // the dialog.
        PageSetup::SetDialogRunner([](QPrinter& printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        PageSetup::PrinterSetUp(app_);
        QVERIFY(app_.PrinterExist);
        QCOMPARE(app_.Orientation, 2);
        QCOMPARE(pageData(), (QList<int>{28, 28, 595, 842, 539, 786, 72, 72}));
        // The choice stays in the page setup for the next call.
        PageSetup::SetDialogRunner([](QPrinter& printer) {
            // knownPrinter makes portrait pages, so this confirms only if the printer turned
            // earlier is still the one in use.
            return printer.pageLayout().orientation() == QPageLayout::Landscape;
        });
        // Zero is neither orientation, so the 2 checked below must have been written by the call.
        app_.Orientation = 0;
        PageSetup::PrinterSetUp(app_);
        QCOMPARE(app_.Orientation, 2);
    }

    // A cancelled dialog changes nothing: orientation and page data stay.
    void cancelledDialogKeepsEverything()
    {
        PageSetup::SetPrinterFactory(knownPrinter);
        app_.Orientation = 1;
        PageSetup::DefaultPrinter(app_);
        const QList<int> before = pageData();
        PageSetup::SetDialogRunner([](QPrinter& printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setPageOrientation(QPageLayout::Portrait);
            return false;
        });
        PageSetup::PrinterSetUp(app_);
        QCOMPARE(app_.Orientation, 1);
        QVERIFY(app_.PrinterExist);
        QCOMPARE(pageData(), before);
    }

    void commandWithoutPageSetup()
    {
        noPageSetup();
        app_.Orientation = 1;
        bool asked = false;
        // The assignment records that the runner was called and also returns true.
        PageSetup::SetDialogRunner([&](QPrinter&) { return asked = true; });
        PageSetup::PrinterSetUp(app_);
        QVERIFY(!asked);
        QVERIFY(!app_.PrinterExist);
        // With no printer the command skips the dialog and turns the orientation itself, from 1 to
        // 2, with the landscape fallback size.
        QCOMPARE(app_.Orientation, 2);
        QCOMPARE(app_.PrintableWidthInPixels, 783);
        QCOMPARE(app_.PrintableHeightInPixels, 559);
        QCOMPARE(app_.HorizontalResolution, 72);
    }

    // The system's page-setup dialog on the system's page setup, closed with Escape.
    void systemDialogEscape()
    {
        PageSetup::SetPrinterFactory(nullptr);
        app_.Orientation = 1;
        PageSetup::DefaultPrinter(app_);
        // The system's numbers differ between machines, so they are compared with themselves, not
        // with constants.
        const QList<int> before = pageData();
        bool appeared = false;
        // Must be in place before PrinterSetUp, which does not return until the dialog is closed.
        const auto answer = WhenModalAppears([&](QWidget* dialog) {
            appeared = dialog->inherits("QPageSetupDialog");
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        PageSetup::PrinterSetUp(app_);
        QVERIFY(appeared);
        QCOMPARE(app_.Orientation, 1);
        QCOMPARE(pageData(), before);
    }
};

QTEST_MAIN(PageSetupTest)
#include "tst_pagesetup.moc"
