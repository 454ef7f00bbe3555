#include "layout.h"

namespace platform {

namespace {

ControlSpec control(ControlKind kind, const QString& name, int left, int top, int width, int height,
                    int tabIndex)
{
    ControlSpec spec;
    spec.kind = kind;
    spec.name = name;
    spec.left = left;
    spec.top = top;
    spec.width = width;
    spec.height = height;
    spec.tabIndex = tabIndex;
    return spec;
}

} // namespace

ControlSpec commandButton(const QString& name, int left, int top, int width, int height,
                          const QString& caption, int tabIndex)
{
    ControlSpec spec =
        control(ControlKind::CommandButton, name, left, top, width, height, tabIndex);
    spec.caption = caption;
    return spec;
}

ControlSpec pictureBox(const QString& name, int left, int top, int width, int height,
                       const QString& picture, int tabIndex)
{
    ControlSpec spec = control(ControlKind::PictureBox, name, left, top, width, height, tabIndex);
    spec.picture = picture;
    return spec;
}

ControlSpec caption(const QString& container, const QString& name, int left, int top, int width,
                    int height, const QString& text, int tabIndex)
{
    ControlSpec spec = control(ControlKind::Label, name, left, top, width, height, tabIndex);
    spec.container = container;
    spec.caption = text;
    spec.alignment = Qt::AlignHCenter;
    return spec;
}

} // namespace platform
