/*
 * Closes the contact window when its one button is clicked; everything the window shows comes from
 * onTheWebLayout.
 */
#include "dialogs/ontheweb.h"

#include "dialogs/ontheweblayout.h"
#include "platform/lifetime.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

OnTheWeb::OnTheWeb() : platform::Form(onTheWebLayout())
{
    connect(control<QPushButton>(u"Button"_s), &QPushButton::clicked, this,
            &OnTheWeb::Button_Click);
}

void OnTheWeb::Button_Click()
{
    platform::Unload(*this);
}
