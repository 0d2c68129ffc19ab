/*
 * Drives the dialog that UpdateDlg::Instance() returns by calling its timer and progress handlers
 * directly and by clicking its buttons. The slots run in the order declared and share that dialog,
 * so the state one test leaves (IsOk, NumberOfTry, the timer) is there for the next, and the
 * checks on a fresh dialog have to come first. Message box requests are read from
 * fixture_.boxes.shown, which is emptied before each test.
 */
#include "support/UpdateFixture.h"
#include "update/UpdateDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

// The update dialog: blinking, the give-up question, progress and buttons.
class UpdateDlgTest : public QObject {
    Q_OBJECT

    UpdateFixture fixture_;

private slots:
    void init() { fixture_.boxes.shown.clear(); }

    void createdHiddenByTheTexts()
    {
        UpdateDlg& dialog = UpdateDlg::Instance();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.IsOk);
        QCOMPARE(dialog.NumberOfTry, 0);
        QVERIFY(!dialog.TimerUpdate()->isActive());
        QCOMPARE(dialog.PBYes()->height(), 20);
    }

    void blinksThenAsksAfterSixteenTicks()
    {
        UpdateDlg& dialog = UpdateDlg::Instance();
        // With the address cleared, nothing stands between the two line ends in the question
        // expected below.
        dialog.WebAdress.clear();
        dialog.show();
        QVERIFY(dialog.TimerUpdate()->isActive());
        QVERIFY(!dialog.STProgramIsUpdate()->isVisible());
        QCOMPARE(dialog.STProgramIsUpdate()->text(), SparkleModule::StrWebPatient);
        QCOMPARE(dialog.PBAbort()->geometry(), QRect(248, 39, 80, 20));
        // The label starts hidden, so odd ticks show it and even ones hide it; tick 15 leaves it
        // shown. The ticks are direct calls, with no event loop run between them.
        for (int tick = 1; tick <= 15; ++tick) {
            dialog.TimerUpdate_Action();
            QCOMPARE(dialog.STProgramIsUpdate()->isVisible(), tick % 2 == 1);
        }
        QVERIFY(fixture_.boxes.shown.isEmpty());
        // The default button of flags 52 is Yes: waiting goes on from count 0.
        dialog.TimerUpdate_Action();
        QCOMPARE(fixture_.boxes.shown.size(), 1);
        const auto& question = fixture_.boxes.shown[0];
        const QString eol = RiravBasic::EndOfLine();
        QCOMPARE(question.text, "Research at:" + eol + eol + "is unsuccessful. Do you want to continue ?");
        QCOMPARE(question.flags, 52);
        QCOMPARE(question.title, QStringLiteral("Warning !"));
        QCOMPARE(dialog.NumberOfTry, 0);
        QVERIFY(dialog.TimerUpdate()->isActive());
        // An even tick would have hidden the label, but the sixteenth asks the question and leaves
        // it shown.
        QVERIFY(dialog.STProgramIsUpdate()->isVisible());

        // The count is back at 0, so it takes sixteen more ticks to reach the question again. This
        // handler answers No and records nothing.
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return platform::MsgResult::No; });
        for (int tick = 1; tick <= 16; ++tick)
            dialog.TimerUpdate_Action();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.IsOk);
        QVERIFY(!dialog.TimerUpdate()->isActive());
        // The handler is global: without this, later tests would still be answered No and would
        // find no requests recorded.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            fixture_.boxes.shown << request;
            return platform::MessageBoxDefaultResult(request.flags);
        });
    }

    void progressAndButtons()
    {
        UpdateDlg& dialog = UpdateDlg::Instance();
        dialog.show();
        dialog.HTMLViewer1_DocumentProgressChanged({}, 40);
        // A progress of -1 leaves the bar alone, so the 40 set before still stands.
        dialog.HTMLViewer1_DocumentProgressChanged({}, -1);
        QCOMPARE(dialog.ProgBarURL()->value(), 40);
        dialog.HTMLViewer1_DocumentProgressChanged({}, 100);
        QCOMPARE(dialog.ProgBarURL()->value(), 100);
        QTest::mouseClick(dialog.PBOk(), Qt::LeftButton);
        QVERIFY(!dialog.IsOk && !dialog.isVisible());
        // The click on PBOk hid the dialog without setting IsOk, so it must be shown again before
        // PBYes can be clicked.
        dialog.show();
        QTest::mouseClick(dialog.PBYes(), Qt::LeftButton);
        QVERIFY(dialog.IsOk && !dialog.isVisible());
        QVERIFY(!dialog.TimerUpdate()->isActive());
    }

    void plainHttpPageIsNotLoaded()
    {
        // The refusals of the empty address shown before may still come.
        fixture_.boxes.shown.clear();
        const auto shown = [this](const QString& text) {
            return std::count_if(fixture_.boxes.shown.cbegin(), fixture_.boxes.shown.cend(),
                                 [&text](const platform::MessageBoxRequest& box) { return box.text == text; });
        };
        UpdateDlg& dialog = UpdateDlg::Instance();
        dialog.WebAdress = QStringLiteral("http://updates.example/page.html");
        // Set to true first, so that the false found below comes from the refusal.
        dialog.NoError = true;
        dialog.show();
        const QString refusal = QStringLiteral("Only https:// pages are loaded: http://updates.example/page.html");
        // The refusal may arrive only while the event loop runs, so the check is repeated until it
        // does.
        QTRY_COMPARE(shown(refusal), 1);
        QVERIFY(!dialog.NoError);
        dialog.DoAbort();
    }
};

QTEST_MAIN(UpdateDlgTest)
#include "tst_updatedlg.moc"
