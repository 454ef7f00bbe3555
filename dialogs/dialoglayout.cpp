/*
 * Builds the parts that the two information windows' layouts share, as plain values: each window's
 * layout starts from dialogWindow and lists a backdrop among its controls.
 */
#include "dialogs/dialoglayout.h"

using namespace Qt::StringLiterals;

using platform::ControlLayout;

platform::WindowLayout dialogWindow(const QString& name, const QString& caption, int left, int top,
                                    int width, int height)
{
    platform::WindowLayout window;
    window.name = name;
    window.caption = caption;
    window.left = left;
    window.top = top;
    window.width = width;
    window.height = height;
    window.minimizeButton = false;
    window.taskBarButton = false;
    window.icon = u":/pictures/dialog-icon.ico"_s;
    // Fields not named in the font initializer keep their defaults.
    window.font = {.family = u"System"_s, .pointSize = 9.75, .weight = QFont::Bold};
    return window;
}

ControlLayout backdrop(const QString& name, int width, int height, int tabIndex)
{
    ControlLayout layout =
        platform::pictureBox(name, 0, 0, width, height, u":/pictures/backdrop.bmp"_s, tabIndex);
    layout.backColor = QColor(0, 128, 128);
    layout.enabled = false;
    return layout;
}
