/*
 * Builds the rows of a window's control table: one shared helper fills the kind, name, rectangle
 * in twips and tab index, and each public maker then adds only what its kind needs, such as a
 * caption, a picture path or a container.
 */
#include "platform/layout.h"

namespace platform {

namespace {

// Fills the fields that every kind has; the caption, picture, container, font and colours keep
// ControlLayout's defaults.
ControlLayout control(ControlKind kind, const QString& name, int left, int top, int width,
                      int height, int tabIndex)
{
    ControlLayout layout;
    layout.kind = kind;
    layout.name = name;
    layout.left = left;
    layout.top = top;
    layout.width = width;
    layout.height = height;
    layout.tabIndex = tabIndex;
    return layout;
}

} // namespace

ControlLayout commandButton(const QString& name, int left, int top, int width, int height,
                            const QString& caption, int tabIndex)
{
    ControlLayout layout =
        control(ControlKind::CommandButton, name, left, top, width, height, tabIndex);
    layout.caption = caption;
    return layout;
}

ControlLayout pictureBox(const QString& name, int left, int top, int width, int height,
                         const QString& picture, int tabIndex)
{
    ControlLayout layout =
        control(ControlKind::PictureBox, name, left, top, width, height, tabIndex);
    // Form loads a picture only when this path is not empty, so an empty path leaves the box
    // blank.
    layout.picture = picture;
    return layout;
}

ControlLayout centredLabel(const QString& container, const QString& name, int left, int top,
                           int width, int height, const QString& text, int tabIndex)
{
    ControlLayout layout = control(ControlKind::Label, name, left, top, width, height, tabIndex);
    layout.container = container;
    layout.caption = text;
    // Form adds AlignTop when it builds the label, so the caption is centred across and starts at
    // the top.
    layout.alignment = Qt::AlignHCenter;
    return layout;
}

} // namespace platform
