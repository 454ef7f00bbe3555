// The keypad logic driven by key strings such as "5 + - 3 =", one token a key, named as in
// keypadkeys.h: the digits, "." for the point key, "+", "-", "X", "/", "=", "%", "C" and
// "CE". Every test runs in an English locale and again in a German one; rows are written
// with "." for the decimal separator and each locale puts its own in.
#include "core/keypad.h"
#include "tests/keypadkeys.h"

#include <QLocale>
#include <QTest>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

using platform::Variant;

// Registering the state and error types lets them serve as QTest data columns, so QFETCH can copy
// them out of a row.
Q_DECLARE_METATYPE(CalculatorState)
Q_DECLARE_METATYPE(OperationError)

namespace {

// Shows each value with its kind, so a failed comparison tells the text "5." apart from the double
// 5. The kinds are tried in turn: empty, integer, then text, and anything left is printed as a
// double.
QString describe(const Variant& value)
{
    if (value.isEmpty())
        return u"empty"_s;
    if (value.isInteger())
        return u"integer "_s + value.toText();
    if (value.isText())
        return u"text \""_s + value.toText() + u'"';
    // Seventeen significant digits are enough to tell any two different doubles apart, so values
    // that differ only in their last bits print differently.
    return u"double "_s + QString::number(value.toDouble().value, 'g', 17);
}

// The keys that type number, one a character: "12.5" gives "1 2 . 5".
QString keysFor(const QString& number)
{
    QStringList keys;
    // Each character becomes its own token, so the string may hold only characters that are key
    // names, such as digits and ".".
    for (const QChar c : number)
        keys << QString(c);
    // The single spaces match the split in pressAll.
    return keys.join(u' ');
}

} // namespace

// Readable states in QCOMPARE's failure messages.
char* toString(const CalculatorState& state)
{
    // QTest calls this overload when a QCOMPARE of two states fails. Each arg call fills the
    // lowest placeholders still left: the first fills %1 and %2, the next two fill %3 and %4, and
    // the last fills %5 to %7.
    const QString text = u"{Accumulator %1, Operand %2, PointEntered %3, OperandCount %4, "
                         u"EntryMode %5, PendingOperator %6, ReadoutSnapshot %7}"_s
                             .arg(describe(state.Accumulator), describe(state.Operand))
                             .arg(state.PointEntered)
                             .arg(state.OperandCount)
                             .arg(describe(state.EntryMode), describe(state.PendingOperator),
                                  describe(state.ReadoutSnapshot));
    // QTest frees the returned string, so it must come from qstrdup, which allocates with new[].
    return qstrdup(text.toUtf8().constData());
}

char* toString(OperationError error)
{
    // Every enumerator has a case; the fallback covers a value cast from an integer that matches
    // none of them.
    switch (error) {
    case OperationError::None:
        return qstrdup("None");
    case OperationError::DivideByZero:
        return qstrdup("DivideByZero");
    case OperationError::Overflow:
        return qstrdup("Overflow");
    }
    return qstrdup("unknown");
}

// Each test function runs once for each locale row of initTestCase_data, and init builds a fresh
// keypad before each run, so no state carries over from one row to the next.
class KeypadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    // QTest runs this before every test function and every data row.
    void init();

    void keys_showReadoutAfterEachKey_data();
    void keys_showReadoutAfterEachKey();
    void load_setsStartStateWithEmptyOperands();
    void clearKeys_resetTheirFields_data();
    void clearKeys_resetTheirFields();
    void numberEntry_leavesPendingCalculationAlone();
    void longEntry_isKeptWholeAndReadBack_data();
    void longEntry_isKeptWholeAndReadBack();
    void divisionByZero_showsMessageAndKeepsAccumulator_data();
    void divisionByZero_showsMessageAndKeepsAccumulator();
    void failingPress_changesNothingAndShowsOneMessage_data();
    void failingPress_changesNothingAndShowsOneMessage();
    void percentAtCounterLimit_dividesReadoutAndKeepsCount();
    void operatorAtCounterLimit_computesNothingAndKeepsCount();
    void applyOperator_givesValueOrError_data();
    void applyOperator_givesValueOrError();

private:
    bool press(const QString& key);
    bool pressAll(const QString& keys);
    void pressPercentUntilCounterLimit();
    QString localized(QString text) const;
    CalculatorState localized(CalculatorState state) const;

    // Replaced in init, so each row starts from a newly loaded keypad.
    std::unique_ptr<Keypad> m_keypad;
    // The current locale's decimal separator, put in by localized.
    QString m_separator;
    // The last text sent by readoutChanged. It is compared with readout() to prove that the signal
    // followed every change.
    QString m_shownReadout;
    QString m_shownDecimalCaption;
    // Messages and their titles as the keypad reported them, in order. The two lists stay the same
    // length because the callback appends to both.
    QStringList m_messages;
    QStringList m_titles;
};

