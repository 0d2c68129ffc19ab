// The message box driven as a user would: the box is found while it runs,
// read, and answered by a click or a key.
#include "platform/widgets/MessageBoxDialog.h"
#include "shared/ModalDriver.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace platform;

namespace {

// Runs the box and, once it is up, hands it to answer.
int RunAnswering(const MessageBoxRequest& request, std::function<void(QMessageBox*)> answer)
{
    // The driver has to be in place before Run, which gives its result only once the box has been
    // answered. The first function picks the message box among modal widgets, the second answers
    // it.
    const ModalDriver driver([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
                             [answer](QWidget* modal) { answer(qobject_cast<QMessageBox*>(modal)); });
    const int result = MessageBoxDialog::Run(request);
    // qFail marks the running test as failed but does not leave this function, so the result still
    // goes back to the caller.
    if (!driver.answered())
        QTest::qFail("no message box shown", __FILE__, __LINE__);
    return result;
}

// Sorted, so that a test can compare with an alphabetical list and need not know in which order
// the box lays out its buttons.
QStringList Captions(QMessageBox* box)
{
    QStringList captions;
    for (QAbstractButton* button : box->buttons())
        captions << button->text();
    captions.sort();
    return captions;
}

// The whole caption has to match. Gives null when no button bears it, so a caller that is not sure
// of the caption must check.
QAbstractButton* ButtonNamed(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == caption)
            return button;
    return nullptr;
}

} // namespace

class TestMessageBoxDialog : public QObject {
    Q_OBJECT
private slots:
    void showsPlainTextAndCaptions();
    void clickGivesItsCode_data();
    void clickGivesItsCode();
    void keysGiveEscapeAndDefaultCodes_data();
    void keysGiveEscapeAndDefaultCodes();
};

void TestMessageBoxDialog::showsPlainTextAndCaptions()
{
    // The caption is set for the boxes to come, not for one box, so this has to happen before the
    // box is run.
    MessageBoxDialog::SetButtonCaption(MsgResult::Yes, QStringLiteral("Oui"));
    QString text, title;
    QStringList captions;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // 3 asks for Yes, No and Cancel, 32 for the question icon. The tags in the text must come out
    // as typed, which is why the format is checked too.
    const int result = RunAnswering({QStringLiteral("<b>Save</b> changes?"), 3 | 32, QStringLiteral("Titre")},
                                    [&](QMessageBox* box) {
                                        // The values are copied out and compared after Run: a
                                        // failed QCOMPARE in here would return from the lambda
                                        // before the click that ends the box.
                                        text = box->text();
                                        title = box->windowTitle();
                                        format = box->textFormat();
                                        icon = box->icon();
                                        captions = Captions(box);
                                        ButtonNamed(box, QStringLiteral("Oui"))->click();
                                    });
    // Set back before the first QCOMPARE, since a failing one returns at once and would leave
    // "Oui" to the tests that look for a "Yes" button.
    MessageBoxDialog::SetButtonCaption(MsgResult::Yes, QStringLiteral("Yes"));
    QCOMPARE(result, MsgResult::Yes);
    QCOMPARE(text, QStringLiteral("<b>Save</b> changes?"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(title, QStringLiteral("Titre"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(captions, (QStringList{"Cancel", "No", "Oui"}));
}

void TestMessageBoxDialog::clickGivesItsCode_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("code");
    // The flags here are bare button sets, 0 to 5. Cancel is clicked in sets 1 and 5 to show that
    // its code goes with the caption and not with the button's place or set.
    QTest::newRow("OK") << 0 << "OK" << MsgResult::Ok;
    QTest::newRow("Cancel of OK Cancel") << 1 << "Cancel" << MsgResult::Cancel;
    QTest::newRow("Abort") << 2 << "Abort" << MsgResult::Abort;
    QTest::newRow("Retry") << 2 << "Retry" << MsgResult::Retry;
    QTest::newRow("Ignore") << 2 << "Ignore" << MsgResult::Ignore;
    QTest::newRow("No of Yes No Cancel") << 3 << "No" << MsgResult::No;
    QTest::newRow("Yes of Yes No") << 4 << "Yes" << MsgResult::Yes;
    QTest::newRow("Cancel of Retry Cancel") << 5 << "Cancel" << MsgResult::Cancel;
}

void TestMessageBoxDialog::clickGivesItsCode()
{
    QFETCH(int, flags);
    QFETCH(QString, caption);
    QFETCH(int, code);
    const int result = RunAnswering({QStringLiteral("Question"), flags, {}}, [&](QMessageBox* box) {
        QAbstractButton* button = ButtonNamed(box, caption);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    QCOMPARE(result, code);
}

void TestMessageBoxDialog::keysGiveEscapeAndDefaultCodes_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    // Escape has an answer even where there is no Cancel: Ok for a lone OK, No for Yes No, Abort
    // for Abort Retry Ignore.
    QTest::newRow("Escape on OK") << 0 << int(Qt::Key_Escape) << MsgResult::Ok;
    QTest::newRow("Escape on Yes No Cancel") << 3 << int(Qt::Key_Escape) << MsgResult::Cancel;
    QTest::newRow("Escape on Yes No") << 4 << int(Qt::Key_Escape) << MsgResult::No;
    QTest::newRow("Escape on Retry Cancel") << 5 << int(Qt::Key_Escape) << MsgResult::Cancel;
    QTest::newRow("Escape on Abort Retry Ignore") << 2 << int(Qt::Key_Escape) << MsgResult::Abort;
    QTest::newRow("Return on the default") << 3 << int(Qt::Key_Return) << MsgResult::Yes;
    // 256 moves the default to the second button and 512 to the third, so with set 3 Return gives
    // No, then Cancel.
    QTest::newRow("Return on the second default") << (3 | 256) << int(Qt::Key_Return) << MsgResult::No;
    QTest::newRow("Return on the third default") << (3 | 512) << int(Qt::Key_Return) << MsgResult::Cancel;
}

void TestMessageBoxDialog::keysGiveEscapeAndDefaultCodes()
{
    QFETCH(int, flags);
    QFETCH(int, key);
    QFETCH(int, code);
    const int result = RunAnswering({QStringLiteral("Question"), flags, {}}, [&](QMessageBox* box) {
        // The key goes to the box and not to one of its buttons, so it is the box's own choice of
        // escape and default button that is tested.
        QTest::keyClick(box, Qt::Key(key));
        if (box->isVisible()) { // the key did nothing: end the box so the test goes on
            // Must come before QFAIL, which returns from the lambda; an open box would keep Run
            // from returning.
            box->done(0);
            QFAIL("the key did not close the box");
        }
    });
    QCOMPARE(result, code);
}

QTEST_MAIN(TestMessageBoxDialog)
#include "tst_messageboxdialog.moc"
