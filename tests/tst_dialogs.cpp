// The About and contact windows, opened as the user opens them: from a Calculator window
// through its Help menu. Covers the About window's caption slide, which keys and clicks
// close each window, their single instances, and when the program ends as windows close.
#include "assets/settings.h"
#include "calculator/calculator.h"
#include "dialogs/aboutbox.h"
#include "dialogs/ontheweb.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/lifetime.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

using platform::Form;
using platform::WindowRegister;

namespace {

// The information windows by the Help menu item that opens them.
const QMetaObject& windowKind(const QString& menuItem)
{
    // Q_ASSERT is compiled out in release builds, so there any text other than "About" falls
    // through to the OnTheWeb meta-object.
    Q_ASSERT(menuItem == u"About" || menuItem == u"Site");
    return menuItem == u"About" ? AboutBox::staticMetaObject : OnTheWeb::staticMetaObject;
}

// Every item other than "About" gets "Button", the name of the contact window's Ok button; the
// About window's button is BTN_OK.
QString buttonName(const QString& menuItem)
{
    return menuItem == u"About" ? u"BTN_OK"_s : u"Button"_s;
}

// Null means no window of that exact class is in the register. The tests use that to tell a window
// that is loaded from one that was unloaded or deleted.
Form* loadedWindow(const QMetaObject& kind)
{
    return WindowRegister::instance().find(kind);
}

// Unload releases a window with deleteLater; this lets that release happen.
void releaseUnloaded()
{
    // A null receiver flushes the pending deferred deletions of every object without running the
    // whole event loop. Without this step, a QPointer to an unloaded window would still be set
    // when the next check reads it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Compares meta-object pointers, so only windows of exactly that class count, not subclasses. A
// result of 1 after a second menu opening shows that no duplicate window was built.
int topLevelWindowsOf(const QMetaObject& kind)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(),
                             [&kind](QWidget* window) { return window->metaObject() == &kind; }));
}

// Where each About caption stood whenever it was painted.
class CaptionPaintLog : public QObject
{
    Q_OBJECT
public:
    // One entry per paint event: the label's object name and its float left() at that moment, in
    // the order the paints arrived.
    QList<std::pair<QString, float>> painted;

protected:
    // Installed on qApp, so it sees the events of every object. Only paint events of Labels inside
    // a window that inherits AboutBox are logged. The base result is always returned, so no paint
    // is swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<platform::Label*>(watched);
        // The null check on label comes before label->window(), so the short-circuit keeps
        // non-Label objects from being dereferenced.
        if (event->type() == QEvent::Paint && label && label->window()->inherits("AboutBox"))
            painted.append({label->objectName(), label->left()});
        return QObject::eventFilter(watched, event);
    }
};

// The close events that reach the windows it watches.
class CloseLog : public QObject
{
    Q_OBJECT
public:
    // Counts every QEvent::Close that reaches a watched object, whoever sent it.
    int closes = 0;

protected:
    // The event is never consumed, so a close still reaches the window. The count only records
    // that it happened.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Each test starts with a shown, active calculator from init(). cleanup() unloads whatever is
// still loaded and then requires an empty register and no surviving Form, so every test must leave
// its windows unloadable.
class tst_Dialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window_standsAtItsPlaceWithItsLook_data();
    void window_standsAtItsPlaceWithItsLook();
    void controls_standAtTheirPlacesWithTheirCaptions_data();
    void controls_standAtTheirPlacesWithTheirCaptions();
    void opening_slidesCaptionsNextToTheirStoredPlaces();
    void slide_isPaintedOnlyAtItsEnd();
    void leavingAndComingBack_movesNoCaptionAndKeepsAboutOpen();
    void reopening_slidesFromTheLayoutAgain();

    void click_closesOnlyOnTheButton_data();
    void click_closesOnlyOnTheButton();
    void keyOnButton_closesOrKeepsWindow_data();
    void keyOnButton_closesOrKeepsWindow();
    void keyWithX11Text_closesAboutOnlyWhenItTypesACharacter_data();
    void keyWithX11Text_closesAboutOnlyWhenItTypesACharacter();
    void captions_keepTheLightTextColourUnderADarkPalette();

    void menuItem_raisesLoadedWindowAndReloadsClosedOne_data();
    void menuItem_raisesLoadedWindowAndReloadsClosedOne();
    void menuItem_restoresMinimisedWindowAtItsPlace_data();
    void menuItem_restoresMinimisedWindowAtItsPlace();
    void deletedWindow_isBuiltAfreshByNextOpening();

