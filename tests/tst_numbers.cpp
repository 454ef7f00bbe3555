// The number and text services, run in an English locale, in a German one whose decimal
// separator is a comma, and in a Persian one whose separator "٫" is not ASCII. Rows are
// written with "." for the decimal separator and "'" for the group separator; each locale
// puts its own in.
#include "core/numbers.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using platform::DoubleToText;
using platform::NumberError;
using platform::TextToDouble;
using platform::Variant;

// Registering these types lets them serve as data columns in addColumn and QFETCH, and as QCOMPARE
// operands in the rows below.
Q_DECLARE_METATYPE(platform::NumberError)
Q_DECLARE_METATYPE(platform::Variant)

namespace platform {

// Readable values in QCOMPARE's failure messages.
char* toString(NumberError error)
{
    switch (error) {
    case NumberError::None:
        return qstrdup("None");
    case NumberError::Invalid:
        return qstrdup("Invalid");
    case NumberError::Overflow:
        return qstrdup("Overflow");
    }
    // Only a value that none of the three cases names, such as an integer cast to NumberError,
    // falls through to this mark.
    return qstrdup("?");
}

} // namespace platform

namespace {

// zeros(3) gives "000"; the rows use it to build texts hundreds of digits long without writing
// them out.
QString zeros(int count)
{
    return QString(count, u'0');
}

} // namespace

// Every test function runs once for each locale row of initTestCase_data, and init sets that
// locale before each data row.
class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();

    void formatNumber_writesZeroWithTheLocalesSeparator_data();
    void formatNumber_writesZeroWithTheLocalesSeparator();
    void textToDouble_readsNumbersAndRejectsOtherTexts_data();
    void textToDouble_readsNumbersAndRejectsOtherTexts();
    void textToDouble_separatorOfAnotherLocale_isInvalid();
    void doubleToText_writesGeneralFormOfFifteenDigits_data();
    void doubleToText_writesGeneralFormOfFifteenDigits();
    void doubleToText_isReadBackByTextToDouble_data();
    void doubleToText_isReadBackByTextToDouble();
    void leftText_takesTheFirstCharacters_data();
    void leftText_takesTheFirstCharacters();
    void findText_givesOneBasedPositionOfFirstMatch_data();
    void findText_givesOneBasedPositionOfFirstMatch();
    void variantToDouble_convertsEveryKind_data();
    void variantToDouble_convertsEveryKind();
    void variantToText_keepsTextsAndFormatsNumbers_data();
    void variantToText_keepsTextsAndFormatsNumbers();
    void variantEqualsText_onlyForExactlyThatText_data();
    void variantEqualsText_onlyForExactlyThatText();

private:
    QString localized(QString text) const;

    // The current locale row's decimal separator, written by init and read by localized and the
    // separator checks.
    QString m_separator;
    QString m_groupSeparator;
};

// These are global rows: QTest repeats the whole suite for each one, so every data row below is
// checked in all three locales.
void NumbersTest::initTestCase_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("groupSeparator");

    QTest::newRow("en_US") << u"en_US"_s << u"."_s << u","_s;
    QTest::newRow("de_DE") << u"de_DE"_s << u","_s << u"."_s;
    QTest::newRow("fa_IR") << u"fa_IR"_s << u"\u066B"_s << u"\u066C"_s;
}

void NumbersTest::init()
{
    QFETCH_GLOBAL(QString, locale);
    QFETCH_GLOBAL(QString, separator);
    QFETCH_GLOBAL(QString, groupSeparator);
    // Any code that builds a default QLocale now sees the row's locale.
    QLocale::setDefault(QLocale(locale));
    m_separator = separator;
    m_groupSeparator = groupSeparator;
}

// The order of the two replacements matters: in de_DE "1'000.5" becomes "1'000,5" and then
// "1.000,5", whereas replacing "'" first would put in a '.' that the second step would turn into
// ','.
QString NumbersTest::localized(QString text) const
{
    text.replace(u'.', m_separator);
    text.replace(u'\'', m_groupSeparator);
    return text;
}

void NumbersTest::formatNumber_writesZeroWithTheLocalesSeparator_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // In de_DE the pattern "0." is expected to come back as "0,", so the separator follows the
    // locale while the zero stays.
    QTest::newRow("zero and separator") << u"0."_s << u"0."_s;
    QTest::newRow("separator alone") << u"."_s << u"."_s;
    QTest::newRow("minus zero and separator") << u"-0."_s << u"-0."_s;
}

