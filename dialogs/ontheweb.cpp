#include "dialogs/ontheweb.h"

#include "dialogs/ontheweblayout.h"
#include "platform/lifetime.h"

#include <QPushButton>

OnTheWeb::OnTheWeb() : platform::Form(onTheWebLayout())
{
    connect(control<QPushButton>(u"Button"_qs), &QPushButton::clicked, this,
            &OnTheWeb::Button_Click);
}

void OnTheWeb::Button_Click()
{
    platform::Unload(*this);
}