    void closingOrder_endsProgramAtLastWindow_data();
    void closingOrder_endsProgramAtLastWindow();
    void lastUnload_returnsFromEventLoop_data();
    void lastUnload_returnsFromEventLoop();

private:
    Form* openFromMenu(const QString& menuItem);
    void closeBy(const QString& step);

    // A QPointer, so tests that unload, delete or exit the calculator can see it become null
    // instead of holding a dangling pointer.
    QPointer<Calculator> m_calculator;
};

// Triggers the Help menu item and returns its window once it is active, or null.
Form* tst_Dialogs::openFromMenu(const QString& menuItem)
{
    // The test expects the menu action to register the window during trigger(). The window is then
    // looked up by class. Null comes back if nothing was registered or if it did not become active
    // within qWaitForWindowActive's default timeout.
    m_calculator->menuItem(menuItem)->trigger();
    Form* window = loadedWindow(windowKind(menuItem));
    return window && QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// One way of closing a window: "File > Exit", or a window ("Calculator", "About",
// "contact") followed by "button", "close box" or "deleted" (deleted directly, not unloaded).
void tst_Dialogs::closeBy(const QString& step)
{
    // Exit is triggered and nothing else is checked here. A failed QVERIFY2 inside this helper
    // returns only from the helper, so callers must check QTest::currentTestFailed() themselves.
    if (step == u"File > Exit") {
        QVERIFY2(m_calculator, "the calculator is not loaded");
        m_calculator->menuItem(u"Exit"_s)->trigger();
        return;
    }
    // For example, "About close box" gives window "About" and way "close box". Section 1 with no
    // end index takes the rest of the string, so two-word ways stay whole.
    const QString window = step.section(u' ', 0, 0);
    const QString way = step.section(u' ', 1);
    // Both "contact" and "Calculator" map to "Site". For "Calculator" the form comes from
    // m_calculator instead, and menuItem is used only for buttonName.
    const QString menuItem = window == u"About" ? u"About"_s : u"Site"_s;
    Form* form = window == u"Calculator" ? m_calculator.data() : loadedWindow(windowKind(menuItem));
    // A step on a window that is closed, hidden or never opened fails here with its name, before
    // any pointer is used.
    QVERIFY2(form && form->isVisible(), qPrintable(window + u" is not open"_s));
    // close() sends a close event through the window's own handling. The click goes through its
    // button. delete skips Unload entirely.
    if (way == u"close box")
        form->close();
    else if (way == u"button")
        QTest::mouseClick(form->control(buttonName(menuItem)), Qt::LeftButton);
    else if (way == u"deleted")
        delete form;
    else
        QFAIL(qPrintable(u"unknown step "_s + step));
}

// The program-wide settings that main() makes at start.
void tst_Dialogs::initTestCase()
{
    // Runs once before any test, so every window is built under the application settings of a real
    // start.
    platform::setUpApplication();
}

void tst_Dialogs::init()
{
    // An empty register on entry shows that the previous test's cleanup unloaded everything, so
    // tests cannot leak windows into each other.
    QCOMPARE(WindowRegister::instance().count(), 0);
    m_calculator = &platform::Show<Calculator>();
    // Menu triggering and focus checks in the tests rely on the calculator being the active window
    // first.
    QVERIFY(QTest::qWaitForWindowActive(m_calculator));
}

void tst_Dialogs::cleanup()
{
    // Unloads whichever of the three window kinds is still loaded. A window that a test already
    // deleted or released is not in the register and is skipped.
    for (const QMetaObject* kind : {&Calculator::staticMetaObject, &AboutBox::staticMetaObject,
                                    &OnTheWeb::staticMetaObject}) {
        if (Form* window = loadedWindow(*kind))
            platform::Unload(*window);
    }
    // Deferred deletions are flushed before counting, so a window whose release is still pending
    // is not reported as a survivor.
    releaseUnloaded();
    QCOMPARE(WindowRegister::instance().count(), 0);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Catches a window that left the register but was never destroyed. Only Form top-levels are
    // checked.
    QVERIFY2(std::none_of(windows.begin(), windows.end(),
                          [](QWidget* window) { return qobject_cast<Form*>(window); }),
             "a window outlived its unload");
}

// One row per information window: the menu item, the expected title and the client rectangle on
// screen.
void tst_Dialogs::window_standsAtItsPlaceWithItsLook_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("clientArea"); // on the screen, twips divided by 15
    QTest::newRow("About") << u"About"_s << u"About"_s << QRect(183, 180, 273, 137);
    QTest::newRow("contact") << u"Site"_s << u"On The Web!"_s << QRect(171, 168, 297, 161);
}

