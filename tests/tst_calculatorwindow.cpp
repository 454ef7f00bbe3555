// The Calculator window as a person meets it, on the offscreen platform: its size and
// places, its menus, the focus and tab order, the keys reached through focus, and File →
// Exit ending the program.
#include "calculator/calculator.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/lifetime.h"
#include "tests/keypadkeys.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using platform::WindowRegister;

namespace {

// A Calculator window that notes which controls got the focus.
class FocusLoggingCalculator : public Calculator
{
    Q_OBJECT
public:
    QStringList gotFocus;
    // Does not call Calculator::GotFocus, so every control passed to the hook is only recorded by
    // its object name.
    void GotFocus(QWidget* control) override { gotFocus.append(control->objectName()); }
};

// The control of the key named keyName in keypadkeys.h, such as "Operator(0)" for "/".
QString keyControl(QChar keyName)
{
    using namespace keypadkeys;
    // value() throws std::bad_optional_access for a character that names no key, so a bad key
    // string stops the test instead of clicking a wrong control.
    const int key = find(QString(keyName)).value(); // a key string holds key names only
    if (key < PointKey)
        return u"Number(%1)"_s.arg(key);
    if (key == PointKey)
        return u"Decimal"_s;
    if (key < PercentKey)
        return u"Operator(%1)"_s.arg(key - FirstOperatorKey);
    // A single character cannot name "CE", so past the operators only "%" and "C" reach here.
    return key == CancelKey ? u"Cancel"_s : u"Percent"_s;
}

// The widest text a result can take in the readout's font: Arial's digits are all alike, and
// its "+" is wider than its "-".
const QString WidestResult = u"-8.88888888888888E+307"_s;
// Traced: 0 - 8.88888888888888 pends a minus, X computes -8.88888888888888 and pends a multiply,
// and "=" multiplies by 1 followed by 307 zeros, giving -8.88888888888888E+307.
const QString WidestResultKeys = u"0-8.88888888888888X1"_s + QString(307, u'0') + u'=';

// The first column of the label's picture inside its border, in device pixels, that holds a
// pixel of text (any pixel not of the back colour); the picture's width when there is none.
int firstInkColumn(QLabel& label)
{
    // grab() renders at the device pixel ratio, so the columns scanned and the returned value are
    // in device pixels.
    const QImage shot = label.grab().toImage();
    // Rounding up skips a border column that is only partly covered at a fractional ratio.
    const int border = int(std::ceil(label.frameWidth() * shot.devicePixelRatio()));
    const QRgb background = label.palette().color(QPalette::Window).rgb();
    // Column by column from the left, so the first hit is the leftmost ink rather than the first
    // in reading order.
    for (int x = border; x < shot.width() - border; ++x) {
        for (int y = border; y < shot.height() - border; ++y) {
            if (shot.pixel(x, y) != background)
                return x;
        }
    }
    // With the full width a blank label fails the check in
    // result_showsWholeInTheLargestSizeThatFits that the ink lies left of the label's width.
    return shot.width();
}

// Reads the next modal message box from inside its own event loop, then closes it with OK.
template <class Read>
void readAndCloseNextMessage(QObject* context, Read read)
{
    // A zero timer fires when an event loop next runs, which is inside the modal box's own loop,
    // because the click that opens the box does not return until it closes; so it must be queued
    // before that click.
    QTimer::singleShot(0, context, [read] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If the timer fires before any box is up, nothing is read and nothing is closed.
        if (!box)
            return;
        read(*box);
        // Clicking OK ends the box's loop, letting the click that opened it return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

} // namespace

// Each test starts from a Calculator that init shows in US English, and ends in cleanup, which
// unloads whatever is left and checks that no window stays registered.
class CalculatorWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clientArea_is409By289BelowTheMenuBar();
    void controls_standAtTheirPlacesInPixels_data();
    void controls_standAtTheirPlacesInPixels();
    void captionsOfFrame_areItsChildrenAndDrawnAboveIt();
    void start_showsZeroAndTheSeparator();
    void start_writesTheLocalesSeparatorOnTheKeys();
    void menus_haveTheirItemsAndAccessKeys();
    void tab_walksTheKeysThenThePictures();
    void focusedKey_isPressedBySpaceAndEnter();
    void clearKeys_resetTheReadout();
    void result_showsWholeInTheLargestSizeThatFits_data();
    void result_showsWholeInTheLargestSizeThatFits();
    void shortText_showsInTheReadoutsOwnSize();
    void longNumber_shrinksToTheWidestResultsSizeThenShowsItsNewestDigits();
    void divisionByZero_showsAMessageThenGoesOn();
    void message_isWideEnoughForItsTitleAndText_data();
    void message_isWideEnoughForItsTitleAndText();
    void exit_unloadsTheWindowAndEndsTheEventLoop();

    void menuBar_showsInTheMenusFont();
    void rightToLeft_mirrorsNeitherMenusNorReadout();
    void focusBackFromTheMenuBar_raisesNoGotFocus();
    void placeOnScreen_movesOnlyWhatDoesNotFit_data();
    void placeOnScreen_movesOnlyWhatDoesNotFit();

private:
    void clickKeys(const QString& keys);

    Calculator* m_window = nullptr;
};

// The program-wide settings that main() makes at start.
void CalculatorWindowTest::initTestCase()
{
    platform::setUpApplication();
}

void CalculatorWindowTest::init()
{
    // Set before the window is shown, since tests that expect another separator unload the window
    // and show it again after changing the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window = &platform::Show<Calculator>();
    // The focus and keyboard tests need the window active; without the wait key clicks could reach
    // no widget.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void CalculatorWindowTest::cleanup()
{
    // A test may already have unloaded the window, as the Exit test does, so find can come back
    // empty.
    if (auto* loaded = WindowRegister::instance().find(Calculator::staticMetaObject))
        platform::Unload(*loaded);
    // Delivers the deletions that unloading posted, so the old window is gone before the count is
    // checked and before the next test shows one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(WindowRegister::instance().count(), 0);
}

void CalculatorWindowTest::clientArea_is409By289BelowTheMenuBar()
{
    QWidget* client = m_window->clientArea();
    QCOMPARE(client->size(), QSize(409, 289));
    // Its top-left corner stands at 1725, 1695 twips on the screen.
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(115, 113));
    // The frame fills the whole client area from its origin.
    QCOMPARE(m_window->control(u"Frame"_s)->geometry(), QRect(0, 0, 409, 289));
    QVERIFY2(client->y() > 0, "the menu bar lies above the client area");
    // The height is the client area's offset plus its 289 rows, so only the menu bar lies above it
    // and nothing lies below.
    QCOMPARE(m_window->height(), client->y() + 289);
    // Equal minimum and maximum sizes fix the window's size, which is why no maximize button is
    // expected.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());

    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->windowTitle(), u"The \"Korvantis\" Page! - Calculator"_s);
    QVERIFY(!m_window->windowIcon().isNull());
}

