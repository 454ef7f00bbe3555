/*
 * Converts between the calculator's number texts and doubles: TextToDouble checks a text with
 * parseNumberSyntax, rebuilds it with "." and "e" for std::from_chars, and uses decimalMagnitude
 * to sort out-of-range results; DoubleToText goes back through std::to_chars and swaps in "E" and
 * the separator. Both ask decimalSeparator on every call, so a written text reads back only while
 * the default locale stays the same. Variant's conversions dispatch on the alternative it holds.
 */
#include "core/numbers.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

bool isAsciiDigit(QChar c)
{
    // ASCII only, since std::from_chars, which finally reads the digits, accepts no others.
    return c >= u'0' && c <= u'9';
}

// Where the digits of a number text lie, once its syntax has been checked.
struct NumberSyntax
{
    bool negative = false;
    QString integerDigits;
    QString fractionDigits;
    int exponent = 0;
};

// Checks "-? digits (separator digits*)? (E [+-] digits)?" and splits it into its parts.
bool parseNumberSyntax(const QString& text, const QString& separator, NumberSyntax& out)
{
    qsizetype at = 0;
    const qsizetype size = text.size();
    if (at < size && text[at] == u'-') {
        out.negative = true;
        ++at;
    }
    const qsizetype integerStart = at;
    while (at < size && isAsciiDigit(text[at]))
        ++at;
    out.integerDigits = text.mid(integerStart, at - integerStart);
    // A number needs at least one integer digit: with "." as separator, "", "-" and ".5" all fail
    // here.
    if (out.integerDigits.isEmpty())
        return false;
    // The fraction may be empty, so "12." keeps integerDigits "12" and an empty fractionDigits.
    if (!separator.isEmpty() && QStringView(text).sliced(at).startsWith(separator)) {
        at += separator.size();
        const qsizetype fractionStart = at;
        while (at < size && isAsciiDigit(text[at]))
            ++at;
        out.fractionDigits = text.mid(fractionStart, at - fractionStart);
    }
    if (at < size && (text[at] == u'E' || text[at] == u'e')) {
        ++at;
        bool negativeExponent = false;
        if (at < size && (text[at] == u'+' || text[at] == u'-')) {
            negativeExponent = text[at] == u'-';
            ++at;
        }
        const qsizetype exponentStart = at;
        while (at < size && isAsciiDigit(text[at]))
            ++at;
        // More exponent digits make the text no number: five always fit the int they are read
        // into, and DoubleToText writes three at most ("1E+308").
        constexpr qsizetype LongestExponent = 5;
        const qsizetype exponentLength = at - exponentStart;
        // "1E" and "1E+" have no exponent digits and "1E+123456" has six, so all three fail.
        if (exponentLength == 0 || exponentLength > LongestExponent)
            return false;
        out.exponent = text.mid(exponentStart, exponentLength).toInt();
        if (negativeExponent)
            out.exponent = -out.exponent;
    }
    // Anything left over, such as a group separator or a second separator, rejects the text.
    return at == size;
}

// The power of ten of the leading significant digit, for telling overflow from underflow.
int decimalMagnitude(const NumberSyntax& number)
{
    const auto countLeadingZeros = [](const QString& digits) {
        qsizetype zeros = 0;
        while (zeros < digits.size() && digits[zeros] == u'0')
            ++zeros;
        return zeros;
    };
    const qsizetype integerZeros = countLeadingZeros(number.integerDigits);
    // "250" gives 2, and "0.005" finds no nonzero integer digit and gives -(2 + 1) = -3, each plus
    // the exponent.
    if (integerZeros < number.integerDigits.size())
        return int(number.integerDigits.size() - integerZeros - 1) + number.exponent;
    return -int(countLeadingZeros(number.fractionDigits) + 1) + number.exponent;
}

} // namespace

QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

QString FormatNumber(qint16 value, const QString& pattern)
{
    Q_ASSERT(value == 0);
    Q_UNUSED(value);
    QString text;
    for (const QChar c : pattern) {
        if (c == u'.')
            text += decimalSeparator();
        else
            text += c;
    }
    return text;
}