void tst_Dialogs::window_standsAtItsPlaceWithItsLook()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, title);
    QFETCH(QRect, clientArea);

    Form* window = openFromMenu(menuItem);
    QVERIFY2(window, "the window did not open");
    QCOMPARE(window->windowTitle(), title);
    QWidget* client = window->clientArea();
    // The client origin is mapped to global coordinates, so both the screen position and the size
    // are checked. The window frame is left out.
    QCOMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), clientArea);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    // An ordinary window, which goes behind the calculator when that is clicked; the
    // task-bar hint is an X11 property, read in the real-window test.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());

    // The backdrop fills the window over its back colour and takes neither focus nor mouse.
    QWidget* backdrop = window->control(menuItem == u"About" ? u"Picture1"_s : u"Background"_s);
    QCOMPARE(backdrop->geometry(), QRect(QPoint(0, 0), clientArea.size()));
    QCOMPARE(backdrop->palette().color(QPalette::Window), QColor(0, 128, 128));
    // Being disabled is how the test checks that the backdrop takes neither focus nor mouse input.
    // click_closesOnlyOnTheButton relies on this too.
    QVERIFY(!backdrop->isEnabled());
}

// Geometries are relative to each window's client area. The credit, web and e-mail captions come
// from settings, so the expected text follows those values.
void tst_Dialogs::controls_standAtTheirPlacesWithTheirCaptions_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("About: OK") << u"About"_s << u"BTN_OK"_s << QRect(104, 96, 72, 25) << u"OK"_s;
    QTest::newRow("About: credit")
        << u"About"_s << u"Label3"_s << QRect(7, 48, 257, 36) << settings::AboutCredit.toString();
    QTest::newRow("contact: Ok") << u"Site"_s << u"Button"_s << QRect(104, 128, 72, 24) << u"&Ok"_s;
    QTest::newRow("contact: handle")
        << u"Site"_s << u"Label1"_s << QRect(16, 0, 249, 25) << u"Quillory"_s;
    QTest::newRow("contact: web page") << u"Site"_s << u"Label2"_s << QRect(8, 32, 273, 17)
                                       << u"WWW Page : "_s + settings::MakerWebAddress.toString();
    QTest::newRow("contact: e-mail") << u"Site"_s << u"Label3"_s << QRect(16, 56, 249, 17)
                                     << u"E-Mail : "_s + settings::MakerEmailAddress.toString();
    QTest::newRow("contact: offer")
        << u"Site"_s << u"Label4"_s << QRect(16, 88, 265, 33)
        << u"A personalized calculator like this can be made for you web page for 10$US."_s;
}

void tst_Dialogs::controls_standAtTheirPlacesWithTheirCaptions()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    Form* window = openFromMenu(menuItem);
    QVERIFY2(window, "the window did not open");
    // Every row names a control that must exist. Its rectangle is compared in parent coordinates.
    QWidget* control = window->control(name);
    QCOMPARE(control->geometry(), geometry);
    // Labels must match their text and be horizontally centred. Masking ignores any vertical
    // alignment flags. Every other row here names a push button.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    } else {
        QCOMPARE(qobject_cast<QPushButton*>(control)->text(), caption);
    }
    // Only the contact window's Label1 row has a font check: the family, 14.25 points, underlined,
    // normal weight.
    if (name == u"Label1") {
        const QFont handle = control->font();
        QCOMPARE(handle.family(), u"Comic Sans MS"_s);
        QCOMPARE(handle.pointSizeF(), 14.25);
        QVERIFY(handle.underline());
        QCOMPARE(handle.weight(), QFont::Normal);
    }
}

void tst_Dialogs::opening_slidesCaptionsNextToTheirStoredPlaces()
{
    // Read right after opening, so the slide must have finished before openFromMenu returned.
    Form* about = openFromMenu(u"About"_s);
    QVERIFY2(about, "the About window did not open");
    auto* title = about->control<platform::Label>(u"Label2"_s);
    auto* credit = about->control<platform::Label>(u"Label3"_s);

    // From -2500 and 4000 in steps of 50, both pass 120 without meeting it.
    QCOMPARE(title->left(), 150.0f);
    QCOMPARE(credit->left(), 100.0f);
    // The on-screen pixel position must agree with left() converted from twips. The vertical
    // places, 75 and 720 twips, never move.
    QCOMPARE(title->pos(), QPoint(platform::twipsToPixels(150), platform::twipsToPixels(75)));
    QCOMPARE(credit->pos(), QPoint(platform::twipsToPixels(100), platform::twipsToPixels(720)));
    // The OK button holds the focus once the window is active.
    QCOMPARE(QApplication::focusWidget(), about->control(u"BTN_OK"_s));
}