// The separator column must match what QLocale gives for that locale, because the expected
// readouts are built from it while the keypad formats by the locale.
void KeypadTest::initTestCase_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");

    QTest::newRow("en_US") << u"en_US"_s << u"."_s;
    QTest::newRow("de_DE") << u"de_DE"_s << u","_s;
}

void KeypadTest::init()
{
    QFETCH_GLOBAL(QString, locale);
    QFETCH_GLOBAL(QString, separator);
    // Set before the keypad is built and loaded below, so every default-constructed QLocale uses
    // this locale from the first readout on.
    QLocale::setDefault(QLocale(locale));
    m_separator = separator;

    // Cleared so one row's messages and readouts never count toward the next.
    m_messages.clear();
    m_titles.clear();
    m_shownReadout.clear();
    m_shownDecimalCaption.clear();
    // The keypad reports messages through this callback. Recording them here, rather than showing
    // a dialog, lets the tests check both the text and how many appeared.
    m_keypad = std::make_unique<Keypad>([this](const QString& text, const QString& title) {
        m_messages << text;
        m_titles << title;
    });
    // Stand-ins for the window's readout label and decimal key.
    connect(m_keypad.get(), &Keypad::readoutChanged, this,
            [this](const QString& text) { m_shownReadout = text; });
    connect(m_keypad.get(), &Keypad::decimalCaptionChanged, this,
            [this](const QString& caption) { m_shownDecimalCaption = caption; });
    m_keypad->Calculator_Load();
}

bool KeypadTest::press(const QString& key)
{
    // Gives false for a token that names no key, and the callers turn that into a failure.
    return keypadkeys::press(*m_keypad, key);
}

bool KeypadTest::pressAll(const QString& keys)
{
    // Skipping empty parts lets built key strings carry doubled or trailing spaces.
    const QStringList list = keys.split(u' ', Qt::SkipEmptyParts);
    // Stops at the first unknown key; the keys before it have already been pressed.
    for (const QString& key : list) {
        if (!press(key))
            return false;
    }
    return true;
}

QString KeypadTest::localized(QString text) const
{
    // Every "." is replaced. The text is taken by value, so the caller's string is left as it was.
    // For example, "1.79769313486232E+306" becomes "1,79769313486232E+306" under de_DE.
    return text.replace(u'.', m_separator);
}

CalculatorState KeypadTest::localized(CalculatorState state) const
{
    // Only these three fields can hold typed or shown number text. Doubles and integers compare as
    // numbers, and EntryMode and PendingOperator hold names such as "OPS" or "=".
    for (Variant* field : {&state.Accumulator, &state.Operand, &state.ReadoutSnapshot}) {
        if (field->isText())
            *field = Variant(localized(field->toText()));
    }
    return state;
}

