// What the two information windows' layouts have in common: a small fixed dialog with the
// dialog icon and the System font, kept out of the task bar, and the backdrop picture
// filling the window, disabled so that its button stays the only tab stop.
#pragma once

#include "platform/layout.h"

platform::WindowLayout dialogWindow(const QString& name, const QString& caption, int left, int top,
                                    int width, int height);

// Fills a window of the given size from its top-left corner.
platform::ControlLayout backdrop(const QString& name, int width, int height, int tabIndex);