void tst_Dialogs::slide_isPaintedOnlyAtItsEnd()
{
    // The filter is installed before the window opens, so even the first paint of each caption is
    // logged.
    CaptionPaintLog log;
    qApp->installEventFilter(&log);
    Form* about = openFromMenu(u"About"_s);
    QVERIFY2(about, "the About window did not open");
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // Polls until at least two paints are logged, within the default QTRY timeout. That is not
    // proof of one paint per caption, only that painting happened.
    QTRY_VERIFY2(log.painted.size() >= 2, "the captions were never painted");
    // Removed before checking, so paints after this point are not logged and cannot change the
    // list being read.
    qApp->removeEventFilter(&log);

    // Exact float equality works because both end places are whole numbers. Any entry between a
    // start place and the end place would mean a mid-slide frame was drawn.
    for (const auto& [name, left] : std::as_const(log.painted)) {
        const float endPlace = name == u"Label2" ? 150.0f : 100.0f;
        QVERIFY2(left == endPlace,
                 qPrintable(u"%1 painted at %2, not at %3"_s.arg(name).arg(left).arg(endPlace)));
    }
}

// BTN_OK takes the focus again whenever the About window comes back to the front; by then
// the captions are in place and must stay there. Keys typed meanwhile in the calculator
// are the calculator's, and do not close the About window.
void tst_Dialogs::leavingAndComingBack_movesNoCaptionAndKeepsAboutOpen()
{
    // A QPointer, so the check after the key click can tell whether the About window was
    // destroyed.
    QPointer<Form> about = openFromMenu(u"About"_s);
    QVERIFY2(about, "the About window did not open");
    QWidget* ok = about->control(u"BTN_OK"_s);
    auto* title = about->control<platform::Label>(u"Label2"_s);
    auto* credit = about->control<platform::Label>(u"Label3"_s);

    // Hands the focus to a widget in the calculator. The key that follows goes there, not to the
    // About window.
    m_calculator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_calculator));
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == m_calculator);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QVERIFY2(about, "a key typed in the calculator closed the About window");

    // Coming back must give the focus to OK again and leave both captions where the slide ended:
    // 150 and 100.
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(QApplication::focusWidget(), ok);
    QCOMPARE(title->left(), 150.0f);
    QCOMPARE(credit->left(), 100.0f);

    m_calculator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_calculator));
    // A menu opening while About is already loaded must return the same object, not a new one. It
    // must also refocus OK without moving the captions.
    QCOMPARE(openFromMenu(u"About"_s), about.data());
    QCOMPARE(QApplication::focusWidget(), ok);
    QCOMPARE(title->left(), 150.0f);
    QCOMPARE(credit->left(), 100.0f);
}

void tst_Dialogs::reopening_slidesFromTheLayoutAgain()
{
    // The first window is released through its OK button and confirmed destroyed. The second
    // opening is therefore a new instance.
    QPointer<Form> first = openFromMenu(u"About"_s);
    QVERIFY2(first, "the About window did not open");
    QTest::mouseClick(first->control(u"BTN_OK"_s), Qt::LeftButton);
    releaseUnloaded();
    QVERIFY2(first.isNull(), "OK did not release the About window");

    Form* second = openFromMenu(u"About"_s);
    QVERIFY2(second, "the About window did not open again");
    // The new instance ends at the same places, so the end places do not depend on state left
    // behind by the first one.
    QCOMPARE(second->control<platform::Label>(u"Label2"_s)->left(), 150.0f);
    QCOMPARE(second->control<platform::Label>(u"Label3"_s)->left(), 100.0f);
}

