#include "calculator/calculatorlayout.h"

#include "assets/settings.h"
#include "core/keypad.h"

using namespace Qt::StringLiterals;

using platform::ControlLayout;
using platform::FontLayout;

namespace {

constexpr int KeySize = 480;

ControlLayout button(const QString& name, int left, int top, int width, const QString& caption,
                     int tabIndex)
{
    return platform::commandButton(name, left, top, width, KeySize, caption, tabIndex);
}

// Number(i) carries the digit i and has tab index i.
ControlLayout numberKey(int index, int left, int top, int width = KeySize)
{
    return button(u"Number(%1)"_s.arg(index), left, top, width, numberCaption(qint16(index)),
                  index);
}

ControlLayout operatorKey(int index, int left, int top, int tabIndex)
{
    return button(u"Operator(%1)"_s.arg(index), left, top, KeySize, operatorCaption(qint16(index)),
                  tabIndex);
}

ControlLayout frameLabel(const QString& name, int left, int top, int width, int height,
                         const QString& caption, const FontLayout& font, int tabIndex)
{
    ControlLayout layout =
        platform::centredLabel(u"Frame"_s, name, left, top, width, height, caption, tabIndex);
    layout.font = font;
    return layout;
}

// The widest text a result can take: a sign, 15 significant digits, the separator and a
// three-digit exponent, 22 characters. Arial's digits share one width, and its "+" is wider
// than its "-".
QString widestResult()
{
    return u"-8"_s + platform::decimalSeparator() + u"88888888888888E+307"_s;
}

} // namespace

platform::WindowLayout calculatorLayout()
{
    platform::WindowLayout window;
    window.name = u"Calculator"_s;
    window.caption = u"The \"Korvantis\" Page! - Calculator"_s;
    window.left = 1725;
    window.top = 1695;
    window.width = 6135;
    window.height = 4335;
    window.minimizeButton = true;
    window.taskBarButton = true;
    window.icon = u":/pictures/window-icon.ico"_s;
    window.font = {.family = u"System"_s, .pointSize = 9.75, .weight = QFont::Bold};
    window.menus = {
        {u"File"_s, u"&File"_s, {{u"Exit"_s, u"&Exit"_s}}},
        {u"Help"_s,
         u"&Help"_s,
         {{u"Site"_s, u"&On The Web!..."_s}, {u"Space"_s, u"-"_s}, {u"About"_s, u"&About..."_s}}},
    };

    ControlLayout memorial = frameLabel(
        u"Label1"_s, 120, 3360, 2895, 855, settings::MemorialCaption.toString(),
        {.family = u"Times New Roman"_s, .pointSize = 11.25, .weight = QFont::Bold, .italic = true},
        23);
    ControlLayout portraitName =
        frameLabel(u"Label"_s, 3360, 3840, 2535, 255, settings::PortraitCaption.toString(),
                   {.family = u"Arial Black"_s, .pointSize = 9.75}, 22);
    portraitName.foreColor = QColor(192, 0, 0);
    // The load handler replaces this caption before the window first shows.
    ControlLayout readout =
        frameLabel(u"Readout"_s, 120, 240, 3000, 510, u"0.  "_s,
                   {.family = u"Arial"_s, .pointSize = 18, .weight = QFont::Bold}, 21);
    readout.foreColor = QColor(0, 0, 0);
    readout.backColor = QColor(0, 192, 192);
    readout.opaque = true;
    readout.border = true;
    readout.alignment = Qt::AlignRight | Qt::AlignAbsolute; // in any layout direction
    // A result shows whole; a typed number, which may grow without end, shows whole while it
    // fits at the size of the widest result, and then shows its newest digits.
    readout.fitWhole = widestResult();
    readout.elideLeft = true;

    // Four rows of keys (tops 960, 1560, 2160, 2760) in five columns (lefts 120, 720, 1320,
    // 2040, 2640); "0" spans the first two columns.
    window.controls = {
        platform::pictureBox(u"Picture"_s, 3240, 120, 2775, 3615, u":/pictures/portrait.bmp"_s, 19),
        numberKey(7, 120, 960),
        numberKey(8, 720, 960),
        numberKey(9, 1320, 960),
        button(u"Cancel"_s, 2040, 960, KeySize, u"C"_s, 10),
        button(u"CancelEntry"_s, 2640, 960, KeySize, u"CE"_s, 11),
        numberKey(4, 120, 1560),
        numberKey(5, 720, 1560),
        numberKey(6, 1320, 1560),
        operatorKey(1, 2040, 1560, 12),
        operatorKey(3, 2640, 1560, 13),
        numberKey(1, 120, 2160),
        numberKey(2, 720, 2160),
        numberKey(3, 1320, 2160),
        operatorKey(2, 2040, 2160, 14),
        operatorKey(0, 2640, 2160, 15),
        numberKey(0, 120, 2760, 1080),
        button(u"Decimal"_s, 1320, 2760, KeySize, u"."_s, 18),
        operatorKey(4, 2040, 2760, 16),
        button(u"Percent"_s, 2640, 2760, KeySize, u"%"_s, 17),
        platform::pictureBox(u"Frame"_s, 0, 0, 6135, 4335, u":/pictures/backdrop.bmp"_s, 20),
        memorial,
        portraitName,
        readout,
    };
    return window;
}
