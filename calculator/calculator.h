// The Calculator window: the keypad, the readout, the portrait and the menus, built from
// its layout. It binds the keys to the Keypad and shows the Keypad's texts; the menus end
// the program or open the information windows.
#pragma once

#include "core/keypad.h"
#include "platform/forms.h"

class Calculator : public platform::Form
{
    Q_OBJECT
public:
    Calculator();

    const Keypad& keypad() const { return m_keypad; }

    void Load() override;

private:
    void Exit_Click();
    void Site_Click();
    void About_Click();
    void bindKeys();

    Keypad m_keypad;
};
