#include "dialoglayout.h"

using platform::ControlSpec;

platform::WindowSpec dialogWindow(const QString& name, const QString& caption, int left, int top,
                                  int width, int height)
{
    platform::WindowSpec window;
    window.name = name;
    window.caption = caption;
    window.left = left;
    window.top = top;
    window.width = width;
    window.height = height;
    window.border = platform::BorderStyle::FixedDialog;
    window.minimizeButton = false;
    window.taskBarButton = false;
    window.icon = u":/pictures/dialog-icon.bmp"_qs;
    window.font = {u"System"_qs, 9.75, 700};
    return window;
}

ControlSpec backdrop(const QString& name, int width, int height, int tabIndex)
{
    ControlSpec spec =
        platform::pictureBox(name, 0, 0, width, height, u":/pictures/backdrop.bmp"_qs, tabIndex);
    spec.backColor = QColor(0, 128, 128);
    spec.enabled = false;
    return spec;
}