// Each row gives the keys, one expected readout per key, and the messages expected over the whole
// row. A readout ending in the separator is text as typed; one without it, such as "5", is a
// computed value.
void KeypadTest::keys_showReadoutAfterEachKey_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readouts");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList divideByZero{u"Can't divide by zero"_s};

    // Number entry: digits go in front of the separator until the point key, behind it after.
    QTest::newRow("digits, then point, then more digits")
        << u"5 3 . 2 . 0"_s << u"5. 53. 53. 53.2 53.2 53.20"_s << none;
    // Typed text is kept as it is, not converted, so the zeros survive.
    QTest::newRow("leading zeros stay") << u"0 0 5"_s << u"0. 00. 005."_s << none;
    QTest::newRow("point first") << u". . 0 5"_s << u"0. 0. 0.0 0.05"_s << none;
    QTest::newRow("point after zero") << u"0 . 5"_s << u"0. 0. 0.5"_s << none;
    QTest::newRow("second point ignored") << u"1 2 . . 5"_s << u"1. 12. 12. 12. 12.5"_s << none;
    // A minus at the start shows "-0.", while a minus after an operator shows just "-", as in the
    // next rows.
    QTest::newRow("minus stays in front") << u"- 5 3"_s << u"-0. -5. -53."_s << none;
    QTest::newRow("minus then zero") << u"- 0 5"_s << u"-0. -0. -05."_s << none;
    QTest::newRow("minus then point") << u"- . 5"_s << u"-0. -0. -0.5"_s << none;
    QTest::newRow("negative second operand with point")
        << u"5 + - . 5"_s << u"5. 5. - -0. -0.5"_s << none;
    QTest::newRow("point after result starts a number")
        << u"2 + 3 = . 5"_s << u"2. 2. 3. 5 0. 0.5"_s << none;
    QTest::newRow("point after CE") << u"5 CE . 5"_s << u"5. 0. 0. 0.5"_s << none;

    // Operators: strictly left to right, each key computes the pair of the one before.
    QTest::newRow("sum") << u"1 + 2 ="_s << u"1. 1. 2. 3"_s << none;
    // Worked: "X" computes 2+3=5, "=" computes 5×4=20, and the second "=", with "=" pending, keeps
    // 20.
    QTest::newRow("no precedence, repeated =")
        << u"2 + 3 X 4 = ="_s << u"2. 2. 3. 5 4. 20 20"_s << none;
    // Traced: X shows 1+2=3, "-" shows 3×3=9, "/" shows 9-4=5, and "=" shows 5/5=1.
    QTest::newRow("chain of four operators")
        << u"1 + 2 X 3 - 4 / 5 ="_s << u"1. 1. 2. 3 3. 9 4. 5 5. 1"_s << none;
    // An operator right after another replaces it without computing, so the result is 5×3=15, not
    // 8.
    QTest::newRow("last operator pending") << u"5 + X 3 ="_s << u"5. 5. 5. 3. 15"_s << none;
    QTest::newRow("pending = yields the second operand") << u"3 = 4 ="_s << u"3. 3. 4. 4"_s << none;
    QTest::newRow("number after = replaces the result")
        << u"2 + 3 = 7 + 1 ="_s << u"2. 2. 3. 5 7. 7 1. 8"_s << none;
    // With a result standing, "-" acts as an operator rather than a sign: 5-1=4.
    QTest::newRow("minus after = subtracts")
        << u"2 + 3 = - 1 ="_s << u"2. 2. 3. 5 5 1. 4"_s << none;
    QTest::newRow("negative first operand") << u"- 5 + 3 ="_s << u"-0. -5. -5. 3. -2"_s << none;
    QTest::newRow("negative second operand") << u"5 + - 3 ="_s << u"5. 5. - -3. 2"_s << none;
    QTest::newRow("minus as operator, then as sign")
        << u"5 - - 3 ="_s << u"5. 5. - -3. 8"_s << none;
    QTest::newRow("operators ignored while a sign stands")
        << u"- - ="_s << u"-0. -0. -0."_s << none;
    QTest::newRow("operator during sign dropped") << u"- + 5 ="_s << u"-0. -0. -5. -5."_s << none;
    QTest::newRow("operator at start only pends") << u"/ 6 = 3 ="_s << u"0. 6. 6. 3. 3"_s << none;
    QTest::newRow("fractional result") << u"1 / 8 ="_s << u"1. 1. 8. 0.125"_s << none;

    // Division by zero: the message, then the accumulator as it stood.
    QTest::newRow("divide by zero shows typed first operand")
        << u"8 / 0 ="_s << u"8. 8. 0. 8."_s << divideByZero;
    QTest::newRow("minus zero is zero") << u"5 / - 0 ="_s << u"5. 5. - -0. 5."_s << divideByZero;
    // The failing "=" still becomes the pending operator, so "4 =" then shows the second operand,
    // 4.
    QTest::newRow("calculation goes on after the message")
        << u"2 + 3 / 0 = 4 ="_s << u"2. 2. 3. 5 0. 5 4. 4"_s << divideByZero;
    // The lone "-" taken as the first operand is shown, never converted: "=" drops it.
    QTest::newRow("lone minus shown after the message")
        << u"5 / - - 0 = 3 ="_s << u"5. 5. - - -0. - 3. 3"_s << divideByZero;

    // Percent: divides the readout and pends a multiplication.
    QTest::newRow("percent of first operand")
        << u"2 0 0 + 1 0 % ="_s << u"2. 20. 200. 200. 1. 10. 0.1 20"_s << none;
    QTest::newRow("percent replaces pending /")
        << u"5 0 / 1 0 % ="_s << u"5. 50. 50. 1. 10. 0.1 5"_s << none;
    QTest::newRow("percent replaces pending -")
        << u"1 0 0 - 2 0 % ="_s << u"1. 10. 100. 100. 2. 20. 0.2 20"_s << none;
    QTest::newRow("percent replaces pending X")
        << u"5 0 X 1 0 % ="_s << u"5. 50. 50. 1. 10. 0.1 5"_s << none;
    // "%" shows 3/100=0.03, "+" computes 5×0.03=0.15, and "=" computes 0.15+2=2.15.
    QTest::newRow("operator right after percent computes")
        << u"5 + 3 % + 2 ="_s << u"5. 5. 3. 0.03 0.15 2. 2.15"_s << none;
    QTest::newRow("percent of result") << u"2 + 3 = % ="_s << u"2. 2. 3. 5 0.05 0.25"_s << none;
    QTest::newRow("percent after result and number")
        << u"2 + 3 = 4 % ="_s << u"2. 2. 3. 5 4. 0.04 0.2"_s << none;
    // With no second number typed, "%" divides the readout 200, giving 2, and "=" computes
    // 200×2=400.
    QTest::newRow("percent of the first operand itself")
        << u"2 0 0 + % ="_s << u"2. 20. 200. 200. 2 400"_s << none;
    QTest::newRow("percent value as first operand")
        << u"5 % + 3 ="_s << u"5. 0.05 0.05 3. 3.05"_s << none;
    // The pending multiplication stays, so "=" gives 0.05×-3=-0.15.
    QTest::newRow("minus after percent starts a negative number")
        << u"5 % - 3 ="_s << u"5. 0.05 - -3. -0.15"_s << none;
    // Without a first operand the pending multiplication takes 0, so 0×4=0.
    QTest::newRow("percent with no first operand gives 0")
        << u"5 % 4 +"_s << u"5. 0.05 4. 0"_s << none;
    // The third division shows 0.000005 in E notation.
    QTest::newRow("percent repeated") << u"5 % % %"_s << u"5. 0.05 0.0005 5E-06"_s << none;
    QTest::newRow("percent of a typed fraction") << u"1 . 5 %"_s << u"1. 1. 1.5 0.015"_s << none;
    // A lone "%" shows the computed "0", with no separator.
    QTest::newRow("percent at start") << u"%"_s << u"0"_s << none;
    QTest::newRow("percent of minus zero") << u"- %"_s << u"-0. 0"_s << none;
    // CE resets the entry to "0." but keeps the pending multiplication, so "=" gives 200×0=0.
    QTest::newRow("CE after percent multiplies by zero")
        << u"2 0 0 + 1 0 % CE ="_s << u"2. 20. 200. 200. 1. 10. 0.1 0. 0"_s << none;

    // Clear keys.
    QTest::newRow("C forgets the first operand")
        << u"5 + 3 C 4 ="_s << u"5. 5. 3. 0. 4. 4."_s << none;
    QTest::newRow("after C a pending percent takes 0")
        << u"2 + 3 = C 5 % 4 +"_s << u"2. 2. 3. 5 0. 5. 0.05 4. 0"_s << none;
    // After "3 %", operators compute nothing and the readout keeps the typed text until C; after
    // that, 6+1 gives 7 again.
    QTest::newRow("count past 2 computes nothing until C")
        << u"5 + 3 % 4 = 6 = C 6 + 1 ="_s << u"5. 5. 3. 0.03 4. 4. 6. 6. 0. 6. 6. 1. 7"_s << none;
    // Unlike C, CE leaves the count where it was, so "6 + 1 =" still shows the typed "1.".
    QTest::newRow("CE leaves the count past 2")
        << u"5 + 3 % 4 = 6 = CE 6 + 1 ="_s << u"5. 5. 3. 0.03 4. 4. 6. 6. 0. 6. 6. 1. 1."_s << none;
    // The first operand 5 survives CE, so 5+4=9.
    QTest::newRow("CE keeps first operand") << u"5 + 3 CE 4 ="_s << u"5. 5. 3. 0. 4. 9"_s << none;
    QTest::newRow("operator after CE takes zero")
        << u"5 + 3 CE + 2 ="_s << u"5. 5. 3. 0. 0. 2. 2"_s << none;
    QTest::newRow("minus after CE starts a negative number")
        << u"5 + 3 CE - 2 ="_s << u"5. 5. 3. 0. - -2. -2"_s << none;
    QTest::newRow("= after CE takes zero") << u"4 + 3 CE ="_s << u"4. 4. 3. 0. 0."_s << none;
    QTest::newRow("CE drops a sign at start") << u"- CE 5 +"_s << u"-0. 0. 5. 5."_s << none;
    QTest::newRow("CE drops a sign of the second operand")
        << u"5 + - CE 3 ="_s << u"5. 5. - 0. 3. 8"_s << none;
    QTest::newRow("CE drops the point") << u"1 . 5 CE 2"_s << u"1. 1. 1.5 0. 2."_s << none;
}

