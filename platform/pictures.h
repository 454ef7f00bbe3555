// The compiled-in pictures and icons, each decoded once and then shared by every window that
// shows it: opening About a hundred times decodes its backdrop and its icon once.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace platform {

// A BMP picture, read by Qt's built-in BMP reader alone, without guessing its format.
QPixmap loadPicture(const QString& path);

// An icon from its .ico file, read by Qt's ico plugin: transparent where the icon's mask says.
QIcon loadIcon(const QString& path);

} // namespace platform
