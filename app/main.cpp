// Starts the calculator: loads the Calculator window and runs the event loop until the
// last window of the program is unloaded.
#include "assets/settings.h"
#include "calculator/calculator.h"
#include "platform/application.h"
#include "platform/lifetime.h"
#include "platform/platformstart.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    // The program takes no command line: Qt sees the program's name alone, so that none of
    // its own options (-qwindowgeometry, -stylesheet, -reverse, ...) changes the program.
    // The environment still chooses the display and the platform.
    char fallbackName[] = "vrn-calculator";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    platform::watchPlatformStart(qtArgv[0]);
    QApplication application(qtArgc, qtArgv);
    platform::endPlatformStartWatch();
    platform::setUpApplication();
    QCoreApplication::setApplicationName(settings::ApplicationTitle.toString());
    QGuiApplication::setDesktopFileName(u"example.korvantis.VrnCalculator"_s);
    platform::Show<Calculator>();
    const int exitCode = QApplication::exec();
    // Windows unloaded by the last events are released before the program ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}
