// What must hold after every key press, whatever came before: the readout has one of the
// forms the keys write, a number under entry holds exactly one separator, a press that
// cannot finish changes nothing and says why once, and the operand counter stays in range.
// Shared by the randomized key-sequence test and the fuzz target.
#pragma once

#include "core/keypad.h"
#include "tests/keypadkeys.h"

#include <QString>
#include <QStringList>
#include <memory>

// A keypad driven by key numbers (see keypadkeys.h), checked after every press.
class KeypadDriver
{
public:
    KeypadDriver();
    ~KeypadDriver();

    const Keypad& keypad() const { return *m_keypad; }
    // Starts again from a newly loaded keypad.
    void restart();
    // Presses key number key (0 to 18) and returns what broke, or an empty text.
    QString pressAndCheck(int key);

private:
    struct ReadoutForms;
    std::unique_ptr<ReadoutForms> m_forms;

    QStringList m_messages;
    std::unique_ptr<Keypad> m_keypad;
};
