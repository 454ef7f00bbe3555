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
// mask rows, both bottom up, each row padded to 4 bytes. Ours hold one 4-bpp image.
QImage readIconImage(const QByteArray& ico)
{
    const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
    const auto at = [&](qsizetype offset, qsizetype size) {
        Q_ASSERT(offset + size <= ico.size());
        return bytes + offset;
    };
    const qsizetype image = qFromLittleEndian<quint32>(at(18, 4));
    const qsizetype headerSize = qFromLittleEndian<quint32>(at(image, 4));
    const int width = qFromLittleEndian<qint32>(at(image + 4, 4));
    const int height = qFromLittleEndian<qint32>(at(image + 8, 4)) / 2;
    Q_ASSERT(qFromLittleEndian<quint16>(at(image + 14, 2)) == 4);

    constexpr int Colours = 16;
    const qsizetype palette = image + headerSize;
    const qsizetype colourRows = palette + Colours * 4;
    const qsizetype colourStride = (width * 4 + 31) / 32 * 4;
    const qsizetype maskRows = colourRows + colourStride * height;
    const qsizetype maskStride = (width + 31) / 32 * 4;
    at(maskRows, maskStride * height); // the whole mask lies inside the file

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
    const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT_X(opened, "loadIcon", qPrintable(path));
    return QIcon(QPixmap::fromImage(readIconImage(file.readAll())));
}

} // namespace platform
