// The compiled-in pictures and the icon files have the sizes and colour depths that the
// windows and the executable's resources are laid out for.
#include "calculator/calculator.h"
#include "dialogs/aboutbox.h"
#include "dialogs/ontheweb.h"
#include "platform/controls.h"
#include "platform/pictures.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct BitmapHeader
{
    qint32 width = 0;
    qint32 height = 0;
    quint16 bitsPerPixel = 0;
    quint32 coloursUsed = 0;
};

// Reads the BITMAPINFOHEADER that starts at offset in data.
BitmapHeader readInfoHeader(const QByteArray& data, qsizetype offset)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData()) + offset;
    return {qFromLittleEndian<qint32>(bytes + 4), qFromLittleEndian<qint32>(bytes + 8),
            qFromLittleEndian<quint16>(bytes + 14), qFromLittleEndian<quint32>(bytes + 32)};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A window by its class name, built as Show builds it.
std::unique_ptr<platform::Form> makeWindow(const QString& window)
{
    if (window == u"Calculator")
        return std::make_unique<Calculator>();
    if (window == u"AboutBox")
        return std::make_unique<AboutBox>();
    return std::make_unique<OnTheWeb>();
}

QPixmap backdropOf(const platform::Form& form)
{
    const QString box = form.objectName() == u"Calculator" ? u"Frame"_s
                        : form.objectName() == u"AboutBox" ? u"Picture1"_s
                                                           : u"Background"_s;
    return form.control<platform::PictureBox>(box)->picture();
}

} // namespace

class AssetsTest : public QObject
{
    Q_OBJECT

private slots:
    void bitmaps_haveTheirSizesAndDepths_data();
    void bitmaps_haveTheirSizesAndDepths();
    void iconFiles_holdOne32By32SixteenColourImage_data();
    void iconFiles_holdOne32By32SixteenColourImage();
    void windowIcons_areTransparentExactlyWhereTheMaskSays_data();
    void windowIcons_areTransparentExactlyWhereTheMaskSays();
    void unreadableFiles_giveNothingAndWarn_data();
    void unreadableFiles_giveNothingAndWarn();
    void windows_shareOneDecodedIconAndBackdrop_data();
    void windows_shareOneDecodedIconAndBackdrop();
};

void AssetsTest::bitmaps_haveTheirSizesAndDepths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("paletteSize");
    QTest::newRow("backdrop") << u":/pictures/backdrop.bmp"_s << QSize(640, 480) << 8 << 65;
    QTest::newRow("portrait") << u":/pictures/portrait.bmp"_s << QSize(185, 239) << 24 << 0;
}

void AssetsTest::bitmaps_haveTheirSizesAndDepths()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, paletteSize);

    const QByteArray data = readAll(path);
    QVERIFY2(data.startsWith("BM"), qPrintable(path));
    const BitmapHeader header = readInfoHeader(data, 14);
    QCOMPARE(QSize(header.width, header.height), size);
    QCOMPARE(int(header.bitsPerPixel), bitsPerPixel);
    QCOMPARE(int(header.coloursUsed), paletteSize);

    const QImage image(path);
    QCOMPARE(image.size(), size);
    if (paletteSize > 0)
        QCOMPARE(image.colorCount(), paletteSize);
}

void AssetsTest::iconFiles_holdOne32By32SixteenColourImage_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("window icon") << u"window-icon.ico"_s;
    QTest::newRow("dialog icon") << u"dialog-icon.ico"_s;
}

void AssetsTest::iconFiles_holdOne32By32SixteenColourImage()
{
    QFETCH(QString, fileName);
    const QByteArray data = readAll(u":/pictures/"_s + fileName);
    QVERIFY2(data.size() > 22, qPrintable(fileName));
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2), quint16(1)); // an icon
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 4), quint16(1)); // one image
    QCOMPARE(int(bytes[6]), 32);
    QCOMPARE(int(bytes[7]), 32);
    QCOMPARE(int(bytes[8]), 16);
    const auto offset = qFromLittleEndian<quint32>(bytes + 18);
    const BitmapHeader header = readInfoHeader(data, offset);
    QCOMPARE(header.width, 32);
    QCOMPARE(header.height, 64); // the colour image and its mask
    QCOMPARE(int(header.bitsPerPixel), 4);
}