void KeypadTest::keys_showReadoutAfterEachKey()
{
    QFETCH(QString, keys);
    QFETCH(QString, readouts);
    QFETCH(QStringList, messages);

    const QStringList keyList = keys.split(u' ', Qt::SkipEmptyParts);
    // The whole readout string is localized before splitting; this is safe because a separator
    // never contains a space.
    const QStringList expected = localized(readouts).split(u' ', Qt::SkipEmptyParts);
    // A row with more or fewer readouts than keys fails here, before any key is pressed.
    QVERIFY2(keyList.size() == expected.size(), "the row needs one readout for each key");
    for (qsizetype i = 0; i < keyList.size(); ++i) {
        QVERIFY2(press(keyList[i]), qPrintable(u"unknown key "_s + keyList[i]));
        QVERIFY2(
            m_keypad->readout() == expected[i],
            qPrintable(u"after key %1 (%2) the readout is \"%3\", expected \"%4\""_s.arg(i + 1).arg(
                keyList[i], m_keypad->readout(), expected[i])));
        QCOMPARE(m_shownReadout, m_keypad->readout());
    }
    QCOMPARE(m_messages, messages);
    // Every message must carry the title "Calculator", one title per message.
    QCOMPARE(m_titles, QStringList(messages.size(), u"Calculator"_s));
}

