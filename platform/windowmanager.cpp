#include "platform/windowmanager.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(CALCULATOR_HAVE_XCB) && QT_CONFIG(xcb)
#define CALCULATOR_X11_HINTS
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace platform {

#ifdef CALCULATOR_X11_HINTS

namespace {

// xcb hands its replies over to be freed with free().
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPointer<Reply> owned(Reply* reply)
{
    return {reply, &std::free};
}

// Only the xcb platform has X windows; Wayland has no such hints, offscreen no window manager.
xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != u"xcb")
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    const auto reply = owned(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool carriesState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t states,
                  xcb_atom_t state)
{
    const auto cookie = xcb_get_property(connection, 0, window, states, XCB_ATOM_ATOM, 0, 32);
    const auto reply = owned(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, state) != atoms + count;
}

// Qt has no state for a shaded window (the window manager may report it as iconic or not at
// all), so the hint is read and lifted here. A client changes its own _NET_WM_STATE of a
// mapped window only by asking the window manager through the root window.
void unshade(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t states = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t shaded = internAtom(connection, "_NET_WM_STATE_SHADED");
    if (states == XCB_ATOM_NONE || shaded == XCB_ATOM_NONE ||
        !carriesState(connection, id, states, shaded))
        return;
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = states;
    message.data.data32[0] = 0; // _NET_WM_STATE_REMOVE
    message.data.data32[1] = shaded;
    message.data.data32[3] = 1; // the request comes from an application, not a pager
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

// Qt keeps the states it finds on a window that is not mapped yet and adds its own to them.
void keepOutOfTaskBar(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t states = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (states == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()), states,
                        XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
    xcb_flush(connection);
}

#else

namespace {

void unshade(QWidget& window)
{
    Q_UNUSED(window);
}

} // namespace

void keepOutOfTaskBar(QWidget& window)
{
    Q_UNUSED(window);
}

#endif

// Qt's show() leaves a minimised window minimised, and its activation of a window that the
// window manager keeps unmapped waits until the window is mapped again. Leaving the minimised
// state maps it (on X11 a map request asks the window manager to restore an iconic window),
// and the activation then follows.
void bringToFront(QWidget& window)
{
    unshade(window);
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

} // namespace platform
