#include "dialoglayout.h"

using platform::ControlKind;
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

ControlSpec commandButton(const QString& name, int left, int top, int width, int height,
                          const QString& caption, int tabIndex)
{
    ControlSpec spec;
    spec.kind = ControlKind::CommandButton;
    spec.name = name;
    spec.left = left;
    spec.top = top;
    spec.width = width;
    spec.height = height;
    spec.caption = caption;
    spec.tabIndex = tabIndex;
    return spec;
}

ControlSpec backdrop(const QString& name, int width, int height, int tabIndex)
{
    ControlSpec spec;
    spec.kind = ControlKind::PictureBox;
    spec.name = name;
    spec.width = width;
    spec.height = height;
    spec.picture = u":/pictures/backdrop.bmp"_qs;
    spec.backColor = QColor(0, 128, 128);
    spec.tabIndex = tabIndex;
    spec.enabled = false;
    return spec;
}

ControlSpec backdropCaption(const QString& backdropName, const QString& name, int left, int top,
                            int width, int height, const QString& caption, int tabIndex)
{
    ControlSpec spec;
    spec.kind = ControlKind::Label;
    spec.name = name;
    spec.container = backdropName;
    spec.left = left;
    spec.top = top;
    spec.width = width;
    spec.height = height;
    spec.caption = caption;
    spec.alignment = Qt::AlignHCenter;
    spec.tabIndex = tabIndex;
    return spec;
}
