// What must hold after every key press, whatever came before: the readout has one of the
// forms the keys write, a number under entry holds exactly one separator, a press that
// cannot finish changes nothing and says why once, and the operand counter stays in range.
// Shared by the randomized key-sequence test and the fuzz target.
#pragma once

#include "keypad.h"

#include <QString>
#include <QStringList>
#include <memory>

// The nineteen keys of the keypad, driven the way the window's buttons drive them.
class KeypadDriver
{
public:
    // Keys 0 to 9 are the digits; then the point, the five operators in the order of the
    // Operator array, percent, C and CE.
    static constexpr int PointKey = 10;
    static constexpr int FirstOperatorKey = 11;
    static constexpr int PercentKey = 16;
    static constexpr int CancelKey = 17;
    static constexpr int CancelEntryKey = 18;
    static constexpr int KeyCount = 19;

    KeypadDriver();
    ~KeypadDriver();

    const Keypad& keypad() const { return *m_keypad; }
    // Starts again from a newly loaded keypad.
    void restart();
    // Presses key number key (0 to 18) and returns what broke, or an empty text.
    QString pressAndCheck(int key);
    static QString keyName(int key);

private:
    void press(int key);

    struct ReadoutForms;
    std::unique_ptr<ReadoutForms> m_forms;

    QStringList m_messages;
    std::unique_ptr<Keypad> m_keypad;
};