void KeypadTest::load_setsStartStateWithEmptyOperands()
{
    // After loading, the operands are empty, not zero; compare the integer zeros that C leaves in
    // clearKeys_resetTheirFields_data.
    const CalculatorState start{.Accumulator = {},
                                .Operand = {},
                                .PointEntered = 0,
                                .OperandCount = 0,
                                .EntryMode = "NONE",
                                .PendingOperator = " ",
                                .ReadoutSnapshot = {}};
    QCOMPARE(m_keypad->state(), start);
    // The start readout is "0" followed by the separator, for example "0," under de_DE, and the
    // decimal key's caption is the separator alone.
    QCOMPARE(m_keypad->readout(), u"0"_s + m_separator);
    QCOMPARE(m_shownReadout, u"0"_s + m_separator);
    QCOMPARE(m_keypad->decimalCaption(), m_separator);
    QCOMPARE(m_shownDecimalCaption, m_separator);
    QVERIFY(m_messages.isEmpty());
}

void KeypadTest::clearKeys_resetTheirFields_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<CalculatorState>("expected");

    // "C" leaves integer zeros in the operands and keeps the snapshot.
    const CalculatorState cleared{.Accumulator = qint16(0),
                                  .Operand = qint16(0),
                                  .PointEntered = 0,
                                  .OperandCount = 0,
                                  .EntryMode = "NONE",
                                  .PendingOperator = " ",
                                  .ReadoutSnapshot = "1."};
    // Pressing C a second time must leave the same state, as the next row shows.
    QTest::newRow("C after a calculation") << u"2 + 3 = 1 + 4 . 5 C"_s << cleared;
    QTest::newRow("C twice") << u"2 + 3 = 1 + 4 . 5 C C"_s << cleared;

    // "CE" clears the entry and its point, and keeps the calculation.
    const CalculatorState entryCleared{.Accumulator = 5.0,
                                       .Operand = "3.",
                                       .PointEntered = 0,
                                       .OperandCount = 1,
                                       .EntryMode = "CE",
                                       .PendingOperator = "+",
                                       .ReadoutSnapshot = "3."};
    QTest::newRow("CE during the second operand") << u"2 + 3 + 4 . 5 CE"_s << entryCleared;
    QTest::newRow("CE twice") << u"2 + 3 + 4 . 5 CE CE"_s << entryCleared;
    QTest::newRow("CE keeps a count past 2") << u"5 + 3 % 4 . 5 = CE"_s
                                             << CalculatorState{.Accumulator = "5.",
                                                                .Operand = {},
                                                                .PointEntered = 0,
                                                                .OperandCount = 3,
                                                                .EntryMode = "CE",
                                                                .PendingOperator = "=",
                                                                .ReadoutSnapshot = "4.5"};
}

// Whichever clear key is pressed, the readout returns to "0" plus the separator, and no message is
// shown.
void KeypadTest::clearKeys_resetTheirFields()
{
    QFETCH(QString, keys);
    QFETCH(CalculatorState, expected);

    QVERIFY(pressAll(keys));
    QCOMPARE(m_keypad->state(), localized(expected));
    QCOMPARE(m_keypad->readout(), u"0"_s + m_separator);
    QCOMPARE(m_shownReadout, u"0"_s + m_separator);
    QVERIFY(m_messages.isEmpty());
}

