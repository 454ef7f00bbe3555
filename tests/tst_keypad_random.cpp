// Random key sequences with fixed seeds, so that every run presses the same keys: after
// every press the readout keeps a form the keys write, and a press that cannot finish
// leaves everything as it was.
#include "keypadproperties.h"

#include <QRandomGenerator>
#include <QTest>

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
    QTest::newRow("en_US") << u"en_US"_qs << 1u;
    QTest::newRow("de_DE") << u"de_DE"_qs << 2u;
    QTest::newRow("fa_IR") << u"fa_IR"_qs << 3u; // the separator "٫" is not ASCII
}

void KeypadRandomTest::randomSequences_keepEveryPressWellFormed()
{
    QFETCH(QString, locale);
    QFETCH(quint32, seed);
    QLocale::setDefault(QLocale(locale));

    constexpr int Sequences = 200000;
    constexpr int LongestSequence = 40;
    QRandomGenerator random(seed);
    qint64 presses = 0;
    KeypadDriver driver;
    QList<int> keys;
    for (int sequence = 0; sequence < Sequences; ++sequence) {
        driver.restart();
        keys.clear();
        const int length = 1 + random.bounded(LongestSequence);
        for (int step = 0; step < length; ++step) {
            const int key = random.bounded(KeypadDriver::KeyCount);
            keys.append(key);
            const QString broken = driver.pressAndCheck(key);
            if (!broken.isEmpty()) {
                QStringList names;
                for (const int pressed : keys)
                    names.append(KeypadDriver::keyName(pressed));
                QFAIL(qPrintable(u"keys %1: %2"_qs.arg(names.join(u' '), broken)));
            }
            ++presses;
        }
    }
    qInfo("%d sequences, %lld presses in %s", Sequences, presses, qPrintable(locale));
}

QTEST_GUILESS_MAIN(KeypadRandomTest)
#include "tst_keypad_random.moc"
