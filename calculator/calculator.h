// The Calculator window: the keypad, the readout, the portrait and the menus, built from
// its layout. It binds the keys to the Keypad and shows the Keypad's texts; the menus end
// the program or open the information windows.
#pragma once

#include "keypad.h"
#include "windows.h"

class Calculator : public platform::Form
{
    Q_OBJECT
public:
    Calculator();

    const Keypad& keypad() const { return m_keypad; }

    void Load() override;
    void Exit_Click();
    void Site_Click();
    void About_Click();

private:
    void bindKeys();

    Keypad m_keypad;
};
