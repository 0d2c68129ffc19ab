#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal window that appears: runs act on it once it is
// shown. Polls, since the window only exists once the code under test runs.
inline void WhenModalAppears(std::function<void(QWidget*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            act(modal);
            return;
        }
        if (triesLeft > 0)
            WhenModalAppears(std::move(act), triesLeft - 1);
    });
}

// Clicks the button of the next modal window whose caption is text.
inline void ClickWhenModalAppears(const QString& text, QString* seenText = nullptr)
{
    WhenModalAppears([text, seenText](QWidget* modal) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
        if (seenText)
            *seenText = QStringLiteral("no button ") + text;
        modal->close();
    });
}
