// What the program asks of the desktop's window manager beyond what Qt asks for it: keeping a
// window out of the task bar, and bringing a minimised or shaded window back to the front. On
// X11 both go through the window manager's hints (_NET_WM_STATE); elsewhere the first does
// nothing (on Windows the window flags do the job, see flagsFor in forms.cpp) and the second
// does what Qt can.
#pragma once

class QWidget;

namespace platform {

// Call before the window is first shown: the window manager reads the hint when it maps it.
void keepOutOfTaskBar(QWidget& window);

// Restores a shown window that the user minimised or shaded, at its own size and place,
// raises it above the others and activates it.
void bringToFront(QWidget& window);

} // namespace platform
