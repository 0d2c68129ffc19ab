/*
 * Builds popup menus whose items carry a string tag, and shows them through a runner function that
 * can stand in for the real popup.
 */
#include "ContextMenu.h"

#include <QMenu>
#include <QPixmap>

namespace platform {
namespace {

// Empty until SetRunner fills it; an empty std::function tests false, which sends Run to
// menu.exec().
ContextMenu::Runner& runner()
{
    static ContextMenu::Runner instance;
    return instance;
}

} // namespace

QAction* ContextMenu::Append(QMenu& menu, const QString& text, const QString& tag,
                             const PictureRef& icon)
{
    QAction* item = menu.addAction(text);
    item->setData(tag);
    if (icon && !icon->isNull())
        item->setIcon(QIcon(QPixmap::fromImage(icon->composite())));
    return item;
}

QString ContextMenu::Tag(const QAction& item)
{
    return item.data().toString();
}

QAction* ContextMenu::Run(QMenu& menu, const QPoint& globalPos)
{
    // Tested before the runner, so a replacement runner is not handed an empty menu.
    if (menu.isEmpty())
        return nullptr;
    if (runner())
        return runner()(menu, globalPos);
    return menu.exec(globalPos);
}

void ContextMenu::SetRunner(Runner replacement)
{
    runner() = std::move(replacement);
}

} // namespace platform
