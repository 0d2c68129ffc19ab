// The colour-source dialog driven as a user does: its buttons, Escape and
// Return, the hidden transparent choice, the language routine and activation.
#include "effects/EffectDialogs.h"
#include "effects/WChooseColor.h"
#include "effects/WMirror.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "shared/ModalDriver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// One dialog serves the whole run, so its size, captions, Rep and IsOk carry over from one test to
// the next.
WChooseColor& dialog()
{
    return WChooseColor::Instance();
}

// Shows the dialog modally the way the callers do and runs `user` once it is
// on screen. Returns whether the modal showing ended by itself; if `user` left
// it open, it is cancelled so that the test goes on.
bool showAndDo(const std::function<void()>& user)
{
    // The transparent choice is switched off before each showing. A test that needs it has to
    // enable and show it again inside `user`, since anything set earlier is overwritten here.
    return RunModal(dialog(), [] {
        dialog().PBTransparent()->setEnabled(false);
        dialog().PBTransparent()->setVisible(false);
        dialog().ShowModal();
    }, user);
}

// Keys go where the user's keys go: to the widget with the focus.
void press(Qt::Key key)
{
    // With no focused widget the key goes to the dialog itself, so a press is never sent to a null
    // target.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &dialog(), key);
}

void applyLanguage(int language)
{
    // SetLangage takes no argument, so the language has to be stored first. The tests use 0 for
    // English, 1 for French and 2 for German.
    RiravBasic::Langage = language;
    RiravBasic::SetLangage();
}

} // namespace

class ChooseColorTest : public QObject {
    Q_OBJECT
private slots:
    // Registration comes before the language is applied, so that the effect dialogs' routine is
    // already known when SetLangage runs. The tests that follow rely on the English texts chosen
    // here.
    void initTestCase()
    {
        RegisterEffectDialogsLanguage();
        applyLanguage(0);
    }

    void oneInstanceCreatedHiddenByTheLanguage()
    {
        // Existing is asked before the test touches Instance, so the check cannot be met by a
        // dialog that Instance had just brought into being.
        QVERIFY(WChooseColor::Existing());
        QVERIFY(WMirror::Existing());
        QCOMPARE(&WChooseColor::Instance(), WChooseColor::Existing());
        QVERIFY(!dialog().isVisible());
        QVERIFY(!WMirror::Instance().isVisible());
        QCOMPARE(WMirror::Instance().windowTitle(), QStringLiteral("Picture with mirror image"));
    }

