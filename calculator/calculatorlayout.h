// The Calculator window as data: its place, look and menus, and its twenty-four controls.
#pragma once

#include "platform/layout.h"

// Built for each window: the readout's layout holds the locale's decimal separator.
platform::WindowLayout calculatorLayout();
