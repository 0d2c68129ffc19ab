/*
 * Puts each control in a window beside a focused line edit, then clicks it and presses Tab to see
 * that it never gets the keyboard focus. The data rows carry factories instead of widgets, so
 * every control is created as a child of the window of its own run.
 */
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"
#include "platform/widgets/UpDownArrows.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

// No control of the window takes the keyboard focus, neither by a click nor by Tab.
class TestControlFocus : public QObject {
    Q_OBJECT
private slots:
    void clickLeavesFocusWhereItWas_data();
    void clickLeavesFocusWhereItWas();
};

using Factory = std::function<QWidget*(QWidget*)>;
// Lets the test table store a Factory in a column and QFETCH read it back by type.
Q_DECLARE_METATYPE(Factory)

void TestControlFocus::clickLeavesFocusWhereItWas_data()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("canvas") << Factory([](QWidget* p) { return new platform::Canvas(p); });
    QTest::newRow("bevel button") << Factory([](QWidget* p) { return new platform::BevelButton(p); });
    QTest::newRow("rectangle") << Factory([](QWidget* p) { return new platform::RectangleSwatch(p); });
    QTest::newRow("oval") << Factory([](QWidget* p) { return new platform::OvalSwatch(p); });
    QTest::newRow("arrows") << Factory([](QWidget* p) { return new platform::UpDownArrows(p); });
}

void TestControlFocus::clickLeavesFocusWhereItWas()
{
    QFETCH(Factory, make);
    QWidget window;
    window.resize(200, 100);
    auto* field = new QLineEdit(&window);
    field->setGeometry(0, 0, 100, 20);
    QWidget* control = make(&window);
    control->setGeometry(10, 40, 32, 32);
    window.show();
    // A widget has the focus only in an active window, so the window is activated and waited for
    // before setFocus.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, 8));
    // The field must still hold the focus from before the click; the Tab after it tries the other
    // way in.
    QVERIFY(field->hasFocus());
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(!control->hasFocus());
}

QTEST_MAIN(TestControlFocus)
#include "tst_controlfocus.moc"
