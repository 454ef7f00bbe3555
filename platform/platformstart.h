// Turns Qt's failure to open a display into one line and exit status 1. Qt ends a start
// that no platform plugin survives with qFatal: four lines that suggest reinstalling the
// program, then an abort and a core dump. While the watch is on, Qt's messages are held
// back; a fatal one prints instead, for example,
//     vrn-calculator: cannot open display ":97"
// and exits with status 1. Ending the watch passes the held messages on to Qt's handler.
// Nothing is checked beforehand, so a start that Qt manages (offscreen, vnc, a Wayland
// socket found by default) goes on as before.
#pragma once

namespace platform {

// Called right before the QApplication is created, and endPlatformStartWatch() right after.
// The line starts with the file name of programPath.
void watchPlatformStart(const char* programPath);
void endPlatformStartWatch();

} // namespace platform