void CalculatorWindowTest::controls_standAtTheirPlacesInPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Twips divided by 15.
    QTest::newRow("7") << u"Number(7)"_s << QRect(8, 64, 32, 32);
    // Two 32-pixel keys and the 8-pixel gap between them: 32 + 8 + 32 = 72.
    QTest::newRow("0 spans two columns") << u"Number(0)"_s << QRect(8, 184, 72, 32);
    QTest::newRow("CE") << u"CancelEntry"_s << QRect(176, 64, 32, 32);
    QTest::newRow("=") << u"Operator(4)"_s << QRect(136, 184, 32, 32);
    QTest::newRow("portrait") << u"Picture"_s << QRect(216, 8, 185, 241);
    QTest::newRow("readout") << u"Readout"_s << QRect(8, 16, 200, 34);
    QTest::newRow("memorial") << u"Label1"_s << QRect(8, 224, 193, 57);
}

void CalculatorWindowTest::controls_standAtTheirPlacesInPixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(m_window->control(name)->geometry(), geometry);
}

void CalculatorWindowTest::captionsOfFrame_areItsChildrenAndDrawnAboveIt()
{
    QWidget* frame = m_window->control(u"Frame"_s);
    // Children of Frame, not of the client area, so Frame is painted first and they are drawn over
    // its picture.
    for (const auto& name : {u"Readout"_s, u"Label"_s, u"Label1"_s})
        QCOMPARE(m_window->control(name)->parentWidget(), frame);
    // The frame is the bottom layer: at a key's place the key is on top.
    const QPoint keyCentre = m_window->control(u"Number(5)"_s)->geometry().center();
    // childAt returns the topmost child at a point, so finding the key there shows that the frame
    // lies beneath it.
    QCOMPARE(m_window->clientArea()->childAt(keyCentre), m_window->control(u"Number(5)"_s));
    const QPoint portraitPoint = m_window->control(u"Picture"_s)->geometry().center();
    QCOMPARE(m_window->clientArea()->childAt(portraitPoint), m_window->control(u"Picture"_s));
}

