// Pictures of both dialogs as a user sees them, with a picture being edited:
// written to the folder named by TAMBLORIN_SCREENSHOTS, when it is set.
#include "support/EffectsFixture.h"

#include "effects/WMirror.h"
#include "effects/WVignette.h"
#include "engine/OpenSaveSharePict.h"

#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

// A picture with content a user would frame: a sky, a sun and a ground.
QImage Landscape(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, side);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(200, 220, 255));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(250, 200, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(side * 2 / 3, side / 3), side / 8, side / 8);
    p.setBrush(QColor(50, 140, 60));
    p.drawRect(0, side * 2 / 3, side, side / 3);
    return image;
}

} // namespace

class DialogPictures : public QObject {
    Q_OBJECT
private slots:
    void bothDialogsShowTheirPreview()
    {
        EffectsFixture fx;
        fx.StartEditing(Landscape(512), MaskWithWhiteCorner(512));
        const QString folder = qEnvironmentVariable("TAMBLORIN_SCREENSHOTS");
        const auto save = [&folder](QWidget& w, const char* name) {
            const QImage shot = w.grab().toImage();
            QVERIFY(!shot.isNull());
            if (!folder.isEmpty())
                QVERIFY(shot.save(QDir(folder).filePath(QString::fromUtf8(name))));
        };
        WVignette& vignette = WVignette::Instance();
        vignette.MaskType = 1;
        vignette.MaskSmoothing = 1;
        vignette.Aperture = 80;
        vignette.CurrentRadius = 50;
        QVERIFY(RunModal(vignette, [&] { vignette.ShowModal(); }, [&] {
            save(vignette, "vignette.png");
            QTest::keyClick(&vignette, Qt::Key_Escape);
        }));
        WMirror& mirror = WMirror::Instance();
        QVERIFY(RunModal(mirror, [&] { mirror.ShowModal(); }, [&] {
            save(mirror, "mirror.png");
            QTest::keyClick(&mirror, Qt::Key_Escape);
        }));
    }
};

QTEST_MAIN(DialogPictures)
#include "tst_dialogpictures.moc"