// Typing a number after an operator may change only PointEntered and EntryMode; the accumulator,
// operand, pending operator and count must be left as they were.
void KeypadTest::numberEntry_leavesPendingCalculationAlone()
{
    QVERIFY(pressAll(u"2 + 3 X"_s));
    const CalculatorState before = m_keypad->state();

    QVERIFY(pressAll(u"1 2 . 0 5 ."_s));
    CalculatorState expected = before;
    // -1 marks a typed point; the second "." in the keys is ignored, so the readout is "12.05".
    expected.PointEntered = -1;
    expected.EntryMode = "NUMS";
    QCOMPARE(m_keypad->state(), expected);
    QCOMPARE(m_keypad->readout(), localized(u"12.05"_s));
}

// Each row types a long number, checks that the readout shows it digit for digit, then presses
// keys and checks the computed readout.
void KeypadTest::longEntry_isKeptWholeAndReadBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");

    // The twenty typed digits are kept whole, but the computed result is shown to 15 significant
    // digits in E notation.
    QTest::newRow("twenty digits")
        << u"12345678901234567890."_s << u"+ 1 ="_s << u"1.23456789012346E+19"_s;
    // The 400 zeros make the typed text read as 0 with no message, so 0+1 gives 1.
    QTest::newRow("tiny fraction reads as zero")
        << u"0."_s + u"0"_s.repeated(400) + u"1"_s << u"+ 1 ="_s << u"1"_s;
    // This is the largest double written out with 17 significant digits: 309 digits before the
    // point.
    const QString largestDouble = u"17976931348623157"_s + u"0"_s.repeated(292) + u"."_s;
    // "%" divides by 100, and the result shows rounded to 15 digits.
    QTest::newRow("largest double typed") << largestDouble << u"%"_s << u"1.79769313486232E+306"_s;
    // Regression: the largest doubles rounded to 15 digits lay beyond the double range, so the
    // result could not be read back and "%" failed with "Overflow".
    QTest::newRow("largest double as a result")
        << largestDouble << u"+ 0 = %"_s << u"1.79769313486231E+306"_s;
}

void KeypadTest::longEntry_isKeptWholeAndReadBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QString, result);

    // The readout must equal the typed text exactly; this shows that long entries are neither
    // shortened nor converted while typing.
    QVERIFY(pressAll(keysFor(typed)));
    QCOMPARE(m_keypad->readout(), localized(typed));
    QVERIFY(pressAll(keys));
    QCOMPARE(m_keypad->readout(), localized(result));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u", ")));
}

// Each row ends on or after the failing division and gives the readout shown after the message and
// the full state that must remain.
void KeypadTest::divisionByZero_showsMessageAndKeepsAccumulator_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<CalculatorState>("expected");

    // The typed first operand stays as the text "8.", and "=" still becomes the pending operator.
    QTest::newRow("typed first operand") << u"8 / 0 ="_s << u"8."_s
                                         << CalculatorState{.Accumulator = "8.",
                                                            .Operand = "0.",
                                                            .PointEntered = 0,
                                                            .OperandCount = 1,
                                                            .EntryMode = "OPS",
                                                            .PendingOperator = "=",
                                                            .ReadoutSnapshot = "0."};
    // "0.00" counts as zero. The readout shows the earlier result 5 without a separator, because
    // it is a computed double.
    QTest::newRow("earlier result") << u"2 + 3 / 0 . 0 0 X"_s << u"5"_s
                                    << CalculatorState{.Accumulator = 5.0,
                                                       .Operand = "0.00",
                                                       .PointEntered = -1,
                                                       .OperandCount = 1,
                                                       .EntryMode = "OPS",
                                                       .PendingOperator = "X",
                                                       .ReadoutSnapshot = "0.00"};
    // The typed "-0." also counts as zero, and the pending "-" is recorded.
    QTest::newRow("minus zero") << u"5 / - 0 -"_s << u"5."_s
                                << CalculatorState{.Accumulator = "5.",
                                                   .Operand = "-0.",
                                                   .PointEntered = 0,
                                                   .OperandCount = 1,
                                                   .EntryMode = "OPS",
                                                   .PendingOperator = "-",
                                                   .ReadoutSnapshot = "-0."};
}

