#include "dialogs/aboutboxlayout.h"

#include "assets/settings.h"
#include "dialogs/dialoglayout.h"

using namespace Qt::StringLiterals;

namespace {

platform::ControlLayout caption(const QString& name, int left, int top, int width, int height,
                                const QString& text, int tabIndex)
{
    return platform::centredLabel(u"Picture1"_s, name, left, top, width, height, text, tabIndex);
}

platform::WindowLayout buildLayout()
{
    platform::WindowLayout window = dialogWindow(u"AboutBox"_s, u"About"_s, 2745, 2700, 4095, 2055);
    // Both captions are stored at a left of 120; AboutBox moves them when it loads and
    // when OK takes the focus.
    window.controls = {
        platform::commandButton(u"BTN_OK"_s, 1560, 1440, 1080, 375, u"OK"_s, 0),
        backdrop(u"Picture1"_s, 4095, 2055, 1),
        caption(u"Label2"_s, 120, 75, 3855, 540, u"The \"Korvantis\" Page! --Calculator--"_s, 2),
        caption(u"Label3"_s, 120, 720, 3855, 540, settings::AboutCredit.toString(), 3),
    };
    return window;
}

} // namespace

const platform::WindowLayout& aboutBoxLayout()
{
    static const platform::WindowLayout layout = buildLayout();
    return layout;
}
