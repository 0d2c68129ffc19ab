/*
 * Keeps what the application object sets in plain fields and answers its questions from them, so
 * that a test can preset or read both.
 */
#pragma once

#include "app/shell/MainWindowPort.h"

#include <QMenuBar>
#include <QPointer>

// The main window as the application object sees it, without a window.
struct FakeMainWindow : MainWindowPort {
    QRect content{330, 216, 620, 650};
    int canvasSize = 512;
    QString title;
    int shown = 0;
    int focused = 0;
    QPointer<QMenuBar> bar;

    void Show() override { ++shown; }
    QRect ContentGeometry() const override { return content; }
    void MoveContentTo(int left, int top) override { content.moveTo(left, top); }
    void SetTitle(const QString& text) override { title = text; }
    int CanvasSize() const override { return canvasSize; }
    void SetMenuBar(QMenuBar* menuBar) override { bar = menuBar; }
    void SetFocus() override { ++focused; }
    // Runs then before returning, since nothing is ever drawn that could be waited for.
    void WhenDrawn(std::function<void()> then) override { then(); }
};
