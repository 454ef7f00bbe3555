#include "keypad.h"

using platform::DoubleToText;
using platform::FindText;
using platform::FormatNumber;
using platform::LeftText;
using platform::NumberError;
using platform::NumberResult;
using platform::TextToDouble;

namespace {

const QString MessageTitle = u"Calculator"_qs;

QString separator()
{
    return FormatNumber(0, u"."_qs);
}

QString messageFor(NumberError error)
{
    Q_ASSERT(error != NumberError::None);
    return error == NumberError::Overflow ? u"Overflow"_qs : u"Invalid number"_qs;
}

} // namespace

Keypad::Keypad(MessageFunction showMessage, QObject* parent)
    : QObject(parent), m_showMessage(std::move(showMessage))
{}

void Keypad::setReadout(const QString& text)
{
    if (text == m_readout)
        return;
    m_readout = text;
    emit readoutChanged(m_readout);
}

template <class Press>
void Keypad::runPress(Press press)
{
    const CalculatorState stateBefore = m_state;
    const QString readoutBefore = m_readout;
    const NumberError error = press();
    if (error == NumberError::None)
        return;
    m_state = stateBefore;
    setReadout(readoutBefore);
    m_showMessage(messageFor(error), MessageTitle);
}

void Keypad::Calculator_Load()
{
    m_state.PointEntered = 0;
    m_state.OperandCount = 0;
    m_state.EntryMode = "NONE";
    m_state.PendingOperator = " ";
    setReadout(FormatNumber(0, u"0."_qs));
    const QString caption = FormatNumber(0, u"."_qs);
    if (caption != m_decimalCaption) {
        m_decimalCaption = caption;
        emit decimalCaptionChanged(m_decimalCaption);
    }
}

void Keypad::Cancel_Click()
{
    setReadout(FormatNumber(0, u"0."_qs));
    m_state.Accumulator = qint16(0);
    m_state.Operand = qint16(0);
    Calculator_Load();
}

void Keypad::CancelEntry_Click()
{
    setReadout(FormatNumber(0, u"0."_qs));
    m_state.PointEntered = 0;
    m_state.EntryMode = "CE";
}

// Digits go in front of the separator until the point is entered, behind it afterwards:
// "1 2" reads "12.", "1 2 . 5" reads "12.5". A pending minus goes in front of the first.
void Keypad::Number_Click(qint16 index)
{
    Q_ASSERT(index >= 0 && std::size_t(index) < NumberCaptions.size());
    const QString digit = numberCaption(index);
    QString text = m_readout;
    if (!(m_state.EntryMode == "NUMS")) {
        text = separator();
        m_state.PointEntered = 0;
    }
    if (m_state.PointEntered != 0) {
        text += digit;
    } else {
        // The separator is always there while a number is typed; should the locale have
        // changed under it, the whole text counts as the digits in front of it.
        const int position = FindText(text, separator());
        const int before = position > 0 ? position - 1 : int(text.size());
        text = LeftText(text, before) + digit + separator();
    }
    if (m_state.EntryMode == "NEG")
        text = u'-' + text;
    m_state.EntryMode = "NUMS";
    setReadout(text);
}

void Keypad::Decimal_Click()
{
    if (m_state.EntryMode == "NEG")
        setReadout(FormatNumber(0, u"-0."_qs));
    else if (!(m_state.EntryMode == "NUMS"))
        setReadout(FormatNumber(0, u"0."_qs));
    m_state.PointEntered = -1;
    m_state.EntryMode = "NUMS";
}

void Keypad::Operator_Click(qint16 index)
{
    Q_ASSERT(index >= 0 && std::size_t(index) < OperatorCaptions.size());
    const QString caption = operatorCaption(index);
    runPress([this, &caption] { return operatorPress(caption); });
}

// Each operator key applies the operator that the previous one left pending, "=" too:
// "2 + 3 X 4 =" computes (2 + 3) X 4 and shows 20. Where an operand is due, "-" starts a
// negative number instead.
NumberError Keypad::operatorPress(const QString& caption)
{
    m_state.ReadoutSnapshot = m_readout;
    if (m_state.EntryMode == "NUMS")
        m_state.OperandCount = platform::saturatingIncrement(m_state.OperandCount);

    switch (m_state.OperandCount) {
    case 0: // no operand yet: "-" signs the zero in the readout
        if (caption == u"-" && !(m_state.EntryMode == "NEG")) {
            setReadout(u'-' + m_readout);
            m_state.EntryMode = "NEG";
        }
        break;
    case 1: { // the readout is the first operand, whatever it shows
        const bool startsNegative =
            caption == u"-" && !(m_state.EntryMode == "NUMS") && !(m_state.PendingOperator == "=");
        m_state.Accumulator = m_readout;
        if (startsNegative) {
            setReadout(u"-"_qs);
            m_state.EntryMode = "NEG";
        }
        break;
    }
    case 2:
        if (const NumberError error = computePair(); error != NumberError::None)
            return error;
        break;
    default: // past two operands, only "C" makes the keys compute again
        break;
    }

    if (!(m_state.EntryMode == "NEG")) {
        m_state.EntryMode = "OPS";
        m_state.PendingOperator = caption;
    }
    return NumberError::None;
}

NumberError Keypad::computePair()
{
    m_state.Operand = m_state.ReadoutSnapshot;
    const auto& pending = m_state.PendingOperator;
    // An operator key or "%" always replaces the blank that loading leaves before a count of
    // two can be reached.
    Q_ASSERT(pending == "+" || pending == "-" || pending == "X" || pending == "/" ||
             pending == "=" || pending == "%");

    if (pending == "+" || pending == "-" || pending == "X" || pending == "/" || pending == "%") {
        const NumberResult operand = m_state.Operand.toDouble();
        if (!operand.ok())
            return operand.error;
        if (pending == "/" && operand.value == 0.0) {
            // The calculation goes on from the accumulator it had: "8 / 0 =" shows "8.".
            m_showMessage(u"Can't divide by zero"_qs, MessageTitle);
        } else {
            const NumberResult accumulator = m_state.Accumulator.toDouble();
            if (!accumulator.ok())
                return accumulator.error;
            double value = 0.0;
            if (pending == "+")
                value = accumulator.value + operand.value;
            else if (pending == "-")
                value = accumulator.value - operand.value;
            else if (pending == "/")
                value = accumulator.value / operand.value;
            else // "X", and a pending percent applied as a factor
                value = accumulator.value * operand.value;
            const NumberResult result = platform::finiteOrOverflow(value);
            if (!result.ok())
                return result.error;
            m_state.Accumulator = result.value;
        }
    } else if (pending == "=") {
        // A pending "=" yields the second operand alone: "3 = 4 =" shows 4.
        const NumberResult operand = m_state.Operand.toDouble();
        if (!operand.ok())
            return operand.error;
        m_state.Accumulator = operand.value;
    }

    setReadout(m_state.Accumulator.toText());
    m_state.OperandCount = 1;
    return NumberError::None;
}

void Keypad::Percent_Click()
{
    runPress([this] { return percentPress(); });
}

// "%" divides the readout by 100 and makes percent the pending operation, applied as a
// factor: "200 + 10 % =" shows 20.
NumberError Keypad::percentPress()
{
    const NumberResult shown = TextToDouble(m_readout);
    if (!shown.ok())
        return shown.error;
    setReadout(DoubleToText(shown.value / 100.0));
    m_state.EntryMode = "Ops";
    m_state.PendingOperator = "%";
    m_state.OperandCount = platform::saturatingIncrement(m_state.OperandCount);
    return NumberError::None;
}
