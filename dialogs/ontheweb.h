// The contact window: the maker's handle, web address, e-mail address and an offer, on the
// backdrop. It handles no key and no event of its own; its Ok button closes it.
#pragma once

#include "platform/forms.h"

class OnTheWeb : public platform::Form
{
    Q_OBJECT
public:
    OnTheWeb();

private:
    void Button_Click();
};
