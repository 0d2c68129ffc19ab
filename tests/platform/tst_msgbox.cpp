/*
 * Checks how the flags of a message box choose its buttons and its default answer, and where
 * MsgBox gets its answer from. With a handler set, the request is passed on and the handler's
 * result comes back; with none, the default button's code is the answer. No window is needed for
 * either, so the tests run without an application object.
 */
#include "platform/core/MessageBox.h"

#include <QTest>

using namespace platform;

class TestMsgBox : public QObject {
    Q_OBJECT
private slots:
    // handlerGetsTheRequest sets a handler that refers to its own locals, so it must be gone
    // before another test calls MsgBox.
    void cleanup() { SetMessageBoxHandler({}); }
    void buttonsAndDefault_data();
    void buttonsAndDefault();
    void withoutHandlerTheDefaultAnswers();
    void handlerGetsTheRequest();
};

void TestMsgBox::buttonsAndDefault_data()
{
    using namespace MsgResult;
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("defaultResult");
    QTest::newRow("0 OK") << 0 << QList<int>{Ok} << Ok;
    QTest::newRow("1 OK Cancel") << 1 << QList<int>{Ok, Cancel} << Ok;
    QTest::newRow("2 Abort Retry Ignore") << 2 << QList<int>{Abort, Retry, Ignore} << Abort;
    QTest::newRow("3 Yes No Cancel") << 3 << QList<int>{Yes, No, Cancel} << Yes;
    QTest::newRow("4 Yes No") << 4 << QList<int>{Yes, No} << Yes;
    QTest::newRow("5 Retry Cancel") << 5 << QList<int>{Retry, Cancel} << Retry;
    QTest::newRow("icon bits change no button") << (3 | 48) << QList<int>{Yes, No, Cancel} << Yes;
    QTest::newRow("64 information") << 64 << QList<int>{Ok} << Ok;
    QTest::newRow("second default") << (3 | 256) << QList<int>{Yes, No, Cancel} << No;
    QTest::newRow("third default") << (3 | 512) << QList<int>{Yes, No, Cancel} << Cancel;
    // Two buttons have no third, so the default falls back to the first, Yes, and not to the last.
    QTest::newRow("third default of two") << (4 | 512) << QList<int>{Yes, No} << Yes;
    // 7 names no button set and is taken as 0, a lone OK.
    QTest::newRow("unknown button set") << 7 << QList<int>{Ok} << Ok;
}

void TestMsgBox::buttonsAndDefault()
{
    QFETCH(int, flags);
    QFETCH(QList<int>, buttons);
    QFETCH(int, defaultResult);
    QCOMPARE(MessageBoxButtons(flags), buttons);
    QCOMPARE(MessageBoxDefaultResult(flags), defaultResult);
}

void TestMsgBox::withoutHandlerTheDefaultAnswers()
{
    // Set 3 with its second button as default: No comes back though nobody was asked.
    QCOMPARE(MsgBox(QStringLiteral("Save?"), 3 | 256), MsgResult::No);
}

void TestMsgBox::handlerGetsTheRequest()
{
    MessageBoxRequest seen;
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        seen = request;
        return MsgResult::Retry;
    });
    QCOMPARE(MsgBox(QStringLiteral("Disk full"), 5 | 16, QStringLiteral("Warning !")), MsgResult::Retry);
    QCOMPARE(seen.text, QStringLiteral("Disk full"));
    QCOMPARE(seen.flags, 5 | 16);
    QCOMPARE(seen.title, QStringLiteral("Warning !"));
}

QTEST_APPLESS_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
