// What the two information windows' layouts have in common: a small fixed dialog with the
// dialog icon and the System font, kept out of the task bar; a command button; the backdrop
// picture filling the window, disabled so that OK stays the only tab stop; and centred,
// transparent captions lying on the backdrop.
#pragma once

#include "layout.h"

platform::WindowSpec dialogWindow(const QString& name, const QString& caption, int left, int top,
                                  int width, int height);

platform::ControlSpec commandButton(const QString& name, int left, int top, int width, int height,
                                    const QString& caption, int tabIndex);

// Fills a window of the given size from its top-left corner.
platform::ControlSpec backdrop(const QString& name, int width, int height, int tabIndex);

platform::ControlSpec backdropCaption(const QString& backdropName, const QString& name, int left,
                                      int top, int width, int height, const QString& caption,
                                      int tabIndex);