void NumbersTest::formatNumber_writesZeroWithTheLocalesSeparator()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    QCOMPARE(platform::FormatNumber(0, pattern), localized(expected));
}

void NumbersTest::textToDouble_readsNumbersAndRejectsOtherTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<NumberError>("error");

    const auto ok = NumberError::None;
    QTest::newRow("trailing separator") << u"12."_s << 12.0 << ok;
    QTest::newRow("digits only") << u"12"_s << 12.0 << ok;
    QTest::newRow("fraction") << u"53.20"_s << 53.2 << ok;
    QTest::newRow("leading zeros") << u"005."_s << 5.0 << ok;
    QTest::newRow("negative") << u"-0.5"_s << -0.5 << ok;
    QTest::newRow("minus zero") << u"-0."_s << 0.0 << ok;
    QTest::newRow("minus zero with zeros behind the separator") << u"-0.000"_s << 0.0 << ok;
    // Twenty digits need no exponent; the expected value is the nearest double to that integer.
    QTest::newRow("twenty digits") << u"12345678901234567890."_s << 12345678901234567890.0 << ok;
    QTest::newRow("large exponent") << u"1E+20"_s << 1e20 << ok;
    QTest::newRow("small exponent") << u"5E-06"_s << 5e-6 << ok;
    QTest::newRow("fraction with exponent")
        << u"-1.23456789012346E+300"_s << -1.23456789012346e300 << ok;
    // 17 digits plus 292 zeros make 309 digits, i.e. 1.7976931348623157E+308, which must read as
    // exactly the largest double rather than overflow.
    QTest::newRow("largest double typed out")
        << u"17976931348623157"_s + zeros(292) + u"."_s << std::numeric_limits<double>::max() << ok;
    // Too small for a double: it reads as zero rather than failing.
    QTest::newRow("tiny") << u"0."_s + zeros(400) + u"1"_s << 0.0 << ok;
    // A tiny negative value also reads as plain zero, not as an error.
    QTest::newRow("tiny negative") << u"-0."_s + zeros(400) + u"1"_s << 0.0 << ok;

    const auto invalid = NumberError::Invalid;
    QTest::newRow("lone minus") << u"-"_s << 0.0 << invalid;
    QTest::newRow("empty") << QString() << 0.0 << invalid;
    QTest::newRow("two separators") << u"1.2.3"_s << 0.0 << invalid;
    // The "'" becomes "," in en_US and "." in de_DE; in both, the text is expected to be rejected
    // rather than read as a thousand.
    QTest::newRow("group separator") << u"1'000"_s << 0.0 << invalid;
    QTest::newRow("trailing letter") << u"12.5x"_s << 0.0 << invalid;
    // These rows expect rejection in every locale, fa_IR included, so only ASCII digits count as
    // digits.
    QTest::newRow("Persian digits") << u"\u06F1\u06F2"_s << 0.0 << invalid;

    const auto overflow = NumberError::Overflow;
    // 401 digits is about 1E+400, past the largest double near 1.8E+308, so Overflow is expected.
    QTest::newRow("400 digits") << u"1"_s + zeros(400) + u"."_s << 0.0 << overflow;
    QTest::newRow("400 digits negative") << u"-1"_s + zeros(400) << 0.0 << overflow;
    // The largest double is about 1.7977E+308, so 1.8E+308 is already beyond it.
    QTest::newRow("just past the largest double") << u"1.8E+308"_s << 0.0 << overflow;
}

void NumbersTest::textToDouble_readsNumbersAndRejectsOtherTexts()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(NumberError, error);

    // For failing rows only the error is compared; their 0.0 value column is never read.
    const platform::NumberResult result = TextToDouble(localized(text));
    QCOMPARE(result.error, error);
    if (result.ok())
        QCOMPARE(result.value, value);
}

void NumbersTest::textToDouble_separatorOfAnotherLocale_isInvalid()
{
    for (const QString& foreign : {u"."_s, u","_s, u"\u066B"_s}) {
        if (foreign == m_separator)
            continue;
        const QString text = u"1"_s + foreign + u"5"_s;
        QVERIFY2(TextToDouble(text).error == NumberError::Invalid,
                 qPrintable(u"\"%1\" was read as a number"_s.arg(text)));
    }
}

