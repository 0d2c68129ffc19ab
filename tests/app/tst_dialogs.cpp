/*
 * Shows the two modal questions for real and answers them from inside. A test arms a callback with
 * WhenModalAppears, calls ShowModal, and reads the answer from the dialog after that call returns.
 * Both dialogs are single shared objects and the language is global, so the tests set the state
 * they depend on first, and those that change the language put English back. The last tests
 * measure how the question's label fits and wraps its text.
 */
#include "app/shell/AskForGenericName.h"
#include "app/shell/DlgAskOverWrite.h"
#include "app/shell/WrapLabel.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "shared/ModalDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The generic-name and overwrite questions, driven by keys and clicks.
class DialogsTest : public QObject {
    Q_OBJECT

    // Rows of the label's picture holding text, from row `from` on.
    static int inkedRows(QWidget* label, int from = 0)
    {
        // grab() renders the widget even while its dialog is hidden, so the label can be measured
        // without showing anything.
        const QImage picture = label->grab().toImage();
        const QColor background = label->palette().color(QPalette::Window);
        int rows = 0;
        for (int y = from; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != background) {
                    ++rows;
                    // Leaves only the inner loop: a row counts once, however many of its pixels
                    // differ from the background.
                    break;
                }
        return rows;
    }

private slots:
    void initTestCase()
    {
        AskForGenericName::RegisterLanguageRoutine();
        // Langage only holds the number (0 English, 1 French, 2 German here); the change takes
        // effect with SetLangage(), so the two go together throughout.
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }

    void genericNameLayout()
    {
        AskForGenericName& dialog = AskForGenericName::Instance();
        // One object serves every call, so a name or an answer left by one test is still there in
        // the next.
        QCOMPARE(&dialog, &AskForGenericName::Instance());
        QCOMPARE(dialog.size(), QSize(600, 114));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        // The prompt and the field are centred in the 600 pixels: 31 + 538 + 31 and 191 + 218 +
        // 191. The buttons keep 20 pixels from each side, as 460 + 120 = 580.
        QCOMPARE(dialog.STNameChoice()->geometry(), QRect(31, 14, 538, 20));
        QCOMPARE(dialog.EFNameChoice()->geometry(), QRect(191, 40, 218, 22));
        QCOMPARE(dialog.PBOk()->geometry(), QRect(20, 74, 120, 20));
        QCOMPARE(dialog.PBCancel()->geometry(), QRect(460, 74, 120, 20));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose the name"));
        QCOMPARE(dialog.STNameChoice()->text(),
                 QStringLiteral("Choose a generic name for images in PNG format."));
    }

