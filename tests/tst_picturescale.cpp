// The pictures on a scaled screen: pixel-exact at a whole scale, smoothed between whole
// scales, where nearest-pixel scaling leaves jagged edges. ctest runs this at the scales
// 1.5 and 2 through QT_SCALE_FACTOR.
#include "calculator/calculator.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/lifetime.h"

#include <QPainter>
#include <QSet>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

class PictureScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void backdrop_isSmoothedOnlyBetweenWholeScales();
};

// The program-wide settings that main() makes at start.
void PictureScaleTest::initTestCase()
{
    platform::setUpApplication();
}

void PictureScaleTest::backdrop_isSmoothedOnlyBetweenWholeScales()
{
    auto& window = platform::Show<Calculator>();
    const auto unload = qScopeGuard([&window] { platform::Unload(window); });
    QWidget* frame = window.control(u"Frame"_s);
    const qreal scale = frame->devicePixelRatioF();
    QVERIFY2(scale > 1, "run with QT_SCALE_FACTOR set");

    // The backdrop alone, without the captions and the readout that lie on it.
    QImage shown((QSizeF(frame->size()) * scale).toSize(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(scale);
    QPainter painter(&shown);
    frame->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    painter.end();

    const QList<QRgb> palette = QImage(u":/pictures/backdrop.bmp"_s).colorTable();
    const QSet<QRgb> backdropColours(palette.begin(), palette.end());
    int blended = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            blended += !backdropColours.contains(shown.pixel(x, y) | 0xff000000);
    }
    if (scale == std::floor(scale))
        QCOMPARE(blended, 0); // each picture pixel a square of whole screen pixels
    else
        QVERIFY2(blended > shown.width(), "the picture was not smoothed");
}

QTEST_MAIN(PictureScaleTest)
#include "tst_picturescale.moc"