void CalculatorWindowTest::start_showsZeroAndTheSeparator()
{
    auto* readout = m_window->control<QLabel>(u"Readout"_s);
    // Even zero shows a trailing separator, so "0." is the empty entry.
    QCOMPARE(readout->text(), u"0."_s);
    QCOMPARE(m_window->control<QPushButton>(u"Decimal"_s)->text(), u"."_s);
    // AlignAbsolute keeps right meaning right under a right-to-left layout, which
    // rightToLeft_mirrorsNeitherMenusNorReadout checks on screen.
    QCOMPARE(readout->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
    QCOMPARE(readout->palette().color(QPalette::Window), QColor(0, 192, 192));
    QCOMPARE(m_window->control(u"Label"_s)->palette().color(QPalette::WindowText),
             QColor(192, 0, 0));
}

void CalculatorWindowTest::start_writesTheLocalesSeparatorOnTheKeys()
{
    // The window is unloaded and its deletion delivered first, so Show builds a new one under the
    // German locale.
    platform::Unload(*m_window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_window = &platform::Show<Calculator>();
    QCOMPARE(m_window->control<QPushButton>(u"Decimal"_s)->text(), u","_s);
    // The readout writes the same separator, and a typed 0,5 uses it too.
    QCOMPARE(m_window->control<QLabel>(u"Readout"_s)->text(), u"0,"_s);
    QTest::mouseClick(m_window->control(u"Decimal"_s), Qt::LeftButton);
    QTest::mouseClick(m_window->control(u"Number(5)"_s), Qt::LeftButton);
    QCOMPARE(m_window->control<QLabel>(u"Readout"_s)->text(), u"0,5"_s);
}

void CalculatorWindowTest::menus_haveTheirItemsAndAccessKeys()
{
    QCOMPARE(m_window->menuItem(u"File"_s)->text(), u"&File"_s);
    QCOMPARE(m_window->menuItem(u"Exit"_s)->text(), u"&Exit"_s);
    QCOMPARE(m_window->menuItem(u"Help"_s)->text(), u"&Help"_s);

    const QList<QAction*> helpItems = m_window->menuItem(u"Help"_s)->menu()->actions();
    // Two items with the separator between them.
    QCOMPARE(helpItems.size(), 3);
    QCOMPARE(helpItems[0]->objectName(), u"Site"_s);
    QCOMPARE(helpItems[0]->text(), u"&On The Web!..."_s);
    QVERIFY(helpItems[1]->isSeparator());
    QCOMPARE(helpItems[2]->objectName(), u"About"_s);
    QCOMPARE(helpItems[2]->text(), u"&About..."_s);
}

void CalculatorWindowTest::tab_walksTheKeysThenThePictures()
{
    // Number(0) holds the focus on opening; the walk below ends back at it, so Tab wraps round.
    QCOMPARE(QApplication::focusWidget(), m_window->control(u"Number(0)"_s));
    // Not the order of the indices: after the digits come C and CE, then the operators as 1, 3, 2,
    // 0, 4, then percent, the point and the two pictures.
    const QStringList order = {
        u"Number(1)"_s,   u"Number(2)"_s,   u"Number(3)"_s,   u"Number(4)"_s,   u"Number(5)"_s,
        u"Number(6)"_s,   u"Number(7)"_s,   u"Number(8)"_s,   u"Number(9)"_s,   u"Cancel"_s,
        u"CancelEntry"_s, u"Operator(1)"_s, u"Operator(3)"_s, u"Operator(2)"_s, u"Operator(0)"_s,
        u"Operator(4)"_s, u"Percent"_s,     u"Decimal"_s,     u"Picture"_s,     u"Frame"_s,
        u"Number(0)"_s,
    };
    for (const QString& expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Checked before objectName so a lost focus fails with a message rather than a null
        // dereference.
        QVERIFY2(QApplication::focusWidget(), "something has the focus");
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
}

void CalculatorWindowTest::focusedKey_isPressedBySpaceAndEnter()
{
    auto* readout = m_window->control<QLabel>(u"Readout"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to "1"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Space, Return and Enter each press the focused key, adding one "1" to the entry each time.
    QCOMPARE(readout->text(), u"1."_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(readout->text(), u"11."_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(readout->text(), u"111."_s);
}

void CalculatorWindowTest::clearKeys_resetTheReadout()
{
    auto* readout = m_window->control<QLabel>(u"Readout"_s);
    const auto click = [this](const QString& name) {
        QTest::mouseClick(m_window->control(name), Qt::LeftButton);
    };
    // Operator(1) is "+" here, as the result 4 + 3 = 7 below shows.
    for (const auto& name : {u"Number(4)"_s, u"Operator(1)"_s, u"Number(2)"_s})
        click(name);
    QCOMPARE(readout->text(), u"2."_s);
    click(u"CancelEntry"_s);
    QCOMPARE(readout->text(), u"0."_s);
    click(u"Number(3)"_s);
    click(u"Operator(4)"_s);
    QCOMPARE(readout->text(), u"7"_s); // "CE" kept the first operand and the "+"
    click(u"Cancel"_s);
    QCOMPARE(readout->text(), u"0."_s);
    // Unlike CE, C also resets the operand counter to zero.
    QCOMPARE(m_window->keypad().state().OperandCount, qint16(0));
}

// A key string such as "10/3=": digits, "." for the point key, the operator captions, "%"
// and "C".
void CalculatorWindowTest::clickKeys(const QString& keys)
{
    // Each character is mapped by keyControl, so a character with no key throws and fails the
    // test.
    for (const QChar key : keys)
        QTest::mouseClick(m_window->control(keyControl(key)), Qt::LeftButton);
}

// Regression: 1 / 3, 10 / 3 and 100 / 3 showed alike, as "…3333333333333".
void CalculatorWindowTest::result_showsWholeInTheLargestSizeThatFits_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    QTest::newRow("1 / 3") << u"1/3="_s << u"0.333333333333333"_s;
    QTest::newRow("10 / 3") << u"10/3="_s << u"3.33333333333333"_s;
    QTest::newRow("100 / 3") << u"100/3="_s << u"33.3333333333333"_s;
    // Sixteen digits turn the result into exponent form with 15 significant digits, the last
    // rounded up from 5 to 6.
    QTest::newRow("16 digits") << u"1234567890123456X1="_s << u"1.23456789012346E+15"_s;
    // 0 - 1.23456789012346 gives the negative, and dividing by 1 followed by 100 zeros moves it to
    // E-100.
    QTest::newRow("negative, tiny")
        << u"0-1.23456789012346/1"_s + QString(100, u'0') + u'=' << u"-1.23456789012346E-100"_s;
    QTest::newRow("widest") << WidestResultKeys << WidestResult;
}

void CalculatorWindowTest::result_showsWholeInTheLargestSizeThatFits()
{
    QFETCH(QString, keys);
    QFETCH(QString, result);
    // platform::Label keeps its full text apart from the text and font it draws, reached through
    // shownText and shownFont.
    auto* readout = m_window->control<platform::Label>(u"Readout"_s);
    clickKeys(keys);
    QCOMPARE(readout->text(), result);
    // The whole result is drawn, with no leading ellipsis.
    QCOMPARE(readout->shownText(), result);

    const QFont shown = readout->shownFont();
    QCOMPARE(shown.family(), readout->font().family());
    QCOMPARE(shown.weight(), QFont::Bold);
    // Every row is too wide for the readout's own size, so each must shrink.
    QVERIFY2(shown.pointSizeF() < readout->font().pointSizeF(), "the font did not shrink");
    const qreal room = readout->contentsRect().width();
    const qreal width = QFontMetricsF(shown, readout).horizontalAdvance(result);
    QVERIFY2(width <= room, qPrintable(u"%1 wide in %2"_s.arg(width).arg(room)));
    QFont larger = shown;
    larger.setPixelSize(QFontInfo(shown).pixelSize() + 1);
    // The largest size that fits: a font one pixel larger must overflow, so the chosen size is not
    // needlessly small.
    QVERIFY2(QFontMetricsF(larger, readout).horizontalAdvance(result) > room,
             "a pixel larger would fit too");

    // Text cut at the left, by the drawing or by a size that is wider on the screen than
    // measured, would reach the left edge of the contents.
    const qreal ink = firstInkColumn(*readout) / readout->devicePixelRatioF();
    // After division by the ratio the ink is in logical pixels; it must start at least half a
    // pixel inside the contents and left of the width, which a blank label fails.
    QVERIFY2(ink >= readout->contentsRect().left() + 0.5 && ink < readout->width(),
             qPrintable(QString::number(ink)));
}

void CalculatorWindowTest::shortText_showsInTheReadoutsOwnSize()
{
    auto* readout = m_window->control<platform::Label>(u"Readout"_s);
    // Before any press the drawn font is the readout's own 18-point font.
    QCOMPARE(readout->shownFont(), readout->font());
    QCOMPARE(readout->font().pointSizeF(), 18.0);
    // A shrunk font first, so the short entry that follows must grow back to the full size.
    clickKeys(u"1/3="_s);
    QVERIFY(readout->shownFont().pointSizeF() < readout->font().pointSizeF());
    clickKeys(u"C12.5"_s);
    QCOMPARE(readout->shownText(), u"12.5"_s);
    QCOMPARE(readout->shownFont(), readout->font());
}

// A typed number has no length limit: it shrinks as it grows, as far as the widest result
// needs, and then shows its newest digits.
void CalculatorWindowTest::longNumber_shrinksToTheWidestResultsSizeThenShowsItsNewestDigits()
{
    auto* readout = m_window->control<platform::Label>(u"Readout"_s);
    clickKeys(WidestResultKeys);
    QCOMPARE(readout->text(), WidestResult);
    // The widest result's size is the floor a typed number may shrink to.
    const qreal smallest = readout->shownFont().pointSizeF();
    clickKeys(u"C"_s);

    const qreal room = readout->contentsRect().width();
    qreal size = readout->font().pointSizeF();
    QString typed;
    for (int digit = 0; digit < 40; ++digit) {
        // Digits 1 to 9 in turn, so the first key is never 0 and typed always equals the entry.
        const int index = 1 + digit % 9;
        QTest::mouseClick(m_window->control(u"Number(%1)"_s.arg(index)), Qt::LeftButton);
        typed += QString::number(index);
        const QFont shown = readout->shownFont();
        const QString message = typed + u" at "_s + QString::number(shown.pointSizeF());
        // The size never grows as digits are added and never drops below the floor.
        QVERIFY2(shown.pointSizeF() <= size && shown.pointSizeF() >= smallest, qPrintable(message));
        size = shown.pointSizeF();
        if (typed.size() == 17) { // about as wide as "0.333333333333333"
            QCOMPARE(readout->shownText(), typed + u'.');
            QVERIFY2(size < readout->font().pointSizeF(), qPrintable(message));
        }
        // Until the floor is reached the whole entry is shown; only at the floor may the oldest
        // digits be cut.
        QVERIFY2(size == smallest || readout->shownText() == typed + u'.', qPrintable(message));
        // Whatever is drawn fits the contents width.
        QVERIFY2(QFontMetricsF(shown, readout).horizontalAdvance(readout->shownText()) <= room,
                 qPrintable(message));
    }
    // The full text keeps all 40 digits and the separator, though not all are drawn.
    QCOMPARE(readout->text(), typed + u'.');
    QCOMPARE(size, smallest);
    const QString shown = readout->shownText();
    QVERIFY2(shown.startsWith(u'…'), qPrintable(shown));
    // Without the ellipsis and the trailing separator, what is drawn is the end of typed: the
    // newest digits.
    QVERIFY2(typed.endsWith(shown.mid(1).chopped(1)), qPrintable(shown));

    clickKeys(u"C"_s);
    // C brings back zero in the full size.
    QCOMPARE(readout->shownText(), u"0."_s);
    QCOMPARE(readout->shownFont(), readout->font());
}

void CalculatorWindowTest::divisionByZero_showsAMessageThenGoesOn()
{
    const auto click = [this](const QString& name) {
        QTest::mouseClick(m_window->control(name), Qt::LeftButton);
    };
    // Operator(0) is "/"; entering 8 / 0 shows nothing yet, the message comes only when "="
    // computes.
    for (const auto& name : {u"Number(8)"_s, u"Operator(0)"_s, u"Number(0)"_s})
        click(name);

    // The message is modal: it is read and closed from inside its own event loop.
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The values are copied out inside the lambda, since the box is gone once OK is clicked.
    readAndCloseNextMessage(this, [&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        // A failing QCOMPARE here returns only from the lambda, but QTest still records the
        // failure.
        QCOMPARE(box.buttons().size(), 1);
    });
    click(u"Operator(4)"_s); // "=" returns once the message is closed
    QCOMPARE(text, u"Can't divide by zero"_s);
    QCOMPARE(title, u"Calculator"_s);
    QCOMPARE(icon, QMessageBox::Warning);
    // The failed division leaves the entry 8 with its separator.
    QCOMPARE(m_window->control<QLabel>(u"Readout"_s)->text(), u"8."_s);

    click(u"Number(4)"_s);
    click(u"Operator(4)"_s);
    // 4 rather than 8 / 4 = 2 shows the division by zero was not kept pending.
    QCOMPARE(m_window->control<QLabel>(u"Readout"_s)->text(), u"4"_s);
}

void CalculatorWindowTest::message_isWideEnoughForItsTitleAndText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("Overflow") << u"Overflow"_s << u"Calculator"_s;
    QTest::newRow("Invalid number") << u"Invalid number"_s << u"Calculator"_s;
    QTest::newRow("text wider than the title") << u"Can't divide by zero"_s << u"Calculator"_s;
    QTest::newRow("long title") << u"Overflow"_s << u"The \"Korvantis\" Page! - Calculator"_s;
}

// regression: openbox showed the title of the narrow boxes as "Cal…tor". A window manager
// writes the title in its own font, commonly bold, beside an icon and up to three buttons,
// each about a square as high as the title bar.
void CalculatorWindowTest::message_isWideEnoughForItsTitleAndText()
{
    QFETCH(QString, text);
    QFETCH(QString, title);

    int boxWidth = 0;
    int titleBarHeight = 0;
    int textWidth = -1; // -1 until the box has shown its text
    int textRoom = 0;
    readAndCloseNextMessage(this, [&](QMessageBox& box) {
        boxWidth = box.width();
        QStyleOptionTitleBar bar;
        bar.initFrom(&box);
        // The style's title bar height is used as the side of the icon and of each square button.
        titleBarHeight = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &box);
        const QList<QLabel*> labels = box.findChildren<QLabel*>();
        // The text label is found by its contents among all the box's labels.
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [&text](QLabel* label) { return label->text() == text; });
        QVERIFY2(found != labels.end(), "the box does not show its text");
        textWidth = (*found)->fontMetrics().horizontalAdvance(text);
        textRoom = (*found)->contentsRect().width();
    });
    // ShowMessage returns once the queued lambda has read the box and clicked OK.
    platform::ShowMessage(m_window, text, title);

    // The application's title bar font for subwindows, made bold as window managers commonly draw
    // titles.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
    // One bar height for the icon and three for the buttons: a title 200 wide under a 20-pixel bar
    // needs a box at least 280 wide.
    QVERIFY2(boxWidth >= titleWidth + 4 * titleBarHeight,
             qPrintable(u"%1 pixels wide, for a title of %2 and a title bar %3 high"_s.arg(boxWidth)
                            .arg(titleWidth)
                            .arg(titleBarHeight)));
    // Set only inside the lambda, so -1 here means no box was read.
    QVERIFY2(textWidth >= 0, "no message box showed its text");
    QVERIFY2(textRoom >= textWidth, "the text does not fit on one line");
}

void CalculatorWindowTest::exit_unloadsTheWindowAndEndsTheEventLoop()
{
    // The signal must come exactly once, when Exit unloads the only window.
    QSignalSpy lastUnloaded(&WindowRegister::instance(), &WindowRegister::lastWindowUnloaded);
    QPointer<Calculator> window = m_window;
    // Triggered from the loop that exec starts, so Exit runs inside exec and can end it.
    QTimer::singleShot(0, window, [window] { window->menuItem(u"Exit"_s)->trigger(); });
    QTimer watchdog; // a loop that does not end fails the test instead of hanging it
    watchdog.setSingleShot(true);
    // Exit code 1 tells a watchdog stop apart from Exit's normal 0, failing the comparison below.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(lastUnloaded.count(), 1);
    QCOMPARE(WindowRegister::instance().count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // QPointer turns null once the window is destroyed, which the delivered deferred deletes bring
    // about.
    QVERIFY2(window.isNull(), "the unloaded window is released");
}

// The menus are the platform's own: the bar matches its drop-down menus, while the keys keep
// the window's bold font.
void CalculatorWindowTest::menuBar_showsInTheMenusFont()
{
    auto* bar = m_window->findChild<QMenuBar*>();
    QVERIFY(bar);
    const QFont menuFont = m_window->menuItem(u"Help"_s)->menu()->font();
    // The drop-down menus use the application's QMenu font, and the bar must match them.
    QCOMPARE(menuFont, QApplication::font("QMenu"));
    QCOMPARE(bar->font(), menuFont);
    // Not a copy of the menu font, and bold, so the window keeps a font of its own.
    QVERIFY(!m_window->font().isCopyOf(menuFont) && m_window->font().bold());
    // The keys take the window's font, not the menus'.
    QCOMPARE(m_window->control(u"Number(1)"_s)->font(), m_window->font());
}

void CalculatorWindowTest::rightToLeft_mirrorsNeitherMenusNorReadout()
{
    platform::Unload(*m_window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The guard restores left to right on every way out, a failed check included, so later tests
    // are not mirrored.
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    m_window = &platform::Show<Calculator>();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    auto* bar = m_window->findChild<QMenuBar*>();
    // File still stands left of Help under right to left, so the menu bar is not mirrored.
    QVERIFY(bar->actionGeometry(m_window->menuItem(u"File"_s)).x() <
            bar->actionGeometry(m_window->menuItem(u"Help"_s)).x());

    // The readout's digits stand at its right end.
    auto* readout = m_window->control<QLabel>(u"Readout"_s);
    const int ink = firstInkColumn(*readout);
    // Ink past three quarters of the width puts the digits at the right end, as AlignAbsolute
    // asks.
    QVERIFY2(ink > readout->width() * 3 / 4, qPrintable(QString::number(ink)));
}

// Alt+F opens the File menu and two Esc close it and leave the menu bar: the focus comes
// back to the key that had it, which is no new focus.
void CalculatorWindowTest::focusBackFromTheMenuBar_raisesNoGotFocus()
{
    platform::Unload(*m_window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Shown as the logging subclass so its GotFocus calls are recorded; the guard unloads it even
    // when a check fails.
    auto& window = platform::Show<FocusLoggingCalculator>();
    const auto unload = qScopeGuard([&window] { platform::Unload(window); });
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* zero = window.control(u"Number(0)"_s);
    QCOMPARE(QApplication::focusWidget(), zero);
    // Cleared so the focus given on opening is not counted.
    window.gotFocus.clear();

    QTest::keyClick(zero, Qt::Key_F, Qt::AltModifier);
    // QTRY waits, since the menu opens through events delivered later.
    QTRY_VERIFY2(QApplication::activePopupWidget(), "Alt+F opened no menu");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), zero);
    QCOMPARE(window.gotFocus, QStringList());

    QTest::keyClick(zero, Qt::Key_Tab);
    // Tab is still logged, so the empty log above does not come from a hook that never fires.
    QCOMPARE(window.gotFocus, QStringList{u"Number(1)"_s});
}

void CalculatorWindowTest::placeOnScreen_movesOnlyWhatDoesNotFit_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    // 309 high, 20 rows above the 289-row client area: the client area's 113 less 20 gives this
    // top of 93.
    const QRect calculator(115, 93, 409, 309);
    QTest::newRow("fits: stays") << calculator << QRect(0, 0, 1024, 768) << QPoint(115, 93);
    // Right edge 115 + 409 = 524 and bottom 93 + 309 = 402 equal the area's, so it still fits; in
    // the 512 x 384 area that follows it moves just enough, to 512 - 409 = 103 and 384 - 309 = 75.
    QTest::newRow("fits exactly at the corner")
        << calculator << QRect(0, 0, 524, 402) << QPoint(115, 93);
    // A 1024 x 768 screen at scale 2 is 512 x 384 logical pixels.
    QTest::newRow("scale 2: moved left and up")
        << calculator << QRect(0, 0, 512, 384) << QPoint(103, 75);
    // The top 10 lies above the area's 30, so only y moves, to 30.
    QTest::newRow("panel on top: moved down")
        << QRect(115, 10, 409, 309) << QRect(0, 30, 1024, 738) << QPoint(115, 30);
    // The left edge 115 lies left of the area's 200, so only x moves, to 200.
    QTest::newRow("left of a second screen: moved right")
        << calculator << QRect(200, 0, 1024, 768) << QPoint(200, 93);
    // Too large both ways: its top-left goes to the area's top-left, 10, 20, not its bottom-right
    // to the area's.
    QTest::newRow("larger than the area: top-left inside")
        << calculator << QRect(10, 20, 300, 200) << QPoint(10, 20);
}

void CalculatorWindowTest::placeOnScreen_movesOnlyWhatDoesNotFit()
{
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    // Only the position changes; the size always comes back unchanged.
    QCOMPARE(platform::placeOnScreen(window, available), QRect(placed, window.size()));
}

QTEST_MAIN(CalculatorWindowTest)
#include "tst_calculatorwindow.moc"
