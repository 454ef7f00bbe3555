// Locale-aware number and text services for the calculator's handlers.
//
// Numbers are written with ASCII digits, an ASCII "-" and the decimal separator of the
// default locale (QLocale(), which follows LC_NUMERIC unless a test sets another default),
// never with group separators. A conversion that cannot finish says why in its result;
// nothing here throws.
//
// They are services of the platform layer, hence the namespace, but need only Qt Core, so
// they live here beside the keypad logic that uses them, outside the widget library.
#pragma once

#include <QString>
#include <QtGlobal>
#include <variant>

namespace platform {

// Why a conversion or an arithmetic step could not finish.
enum class NumberError
{
    None,
    Invalid,  // the text is no number, such as a lone "-"
    Overflow, // the value lies beyond the range of a double
};

// A double, or the reason there is none.
struct NumberResult
{
    double value = 0.0;
    NumberError error = NumberError::None;

    bool ok() const { return error == NumberError::None; }
};

// The locale's decimal separator: "." in English, "," in German, "٫" in Persian.
QString decimalSeparator();

// Formats zero with a picture pattern: "0." gives "0" and the separator, "." the separator
// alone, "-0." a minus, "0" and the separator. Other characters of the pattern are copied.
QString FormatNumber(qint16 value, const QString& pattern);

// Reads an optional "-", digits, the separator with or without digits behind it, and an
// optional exponent "E+20" / "E-06": every text that the keys type or DoubleToText writes.
// "12." reads as 12 and "-0." as zero.
NumberResult TextToDouble(const QString& text);

// At most 15 significant digits in general form: "3", "0.1", "-2", "1E+20", "5E-06".
// A whole value has no separator, and a negative zero is written "0". The value must be
// finite.
QString DoubleToText(double value);

// The first count characters of text; 0 gives the empty text.
QString LeftText(const QString& text, int count);

// The 1-based position of the first occurrence of sought in text, or 0 when absent.
int FindText(const QString& text, const QString& sought);

// The result of double arithmetic, or Overflow when it left the double range: never an
// infinity.
NumberResult finiteOrOverflow(double value);

// Adds one to a 16-bit counter, stopping at the largest 16-bit value instead of wrapping.
qint16 saturatingIncrement(qint16 counter);

// A value that is empty, a 16-bit integer, a text or a double.
class Variant
{
public:
    Variant() = default;
    Variant(qint16 value) : m_value(value) {}
    Variant(const QString& value) : m_value(value) {}
    Variant(const char* value) : m_value(QString::fromUtf8(value)) {}
    Variant(double value) : m_value(value) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint16>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isDouble() const { return std::holds_alternative<double>(m_value); }

    // Empty gives 0, an integer its value, a text what TextToDouble gives.
    NumberResult toDouble() const;
    // A text stays itself, a double gives DoubleToText, an integer its digits, empty "".
    QString toText() const;

    // Equal only when the variant holds exactly this text, character for character.
    bool operator==(QStringView text) const;
    bool operator==(const QString& text) const { return *this == QStringView(text); }
    bool operator==(const char* text) const { return *this == QString::fromUtf8(text); }
    // Same kind and same value.
    bool operator==(const Variant& other) const = default;

private:
    std::variant<std::monostate, qint16, QString, double> m_value;
};

} // namespace platform