void NumbersTest::doubleToText_writesGeneralFormOfFifteenDigits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 3.0 << u"3"_s;
    QTest::newRow("negative whole") << -2.0 << u"-2"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // Negative zero is expected as plain "0", with no minus sign.
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("fraction") << 0.1 << u"0.1"_s;
    QTest::newRow("negative fraction") << -0.15 << u"-0.15"_s;
    // 0.1 + 0.2 is 0.30000000000000004 as a double; rounded to 15 significant digits it becomes
    // 0.3.
    QTest::newRow("binary noise dropped") << 0.1 + 0.2 << u"0.3"_s;
    QTest::newRow("one third") << 1.0 / 3.0 << u"0.333333333333333"_s;
    QTest::newRow("two thirds rounds up") << 2.0 / 3.0 << u"0.666666666666667"_s;
    QTest::newRow("no group separators") << 1234567.0 << u"1234567"_s;
    QTest::newRow("fifteen digits whole") << 123456789012345.0 << u"123456789012345"_s;
    // Sixteen digits no longer fit, so exponent form is used and the mantissa is rounded:
    // 1.234567890123456 becomes 1.23456789012346.
    QTest::newRow("sixteen digits") << 1234567890123456.0 << u"1.23456789012346E+15"_s;
    QTest::newRow("large") << 1e20 << u"1E+20"_s;
    // The exponent has at least two digits ("E-06") and three when it needs them, as in the row
    // for -2.5E-300.
    QTest::newRow("small") << 5e-6 << u"5E-06"_s;
    // 0.0001 is written without an exponent, while 5E-06 in the row above uses one.
    QTest::newRow("small without exponent") << 0.0001 << u"0.0001"_s;
    QTest::newRow("three-digit exponent") << -2.5e-300 << u"-2.5E-300"_s;
}

void NumbersTest::doubleToText_writesGeneralFormOfFifteenDigits()
{
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(DoubleToText(value), localized(expected));
}

void NumbersTest::doubleToText_isReadBackByTextToDouble_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("one third") << 1.0 / 3.0;
    QTest::newRow("minus two thirds") << -2.0 / 3.0;
    QTest::newRow("ordinary") << -98765.4321;
    QTest::newRow("large") << 1.5e20;
    QTest::newRow("sixteen digits") << 1234567890123456.0;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
    QTest::newRow("most negative double") << std::numeric_limits<double>::lowest();
    QTest::newRow("smallest normal double") << std::numeric_limits<double>::min();
    QTest::newRow("smallest subnormal double") << std::numeric_limits<double>::denorm_min();
}

void NumbersTest::doubleToText_isReadBackByTextToDouble()
{
    QFETCH(double, value);

    const QString text = DoubleToText(value);
    QString withoutSeparator = text;
    withoutSeparator.remove(m_separator);
    // Only digits, signs, 'E' and the locale's separator may appear, so the text can hold no group
    // separators and no non-ASCII digits.
    for (const QChar c : withoutSeparator)
        QVERIFY2(u"0123456789-+E"_s.contains(c), qPrintable(u"stray character in "_s + text));

    // The mantissa is reduced to its significant digits: "-0.666666666666667" loses its separator,
    // minus sign and leading zero, leaving 15 digits.
    QString significant = text.section(u'E', 0, 0);
    significant.remove(m_separator);
    significant.remove(u'-');
    while (significant.startsWith(u'0'))
        significant.remove(0, 1);
    QVERIFY2(significant.size() <= 15, qPrintable(u"more than 15 digits: "_s + text));

    const platform::NumberResult back = TextToDouble(text);
    QVERIFY2(back.ok(), qPrintable(u"not read back: "_s + text));
    // A relative tolerance of 1e-14 allows for rounding in the 15th digit. For the smallest
    // subnormal, the product underflows to zero, so that value must read back exactly.
    QVERIFY2(std::abs(back.value - value) <= std::abs(value) * 1e-14,
             qPrintable(u"%1 read back as %2"_s.arg(text).arg(back.value, 0, 'g', 17)));
    // Writing the read-back value must give the same text, so one round trip of text to double to
    // text changes nothing.
    QCOMPARE(DoubleToText(back.value), text);
}

void NumbersTest::leftText_takesTheFirstCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    QTest::newRow("digits before the separator") << u"12.5"_s << 2 << u"12"_s;
    QTest::newRow("up to the separator") << u"-12.5"_s << 4 << u"-12."_s;
    // A count of 0 gives the empty text; QString compares null and empty as equal.
    QTest::newRow("none") << u"12."_s << 0 << QString();
    QTest::newRow("more than there are") << u"12."_s << 9 << u"12."_s;
}

void NumbersTest::leftText_takesTheFirstCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, expected);

    QCOMPARE(platform::LeftText(localized(text), count), localized(expected));
}

