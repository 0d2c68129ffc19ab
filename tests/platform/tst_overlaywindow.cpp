#include "platform/widgets/OverlayWindow.h"
#include "shared/ModalDriver.h"

#include <QDialog>
#include <QTest>

// The overlay floats above every window, so a modal window over its parent
// would be hidden under it: it steps aside while such a window is open.
class TestOverlayWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        parent_ = std::make_unique<QWidget>();
        parent_->setGeometry(100, 100, 300, 200);
        parent_->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));
        overlay_ = new platform::OverlayWindow(parent_.get(), 150, 150, 40, 30);
    }
    void cleanup() { parent_.reset(); }

    // What the tour asks of the overlay while the modal window is open, and
    // whether the overlay is shown once it has gone.
    void stepsAsideForAModalWindow_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<int>("askedWhileBlocked"); // 0 nothing, 1 show, 2 hide
        QTest::addColumn<bool>("shownAfter");
        QTest::newRow("shown, left alone") << true << 0 << true;
        QTest::newRow("shown, then hidden by the tour") << true << 2 << false;
        QTest::newRow("hidden, then shown by the tour") << false << 1 << true;
        QTest::newRow("hidden, left alone") << false << 0 << false;
    }
    void stepsAsideForAModalWindow()
    {
        QFETCH(bool, shownBefore);
        QFETCH(int, askedWhileBlocked);
        QFETCH(bool, shownAfter);
        if (shownBefore)
            overlay_->UpdateShow();
        QCOMPARE(overlay_->isVisible(), shownBefore);

        QDialog box(parent_.get());
        bool visibleWhileOpen = true;
        QVERIFY(RunModal(box, [&] { box.exec(); }, [&] {
            if (askedWhileBlocked == 1)
                overlay_->UpdateShow();
            else if (askedWhileBlocked == 2)
                overlay_->Hide();
            visibleWhileOpen = overlay_->isVisible();
            box.accept();
        }));
        QVERIFY(!visibleWhileOpen);
        QTRY_COMPARE(overlay_->isVisible(), shownAfter);
    }

private:
    std::unique_ptr<QWidget> parent_;
    platform::OverlayWindow* overlay_ = nullptr;
};

QTEST_MAIN(TestOverlayWindow)
#include "tst_overlaywindow.moc"