void KeypadTest::divisionByZero_showsMessageAndKeepsAccumulator()
{
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(CalculatorState, expected);

    QVERIFY(pressAll(keys));
    // Exactly one message, the same one under both locales.
    QCOMPARE(m_messages, QStringList{u"Can't divide by zero"_s});
    QCOMPARE(m_titles, QStringList{u"Calculator"_s});
    QCOMPARE(m_keypad->readout(), localized(readout));
    QCOMPARE(m_shownReadout, localized(readout));
    QCOMPARE(m_keypad->state(), localized(expected));
}

// The keys in each row run without any message; the failing key must then show exactly the given
// message.
void KeypadTest::failingPress_changesNothingAndShowsOneMessage_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("failingKey");
    QTest::addColumn<QString>("message");

    const QString invalid = u"Invalid number"_s;
    const QString overflow = u"Overflow"_s;
    // power(n) gives the keys for 1 followed by n zeros, which is 10^n as typed text.
    const auto power = [](int exponent) {
        return keysFor(u"1"_s + u"0"_s.repeated(exponent));
    };

    // A lone "-" can be typed, but it fails as soon as it is read as a number.
    QTest::newRow("lone minus as first operand") << u"5 + - - 3"_s << u"="_s << invalid;
    QTest::newRow("lone minus taken by =") << u"5 + - = 3"_s << u"="_s << invalid;
    QTest::newRow("percent of a lone minus") << u"5 + -"_s << u"%"_s << invalid;

    // 10^400 can be typed as text; it fails only when "=" reads it, because it lies beyond the
    // double range.
    QTest::newRow("typed first operand too large") << power(400) + u" + 1"_s << u"="_s << overflow;
    QTest::newRow("typed second operand too large") << u"1 + "_s + power(400) << u"="_s << overflow;
    QTest::newRow("percent of a number too large") << power(400) << u"%"_s << overflow;

    // 1.7E+308 is close to the largest double, about 1.797E+308, so the sum, 3.4E+308, is too
    // large.
    const QString nearLargest = keysFor(u"17"_s + u"0"_s.repeated(307));
    QTest::newRow("sum too large") << nearLargest + u" + "_s + nearLargest << u"="_s << overflow;
    // 1E+100 times itself, again and again: the product leaves the range at the fourth "X".
    QTest::newRow("chained product too large")
        << power(100) + u" X "_s + power(100) + u" X "_s + power(100) + u" X "_s + power(100)
        << u"X"_s << overflow;
    // The keys after "/" type 1E-20, so the quotient would be 1E+320.
    QTest::newRow("quotient too large")
        << power(300) + u" / "_s + keysFor(u"0."_s + u"0"_s.repeated(19) + u"1"_s) << u"="_s
        << overflow;
    // "%" shows 10^200/100 = 10^198 and pends a multiplication, so "=" would need 10^200×10^198 =
    // 10^398.
    QTest::newRow("pending percent too large")
        << power(200) + u" + "_s + power(200) + u" %"_s << u"="_s << overflow;
}

void KeypadTest::failingPress_changesNothingAndShowsOneMessage()
{
    QFETCH(QString, keys);
    QFETCH(QString, failingKey);
    QFETCH(QString, message);

    QVERIFY(pressAll(keys));
    // Checked first, so the single message expected below can only come from the failing key.
    QVERIFY2(m_messages.isEmpty(), qPrintable(u"too early: "_s + m_messages.join(u", ")));
    const CalculatorState stateBefore = m_keypad->state();
    const QString readoutBefore = m_keypad->readout();

    QVERIFY(press(failingKey));
    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(m_titles, QStringList{u"Calculator"_s});
    QCOMPARE(m_keypad->state(), stateBefore);
    QCOMPARE(m_keypad->readout(), readoutBefore);
    QCOMPARE(m_shownReadout, readoutBefore);
}

// Presses "%" directly, 32767 times, which is the qint16 maximum that the tests below expect
// OperandCount to reach and then keep.
void KeypadTest::pressPercentUntilCounterLimit()
{
    for (int press = 0; press < 32767; ++press)
        m_keypad->Percent_Click();
}

void KeypadTest::percentAtCounterLimit_dividesReadoutAndKeepsCount()
{
    pressPercentUntilCounterLimit();
    QCOMPARE(m_keypad->state().OperandCount, qint16(32767));

    // At the limit, "%" still divides the readout, 5/100=0.05, but the count does not go up.
    QVERIFY(pressAll(u"5 %"_s));
    QCOMPARE(m_keypad->readout(), localized(u"0.05"_s));
    QCOMPARE(m_keypad->state().OperandCount, qint16(32767));
    QVERIFY(m_keypad->state().EntryMode == "Ops");
    QVERIFY(m_keypad->state().PendingOperator == "%");
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u", ")));
}