    // Each rectangle is x, y, width, height. Label and buttons share one centre line: 20 + 250 / 2
    // and 85 + 120 / 2 both give 145, half the window width of 290.
    void designGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("PBTransparent") << "PBTransparent" << QRect(85, 46, 120, 20);
        QTest::newRow("PBArbitrary") << "PBArbitrary" << QRect(85, 78, 120, 20);
        QTest::newRow("PBIndrawing") << "PBIndrawing" << QRect(85, 110, 120, 20);
        QTest::newRow("PBCancel") << "PBCancel" << QRect(85, 141, 120, 20);
        QTest::newRow("LabelColorType") << "LabelColorType" << QRect(20, 14, 250, 20);
    }
    void designGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QCOMPARE(dialog().size(), QSize(290, 181));
        // A failing check in this lambda leaves only the lambda, which still keeps a missing
        // control from being dereferenced. The size is put back at the end because later tests use
        // the same window.
        showAndDo([&] {
            QWidget* control = dialog().findChild<QWidget*>(name);
            QVERIFY(control);
            QCOMPARE(control->geometry(), rect);
            // Resizing the window moves nothing.
            dialog().resize(400, 300);
            QCOMPARE(control->geometry(), rect);
            dialog().resize(290, 181);
        });
        QCOMPARE(dialog().LabelColorType()->alignment(), Qt::AlignCenter);
    }

    // The codes are fixed words and not captions: the button reads "In the picture" in English,
    // yet Rep must hold "dansledessin".
    void choiceButtonsAnswer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::newRow("in the picture") << "PBIndrawing" << "dansledessin";
        QTest::newRow("arbitrary") << "PBArbitrary" << "arbitraire";
        QTest::newRow("transparent") << "PBTransparent" << "transparent";
    }
    void choiceButtonsAnswer()
    {
        QFETCH(QString, button);
        QFETCH(QString, code);
        // Qt ignores clicks on a disabled button, so without the two calls that bring the
        // transparent choice back its row would leave the dialog open and `ended` false.
        const bool ended = showAndDo([&] {
            // The mirror dialog offers the transparent choice again.
            dialog().PBTransparent()->setEnabled(true);
            dialog().PBTransparent()->setVisible(true);
            auto* b = dialog().findChild<QPushButton*>(button);
            QTest::mouseClick(b, Qt::LeftButton);
        });
        QVERIFY(ended);
        QVERIFY(!dialog().isVisible());
        QVERIFY(dialog().IsOk);
        QCOMPARE(dialog().Rep, code);
    }

    void cancelAndEscapeKeepTheLastAnswer_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancelAndEscapeKeepTheLastAnswer()
    {
        QFETCH(bool, escape);
        // A first showing leaves a known answer behind. The second can then prove that cancelling
        // clears only IsOk and leaves Rep at "arbitraire", so a caller must look at IsOk before it
        // trusts Rep.
        showAndDo([] { QTest::mouseClick(dialog().PBArbitrary(), Qt::LeftButton); });
        QCOMPARE(dialog().Rep, QStringLiteral("arbitraire"));
        const bool ended = showAndDo([&] {
            QVERIFY(!dialog().IsOk);  // every activation starts unanswered
            if (escape)
                press(Qt::Key_Escape);
            else
                QTest::mouseClick(dialog().PBCancel(), Qt::LeftButton);
        });
        QVERIFY(ended);
        QVERIFY(!dialog().isVisible());
        QVERIFY(!dialog().IsOk);
        QCOMPARE(dialog().Rep, QStringLiteral("arbitraire"));
    }

    void returnChoosesNothing()
    {
        // Qt lets Return click a default or auto-default button of a dialog, so both properties
        // must be off on every button.
        for (QPushButton* b : dialog().findChildren<QPushButton*>()) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
        bool stillShown = false;
        // Focus is put on a choice first, the case in which Return would most likely press
        // something. Pending events are processed before the state is read, so that a close still
        // in the queue would be noticed.
        const bool ended = showAndDo([&] {
            dialog().PBIndrawing()->setFocus();
            press(Qt::Key_Return);
            press(Qt::Key_Enter);
            QApplication::processEvents();
            stillShown = dialog().isVisible() && !dialog().IsOk;
        });
        QVERIFY(stillShown);
        QVERIFY(!ended);  // only the test's own Cancel closed it
        QVERIFY(!dialog().IsOk);
    }

    void hiddenTransparentLeavesItsPlaceEmpty()
    {
        QImage shot;
        // The picture is taken while the dialog is on screen and kept outside the lambda, so the
        // pixels can be checked after it has closed.
        showAndDo([&] {
            dialog().LabelColorType()->setText(QStringLiteral("Select the color to change"));
            shot = dialog().grab().toImage();
        });
        QVERIFY(!dialog().PBTransparent()->isVisible());
        QCOMPARE(dialog().PBArbitrary()->geometry().top(), 78);
        // The band where the transparent choice stands is plain background.
        const QRgb background = shot.pixel(5, 60);
        // Rows 46 to 65 and columns 85 to 204 are exactly the 120 x 20 rectangle of PBTransparent.
        // The reference pixel (5, 60) lies left of the label, which starts at 20, and of the
        // buttons, which start at 85.
        for (int y = 46; y < 66; ++y)
            for (int x = 85; x < 205; ++x)
                QCOMPARE(shot.pixel(x, y), background);
        // The arbitrary choice below it is drawn.
        bool drawn = false;
        // One differing pixel is enough and ends both loops. Without this check a completely blank
        // picture would pass the test above.
        for (int y = 78; y < 98 && !drawn; ++y)
            for (int x = 85; x < 205 && !drawn; ++x)
                drawn = shot.pixel(x, y) != background;
        QVERIFY(drawn);
        // A look at it: TAMBLORIN_SHOTS names a folder for the screenshot.
        if (const QString folder = qEnvironmentVariable("TAMBLORIN_SHOTS"); !folder.isEmpty())
            shot.save(folder + QStringLiteral("/choosecolor.png"));
    }

    // English stands last on purpose of order: once all rows have run, the language is again the
    // one that initTestCase set.
    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("inDrawing");
        QTest::addColumn<QString>("arbitrary");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("French") << 1 << "Choix de couleur" << "Dans l'image" << "Arbitraire"
                                << "Annuler";
        QTest::newRow("German") << 2 << "Wahl der Farbe" << "Auf dem Bild"
                                << QString::fromUtf8("Willkürlich") << "Abbrechen";
        QTest::newRow("English") << 0 << "Choice of color" << "In the picture" << "Arbitrary"
                                 << "Cancel";
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, inDrawing);
        QFETCH(QString, arbitrary);
        QFETCH(QString, cancel);
        applyLanguage(language);
        // Title and choices change at once; Cancel at the next activation.
        QCOMPARE(dialog().windowTitle(), title);
        QCOMPARE(dialog().PBIndrawing()->text(), inDrawing);
        QCOMPARE(dialog().PBArbitrary()->text(), arbitrary);
        QString shownCancel;
        showAndDo([&] { shownCancel = dialog().PBCancel()->text(); });
        QCOMPARE(shownCancel, cancel);
        // This caption is the same in all three rows, so it does not follow the language as the
        // others do.
        QCOMPARE(dialog().PBTransparent()->text(), QStringLiteral("Transparente"));
        QCOMPARE(dialog().PBCancel()->height(), 20);

        // Both prompts and every caption fit the controls they stand in.
        QLabel* prompt = dialog().LabelColorType();
        const QFontMetrics label(prompt->font());
        for (const QString& text :
             {RiravMask::StrSelectColorToChange, RiravMask::StrSubstitutionColorChoice})
            QVERIFY2(label.horizontalAdvance(text) <= prompt->width(), qPrintable(text));
        // Buttons need more than 8 pixels to spare: at a width of 120 a caption of 111 passes and
        // one of 112 fails. The prompts above may fill their label completely.
        for (const QPushButton* button : {dialog().PBIndrawing(), dialog().PBArbitrary(),
                                          dialog().PBCancel(), dialog().PBTransparent()})
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text())
                         < button->width() - 8,
                     qPrintable(button->text()));
    }

    void reactivationResetsTheAnswerFlag()
    {
        // Starting from true makes the test fail if the lambda never runs, instead of passing on
        // an untouched value.
        bool afterReactivation = true;
        showAndDo([&] {
            // The flag is set by hand to stand for an answered dialog. sendEvent delivers at once
            // and does not take ownership, so the event can live on the stack and IsOk can be read
            // on the next line.
            dialog().IsOk = true;
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&dialog(), &activate);
            afterReactivation = dialog().IsOk;
        });
        QVERIFY(!afterReactivation);
    }
};

// QTEST_MAIN creates the QApplication that widgets require and runs the private slots in the order
// they are declared. The moc file is included below because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(ChooseColorTest)
#include "tst_choosecolor.moc"
