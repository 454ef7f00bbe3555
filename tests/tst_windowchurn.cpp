// Opens and closes the three windows many times, in every way a person can, and unloads
// the calculator with the information windows open. Run in the sanitizer build it catches
// a window used after it was released (a window unloaded from inside its own handler) and
// windows that are never released; in any build it checks that the program's end is
// announced exactly when the last window goes, and never before.
#include "calculator/calculator.h"
#include "dialogs/aboutbox.h"
#include "dialogs/ontheweb.h"
#include "platform/application.h"
#include "platform/lifetime.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#define CALCULATOR_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CALCULATOR_ADDRESS_SANITIZER
#endif
#endif

using namespace Qt::StringLiterals;

using platform::Form;
using platform::WindowRegister;

class WindowChurnTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void repeatedOpenAndClose_endsExactlyWithTheLastWindow_data();
    void repeatedOpenAndClose_endsExactlyWithTheLastWindow();
    void aboutOpenedOften_leavesResidentMemoryFlat();

private:
    void step(const QString& action);

    QStringList m_loaded; // the windows that should be loaded, by class name
};

namespace {

Form* loaded(const QMetaObject& kind)
{
    return WindowRegister::instance().find(kind);
}

const QMetaObject& kindOf(const QString& window)
{
    if (window == u"About")
        return AboutBox::staticMetaObject;
    if (window == u"contact")
        return OnTheWeb::staticMetaObject;
    return Calculator::staticMetaObject;
}

// The process's resident memory (VmRSS) in kB, or -1 where /proc does not tell it.
qint64 residentKilobytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

// The program-wide settings that main() makes at start.
void WindowChurnTest::initTestCase()
{
    platform::setUpApplication();
}

void WindowChurnTest::cleanup()
{
    for (const QString& window : {u"About"_s, u"contact"_s, u"Calculator"_s}) {
        if (Form* form = loaded(kindOf(window)))
            platform::Unload(*form);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_loaded.clear();
}

// One user action on a window ("Calculator", "About" or "contact"): "open:About" chooses
// the Help menu item that opens it (loading the calculator first when it is not loaded),
// "ok:About" presses the window's button, "key:About" types a character on it,
// "alt+o:contact" uses the access key, "closebox:X" closes X by its title bar, and
// "exit:Calculator" chooses File → Exit.
void WindowChurnTest::step(const QString& action)
{
    const QString verb = action.section(u':', 0, 0);
    const QString window = action.section(u':', 1, 1);
    if (verb == u"open") {
        if (!loaded(Calculator::staticMetaObject)) {
            platform::Show<Calculator>();
            m_loaded.append(u"Calculator"_s);
        }
        qobject_cast<Calculator*>(loaded(Calculator::staticMetaObject))
            ->menuItem(window == u"contact" ? u"Site"_s : window)
            ->trigger();
        if (!m_loaded.contains(window))
            m_loaded.append(window);
        return;
    }

    Form* form = loaded(kindOf(window));
    QVERIFY2(form, qPrintable(action + u": the window is not loaded"_s));
    QWidget* button = window == u"About"     ? form->control(u"BTN_OK"_s)
                      : window == u"contact" ? form->control(u"Button"_s)
                                             : nullptr;
    if (verb == u"ok")
        QTest::mouseClick(button, Qt::LeftButton);
    else if (verb == u"key")
        QTest::keyClick(button, Qt::Key_Z);
    else if (verb == u"space")
        QTest::keyClick(button, Qt::Key_Space);
    else if (verb == u"alt+o") {
        // Access keys reach only the active window.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(button, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!loaded(kindOf(window))); // an access key clicks after a short animation
    } else if (verb == u"closebox")
        form->close();
    else if (verb == u"exit")
        qobject_cast<Calculator*>(form)->menuItem(u"Exit"_s)->trigger();
    else
        QFAIL(qPrintable(u"unknown action "_s + action));
    m_loaded.removeOne(window);
}

void WindowChurnTest::repeatedOpenAndClose_endsExactlyWithTheLastWindow_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("rounds");
    // Rows with an access key run fewer rounds: each press waits for the button's animation.
    const auto row = [](const char* name, const QString& actions) {
        QTest::newRow(name) << actions.split(u' ') << (actions.contains(u"alt+o") ? 10 : 100);
    };
    row("about by OK, then exit", u"open:About ok:About exit:Calculator"_s);
    row("about by a key, contact by Alt+O",
        u"open:About key:About open:contact alt+o:contact exit:Calculator"_s);
    row("both by close boxes",
        u"open:contact open:About closebox:About closebox:contact closebox:Calculator"_s);
    row("exit with about open", u"open:About exit:Calculator key:About"_s);
    row("exit with contact open", u"open:contact exit:Calculator space:contact"_s);
    row("exit with both open, about last",
        u"open:About open:contact exit:Calculator ok:contact ok:About"_s);
    row("exit with both open, contact last",
        u"open:contact open:About closebox:Calculator closebox:About alt+o:contact"_s);
    row("reopen before the release",
        u"open:About ok:About open:About open:About key:About exit:Calculator"_s);
}

void WindowChurnTest::repeatedOpenAndClose_endsExactlyWithTheLastWindow()
{
    QFETCH(QStringList, actions);
    QFETCH(int, rounds);
    QSignalSpy ended(&WindowRegister::instance(), &WindowRegister::lastWindowUnloaded);
    for (int round = 0; round < rounds; ++round) {
        for (const QString& action : actions) {
            step(action);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(WindowRegister::instance().count(), m_loaded.size());
            QCOMPARE(ended.count(), round + (m_loaded.isEmpty() ? 1 : 0));
        }
        // Every other round the unloaded windows are released before the next one starts;
        // then no window may be left over that is not loaded.
        if (round % 2 == 0) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto forms = std::count_if(windows.begin(), windows.end(), [](QWidget* window) {
                return qobject_cast<Form*>(window) != nullptr;
            });
            QCOMPARE(int(forms), WindowRegister::instance().count());
        }
    }
}