void NumbersTest::findText_givesOneBasedPositionOfFirstMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<int>("position");

    // In "-53." the separator is the fourth character, so 4 is expected; 0 means no match.
    QTest::newRow("separator after digits") << u"-53."_s << u"."_s << 4;
    QTest::newRow("separator alone") << u"."_s << u"."_s << 1;
    QTest::newRow("first of two") << u"1.2.3"_s << u"."_s << 2;
    QTest::newRow("absent") << u"125"_s << u"."_s << 0;
    QTest::newRow("empty text") << QString() << u"."_s << 0;
    // "NUMS" holds no lowercase "s", so the match is case-sensitive and gives 0.
    QTest::newRow("case is exact") << u"NUMS"_s << u"s"_s << 0;
}

void NumbersTest::findText_givesOneBasedPositionOfFirstMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, sought);
    QFETCH(int, position);

    QCOMPARE(platform::FindText(localized(text), localized(sought)), position);
}

void NumbersTest::variantToDouble_convertsEveryKind_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<double>("value");
    QTest::addColumn<NumberError>("error");

    // An empty Variant converts to 0 without an error.
    QTest::newRow("empty") << Variant() << 0.0 << NumberError::None;
    QTest::newRow("integer zero") << Variant(qint16(0)) << 0.0 << NumberError::None;
    QTest::newRow("negative integer") << Variant(qint16(-7)) << -7.0 << NumberError::None;
    QTest::newRow("double") << Variant(2.5) << 2.5 << NumberError::None;
    QTest::newRow("typed text") << Variant("12.5") << 12.5 << NumberError::None;
    QTest::newRow("minus zero text") << Variant("-0.00") << 0.0 << NumberError::None;
    QTest::newRow("result text") << Variant("1.5E+20") << 1.5e20 << NumberError::None;
    QTest::newRow("lone minus") << Variant("-") << 0.0 << NumberError::Invalid;
}

void NumbersTest::variantToDouble_convertsEveryKind()
{
    QFETCH(Variant, variant);
    QFETCH(double, value);
    QFETCH(NumberError, error);

    // Only text variants carry a separator to localize; numeric variants are passed on unchanged.
    if (variant.isText())
        variant = Variant(localized(variant.toText()));
    const platform::NumberResult result = variant.toDouble();
    QCOMPARE(result.error, error);
    if (result.ok())
        QCOMPARE(result.value, value);
}

void NumbersTest::variantToText_keepsTextsAndFormatsNumbers_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QString>("expected");

    // An empty Variant gives the empty text, not "0".
    QTest::newRow("empty") << Variant() << QString();
    QTest::newRow("integer zero") << Variant(qint16(0)) << u"0"_s;
    // The text of a typed operand shows as typed, separator and all.
    QTest::newRow("typed text unchanged") << Variant("8.") << u"8."_s;
    QTest::newRow("whole double") << Variant(5.0) << u"5"_s;
    QTest::newRow("fractional double") << Variant(-0.25) << u"-0.25"_s;
    QTest::newRow("negative zero double") << Variant(-0.0) << u"0"_s;
}

void NumbersTest::variantToText_keepsTextsAndFormatsNumbers()
{
    QFETCH(Variant, variant);
    QFETCH(QString, expected);

    if (variant.isText())
        variant = Variant(localized(variant.toText()));
    QCOMPARE(variant.toText(), localized(expected));
}

void NumbersTest::variantEqualsText_onlyForExactlyThatText_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("equal");

    // The rows expect a match only for a text Variant with the very same characters, case and
    // blanks included; numeric and empty variants never match, even their own written form.
    QTest::newRow("same text") << Variant("NUMS") << u"NUMS"_s << true;
    QTest::newRow("single blank") << Variant(" ") << u" "_s << true;
    QTest::newRow("case differs") << Variant("Ops") << u"OPS"_s << false;
    QTest::newRow("trailing blank") << Variant("NEG ") << u"NEG"_s << false;
    QTest::newRow("integer is no text") << Variant(qint16(0)) << u"0"_s << false;
    QTest::newRow("double is no text") << Variant(5.0) << u"5"_s << false;
    QTest::newRow("empty is no text") << Variant() << u"NONE"_s << false;
}

void NumbersTest::variantEqualsText_onlyForExactlyThatText()
{
    QFETCH(Variant, variant);
    QFETCH(QString, text);
    QFETCH(bool, equal);

    QCOMPARE(variant == text, equal);
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, which is all these text and number checks need.
QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
