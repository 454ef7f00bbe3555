// The About window as data: a small fixed dialog with the OK button over the backdrop, and
// the title and credit captions lying on the backdrop at their stored places.
#pragma once

#include "platform/layout.h"

const platform::WindowLayout& aboutBoxLayout();