// Memory as a person meets it: About opened from the Help menu and closed by OK, again and
// again. Once the first openings have set up what every window shares (fonts, style, the
// pictures), each further one may not cost memory that stays.
void WindowChurnTest::aboutOpenedOften_leavesResidentMemoryFlat()
{
#ifdef CALCULATOR_ADDRESS_SANITIZER
    QSKIP("the sanitizer keeps freed memory in quarantine: 32 MB more over 500 openings");
#endif
    if (residentKilobytes() < 0)
        QSKIP("reads VmRSS from /proc/self/status");
    const auto openAndClose = [this](int times) {
        for (int i = 0; i < times; ++i) {
            step(u"open:About"_s);
            const Form* about = loaded(AboutBox::staticMetaObject);
            QVERIFY2(about, "Help → About opened no window");
            // The X11 platform asks the icon for its pixmaps to hand them to the window
            // manager; the offscreen platform does not, so the test asks as it would.
            const QIcon icon = about->windowIcon();
            for (const QSize& size : icon.availableSizes())
                icon.pixmap(size);
            step(u"ok:About"_s);
            if (QTest::currentTestFailed())
                return;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    openAndClose(50);
    const qint64 before = residentKilobytes();
    openAndClose(500);
    if (QTest::currentTestFailed())
        return;
    const qint64 growth = residentKilobytes() - before;
    // Measured over 500 openings: 2.7 MB while each opening decoded its own icon, whose copy
    // Qt's pixmap cache then kept; 0.4 MB with the icon shared, most of it Qt's own cost of
    // showing a window on the offscreen platform (a plain QWidget shown and deleted costs
    // 0.5 kB a time).
    QVERIFY2(growth < 1536, qPrintable(u"VmRSS grew by %1 kB"_s.arg(growth)));
}

QTEST_MAIN(WindowChurnTest)
#include "tst_windowchurn.moc"
