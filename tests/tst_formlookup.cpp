// A window's controls and menu items are looked up by name. A misspelt name is a fault that
// must not ship, so it ends the program in every build, release too, with a message that
// names the window and the name. Each lookup runs in a child process: this program run
// again with the lookup on its command line.
#include "platform/controls.h"
#include "platform/forms.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

const char* const LookUpOption = "--look-up";

// A window "Probe" with a File menu holding "Quit", a picture box "Panel" with a caption
// "Caption" on it and a button "Go"; container names the caption's picture box.
platform::WindowLayout probeLayout(const QString& container)
{
    platform::WindowLayout window;
    window.name = u"Probe"_s;
    window.width = 3000;
    window.height = 1500;
    window.font.pointSize = 8;
    window.menus = {{u"File"_s, u"&File"_s, {{u"Quit"_s, u"&Quit"_s}}}};
    window.controls = {
        platform::centredLabel(container, u"Caption"_s, 0, 0, 1500, 300, u"Probe"_s, 2),
        platform::commandButton(u"Go"_s, 1500, 600, 1200, 450, u"Go"_s, 1),
        platform::pictureBox(u"Panel"_s, 0, 0, 1500, 1500, QString(), 0),
    };
    return window;
}

// The child's side: builds the window and makes one lookup. Returns 0 when the lookup gave
// the control or item, 1 when it gave nothing.
int lookUp(const QString& kind, const QString& name)
{
    const platform::Form form(probeLayout(kind == u"container" ? name : u"Panel"_s));
    if (kind == u"control")
        return form.control(name) ? 0 : 1;
    if (kind == u"button")
        return form.control<QPushButton>(name) ? 0 : 1;
    if (kind == u"menu item")
        return form.menuItem(name) ? 0 : 1;
    return 0; // a container is looked up while the window is built
}

} // namespace

class tst_FormLookup : public QObject
{
    Q_OBJECT
private slots:
    void lookUp_findsNamedOrEndsProgramNamingIt_data();
    void lookUp_findsNamedOrEndsProgramNamingIt();
};

void tst_FormLookup::lookUp_findsNamedOrEndsProgramNamingIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fatal"); // empty where the lookup finds what it asks for
    QTest::newRow("control") << u"control"_s << u"Go"_s << QString();
    QTest::newRow("control in a picture box") << u"control"_s << u"Caption"_s << QString();
    QTest::newRow("button") << u"button"_s << u"Go"_s << QString();
    QTest::newRow("menu item") << u"menu item"_s << u"Quit"_s << QString();
    QTest::newRow("container") << u"container"_s << u"Panel"_s << QString();
    QTest::newRow("misspelt control")
        << u"control"_s << u"Og"_s << u"Window Probe has no control named \"Og\""_s;
    QTest::newRow("label asked as a button")
        << u"button"_s << u"Caption"_s << u"Window Probe has no QPushButton named \"Caption\""_s;
    QTest::newRow("misspelt menu item")
        << u"menu item"_s << u"Exit"_s << u"Window Probe has no menu item named \"Exit\""_s;
    QTest::newRow("misspelt container")
        << u"container"_s << u"Pannel"_s << u"Window Probe has no container named \"Pannel\""_s;
}

void tst_FormLookup::lookUp_findsNamedOrEndsProgramNamingIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, fatal);

    QProcess child;
#ifdef Q_OS_UNIX
    // The ends are expected: they leave no core files behind.
    child.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
#endif
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(LookUpOption), kind, name});
    QVERIFY2(child.waitForFinished(60000), "the child did not finish");
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (fatal.isEmpty()) {
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(u"the lookup found nothing: "_s + errors));
    } else {
        QVERIFY2(errors.contains(fatal), qPrintable(u"no such message: "_s + errors));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, "the program went on");
    }
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], LookUpOption) == 0)
        return lookUp(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    tst_FormLookup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formlookup.moc"
