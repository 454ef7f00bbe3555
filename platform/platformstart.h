// Turns Qt's failure to start its platform into a message that says why, and exit status 1
// instead of an abort. Qt ends a start that no platform plugin survives with qFatal: advice to
// reinstall the program, then an abort and a core dump. While the watch is on, Qt's messages
// are held back; when the start fails,
// - because no display answers, one line says so, for example
//       vrn-calculator: cannot open display ":97"
// - for any other reason, such as a library of the platform that will not load, Qt's own
//   messages follow, all but the advice, and then one line that names the platform:
//       vrn-calculator: cannot start Qt's platform "xcb"
// Ending the watch passes the held messages on to Qt's handler. Nothing is checked
// beforehand, so a start that Qt manages (offscreen, vnc, a Wayland socket found by default)
// goes on as before.
#pragma once

namespace platform {

// Called right before the QApplication is created, and endPlatformStartWatch() right after.
// The line starts with the file name of programPath.
void watchPlatformStart(const char* programPath);
void endPlatformStartWatch();

} // namespace platform
