// The contact window as data: the maker's handle, web address, e-mail address and offer
// on the backdrop, with the Ok button near the bottom.
#pragma once

#include "platform/layout.h"

const platform::WindowLayout& onTheWebLayout();
