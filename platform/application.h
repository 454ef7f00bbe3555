// The program-wide settings that the windows rely on, made once at start, right after the
// QApplication is created: main() and every test that shows windows call
// setUpApplication().
#pragma once

namespace platform {

// Maps the Windows faces that the layouts name to free faces, and hands the decision of when
// the program ends to the WindowRegister: the program ends when its last window is unloaded,
// not when the toolkit finds no visible window.
void setUpApplication();

} // namespace platform
