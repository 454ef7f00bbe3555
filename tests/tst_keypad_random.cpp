// Random key sequences with fixed seeds, so that every run presses the same keys: after
// every press the readout keeps a form the keys write, and a press that cannot finish
// leaves everything as it was.
//
// The environment widens or moves a run without a rebuild:
//   KEYPAD_RANDOM_SEQUENCES  sequences per locale, 200000 when unset
//   KEYPAD_RANDOM_LONGEST    keys in the longest sequence, 40 when unset
//   KEYPAD_RANDOM_SEED       the seed of every locale's row; when unset, en_US, de_DE and
//                            fa_IR take 1, 2 and 3
// A failure names its seed and its keys. That seed in KEYPAD_RANDOM_SEED, the same
// KEYPAD_RANDOM_LONGEST and the locale's row alone
// (tst_keypad_random randomSequences_keepEveryPressWellFormed:de_DE) press them again.
#include "tests/keypadproperties.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct Setting
{
    qint64 value = 0;
    QString error; // empty when value holds
};

// The environment variable name as a whole number from least to most, or fallback when it is
// not set. Any other text is an error, never the fallback.
Setting readSetting(const char* name, qint64 fallback, qint64 least, qint64 most)
{
    if (!qEnvironmentVariableIsSet(name))
        return {fallback, {}};
    const QString text = qEnvironmentVariable(name);
    bool ok = !text.isEmpty() &&
              std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qint64 value = ok ? text.toLongLong(&ok) : 0;
    if (!ok || value < least || value > most) {
        const QString error = u"%1 is \"%2\": expected a whole number from %3 to %4"_s
                                  .arg(QString::fromLatin1(name), text)
                                  .arg(least)
                                  .arg(most);
        return {0, error};
    }
    return {value, {}};
}

} // namespace

class KeypadRandomTest : public QObject
{
    Q_OBJECT

private slots:
    void randomSequences_keepEveryPressWellFormed_data();
    void randomSequences_keepEveryPressWellFormed();
};

void KeypadRandomTest::randomSequences_keepEveryPressWellFormed_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("en_US") << u"en_US"_s << 1u;
    QTest::newRow("de_DE") << u"de_DE"_s << 2u;
    QTest::newRow("fa_IR") << u"fa_IR"_s << 3u; // the separator "٫" is not ASCII
}

void KeypadRandomTest::randomSequences_keepEveryPressWellFormed()
{
    QFETCH(QString, locale);
    QFETCH(quint32, seed);
    QLocale::setDefault(QLocale(locale));

    constexpr qint64 MostInt = std::numeric_limits<int>::max();
    const Setting sequences = readSetting("KEYPAD_RANDOM_SEQUENCES", 200000, 1, MostInt);
    QVERIFY2(sequences.error.isEmpty(), qPrintable(sequences.error));
    const Setting longest = readSetting("KEYPAD_RANDOM_LONGEST", 40, 1, MostInt);
    QVERIFY2(longest.error.isEmpty(), qPrintable(longest.error));
    const Setting seedSetting =
        readSetting("KEYPAD_RANDOM_SEED", seed, 0, std::numeric_limits<quint32>::max());
    QVERIFY2(seedSetting.error.isEmpty(), qPrintable(seedSetting.error));
    seed = quint32(seedSetting.value);

    QRandomGenerator random(seed);
    qint64 presses = 0;
    KeypadDriver driver;
    QList<int> keys;
    for (qint64 sequence = 0; sequence < sequences.value; ++sequence) {
        driver.restart();
        keys.clear();
        const int length = 1 + random.bounded(int(longest.value));
        for (int step = 0; step < length; ++step) {
            const int key = random.bounded(keypadkeys::KeyCount);
            keys.append(key);
            const QString broken = driver.pressAndCheck(key);
            if (!broken.isEmpty()) {
                QStringList names;
                for (const int pressed : keys)
                    names.append(keypadkeys::name(pressed));
                QFAIL(qPrintable(u"seed %1, sequence %2, keys %3: %4"_s.arg(seed)
                                     .arg(sequence + 1)
                                     .arg(names.join(u' '), broken)));
            }
            ++presses;
        }
    }
    qInfo("%lld sequences of up to %lld keys from seed %u, %lld presses in %s", sequences.value,
          longest.value, seed, presses, qPrintable(locale));
}

QTEST_GUILESS_MAIN(KeypadRandomTest)
#include "tst_keypad_random.moc"
