#include "platform/lifetime.h"

#include "platform/windowmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace platform {

namespace {

// Space types a blank and Backspace, Esc, Enter and Ctrl+letter a control character; Delete,
// which X11 gives the text U+007F, types none, as the arrows and the other editing keys.
bool producesCharacter(const QKeyEvent& key)
{
    if (key.text().isEmpty() || key.text() == u"\x7f" || key.key() == Qt::Key_Tab ||
        key.key() == Qt::Key_Backtab)
        return false;
    return !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

// The width a window manager's title bar needs to show the whole title of window. The
// manager's font and buttons are out of the program's sight, so the title is measured in the
// title-bar font made bold, as managers commonly draw titles, and given room for an icon and
// minimise, maximise and close buttons, which a manager may show whatever the window asks for
// (openbox does on a message box): five squares as high as the style's title bar, the fifth
// for the spaces between them. On openbox's default theme "Calculator" is cut at 171 pixels
// and whole at 181: four squares would give 165, five give 189.
int titleBarWidthFor(const QWidget& window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    QStyleOptionTitleBar bar;
    bar.initFrom(&window);
    bar.fontMetrics = QFontMetrics(font);
    bar.titleBarFlags = Qt::Window;
    // Without the widget the style takes the height from the option's font, the title's.
    const int barHeight = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, nullptr);
    return bar.fontMetrics.horizontalAdvance(window.windowTitle()) + 5 * barHeight;
}

} // namespace

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && control) {
        // The focus coming back from the menu bar or a menu to the control that had it is no
        // new focus: menus do not take the focus from the window's controls.
        const auto reason = static_cast<const QFocusEvent&>(*event).reason();
        const bool backFromMenu =
            (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason) &&
            m_lastFocused == control;
        const bool announced = m_focusAnnounced == control;
        m_focusAnnounced = nullptr;
        m_lastFocused = control;
        if (!announced && !backFromMenu)
            GotFocus(control);
    } else if (event->type() == QEvent::KeyPress && control) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (producesCharacter(key) && KeyPress(control, key.text().front()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

Form::~Form()
{
    // By now the window is no longer of its own class, so nothing may reach it as a window:
    // the register only compares its address, and hidden it is not one of the windows that
    // quitting the event loop closes, as it is not after Unload.
    hide();
    WindowRegister::instance().remove(this);
}

void Form::closeEvent(QCloseEvent* event)
{
    Unload(*this);
    event->accept();
}

void showForm(Form& form, bool loading)
{
    if (loading) {
        WindowRegister::instance().add(&form);
        form.Load();
        // The focused control's GotFocus runs before the window is first painted.
        if (QWidget* first = form.firstTabStop()) {
            first->setFocus(Qt::ActiveWindowFocusReason);
            form.m_focusAnnounced = first;
            form.GotFocus(first);
        }
    }
    form.show();
    if (loading)
        form.activateWindow(); // a new window opens on top
    else
        bringToFront(form); // also out of the minimised or shaded state the user left it in
}

WindowRegister& WindowRegister::instance()
{
    static WindowRegister windows;
    return windows;
}

Form* WindowRegister::find(const QMetaObject& kind) const
{
    const auto found = std::find_if(m_loaded.begin(), m_loaded.end(),
                                    [&kind](Form* form) { return form->metaObject() == &kind; });
    return found == m_loaded.end() ? nullptr : *found;
}

void WindowRegister::add(Form* form)
{
    Q_ASSERT_X(!QGuiApplication::quitOnLastWindowClosed(), "WindowRegister::add",
               "setUpApplication() decides that the register ends the program");
    Q_ASSERT(!m_loaded.contains(form));
    m_loaded.append(form);
}

void WindowRegister::remove(Form* form)
{
    if (!m_loaded.removeOne(form))
        return;
    if (m_loaded.isEmpty()) {
        emit lastWindowUnloaded();
        QCoreApplication::quit();
    }
}

void Unload(Form& form)
{
    form.hide();
    form.deleteLater();
    WindowRegister::instance().remove(&form);
}

void ShowMessage(QWidget* owner, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, owner);
    // The box fits itself to its text when shown, and to its title with Qt's guess of the
    // frame (50 pixels), which is too little for openbox: "Calculator" showed as "Cal…tor". An
    // empty row as wide as the title bar inside the box's margins widens it to the title's.
    // Should a later Qt lay the box out otherwise, the box keeps Qt's own width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    Q_ASSERT(grid);
    if (grid) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(titleBarWidthFor(box) - margins.left() - margins.right(), 0,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

} // namespace platform
