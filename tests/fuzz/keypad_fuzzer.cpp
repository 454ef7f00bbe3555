// Fuzz target for the keypad logic: the first byte picks the locale, every further byte is
// one key press; after each press the properties of keypadproperties.h must hold.
#include "tests/keypadproperties.h"

#include <QLocale>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const std::array<QLocale, 3> locales = {
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Persian, QLocale::Iran), // the separator "٫" is not ASCII
    };
    // One driver per locale keeps its compiled readout forms from one input to the next.
    static std::array<KeypadDriver, 3> drivers;
    const std::size_t choice = data[0] % locales.size();
    QLocale::setDefault(locales[choice]);
    KeypadDriver& driver = drivers[choice];
    driver.restart();
    for (std::size_t at = 1; at < size; ++at) {
        const QString broken = driver.pressAndCheck(data[at] % keypadkeys::KeyCount);
        if (!broken.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(broken));
            std::abort();
        }
    }
    return 0;
}
