// Keeps a window out of the task bar through the desktop's own hint, without changing the
// kind of window it is: on X11 the window carries _NET_WM_STATE_SKIP_TASKBAR. Elsewhere it
// does nothing; on Windows the window flags do the job (see flagsFor in forms.cpp).
#pragma once

class QWidget;

namespace platform {

// Call before the window is first shown: the window manager reads the hint when it maps it.
void keepOutOfTaskBar(QWidget& window);

} // namespace platform
