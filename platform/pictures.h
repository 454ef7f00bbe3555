// The compiled-in pictures: bitmaps read as BMP, icons read from their .ico files with the
// icon's mask, so that a window shows exactly the image the executable carries.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace platform {

// A BMP picture. Reading it as BMP alone spares loading Qt's image format plugins at start.
QPixmap loadPicture(const QString& path);

// The one 16-colour image of a .ico file, transparent where its AND mask is set.
QImage readIconImage(const QByteArray& ico);
QIcon loadIcon(const QString& path);

} // namespace platform
