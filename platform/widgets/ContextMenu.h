#pragma once

#include "platform/core/Picture.h"

#include <QString>
#include <functional>

class QAction;
class QMenu;
class QPoint;

namespace platform {

// Contextual menus as the framework builds them: items with a text, a string tag
// (kept in the action's data()) and an icon picture, shown at a screen point.
class ContextMenu {
public:
    static QAction* Append(QMenu& menu, const QString& text, const QString& tag,
                           const PictureRef& icon = nullptr);
    static QString Tag(const QAction& item);

    // Shows the menu at globalPos and returns the chosen item, or nullptr when the
    // menu was dismissed or is empty.
    static QAction* Run(QMenu& menu, const QPoint& globalPos);

    // Replaces the popup for tests, which choose an item without a real menu;
    // an empty runner gives the popup back.
    using Runner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
    static void SetRunner(Runner runner);
};

} // namespace platform
