/*
 * Checks each key press against rules that must hold whatever came before. pressAndCheck snapshots
 * the state and readout, presses the key through keypadkeys::press, then tests the messages sent,
 * the new readout against forms compiled for the current separator, and any fall of the operand
 * counter. The callback set up by restart appends into m_messages, which pressAndCheck clears
 * before each press so that only that press's messages count. ReadoutForms is rebuilt only when
 * the separator changes, so one driver can follow a change of locale. The first broken rule comes
 * back as text naming the key and the state after it; an empty text means every rule held.
 */
#include "tests/keypadproperties.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// The forms for one separator, compiled once.
struct KeypadDriver::ReadoutForms
{
    // escape makes the separator match only itself, so "." is not taken as any character and a
    // non-ASCII separator works as one character.
    explicit ReadoutForms(const QString& separator)
        : separator(separator),
          typed(u"^-?[0-9]+"_s + QRegularExpression::escape(separator) + u"[0-9]*$"_s),
          general(u"^-?[0-9]+("_s + QRegularExpression::escape(separator) +
                  u"[0-9]+)?(E[+-][0-9]+)?$"_s)
    {}

    bool matches(const QString& text) const
    {
        if (text == u"-")
            return true; // a negative operand waiting for its digits
        if (typed.match(text).hasMatch())
            return true;
        // The pattern admits an exponent of any size, so the text must also parse back through
        // platform::TextToDouble.
        return general.match(text).hasMatch() && platform::TextToDouble(text).ok();
    }

    QString separator;
    QRegularExpression typed;   // a number under entry: "-12.5", "0."
    QRegularExpression general; // a computed result: "3", "0.05", "1.5E+20"
};

namespace {

const QString DivideByZeroMessage = u"Can't divide by zero"_s;

QString describe(const CalculatorState& state, const QString& readout)
{
    return u"readout \"%1\", mode \"%2\", pending \"%3\", count %4, accumulator \"%5\""_s
        .arg(readout, state.EntryMode.toText(), state.PendingOperator.toText())
        .arg(state.OperandCount)
        .arg(state.Accumulator.toText());
}

} // namespace

KeypadDriver::KeypadDriver()
{
    restart();
}

void KeypadDriver::restart()
{
    m_keypad = std::make_unique<Keypad>(
        [this](const QString& text, const QString&) { m_messages.append(text); });
    m_keypad->Calculator_Load();
}

KeypadDriver::~KeypadDriver() = default;

QString KeypadDriver::pressAndCheck(int key)
{
    Q_ASSERT(key >= 0 && key < keypadkeys::KeyCount);
    const CalculatorState stateBefore = m_keypad->state();
    const QString readoutBefore = m_keypad->readout();
    m_messages.clear();
    keypadkeys::press(*m_keypad, key);

    const CalculatorState& state = m_keypad->state();
    const QString& readout = m_keypad->readout();
    const QString separator = platform::FormatNumber(0, u"."_s);
    if (!m_forms || m_forms->separator != separator)
        m_forms = std::make_unique<ReadoutForms>(separator);
    const auto after = [&] {
        return u" after key "_s + keypadkeys::name(key) + u": "_s + describe(state, readout);
    };

    if (m_messages.size() > 1)
        return u"more than one message"_s + after();
    // A divide-by-zero message is an allowed outcome, not a failure; any other message marks a
    // press that must leave state and readout as they were.
    const bool failed = !m_messages.isEmpty() && m_messages.front() != DivideByZeroMessage;
    if (failed && (state != stateBefore || readout != readoutBefore))
        return u"a failed press changed the state"_s + after();
    if (!m_forms->matches(readout))
        return u"a readout the keys do not write"_s + after();
    if (state.EntryMode == "NUMS" && readout.count(separator) != 1)
        return u"a number under entry without exactly one separator"_s + after();
    // The counter only falls through "C" (to 0) or a computed pair (to 1), and a pair
    // leaves a double in the accumulator.
    if (state.OperandCount < stateBefore.OperandCount) {
        const bool cleared = key == keypadkeys::CancelKey && state.OperandCount == 0;
        // Divide by zero also counts as a computed pair, because the accumulator need not then
        // hold a double.
        const bool computed = state.OperandCount == 1 && (state.Accumulator.isDouble() ||
                                                          m_messages.contains(DivideByZeroMessage));
        if (!cleared && !computed)
            return u"the operand counter fell without C or a computed pair"_s + after();
    }
    return {};
}