// One row per control in each window. Only each window's own button is expected to close it.
void tst_Dialogs::click_closesOnlyOnTheButton_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("closes");

    QTest::newRow("About: OK") << u"About"_s << u"BTN_OK"_s << true;
    QTest::newRow("About: backdrop") << u"About"_s << u"Picture1"_s << false;
    QTest::newRow("About: title") << u"About"_s << u"Label2"_s << false;
    QTest::newRow("About: credit") << u"About"_s << u"Label3"_s << false;
    QTest::newRow("contact: Ok") << u"Site"_s << u"Button"_s << true;
    QTest::newRow("contact: backdrop") << u"Site"_s << u"Background"_s << false;
    QTest::newRow("contact: handle") << u"Site"_s << u"Label1"_s << false;
    QTest::newRow("contact: web address") << u"Site"_s << u"Label2"_s << false;
    QTest::newRow("contact: e-mail") << u"Site"_s << u"Label3"_s << false;
    QTest::newRow("contact: offer") << u"Site"_s << u"Label4"_s << false;
}

// The backdrop is disabled: a click on it or on a caption neither closes the window nor
// takes the focus from the button.
void tst_Dialogs::click_closesOnlyOnTheButton()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, control);
    QFETCH(bool, closes);

    QPointer<Form> window = openFromMenu(menuItem);
    QVERIFY2(window, "the window did not open");
    // The button is read before the click, so the focus check after it does not depend on the
    // window's control lookup.
    QWidget* button = window->control(buttonName(menuItem));
    QTest::mouseClick(window->control(control), Qt::LeftButton);
    // A closing click releases the window with deleteLater. Flushing it here lets the QPointer
    // become null.
    releaseUnloaded();

    if (closes) {
        QVERIFY2(window.isNull(), "the click did not close the window");
        QVERIFY(!loadedWindow(windowKind(menuItem)));
    } else {
        QVERIFY2(window && window->isVisible(), "the click closed the window");
        QCOMPARE(QApplication::focusWidget(), button);
    }
}

// A Shift or Ctrl press arrives with its own modifier set, as a real keyboard reports it. Alt+O is
// the contact button's access key, taken from its "&Ok" caption.
void tst_Dialogs::keyOnButton_closesOrKeepsWindow_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");

    // The About window closes on every key that types a character, Esc included.
    const QString about = u"About"_s;
    QTest::newRow("About: letter") << about << Qt::Key_A << Qt::KeyboardModifiers() << true;
    QTest::newRow("About: digit") << about << Qt::Key_7 << Qt::KeyboardModifiers() << true;
    QTest::newRow("About: space") << about << Qt::Key_Space << Qt::KeyboardModifiers() << true;
    QTest::newRow("About: Esc") << about << Qt::Key_Escape << Qt::KeyboardModifiers() << true;
    QTest::newRow("About: arrow") << about << Qt::Key_Left << Qt::KeyboardModifiers() << false;
    QTest::newRow("About: F1") << about << Qt::Key_F1 << Qt::KeyboardModifiers() << false;
    QTest::newRow("About: Shift") << about << Qt::Key_Shift
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("About: Ctrl") << about << Qt::Key_Control
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("About: Tab") << about << Qt::Key_Tab << Qt::KeyboardModifiers() << false;

    // The contact window handles no key: only the toolkit's presses of its Ok button close it.
    const QString contact = u"Site"_s;
    QTest::newRow("contact: space") << contact << Qt::Key_Space << Qt::KeyboardModifiers() << true;
    QTest::newRow("contact: Enter") << contact << Qt::Key_Return << Qt::KeyboardModifiers() << true;
    QTest::newRow("contact: Alt+O")
        << contact << Qt::Key_O << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("contact: Esc") << contact << Qt::Key_Escape << Qt::KeyboardModifiers() << false;
    QTest::newRow("contact: letter") << contact << Qt::Key_X << Qt::KeyboardModifiers() << false;
    QTest::newRow("contact: O without Alt")
        << contact << Qt::Key_O << Qt::KeyboardModifiers() << false;
    QTest::newRow("contact: Tab") << contact << Qt::Key_Tab << Qt::KeyboardModifiers() << false;
    QTest::newRow("contact: Shift+Tab")
        << contact << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
}

void tst_Dialogs::keyOnButton_closesOrKeepsWindow()
{
    QFETCH(QString, menuItem);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);

    QPointer<Form> window = openFromMenu(menuItem);
    QVERIFY2(window, "the window did not open");
    QWidget* button = window->control(buttonName(menuItem));
    // Keys are sent to the button. The test first checks that the button already holds the focus.
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, key, modifiers);

    // QTRY_VERIFY2 keeps polling the event loop, which also runs the deferred deletion and any
    // delayed press.
    if (closes) {
        // An access key presses its button after a short animation.
        QTRY_VERIFY2(window.isNull(), "the key did not close the window");
        QVERIFY(!loadedWindow(windowKind(menuItem)));
    } else {
        // Gives any delayed press, such as the access-key animation, time to happen before the
        // test concludes the window stayed open.
        QTest::qWait(200);
        QVERIFY2(window && window->isVisible(), "the key closed the window");
        QCOMPARE(QApplication::focusWidget(), button);
    }
}