NumberResult TextToDouble(const QString& text)
{
    NumberSyntax number;
    if (!parseNumberSyntax(text, decimalSeparator(), number))
        return {0.0, NumberError::Invalid};

    // std::from_chars ignores the locale, so the parts are rebuilt: a German "-1,5E+03" becomes
    // "-1.5e3".
    std::string plain;
    plain.reserve(std::size_t(text.size()) + 8);
    if (number.negative)
        plain += '-';
    plain += number.integerDigits.toStdString();
    if (!number.fractionDigits.isEmpty())
        plain += '.' + number.fractionDigits.toStdString();
    if (number.exponent != 0)
        plain += 'e' + std::to_string(number.exponent);

    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // "1E+400" has magnitude 400 and is reported as Overflow, while "1E-400" has -400 and reads as
    // zero.
    if (error == std::errc::result_out_of_range) {
        if (decimalMagnitude(number) > 0)
            return {0.0, NumberError::Overflow};
        return {0.0, NumberError::None}; // too small for a double: it reads as zero
    }
    // The rebuilt text must be read to its end.
    if (error != std::errc() || end != plain.data() + plain.size())
        return {0.0, NumberError::Invalid};
    // -0.0 == 0.0 holds, so "-0." reads as positive zero.
    return {value == 0.0 ? 0.0 : value, NumberError::None};
}

QString DoubleToText(double value)
{
    Q_ASSERT(std::isfinite(value));
    // A negative zero also compares equal here and gives "0".
    if (value == 0.0)
        return u"0"_s;
    // Rounded to 15 digits, the largest doubles would read "1.79769313486232E+308", beyond
    // the double range, and TextToDouble could not read them back ("%" after such a result
    // would fail). They are written as the largest 15-digit value below it instead.
    constexpr double largestFifteenDigitValue = 1.79769313486231e308;
    if (std::abs(value) > largestFifteenDigitValue)
        value = std::copysign(largestFifteenDigitValue, value);
    // 32 chars hold the longest output: sign, 15 digits, point and "e+308".
    std::array<char, 32> buffer{};
    // General form with precision 15 picks fixed or scientific notation and drops trailing zeros,
    // so 0.1 + 0.2 gives "0.3" and 1e20 gives "1e+20".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    text.replace(u'e', u'E');
    // The only "." in the output is the decimal point, so only it is replaced.
    text.replace(u'.', decimalSeparator());
    return text;
}

QString LeftText(const QString& text, int count)
{
    // A count past the end gives the whole text.
    return text.left(count);
}

int FindText(const QString& text, const QString& sought)
{
    // indexOf gives -1 when the text is absent, which becomes 0, and a match at index 0 becomes 1;
    // an empty sought gives 1.
    return int(text.indexOf(sought, 0, Qt::CaseSensitive)) + 1;
}

NumberResult finiteOrOverflow(double value)
{
    // A NaN also fails isfinite and is reported as Overflow.
    if (!std::isfinite(value))
        return {0.0, NumberError::Overflow};
    return {value, NumberError::None};
}

qint16 saturatingIncrement(qint16 counter)
{
    // At 32767 the counter stays put.
    if (counter == std::numeric_limits<qint16>::max())
        return counter;
    return qint16(counter + 1);
}

NumberResult Variant::toDouble() const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        return TextToDouble(*text);
    if (const auto* integer = std::get_if<qint16>(&m_value))
        return {double(*integer), NumberError::None};
    if (const auto* number = std::get_if<double>(&m_value))
        return {*number, NumberError::None};
    // Only the empty alternative is left, and it reads as zero with no error.
    return {0.0, NumberError::None};
}

QString Variant::toText() const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto* integer = std::get_if<qint16>(&m_value))
        return QString::number(*integer);
    if (const auto* number = std::get_if<double>(&m_value))
        return DoubleToText(*number);
    return {};
}

bool Variant::operator==(QStringView text) const
{
    const auto* held = std::get_if<QString>(&m_value);
    // A variant that holds no text never matches, so integer 5 is not equal to "5".
    return held && *held == text;
}

} // namespace platform
