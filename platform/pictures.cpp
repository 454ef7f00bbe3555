#include "platform/pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <memory>

namespace platform {

namespace {

// The decoded pictures and icons by resource path, kept for the program's life. They are
// few (two pictures and two icons, 1.4 MB decoded) and a window may open again at any time.
// Not Qt's pixmap cache: the style and the icons' scaled copies share its 10 MB, and an entry
// that it evicts while a window still shows the picture would be decoded again beside the
// copy on screen.
struct Decoded
{
    QHash<QString, QPixmap> pictures;
    QHash<QString, QIcon> icons;
};

std::unique_ptr<Decoded> decoded;

// Released with the application, while its pixmaps can still be freed.
void releaseDecoded()
{
    decoded.reset();
}

Decoded& decodedOnce()
{
    if (!decoded) {
        decoded = std::make_unique<Decoded>();
        qAddPostRoutine(releaseDecoded);
    }
    return *decoded;
}

// A missing or unreadable file is a fault of the build; the window still opens, without it.
QImage readImage(const QString& path, const char* format)
{
    QFile file(path);
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    const QImage image = file.open(QIODevice::ReadOnly) ? reader.read() : QImage();
    if (image.isNull())
        qWarning("Cannot read %s as %s: %s", qUtf8Printable(path), format,
                 qUtf8Printable(file.isOpen() ? reader.errorString() : file.errorString()));
    return image;
}

} // namespace

QPixmap loadPicture(const QString& path)
{
    QPixmap& picture = decodedOnce().pictures[path];
    if (picture.isNull())
        picture = QPixmap::fromImage(readImage(path, "bmp"));
    return picture;
}

QIcon loadIcon(const QString& path)
{
    QIcon& icon = decodedOnce().icons[path];
    if (icon.isNull()) {
        const QImage image = readImage(path, "ico");
        if (!image.isNull())
            icon = QIcon(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace platform
