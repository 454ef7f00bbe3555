#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(CALCULATOR_HAVE_XCB) && QT_CONFIG(xcb)
#define CALCULATOR_X11_HINTS
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace platform {

#ifdef CALCULATOR_X11_HINTS

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

// Qt keeps the states it finds on a window that is not mapped yet and adds its own to them.
void keepOutOfTaskBar(QWidget& window)
{
    // Only the xcb platform has X windows; Wayland has no such hint, offscreen no task bar.
    if (QGuiApplication::platformName() != u"xcb")
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()), state,
                        XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
    xcb_flush(connection);
}

#else

void keepOutOfTaskBar(QWidget& window)
{
    Q_UNUSED(window);
}

#endif

} // namespace platform
