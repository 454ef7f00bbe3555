// Starts the calculator: loads the Calculator window and runs the event loop until the
// last window of the program is unloaded.
#include "calculator.h"
#include "settings.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(settings::ApplicationTitle);
    QGuiApplication::setDesktopFileName(u"example.korvantis.VrnCalculator"_qs);
    platform::Show<Calculator>();
    const int exitCode = QApplication::exec();
    // Windows unloaded by the last events are released before the program ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}
