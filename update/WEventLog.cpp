/*
 * Builds a top-level window around one list and keeps the list fitted to it. Rows are added from
 * outside through List(); the constructor and resizeEvent() both take the list's place from
 * listArea(), so the margins are set in one spot.
 */
#include "WEventLog.h"

#include "UpdateGlobals.h"

#include <QListWidget>

namespace {

// The list keeps 20 pixels to the left, right and bottom edges, 14 to the top.
QRect listArea(const QSize& window)
{
    // A window of 500 by 180 gives a list of 460 by 146.
    return QRect(20, 14, window.width() - 40, window.height() - 34);
}

} // namespace

WEventLog::WEventLog()
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("WEventLog"));
    setWindowTitle(QStringLiteral("Eventlog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(500, 180);
    setMaximumSize(32000, 32000);
    resize(500, 180);

    list_->setObjectName(QStringLiteral("List"));
    list_->setFont(QFont(QStringLiteral("System"), 10));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setDragEnabled(false);
    // A hidden window gets its resize event only when it is shown, so the list is also placed
    // here.
    list_->setGeometry(listArea(size()));
}

void WEventLog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    list_->setGeometry(listArea(size()));
}

void WEventLog::CheckVersion() const
{
    const QString version = QStringLiteral("2.0.0");
    UpdateGlobals::CheckClassVersion(version, version, QStringLiteral("WEventLog version: ("));
}