// Each row pairs a key with the text X11 sends with it. Only the About window is covered here.
void tst_Dialogs::keyWithX11Text_closesAboutOnlyWhenItTypesACharacter_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");

    // The texts X11 gives these keys; offscreen key clicks do not make them by themselves.
    // regression: Delete, whose text is U+007F, closed the window.
    QTest::newRow("Delete") << Qt::Key_Delete << Qt::KeyboardModifiers() << u"\x7f"_s << false;
    // Backspace, Enter and Ctrl+A carry control characters as their text, and the About window is
    // expected to close on them. Delete must leave it open.
    QTest::newRow("Backspace") << Qt::Key_Backspace << Qt::KeyboardModifiers() << u"\b"_s << true;
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers() << u"\r"_s << true;
    QTest::newRow("Ctrl+A") << Qt::Key_A << Qt::KeyboardModifiers(Qt::ControlModifier) << u"\x01"_s
                            << true;
}

void tst_Dialogs::keyWithX11Text_closesAboutOnlyWhenItTypesACharacter()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, closes);

    QPointer<Form> about = openFromMenu(u"About"_s);
    QVERIFY2(about, "the About window did not open");
    // sendKeyEvent takes the text from the row, unlike keyClick, which makes its own text from the
    // key.
    QTest::sendKeyEvent(QTest::Click, about->control(u"BTN_OK"_s), key, text, modifiers);
    releaseUnloaded();
    QCOMPARE(about.isNull(), closes);
}

// The captions lie on the light backdrop: a dark desktop scheme must not turn them white.
void tst_Dialogs::captions_keepTheLightTextColourUnderADarkPalette()
{
    // The calculator is unloaded first and shown again after the palette changes, so all three
    // windows are built under the dark palette.
    platform::Unload(*m_calculator);
    releaseUnloaded();
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, QColor(35, 38, 41));
        dark.setColor(group, QPalette::WindowText, QColor(252, 252, 252));
    }
    QApplication::setPalette(dark);
    // The guard restores the desktop palette on every way out of the test, failures included.
    const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });

    m_calculator = &platform::Show<Calculator>();
    QVERIFY(openFromMenu(u"About"_s));
    QVERIFY(openFromMenu(u"Site"_s));
    // The style's standard palette stands for the light scheme. Its window text must be dark,
    // lightness below 128, for this comparison to mean what the test intends.
    const QColor lightSchemeText =
        QApplication::style()->standardPalette().color(QPalette::WindowText);
    QVERIFY(lightSchemeText.lightness() < 128);
    // Caption names per window kind. The calculator's Label1 is held to the same rule as the
    // information windows' captions.
    const QList<std::pair<const QMetaObject*, QStringList>> captions = {
        {&Calculator::staticMetaObject, {u"Label1"_s}},
        {&AboutBox::staticMetaObject, {u"Label2"_s, u"Label3"_s}},
        {&OnTheWeb::staticMetaObject, {u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Label4"_s}},
    };
    for (const auto& [kind, names] : captions) {
        for (const QString& name : names) {
            const QPalette palette = loadedWindow(*kind)->control(name)->palette();
            // All three colour groups are checked, so the caption cannot turn light while its
            // window is inactive or disabled.
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                const QColor shown = palette.color(group, QPalette::WindowText);
                QVERIFY2(shown == lightSchemeText,
                         qPrintable(u"%1 of %2 is %3"_s.arg(
                             name, QLatin1StringView(kind->className()), shown.name())));
            }
        }
    }
    // Buttons still follow the desktop.
    QCOMPARE(m_calculator->control(u"Number(1)"_s)->palette().color(QPalette::Window),
             QColor(35, 38, 41));
}

void tst_Dialogs::menuItem_raisesLoadedWindowAndReloadsClosedOne_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::newRow("About...") << u"About"_s;
    QTest::newRow("On The Web!...") << u"Site"_s;
}

