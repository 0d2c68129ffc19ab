#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// Two windows that exist for the whole run and are never shown: the splash
// screen and the tools palette. The palette's width bounds the saved left
// position of the main window.

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static SplashScreen& Instance();
    SplashScreen();

    QLabel* STSplash() const { return stSplash_; }
    QLabel* STInfos() const { return stInfos_; }
    QTimer* TimerSplash() const { return timerSplash_; }
    QLabel* ImageWell1() const { return imageWell1_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Would hide the splash screen; it is never shown, so nothing is left to do.
    void CacheSplashScreen() {}

    QLabel* stSplash_;
    QLabel* stInfos_;
    QTimer* timerSplash_;
    QLabel* imageWell1_;
};

class Tools : public QWidget {
    Q_OBJECT
public:
    static Tools& Instance();
    Tools();
};
