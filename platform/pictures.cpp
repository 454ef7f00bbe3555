#include "platform/pictures.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace platform {

QPixmap loadPicture(const QString& path)
{
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// An icon file is a 6-byte header, one 16-byte entry per image, then each image as a
// BITMAPINFOHEADER with twice the image's height, its palette, the colour rows and the AND
// mask rows, both bottom up, each row padded to 4 bytes. Ours hold one 4-bpp image; any
// other file gives a null image.
QImage readIconImage(const QByteArray& ico)
{
    const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
    const auto holds = [&ico](qsizetype offset, qsizetype size) {
        return offset >= 0 && size >= 0 && offset + size <= ico.size();
    };
    if (!holds(0, 22))
        return {};
    const qsizetype image = qFromLittleEndian<quint32>(bytes + 18);
    if (!holds(image, 40))
        return {};
    const qsizetype headerSize = qFromLittleEndian<quint32>(bytes + image);
    const int width = qFromLittleEndian<qint32>(bytes + image + 4);
    const int height = qFromLittleEndian<qint32>(bytes + image + 8) / 2;
    const int bitsPerPixel = qFromLittleEndian<quint16>(bytes + image + 14);
    if (headerSize < 40 || width < 1 || width > 256 || height < 1 || height > 256 ||
        bitsPerPixel != 4)
        return {};

    constexpr int Colours = 16;
    const qsizetype palette = image + headerSize;
    const qsizetype colourRows = palette + Colours * 4;
    const qsizetype colourStride = (width * 4 + 31) / 32 * 4;
    const qsizetype maskRows = colourRows + colourStride * height;
    const qsizetype maskStride = (width + 31) / 32 * 4;
    if (!holds(maskRows, maskStride * height))
        return {};

    QImage result(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* colours = bytes + colourRows + colourStride * (height - 1 - y);
        const uchar* mask = bytes + maskRows + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int index = (colours[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
            const uchar* quad = bytes + palette + index * 4; // blue, green, red, unused
            const bool transparent = mask[x / 8] & (0x80 >> (x % 8));
            result.setPixel(x, y, qRgba(quad[2], quad[1], quad[0], transparent ? 0 : 255));
        }
    }
    return result;
}

QIcon loadIcon(const QString& path)
{
    QFile file(path);
    const QImage image = file.open(QIODevice::ReadOnly) ? readIconImage(file.readAll()) : QImage();
    Q_ASSERT_X(!image.isNull(), "loadIcon", qPrintable(path));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace platform