    void genericNameKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Return is OK") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << false;
    }

    void genericNameKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, ok);
        AskForGenericName& dialog = AskForGenericName::Instance();
        // The outer spaces and the comma would reveal any trimming or filtering; the name must
        // come back unchanged after Cancel as well as OK.
        dialog.SetName(QStringLiteral(" any name, kept as typed "));
        // An earlier OK reads false again once the dialog shows.
        dialog.IsOk = true;
        bool resetOnShow = false;
        const auto answer = WhenModalAppears([&](QWidget* modal) {
            // Read before the key is sent, because Return sets IsOk to true again and would hide a
            // missing reset.
            resetOnShow = !dialog.IsOk;
            // The key goes to the widget that has the focus, as it does when a user types, so the
            // dialog must give the focus to one of its widgets on showing.
            QTest::keyClick(modal->focusWidget(), Qt::Key(key));
        });
        dialog.ShowModal();
        QVERIFY(resetOnShow);
        QCOMPARE(dialog.IsOk, ok);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Name(), QStringLiteral(" any name, kept as typed "));
    }

    void genericNameTakesCaptionsOnEachShowing()
    {
        AskForGenericName& dialog = AskForGenericName::Instance();
        RiravBasic::Langage = 1;
        RiravBasic::SetLangage();
        // Title and prompt change at once, while hidden.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choisissez le nom"));
        // The button captions lag behind the title: Cancel keeps its English text here and turns
        // into "Annuler" only when the dialog is next shown.
        QCOMPARE(dialog.PBCancel()->text(), QStringLiteral("Cancel"));
        QString cancelCaption;
        const auto answer = WhenModalAppears([&](QWidget*) {
            // Taken while the dialog is up and before the click that ends it.
            cancelCaption = dialog.PBCancel()->text();
            dialog.PBCancel()->click();
        });
        dialog.ShowModal();
        QCOMPARE(cancelCaption, QStringLiteral("Annuler"));
        QCOMPARE(dialog.PBOk()->height(), 20);
        QVERIFY(!dialog.IsOk);
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }

    void emptyNameIsAccepted()
    {
        AskForGenericName& dialog = AskForGenericName::Instance();
        dialog.SetName(QString());
        const auto answer = WhenModalAppears([&](QWidget*) { dialog.PBOk()->click(); });
        dialog.ShowModal();
        // OK does not check the text, so a caller can get IsOk true together with an empty name.
        QVERIFY(dialog.IsOk);
        QVERIFY(dialog.Name().isEmpty());
    }

    void lateActivationKeepsTheAnswer()
    {
        // The window system may deliver an activation after OK has hidden the
        // dialog; the name the user confirmed must stay confirmed.
        AskForGenericName& dialog = AskForGenericName::Instance();
        dialog.SetName(QStringLiteral("Cat"));
        const auto answer = WhenModalAppears([&](QWidget*) { dialog.PBOk()->click(); });
        dialog.ShowModal();
        QVERIFY(dialog.IsOk);
        // Sent directly to the hidden dialog and handled before sendEvent returns. If IsOk were
        // reset on activation instead of on showing, the last check would fail.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&dialog, &activate);
        QVERIFY(dialog.IsOk);
    }

    void overwriteLayoutStaysFrench()
    {
        DlgAskOverWrite& dialog = DlgAskOverWrite::Instance();
        // German is in force during these checks, so the English title and the French captions
        // show that none of them follows the language.
        RiravBasic::Langage = 2;
        RiravBasic::SetLangage();
        QCOMPARE(dialog.size(), QSize(374, 145));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Warning"));
        QCOMPARE(dialog.CBStopAsking()->text(), QStringLiteral("Ne Plus demander"));
        QCOMPARE(dialog.PBYes()->text(), QStringLiteral("Oui"));
        QCOMPARE(dialog.PBNo()->text(), QStringLiteral("Non"));
        QCOMPARE(dialog.STQuesion()->geometry(), QRect(20, 20, 334, 44));
        QCOMPARE(dialog.CBStopAsking()->geometry(), QRect(114, 73, 146, 20));
        QCOMPARE(dialog.PBYes()->geometry(), QRect(60, 105, 80, 20));
        QCOMPARE(dialog.PBNo()->geometry(), QRect(240, 105, 80, 20));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }

    void overwriteAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("Return is Yes") << "return" << false << true << false;
        QTest::newRow("Escape is No") << "escape" << false << false << false;
        QTest::newRow("Yes with the box") << "yes" << true << true << true;
        QTest::newRow("No with the box") << "no" << true << false << true;
        // The box is ticked first and still reads unticked afterwards: closing the window drops
        // the tick, whereas the No button keeps it.
        QTest::newRow("close box is No unticked") << "close" << true << false << false;
    }

    void overwriteAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, tick);
        QFETCH(bool, yes);
        QFETCH(bool, ticked);
        DlgAskOverWrite& dialog = DlgAskOverWrite::Instance();
        dialog.SetQuestion(RiravMask::StrTheFile + QStringLiteral("Icon32.jpg") + RiravMask::StrAlreadyExist);
        // The dialog outlives each row, so the tick and the answer of the previous row are cleared
        // before the next showing.
        dialog.SetStopAsking(false);
        dialog.Yes = false;
        const auto answer = WhenModalAppears([&](QWidget* modal) {
            // Ticked by a click while the dialog is up, since a tick is part of the user's answer;
            // it has to come before the action that ends the dialog.
            if (tick)
                dialog.CBStopAsking()->click();
            if (how == "return")
                QTest::keyClick(modal, Qt::Key_Return);
            else if (how == "escape")
                QTest::keyClick(modal, Qt::Key_Escape);
            else if (how == "yes")
                dialog.PBYes()->click();
            else if (how == "no")
                dialog.PBNo()->click();
            else
                modal->close();
        });
        dialog.ShowModal();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Yes, yes);
        QCOMPARE(dialog.StopAsking(), ticked);
    }

    void questionKeepsItsTextSizeInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1;
        QTest::newRow("German") << 2;
    }

    // The question is set in 12 pixels; an ordinary file name leaves it at that
    // size in every language, on two lines of the label.
    void questionKeepsItsTextSizeInEveryLanguage()
    {
        QFETCH(int, language);
        // The language comes first because the question below is joined from texts read after the
        // change.
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
        WrapLabel* label = DlgAskOverWrite::Instance().STQuesion();
        label->setText(RiravMask::StrTheFile + QStringLiteral("photo_512x512.png")
                       + RiravMask::StrAlreadyExist);
        QCOMPARE(label->font().pixelSize(), 12);
        // Checked apart from font(): text shrunk to fit would show here even if the font set on
        // the label stayed at 12.
        QCOMPARE(label->fittedFont().pixelSize(), 12);
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }

    void longNamesWrapInsideTheLabel()
    {
        DlgAskOverWrite& dialog = DlgAskOverWrite::Instance();
        WrapLabel* label = dialog.STQuesion();
        label->setText(QStringLiteral("short"));
        const int oneLine = inkedRows(label);
        // The label is 44 pixels high, so row 22 begins its lower half; a single line must leave
        // that half empty.
        QCOMPARE(inkedRows(label, 22), 0);
        // With no space to break at, the text can reach a second line only by a break inside the
        // word.
        label->setText(QString(80, u'W'));  // one word far wider than the label
        QVERIFY(inkedRows(label) > oneLine);
        QVERIFY(inkedRows(label, 22) > 0);  // it went on to a second line
        // The label must not grow to make room, or it would run into the box placed at row 73.
        QCOMPARE(label->size(), QSize(334, 44));
    }
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
