// The nineteen keys of the keypad for the tests and the fuzz target, and the one place that
// turns a key into the call its button makes. A key has a number, for random sequences and
// fuzz bytes, and a name, for key strings such as "5 + - 3 =": the digits, "." for the point
// key, the operator captions, "%", "C" and "CE".
#pragma once

#include "core/keypad.h"

#include <QString>
#include <optional>

namespace keypadkeys {

using namespace Qt::StringLiterals;

// Keys 0 to 9 are the digits; then the point, the five operators in the order of the
// Operator array, percent, C and CE.
inline constexpr int PointKey = 10;
inline constexpr int FirstOperatorKey = 11;
inline constexpr int PercentKey = 16;
inline constexpr int CancelKey = 17;
inline constexpr int CancelEntryKey = 18;
inline constexpr int KeyCount = 19;
static_assert(PointKey == int(NumberCaptions.size()));
static_assert(FirstOperatorKey + int(OperatorCaptions.size()) == PercentKey);

inline QString name(int key)
{
    Q_ASSERT(key >= 0 && key < KeyCount);
    if (key < PointKey)
        return numberCaption(qint16(key));
    if (key == PointKey)
        return u"."_s;
    if (key < PercentKey)
        return operatorCaption(qint16(key - FirstOperatorKey));
    switch (key) {
    case PercentKey:
        return u"%"_s;
    case CancelKey:
        return u"C"_s;
    default:
        return u"CE"_s;
    }
}

// The key with this name, if there is one.
inline std::optional<int> find(const QString& keyName)
{
    for (int key = 0; key < KeyCount; ++key) {
        if (name(key) == keyName)
            return key;
    }
    return std::nullopt;
}

inline void press(Keypad& keypad, int key)
{
    Q_ASSERT(key >= 0 && key < KeyCount);
    if (key < PointKey)
        keypad.Number_Click(qint16(key));
    else if (key == PointKey)
        keypad.Decimal_Click();
    else if (key < PercentKey)
        keypad.Operator_Click(qint16(key - FirstOperatorKey));
    else if (key == PercentKey)
        keypad.Percent_Click();
    else if (key == CancelKey)
        keypad.Cancel_Click();
    else
        keypad.CancelEntry_Click();
}

// Presses the key with this name; false, and nothing pressed, when no key has it.
inline bool press(Keypad& keypad, const QString& keyName)
{
    const std::optional<int> key = find(keyName);
    if (!key)
        return false;
    press(keypad, *key);
    return true;
}

} // namespace keypadkeys
