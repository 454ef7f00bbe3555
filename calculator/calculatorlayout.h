// The Calculator window as data: its place, look and menus, and its twenty-four controls.
#pragma once

#include "platform/layout.h"

const platform::WindowLayout& calculatorLayout();