// Covers both paths through the menu item: raising the loaded window, and building a new one after
// its button has released the old one.
void tst_Dialogs::menuItem_raisesLoadedWindowAndReloadsClosedOne()
{
    QFETCH(QString, menuItem);
    const QMetaObject& kind = windowKind(menuItem);

    QPointer<Form> first = openFromMenu(menuItem);
    QVERIFY2(first, "the window did not open");
    QCOMPARE(QApplication::focusWidget(), first->control(buttonName(menuItem)));

    m_calculator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_calculator));
    // Reopening while the window is loaded returns the same object and still leaves exactly one
    // window of that class.
    QCOMPARE(openFromMenu(menuItem), first.data());
    QCOMPARE(topLevelWindowsOf(kind), 1);
    QCOMPARE(QApplication::focusWidget(), first->control(buttonName(menuItem)));

    QTest::mouseClick(first->control(buttonName(menuItem)), Qt::LeftButton);
    releaseUnloaded();
    QVERIFY2(first.isNull(), "the button did not release the window");

    // After the release the register has no window of this kind, so this opening builds a new one.
    // The count stays 1.
    Form* second = openFromMenu(menuItem);
    QVERIFY2(second, "the window did not open again");
    QCOMPARE(topLevelWindowsOf(kind), 1);
    QCOMPARE(QApplication::focusWidget(), second->control(buttonName(menuItem)));
}

void tst_Dialogs::menuItem_restoresMinimisedWindowAtItsPlace_data()
{
    // Reuses the same two rows: About and On The Web!.
    menuItem_raisesLoadedWindowAndReloadsClosedOne_data();
}

// The information windows have no task-bar button: the menu is the only way back to one that
// the user minimised from its title bar.
void tst_Dialogs::menuItem_restoresMinimisedWindowAtItsPlace()
{
    QFETCH(QString, menuItem);

    QPointer<Form> window = openFromMenu(menuItem);
    QVERIFY2(window, "the window did not open");
    // The geometry saved before minimising is the place the restored window must return to.
    const QRect place = window->geometry();
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    m_calculator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_calculator));

    // The menu item must return the same object, no longer minimised, at its old geometry, with
    // the focus on its button.
    QCOMPARE(openFromMenu(menuItem), window.data());
    QVERIFY2(!window->isMinimized(), "the window stayed minimised");
    QVERIFY(window->isVisible());
    QCOMPARE(window->geometry(), place);
    QCOMPARE(QApplication::focusWidget(), window->control(buttonName(menuItem)));
}

// A window deleted directly, not unloaded, leaves the register too: opening it again builds
// it afresh rather than reaching the deleted one.
void tst_Dialogs::deletedWindow_isBuiltAfreshByNextOpening()
{
    Form* about = openFromMenu(u"About"_s);
    QVERIFY2(about, "the About window did not open");
    // Deleted directly, with no Unload call. A count of 1 afterwards means only the calculator is
    // still registered.
    delete about;
    QCOMPARE(loadedWindow(AboutBox::staticMetaObject), nullptr);
    QCOMPARE(WindowRegister::instance().count(), 1);

    Form* again = openFromMenu(u"About"_s);
    QVERIFY2(again, "the About window did not open again");
    // Exactly one About window exists after reopening, so the deleted one was not reused or
    // revived.
    QCOMPARE(topLevelWindowsOf(AboutBox::staticMetaObject), 1);
    QCOMPARE(QApplication::focusWidget(), again->control(u"BTN_OK"_s));
}

// opened lists the menu items used first. closings lists steps in closeBy's format, in the order
// they are run.
void tst_Dialogs::closingOrder_endsProgramAtLastWindow_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("closings");

    QTest::newRow("calculator alone") << QStringList() << QStringList{u"File > Exit"_s};
    QTest::newRow("Exit, then About")
        << QStringList{u"About"_s} << QStringList{u"File > Exit"_s, u"About button"_s};
    QTest::newRow("About, then Exit")
        << QStringList{u"About"_s} << QStringList{u"About button"_s, u"File > Exit"_s};
    QTest::newRow("Exit, then contact")
        << QStringList{u"Site"_s} << QStringList{u"File > Exit"_s, u"contact button"_s};
    QTest::newRow("close boxes: contact, then calculator")
        << QStringList{u"Site"_s} << QStringList{u"contact close box"_s, u"Calculator close box"_s};
    QTest::newRow("close box: calculator, then About")
        << QStringList{u"About"_s} << QStringList{u"Calculator close box"_s, u"About close box"_s};
    QTest::newRow("Exit, About, contact")
        << QStringList{u"About"_s, u"Site"_s}
        << QStringList{u"File > Exit"_s, u"About close box"_s, u"contact button"_s};
    QTest::newRow("contact, Exit, About")
        << QStringList{u"Site"_s, u"About"_s}
        << QStringList{u"contact button"_s, u"File > Exit"_s, u"About button"_s};
    QTest::newRow("About, contact, Exit")
        << QStringList{u"About"_s, u"Site"_s}
        << QStringList{u"About button"_s, u"contact close box"_s, u"File > Exit"_s};
    QTest::newRow("About deleted, then Exit")
        << QStringList{u"About"_s} << QStringList{u"About deleted"_s, u"File > Exit"_s};
    QTest::newRow("Exit, then contact deleted")
        << QStringList{u"Site"_s} << QStringList{u"File > Exit"_s, u"contact deleted"_s};
    QTest::newRow("calculator deleted, then About")
        << QStringList{u"About"_s} << QStringList{u"Calculator deleted"_s, u"About button"_s};
}

