/*
 * Builds the contact window's layout once, as data: the Ok button, the backdrop, and four centred
 * captions on it, two of which join a fixed prefix to an address read from settings.
 */
#include "dialogs/ontheweblayout.h"

#include "assets/settings.h"
#include "dialogs/dialoglayout.h"

using namespace Qt::StringLiterals;

namespace {

platform::ControlLayout caption(const QString& name, int left, int top, int width, int height,
                                const QString& text, int tabIndex)
{
    // Each caption names "Background" as its container, the name given to the backdrop below.
    return platform::centredLabel(u"Background"_s, name, left, top, width, height, text, tabIndex);
}

platform::WindowLayout buildLayout()
{
    platform::WindowLayout window =
        dialogWindow(u"OnTheWeb"_s, u"On The Web!"_s, 2565, 2520, 4455, 2415);

    platform::ControlLayout handle = caption(u"Label1"_s, 240, 0, 3735, 375, u"Quillory"_s, 2);
    // The handle gets its own font in place of the dialog's; fields not named keep their defaults.
    handle.font = {.family = u"Comic Sans MS"_s, .pointSize = 14.25, .underline = true};

    // Tab indexes do not follow list order: Label3 takes 3 before Label2 takes 4.
    window.controls = {
        platform::commandButton(u"Button"_s, 1560, 1920, 1080, 360, u"&Ok"_s, 0),
        backdrop(u"Background"_s, 4455, 2415, 1),
        handle,
        caption(u"Label2"_s, 120, 480, 4095, 255,
                u"WWW Page : "_s + settings::MakerWebAddress.toString(), 4),
        caption(u"Label3"_s, 240, 840, 3735, 255,
                u"E-Mail : "_s + settings::MakerEmailAddress.toString(), 3),
        caption(u"Label4"_s, 240, 1320, 3975, 495,
                u"A personalized calculator like this can be made for you web page for 10$US."_s,
                5),
    };
    return window;
}

} // namespace

const platform::WindowLayout& onTheWebLayout()
{
    // Built on the first call; every later window shares the same layout.
    static const platform::WindowLayout layout = buildLayout();
    return layout;
}
