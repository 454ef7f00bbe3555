// The calculator's keypad logic, with no widget in it. It owns CalculatorState, the text of
// the readout and the caption of the decimal key; its methods are the keypad's handlers.
// It computes strictly left to right: "1 + 2 X 3 =" shows 9. The window binds its buttons
// to these methods and shows the two texts; the logic reaches the outside only through the
// message function it is given.
#pragma once

#include "core/numbers.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string_view>

// The captions of the Number and Operator control arrays, by element index. The handlers
// read a key's caption as its data: the digit to append, the operator to pend.
inline constexpr std::array<std::u16string_view, 10> NumberCaptions{u"0", u"1", u"2", u"3", u"4",
                                                                    u"5", u"6", u"7", u"8", u"9"};
inline constexpr std::u16string_view DivideCaption = u"/";
inline constexpr std::u16string_view AddCaption = u"+";
inline constexpr std::u16string_view MultiplyCaption = u"X";
inline constexpr std::u16string_view SubtractCaption = u"-";
inline constexpr std::u16string_view EqualsCaption = u"=";
inline constexpr std::array<std::u16string_view, 5> OperatorCaptions{
    DivideCaption, AddCaption, MultiplyCaption, SubtractCaption, EqualsCaption};

inline QString numberCaption(qint16 index)
{
    const auto caption = NumberCaptions.at(std::size_t(index));
    return QString::fromUtf16(caption.data(), qsizetype(caption.size()));
}

inline QString operatorCaption(qint16 index)
{
    const auto caption = OperatorCaptions.at(std::size_t(index));
    return QString::fromUtf16(caption.data(), qsizetype(caption.size()));
}

// Everything the calculator remembers between two key presses, apart from the readout.
struct CalculatorState
{
    platform::Variant Accumulator;     // first operand, then the running result
    platform::Variant Operand;         // second operand of the last computed pair
    qint16 PointEntered = 0;           // -1 once the number being typed has its point
    qint16 OperandCount = 0;           // operands collected for the pending operation
    platform::Variant EntryMode;       // kind of the last input: "NUMS", "NEG", "OPS", ...
    platform::Variant PendingOperator; // operator waiting to be applied; " " for none
    platform::Variant ReadoutSnapshot; // the readout taken at the start of an operator key

    bool operator==(const CalculatorState& other) const = default;
};

// Why a pending operator could not give a number.
enum class OperationError
{
    None,
    DivideByZero, // "/" with a zero operand, "-0" too
    Overflow,     // the result lies beyond the range of a double
};

struct OperationResult
{
    double value = 0.0;
    OperationError error = OperationError::None;
};

// Applies a pending operator to the accumulator and the operand: "+", "-", "X" and "/" as
// their arithmetic, "%" as a factor (after "200 + 10 %" it gives 200 X 0.1), and "=" gives
// the operand alone.
OperationResult applyOperator(const QString& pending, double accumulator, double operand);

class Keypad : public QObject
{
    Q_OBJECT
public:
    // Shows a modal message with the exclamation icon and one OK button.
    using MessageFunction = std::function<void(const QString& text, const QString& title)>;

    explicit Keypad(MessageFunction showMessage);

    const CalculatorState& state() const { return m_state; }
    // The readout's whole text; the keys read it back as the number under entry.
    const QString& readout() const { return m_readout; }
    const QString& decimalCaption() const { return m_decimalCaption; }

    void Calculator_Load();
    void Number_Click(qint16 index);
    void Decimal_Click();
    void Operator_Click(qint16 index);
    void Percent_Click();
    void Cancel_Click();
    void CancelEntry_Click();

signals:
    void readoutChanged(const QString& text);
    void decimalCaptionChanged(const QString& caption);

private:
    // A press that may fail: on failure state and readout return to what they were before
    // the press and a message says why.
    template <class Press>
    void runPress(Press press);
    platform::NumberError operatorPress(const QString& caption);
    platform::NumberError computePair();
    platform::NumberError percentPress();
    void setReadout(const QString& text);

    MessageFunction m_showMessage;
    CalculatorState m_state;
    QString m_readout;
    QString m_decimalCaption;
};