// Whichever window goes last ends the program, and only that one: the others may close in
// any order, and a window left open keeps working after the calculator has gone.
void tst_Dialogs::closingOrder_endsProgramAtLastWindow()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, closings);

    for (const QString& menuItem : opened)
        QVERIFY2(openFromMenu(menuItem), qPrintable(menuItem + u" did not open"_s));
    // The spy is created after the openings, so only signals sent during the closing steps are
    // counted.
    QSignalSpy programEnds(&WindowRegister::instance(), &WindowRegister::lastWindowUnloaded);

    // For example, "Exit, then About" opens About for a count of 2. Exit leaves a count of 1 and
    // no signal. The About button then leaves 0 and exactly one signal.
    for (qsizetype step = 0; step < closings.size(); ++step) {
        const int windowsBefore = WindowRegister::instance().count();
        closeBy(closings[step]);
        // closeBy's own failures return only from closeBy, so the test stops here rather than
        // running checks on a broken state.
        if (QTest::currentTestFailed())
            return;
        releaseUnloaded();
        // Each step, delete included, must take exactly one window out of the register once
        // deferred deletions are flushed.
        QCOMPARE(WindowRegister::instance().count(), windowsBefore - 1);
        const bool last = step == closings.size() - 1;
        QVERIFY2(programEnds.count() == (last ? 1 : 0),
                 qPrintable(u"after %1 the program %2"_s.arg(
                     closings[step], last ? u"did not end"_s : u"ended too early"_s)));
    }
}

// A bool row picks whether the About window is closed by OK or deleted outright.
void tst_Dialogs::lastUnload_returnsFromEventLoop_data()
{
    QTest::addColumn<bool>("deleteAbout");
    QTest::newRow("About closed by its button") << false;
    // Then the program ends while the About window is still shown and half destroyed.
    QTest::newRow("About deleted") << true;
}

// The real event loop, as main() runs it, returns once the last window is gone and not
// before: File > Exit leaves it running for the open About window.
void tst_Dialogs::lastUnload_returnsFromEventLoop()
{
    QFETCH(bool, deleteAbout);
    QPointer<Form> about = openFromMenu(u"About"_s);
    QVERIFY2(about, "the About window did not open");
    CloseLog closeLog;
    about->installEventFilter(&closeLog);

    Calculator* calculator = m_calculator.data();
    // The calculator is the timer's context, so the call is dropped if the calculator is gone. It
    // runs as soon as exec() starts the loop.
    QTimer::singleShot(0, calculator, [calculator] { calculator->menuItem(u"Exit"_s)->trigger(); });
    // Fires 100 ms after the loop starts, well after Exit. The About window is the context, so
    // nothing runs if that window is already destroyed.
    QTimer::singleShot(100, about.data(), [about, deleteAbout] {
        if (deleteAbout)
            delete about.data();
        else
            QTest::mouseClick(about->control(u"BTN_OK"_s), Qt::LeftButton);
    });
    // If the loop never returns on its own, the watchdog ends it after 5 s with code 1, so the
    // test fails instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);

    // exec() returns with code 0 only through a normal exit, not through the watchdog's 1.
    const int exitCode = QCoreApplication::exec();
    releaseUnloaded();
    QCOMPARE(exitCode, 0);
    QVERIFY2(about.isNull(), "the event loop ended while the About window was open");
    // Quitting closes the windows still shown; the About window had gone already.
    QCOMPARE(closeLog.closes, 0);
    // The calculator must have been destroyed by the time the loop returned and the deferred
    // deletions ran.
    QVERIFY(m_calculator.isNull());
}

// QTEST_MAIN builds the QApplication and runs every private slot. The moc include is needed
// because Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
