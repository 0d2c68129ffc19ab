#pragma once

#include "app/shell/MainWindowPort.h"

#include <QMainWindow>
#include <functional>

// A plain main window that stands in for the editing window until that one
// exists: the menu bar over an empty dark content area of the editing
// window's size, and the close request routed to the application.
class StandInMainWindow : public QMainWindow, public MainWindowPort {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 620;
    static constexpr int DesignHeight = 650;

    explicit StandInMainWindow(QMenuBar* bar);

    // The close box asks this; true cancels the close.
    std::function<bool()> CancelClose;

    void Show() override;
    QRect ContentGeometry() const override;
    void MoveContentTo(int left, int top) override;
    void SetTitle(const QString& title) override;
    int CanvasSize() const override { return canvasSize_; }
    void SetMenuBar(QMenuBar* bar) override;
    void SetFocus() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* content_ = nullptr;
    int canvasSize_ = 512;
};