void KeypadTest::operatorAtCounterLimit_computesNothingAndKeepsCount()
{
    pressPercentUntilCounterLimit();

    // At the limit, operators compute nothing, so "=" leaves the typed "3." showing.
    QVERIFY(pressAll(u"5 + 3 ="_s));
    QCOMPARE(m_keypad->readout(), localized(u"3."_s));
    QCOMPARE(m_keypad->state().OperandCount, qint16(32767));
    QVERIFY(m_keypad->state().EntryMode == "OPS");
    QVERIFY(m_keypad->state().PendingOperator == "=");
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u", ")));

    // C resets the count, so 6+1 is computed again and shows 7 with no separator.
    QVERIFY(pressAll(u"C 6 + 1 ="_s));
    QCOMPARE(m_keypad->readout(), u"7"_s);
}

// Calls applyOperator directly on doubles, without a keypad. The rows still run under both
// locales, because the global data applies to every test.
void KeypadTest::applyOperator_givesValueOrError_data()
{
    QTest::addColumn<QString>("pending");
    QTest::addColumn<double>("accumulator");
    QTest::addColumn<double>("operand");
    QTest::addColumn<double>("value"); // read only when there is no error
    QTest::addColumn<OperationError>("error");

    constexpr double largest = std::numeric_limits<double>::max();
    const OperationError none = OperationError::None;
    const OperationError divideByZero = OperationError::DivideByZero;
    const OperationError overflow = OperationError::Overflow;

    QTest::newRow("add") << u"+"_s << 2.0 << 3.0 << 5.0 << none;
    QTest::newRow("subtract") << u"-"_s << 2.0 << 3.0 << -1.0 << none;
    QTest::newRow("multiply") << u"X"_s << 2.5 << 4.0 << 10.0 << none;
    QTest::newRow("divide") << u"/"_s << 1.0 << 8.0 << 0.125 << none;
    QTest::newRow("percent multiplies") << u"%"_s << 200.0 << 0.1 << 20.0 << none;
    // "=" returns the operand, even with the accumulator at the largest double.
    QTest::newRow("= ignores the accumulator") << u"="_s << largest << -4.0 << -4.0 << none;
    // 1E-300×1E-300 would be 1E-600, below the smallest double, so the result is 0 and no error is
    // given.
    QTest::newRow("product too small is zero") << u"X"_s << 1e-300 << 1e-300 << 0.0 << none;

    QTest::newRow("divide by zero") << u"/"_s << 8.0 << 0.0 << 0.0 << divideByZero;
    // Minus zero compares equal to zero, so it counts as a division by zero.
    QTest::newRow("divide by minus zero") << u"/"_s << 8.0 << -0.0 << 0.0 << divideByZero;
    // 0/0 reports DivideByZero rather than giving a value.
    QTest::newRow("zero by zero") << u"/"_s << 0.0 << 0.0 << 0.0 << divideByZero;

    QTest::newRow("sum too large") << u"+"_s << largest << largest << 0.0 << overflow;
    // Leaving the range on the negative side counts as overflow too: -largest-largest.
    QTest::newRow("difference too large") << u"-"_s << -largest << largest << 0.0 << overflow;
    // 1E+400, 1E+320 and 1E+400 respectively all lie beyond the largest double, about 1.797E+308.
    QTest::newRow("product too large") << u"X"_s << 1e200 << 1e200 << 0.0 << overflow;
    QTest::newRow("quotient too large") << u"/"_s << 1e300 << 1e-20 << 0.0 << overflow;
    QTest::newRow("percent too large") << u"%"_s << 1e200 << 1e200 << 0.0 << overflow;
}

void KeypadTest::applyOperator_givesValueOrError()
{
    QFETCH(QString, pending);
    QFETCH(double, accumulator);
    QFETCH(double, operand);
    QFETCH(double, value);
    QFETCH(OperationError, error);

    const OperationResult result = applyOperator(pending, accumulator, operand);
    // The value is checked only when no error is expected, because a row with an error fills it
    // with an unused 0.
    QCOMPARE(result.error, error);
    if (error == OperationError::None) {
        // Exactly: QCOMPARE would let doubles differ in their last digits.
        const QString message =
            u"gives %1, expected %2"_s.arg(result.value, 0, 'g', 17).arg(value, 0, 'g', 17);
        QVERIFY2(result.value == value, qPrintable(message));
    }
}

// Creates a QCoreApplication rather than a GUI application, because these tests use no widgets.
QTEST_GUILESS_MAIN(KeypadTest)
#include "tst_keypad.moc"
