/*
 * Puts a fixed-size dark content widget under the menu bar and keeps the window locked to it. The
 * constructor settles the content height and canvas size once, from the screen available then.
 * Positions are given and reported for the content in global coordinates, so moves are converted
 * to the window frame's corner.
 */
#include "StandInMainWindow.h"

#include "app/shell/ScreenArea.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

StandInMainWindow::StandInMainWindow(QMenuBar* bar)
{
    setObjectName(QStringLiteral("MW"));
    // The bar must be in place first: its height hint decides how much screen is left for the
    // content below.
    SetMenuBar(bar);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("MWContent"));
    content_->setAutoFillBackground(true);
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, QColor(0x3F3F3F));
    content_->setPalette(palette);

    // As the editing window does when it opens: a screen lower than the window
    // makes the window as high as the screen allows and the canvas smaller.
    const int available = ScreenArea::Available(menuBar()->sizeHint().height()).height();
    int height = DesignHeight;
    if (available < DesignHeight) {
        height = available;
        // The canvas gives up as many pixels as the window: 650 less 138 is the usual 512, and an
        // available height of 600 gives 462.
        canvasSize_ = available - 138;
    }
    content_->setFixedSize(DesignWidth, height);
    setCentralWidget(content_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void StandInMainWindow::Show()
{
    show();
}

QRect StandInMainWindow::ContentGeometry() const
{
    return {content_->mapToGlobal(QPoint(0, 0)), content_->size()};
}

void StandInMainWindow::MoveContentTo(int left, int top)
{
    const QPoint inWindow = content_->mapTo(this, QPoint(0, 0));
    const QPoint frameToClient = geometry().topLeft() - frameGeometry().topLeft();
    // move() places the frame's corner, so both offsets come off: with content at (0, 20) in the
    // window and a frame of (8, 30), a target of (100, 100) moves the window to (92, 50).
    move(QPoint(left, top) - inWindow - frameToClient);
}

void StandInMainWindow::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void StandInMainWindow::SetMenuBar(QMenuBar* bar)
{
    if (bar)
        setMenuBar(bar);
}

void StandInMainWindow::SetFocus()
{
    activateWindow();
    raise();
}

void StandInMainWindow::closeEvent(QCloseEvent* event)
{
    // With no handler set, the close is accepted.
    if (CancelClose && CancelClose())
        event->ignore();
    else
        event->accept();
}
