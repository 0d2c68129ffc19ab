/*
 * Builds the splash screen and the tools palette, two fixed-size windows laid out wholly in their
 * constructors. Nothing here shows them. The splash timer and a mouse press both lead to
 * CacheSplashScreen, which does nothing. The palette's buttons have no accessors or connected
 * actions here; they can be found by object name.
 */
#include "HiddenWindows.h"

#include "appstate/InterfacePictures.h"
#include "platform/widgets/SingleInstance.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <array>

SplashScreen& SplashScreen::Instance()
{
    return platform::SingleInstance<SplashScreen>::Instance();
}

SplashScreen::SplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(500, 162);
    // Missing pictures leave the window without its backdrop or its image.
    if (const platform::PictureRef backdrop = ADog()) {
        setAutoFillBackground(true);
        QPalette dog = palette();
        // As a brush the picture is tiled, so one smaller than the window repeats.
        dog.setBrush(QPalette::Window, QPixmap::fromImage(backdrop->image()));
        setPalette(dog);
    }

    stSplash_ = new QLabel(QStringLiteral("Bienvenue dans\rTamblorin !"), this);
    stSplash_->setObjectName(QStringLiteral("STSplash"));
    stSplash_->setGeometry(160, 14, 320, 126);
    stSplash_->setAlignment(Qt::AlignCenter);
    stSplash_->setWordWrap(true);
    QFont greeting(QStringLiteral("Arial"), 18);
    greeting.setBold(true);
    greeting.setItalic(true);
    stSplash_->setFont(greeting);

    // A child of the greeting, not of the window, so its position counts from the greeting's
    // corner at 160, 14: 160 + 0 and 14 + 106 give 160, 120.
    stInfos_ = new QLabel(stSplash_);
    stInfos_->setObjectName(QStringLiteral("STInfos"));
    stInfos_->setGeometry(0, 106, 320, 20);  // 160, 120 in the window
    stInfos_->setAlignment(Qt::AlignCenter);

    imageWell1_ = new QLabel(this);
    imageWell1_->setObjectName(QStringLiteral("ImageWell1"));
    imageWell1_->setGeometry(20, 14, 128, 128);
    if (const platform::PictureRef icon = Icon128())
        imageWell1_->setPixmap(QPixmap::fromImage(icon->image()));

    timerSplash_ = new QTimer(this);
    timerSplash_->setObjectName(QStringLiteral("TimerSplash"));
    // The three seconds run once, counted from construction and not from any showing.
    timerSplash_->setSingleShot(true);
    timerSplash_->setInterval(3000);
    connect(timerSplash_, &QTimer::timeout, this, &SplashScreen::CacheSplashScreen);
    timerSplash_->start();
}

void SplashScreen::mousePressEvent(QMouseEvent*)
{
    CacheSplashScreen();
}

Tools& Tools::Instance()
{
    return platform::SingleInstance<Tools>::Instance();
}

Tools::Tools()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Tools"));
    setWindowTitle(QStringLiteral("Tools"));
    setFixedSize(85, 190);
    setAutoFillBackground(true);
    QPalette grey = palette();
    // This QColor constructor ignores the alpha byte, so the grey is opaque although the number
    // has none.
    grey.setColor(QPalette::Window, QColor(0x7F7F7F));
    setPalette(grey);

    // Creation order, which is also the tab order, and each button's cell.
    struct Cell { const char* name; int left, row; };
    // The order runs down the left column from BB1 to BB5, then up the right one from BBQuit to
    // BB6.
    constexpr std::array cells{
        Cell{"BB1", 5, 0}, Cell{"BB2", 5, 1},  Cell{"BB3", 5, 2},    Cell{"BB4", 5, 3},
        Cell{"BB5", 5, 4}, Cell{"BBQuit", 45, 4}, Cell{"BB9", 45, 3}, Cell{"BB8", 45, 2},
        Cell{"BB7", 45, 1}, Cell{"BB6", 45, 0},
    };
    for (const Cell& cell : cells) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(cell.name));
        // Cells leave gaps of 5: the right column ends at 45 + 35 = 80 in a width of 85, and row 4
        // starts at 5 + 37 * 4 = 153 and ends at 185 in a height of 190. Another row or column
        // needs a larger window.
        button->setGeometry(cell.left, 5 + 37 * cell.row, 35, 32);
        // Without a focus policy, a click does not take the keyboard focus from the widget that
        // has it.
        button->setFocusPolicy(Qt::NoFocus);
    }
}
