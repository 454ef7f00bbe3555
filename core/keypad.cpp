#include "core/keypad.h"

using namespace Qt::StringLiterals;

using platform::DoubleToText;
using platform::FindText;
using platform::FormatNumber;
using platform::LeftText;
using platform::NumberError;
using platform::NumberResult;
using platform::TextToDouble;

namespace {

// The kind of the last input, in EntryMode. The keys tell apart only a number under entry
// ("NUMS") and a minus waiting for its digits ("NEG"); the other tags act alike. The percent
// key writes "Ops", not "OPS" as the operator keys do.
constexpr QStringView NoEntry = u"NONE"; // after loading and "C"
constexpr QStringView NumberEntry = u"NUMS";
constexpr QStringView NegativeEntry = u"NEG";
constexpr QStringView OperatorEntry = u"OPS";
constexpr QStringView PercentEntry = u"Ops";
constexpr QStringView ClearedEntry = u"CE";

// The operator waiting in PendingOperator: the caption of the last operator key, "%" after
// the percent key, a blank after loading and "C".
constexpr QStringView Divide = DivideCaption;
constexpr QStringView Add = AddCaption;
constexpr QStringView Multiply = MultiplyCaption;
constexpr QStringView Subtract = SubtractCaption;
constexpr QStringView Equals = EqualsCaption;
constexpr QStringView Percent = u"%";
constexpr QStringView NoOperator = u" ";

constexpr QStringView MessageTitle = u"Calculator";
constexpr QStringView DivideByZeroMessage = u"Can't divide by zero";
constexpr QStringView InvalidNumberMessage = u"Invalid number";
constexpr QStringView OverflowMessage = u"Overflow";

QString separator()
{
    return FormatNumber(0, u"."_s);
}

QString messageFor(NumberError error)
{
    Q_ASSERT(error != NumberError::None);
    return (error == NumberError::Overflow ? OverflowMessage : InvalidNumberMessage).toString();
}

} // namespace

OperationResult applyOperator(const QString& pending, double accumulator, double operand)
{
    double value = 0.0;
    if (pending == Add) {
        value = accumulator + operand;
    } else if (pending == Subtract) {
        value = accumulator - operand;
    } else if (pending == Divide) {
        if (operand == 0.0)
            return {0.0, OperationError::DivideByZero};
        value = accumulator / operand;
    } else if (pending == Equals) {
        value = operand;
    } else {
        Q_ASSERT(pending == Multiply || pending == Percent);
        value = accumulator * operand;
    }
    const NumberResult result = platform::finiteOrOverflow(value);
    if (!result.ok())
        return {0.0, OperationError::Overflow};
    return {result.value, OperationError::None};
}

Keypad::Keypad(MessageFunction showMessage) : m_showMessage(std::move(showMessage)) {}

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
    m_showMessage(messageFor(error), MessageTitle.toString());
}

void Keypad::Calculator_Load()
{
    m_state.PointEntered = 0;
    m_state.OperandCount = 0;
    m_state.EntryMode = NoEntry.toString();
    m_state.PendingOperator = NoOperator.toString();
    setReadout(FormatNumber(0, u"0."_s));
    const QString caption = FormatNumber(0, u"."_s);
    if (caption != m_decimalCaption) {
        m_decimalCaption = caption;
        emit decimalCaptionChanged(m_decimalCaption);
    }
}

void Keypad::Cancel_Click()
{
    setReadout(FormatNumber(0, u"0."_s));
    m_state.Accumulator = qint16(0);
    m_state.Operand = qint16(0);
    Calculator_Load();
}

void Keypad::CancelEntry_Click()
{
    setReadout(FormatNumber(0, u"0."_s));
    m_state.PointEntered = 0;
    m_state.EntryMode = ClearedEntry.toString();
}

// Digits go in front of the separator until the point is entered, behind it afterwards:
// "1 2" reads "12.", "1 2 . 5" reads "12.5". A pending minus goes in front of the first.
void Keypad::Number_Click(qint16 index)
{
    Q_ASSERT(index >= 0 && std::size_t(index) < NumberCaptions.size());
    const QString digit = numberCaption(index);
    QString text = m_readout;
    if (m_state.EntryMode != NumberEntry) {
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
    if (m_state.EntryMode == NegativeEntry)
        text = u'-' + text;
    m_state.EntryMode = NumberEntry.toString();
    setReadout(text);
}

void Keypad::Decimal_Click()
{
    if (m_state.EntryMode == NegativeEntry)
        setReadout(FormatNumber(0, u"-0."_s));
    else if (m_state.EntryMode != NumberEntry)
        setReadout(FormatNumber(0, u"0."_s));
    m_state.PointEntered = -1;
    m_state.EntryMode = NumberEntry.toString();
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
    if (m_state.EntryMode == NumberEntry)
        m_state.OperandCount = platform::saturatingIncrement(m_state.OperandCount);

    switch (m_state.OperandCount) {
    case 0: // no operand yet: "-" signs the zero in the readout
        if (caption == Subtract && m_state.EntryMode != NegativeEntry) {
            setReadout(u'-' + m_readout);
            m_state.EntryMode = NegativeEntry.toString();
        }
        break;
    case 1: { // the readout is the first operand, whatever it shows
        const bool startsNegative = caption == Subtract && m_state.EntryMode != NumberEntry &&
                                    m_state.PendingOperator != Equals;
        m_state.Accumulator = m_readout;
        if (startsNegative) {
            setReadout(u"-"_s);
            m_state.EntryMode = NegativeEntry.toString();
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

    if (m_state.EntryMode != NegativeEntry) {
        m_state.EntryMode = OperatorEntry.toString();
        m_state.PendingOperator = caption;
    }
    return NumberError::None;
}

NumberError Keypad::computePair()
{
    m_state.Operand = m_state.ReadoutSnapshot;
    const QString pending = m_state.PendingOperator.toText();
    // An operator key or "%" always replaces the blank that loading leaves before a count of
    // two can be reached.
    Q_ASSERT(pending != NoOperator);

    const NumberResult operand = m_state.Operand.toDouble();
    if (!operand.ok())
        return operand.error;
    // The accumulator need be a number only where it is used: "=" yields the second operand
    // alone ("3 = 4 =" shows 4), and a division by zero keeps the accumulator, a lone "-" too.
    const NumberResult accumulator = m_state.Accumulator.toDouble();
    const OperationResult result = applyOperator(pending, accumulator.value, operand.value);
    if (result.error == OperationError::DivideByZero) {
        // The calculation goes on from the accumulator it had: "8 / 0 =" shows "8.".
        m_showMessage(DivideByZeroMessage.toString(), MessageTitle.toString());
    } else {
        if (pending != Equals && !accumulator.ok())
            return accumulator.error;
        if (result.error == OperationError::Overflow)
            return NumberError::Overflow;
        m_state.Accumulator = result.value;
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
    m_state.EntryMode = PercentEntry.toString();
    m_state.PendingOperator = Percent.toString();
    m_state.OperandCount = platform::saturatingIncrement(m_state.OperandCount);
    return NumberError::None;
}
