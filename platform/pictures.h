// The compiled-in pictures and icons, each decoded once and then shared by every window that
// shows it: opening About a hundred times decodes its backdrop and its icon once.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace platform {

// A BMP picture. Reading it as BMP alone spares loading Qt's image format plugins at start.
QPixmap loadPicture(const QString& path);

// An icon from its .ico file, read by Qt's ico plugin: transparent where the icon's mask says.
QIcon loadIcon(const QString& path);

} // namespace platform
