/*
 * Checks how ContextMenu fills a QMenu and how it reports the chosen item. Append gives an item
 * its text, tag and optional icon, and Run returns the action picked or null. The tests set a
 * runner that answers at once in place of a user, so no popup waits for input.
 */
#include "platform/widgets/ContextMenu.h"

#include <QMenu>
#include <QTest>

using platform::ContextMenu;

class TestContextMenu : public QObject {
    Q_OBJECT
private slots:
    // The runner is static, so one that captures a finished test's locals must not remain.
    void cleanup() { ContextMenu::SetRunner({}); }
    void itemsCarryTextTagAndIcon();
    void emptyMenuChoosesNothing();
    void runnerChoosesOrDismisses();
};

void TestContextMenu::itemsCarryTextTagAndIcon()
{
    QMenu menu;
    auto icon = platform::Picture::Create(16, 16);
    icon->image().fill(0xFF00FF00u);
    QAction* first = ContextMenu::Append(menu, "Erase picture Mode", "erasepicture", icon);
    QAction* second = ContextMenu::Append(menu, "Paint Mode", "colorize");
    QCOMPARE(menu.actions().size(), 2);
    QCOMPARE(first->text(), QStringLiteral("Erase picture Mode"));
    QCOMPARE(ContextMenu::Tag(*first), QStringLiteral("erasepicture"));
    QCOMPARE(ContextMenu::Tag(*second), QStringLiteral("colorize"));
    QVERIFY(!first->icon().isNull());
    // Asked for at its own size of 16, so the pixel is compared unscaled.
    QCOMPARE(first->icon().pixmap(16, 16).toImage().pixel(8, 8), 0xFF00FF00u);
    QVERIFY(second->icon().isNull());
}

void TestContextMenu::emptyMenuChoosesNothing()
{
    bool asked = false;
    // Run gives null for a dismissed menu as well, so the flag is needed to show that the runner
    // was not even called.
    ContextMenu::SetRunner([&](QMenu&, const QPoint&) -> QAction* {
        asked = true;
        return nullptr;
    });
    QMenu menu;
    QCOMPARE(ContextMenu::Run(menu, QPoint(0, 0)), nullptr);
    QVERIFY(!asked);
}

void TestContextMenu::runnerChoosesOrDismisses()
{
    QMenu menu;
    ContextMenu::Append(menu, "A", "a");
    QAction* b = ContextMenu::Append(menu, "B", "b");
    ContextMenu::SetRunner([&](QMenu& m, const QPoint&) { return m.actions().at(1); });
    QCOMPARE(ContextMenu::Run(menu, QPoint(5, 5)), b);
    ContextMenu::SetRunner([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    // The menu still has both items, so null here means dismissed, not empty.
    QCOMPARE(ContextMenu::Run(menu, QPoint(5, 5)), nullptr);
}

QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
