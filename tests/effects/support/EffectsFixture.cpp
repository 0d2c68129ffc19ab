/*
 * Builds the surroundings in which the effect dialogs can be opened by a test, and takes shared
 * hooks down again afterwards. The constructor hands global modules a window, a bubble host and a
 * callback into the fixture; the destructor clears the host and the callback, which must not be
 * used once the fixture is gone. The free functions make and count pixels whose colours can be
 * worked out by hand.
 */
#include "support/EffectsFixture.h"

#include "support/EngineFixture.h"
#include "support/FakeMainWindow.h"

#include "appstate/InterfacePictures.h"
#include "effects/EffectDialogs.h"
#include "localisation/RiravBasic.h"
#include "zazizirud/tour/IndicatorModule.h"
#include "zazizirud/tour/TIndicatorsOverLay.h"

#include <QApplication>
#include <QTemporaryDir>

EffectsFixture::EffectsFixture()
    : temp(std::make_unique<QTemporaryDir>())
{
    SetInterfacePicturesFolderForTests(QStringLiteral(TAMBLORIN_TEST_RESOURCES));
    fixture::UseOwnTempFolder(*temp);
    mw = std::make_unique<FakeMainWindow>();
    OpenSaveSharePict::StartUp(mw.get());
    IndicatorModule::RegisterLanguageRoutine();
    RegisterEffectDialogsLanguage();
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    // The callback reads the member whenever it is called, so it depends on this fixture staying
    // alive.
    EffectsHost::SetMainWindowView([this] { return view; });
    tourWindow = std::make_unique<QWidget>();
    bubble = new TIndicatorsOverLay(tourWindow.get());
    IndicatorModule::SetBubbleHost(bubble);
}

EffectsFixture::~EffectsFixture()
{
    IndicatorModule::StopIndicator();
    IndicatorModule::SetBubbleHost(nullptr);
    EffectsHost::SetMainWindowView({});
}

void EffectsFixture::StartEditing(const QImage& picture, const QImage& mask)
{
    fixture::StartEditing(picture, mask);
}

QImage Quarters(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    const QRgb colors[4] = {0xFFE02020u, 0xFF20E020u, 0xFF2020E0u, 0xFFE0E020u};
    // The lower half adds 2 and the right half adds 1: with side 512, pixel (400, 300) takes
    // colour 3, the yellow.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, colors[(y >= side / 2) * 2 + (x >= side / 2)]);
    return image;
}

QImage MaskWithWhiteCorner(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    for (int y = 0; y < side / 4; ++y)
        for (int x = 0; x < side / 4; ++x)
            image.setPixel(x, y, 0xFFFFFFFFu);
    return image;
}

int CountColor(const QImage& image, QRgb color)
{
    return fixture::Count(image, color);
}
