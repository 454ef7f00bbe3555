// A window described as data: its place and size, its look, its menus and a table of its
// controls. Form (forms.h) turns any such description into widgets, so each window of
// the program is a table rather than code. Places and sizes are in twips.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

struct FontLayout
{
    QString family;
    qreal pointSize = 0;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    bool underline = false;
};

enum class ControlKind
{
    CommandButton,
    Label,
    PictureBox,
};

struct ControlLayout
{
    ControlKind kind = ControlKind::Label;
    QString name;      // the objectName: "Readout", or "Number(7)" for an array element
    QString container; // the picture box that holds the control; empty for the window itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption;
    QString picture; // resource path of the picture a picture box shows
    std::optional<FontLayout> font;
    std::optional<QColor> foreColor;
    std::optional<QColor> backColor;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool opaque = false; // labels are transparent unless they fill their rectangle
    bool border = false;
    bool elideLeft = false; // a label that shows the end of a caption too wide for it
    // A label whose font shrinks to show a wide caption whole, down to the size at which this
    // text fits: the widest caption it must always show whole. Empty: the font never shrinks.
    QString fitWhole;
    int tabIndex = 0;
    bool enabled = true;
};

struct MenuItemLayout
{
    QString name;
    QString caption; // "-" is a separator line
};

struct MenuLayout
{
    QString name;
    QString caption;
    QList<MenuItemLayout> items;
};

struct WindowLayout
{
    QString name;
    QString caption;
    int left = 0; // the client area's top-left corner on the screen
    int top = 0;
    int width = 0; // the client area, below the menu bar
    int height = 0;
    bool minimizeButton = false;
    bool taskBarButton = true;
    QString icon;
    FontLayout font;
    QList<MenuLayout> menus;
    QList<ControlLayout> controls; // in layout order: earlier controls lie above later ones
};

// One row of a layout table each; the other properties keep their defaults.
ControlLayout commandButton(const QString& name, int left, int top, int width, int height,
                            const QString& caption, int tabIndex);
ControlLayout pictureBox(const QString& name, int left, int top, int width, int height,
                         const QString& picture, int tabIndex);
// A centred, transparent label lying on the picture box named container.
ControlLayout centredLabel(const QString& container, const QString& name, int left, int top,
                           int width, int height, const QString& text, int tabIndex);

} // namespace platform