void AssetsTest::windowIcons_areTransparentExactlyWhereTheMaskSays_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("Calculator") << u"Calculator"_s << u"window-icon.ico"_s;
    QTest::newRow("About") << u"AboutBox"_s << u"dialog-icon.ico"_s;
    QTest::newRow("contact") << u"OnTheWeb"_s << u"dialog-icon.ico"_s;
}

// The title bar and the task bar show the icon the executable carries, mask included.
void AssetsTest::windowIcons_areTransparentExactlyWhereTheMaskSays()
{
    QFETCH(QString, window);
    QFETCH(QString, fileName);

    const auto form = makeWindow(window);
    const QImage icon = form->windowIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));

    // The AND mask follows the 40-byte header, 16 colours and 32 rows of 16 bytes: 32 rows
    // of 4 bytes, bottom up, a set bit for a transparent pixel.
    const QByteArray data = readAll(QStringLiteral(ASSETS_DIR "/") + fileName);
    const auto* mask =
        reinterpret_cast<const uchar*>(data.constData()) + 22 + 40 + 16 * 4 + 32 * 16;
    QCOMPARE(data.size(), 22 + 40 + 16 * 4 + 32 * 16 + 32 * 4);
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool masked = mask[(31 - y) * 4 + x / 8] & (0x80 >> (x % 8));
            transparent += masked;
            QVERIFY2(qAlpha(icon.pixel(x, y)) == (masked ? 0 : 255),
                     qPrintable(u"pixel %1, %2 has alpha %3"_s.arg(x).arg(y).arg(
                         qAlpha(icon.pixel(x, y)))));
        }
    }
    QVERIFY2(transparent > 0 && transparent < 32 * 32, "the mask hides some pixels, not all");
}

void AssetsTest::unreadableFiles_giveNothingAndWarn_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("path");
    QTest::newRow("icon, no such file") << true << u":/pictures/none.ico"_s;
    QTest::newRow("icon, a bitmap") << true << u":/pictures/portrait.bmp"_s;
    QTest::newRow("picture, no such file") << false << u":/pictures/none.bmp"_s;
    QTest::newRow("picture, an icon") << false << u":/pictures/dialog-icon.ico"_s;
}

// A window without its icon or picture still opens, but the fault is named where it can be
// seen, in release builds too.
void AssetsTest::unreadableFiles_giveNothingAndWarn()
{
    QFETCH(bool, icon);
    QFETCH(QString, path);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^Cannot read "_s + QRegularExpression::escape(path)));
    if (icon)
        QVERIFY(platform::loadIcon(path).isNull());
    else
        QVERIFY(platform::loadPicture(path).isNull());
}

void AssetsTest::windows_shareOneDecodedIconAndBackdrop_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameIconFile");
    QTest::newRow("About, closed, About again") << u"AboutBox"_s << u"AboutBox"_s << true;
    QTest::newRow("About and contact") << u"AboutBox"_s << u"OnTheWeb"_s << true;
    QTest::newRow("Calculator and About") << u"Calculator"_s << u"AboutBox"_s << false;
}

// Each opening of a window used to decode its icon and backdrop afresh: every About box
// held copies of its own, and Qt's pixmap cache filled with entries for icons that were
// never shown again.
void AssetsTest::windows_shareOneDecodedIconAndBackdrop()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameIconFile);

    auto form = makeWindow(first);
    const qint64 icon = form->windowIcon().pixmap(QSize(32, 32)).cacheKey();
    const qint64 backdrop = backdropOf(*form).cacheKey();
    form.reset(); // closed before the second opens
    form = makeWindow(second);

    QCOMPARE(form->windowIcon().pixmap(QSize(32, 32)).cacheKey() == icon, sameIconFile);
    QCOMPARE(backdropOf(*form).cacheKey(), backdrop);
    QCOMPARE(backdropOf(*form).size(), QSize(640, 480));
}

QTEST_MAIN(AssetsTest)
#include "tst_assets.moc"
