#include "platform/lifetime.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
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
    if (!loading)
        form.raise(); // a new window opens on top; a loaded one is brought forward
    form.activateWindow();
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
    box.exec();
}

} // namespace platform
