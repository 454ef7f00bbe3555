// Window services: a Form is one window built from its WindowLayout; Show and Unload load,
// raise and release the single instance of a window class; the WindowRegister keeps the
// loaded windows and ends the program when the last one is unloaded, whichever it is.
#pragma once

#include "layout.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QMenuBar;

namespace platform {

class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(const WindowLayout& layout);

    // The control or menu item whose objectName is name; asserts that it exists.
    QWidget* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const
    {
        auto* found = qobject_cast<T*>(control(name));
        Q_ASSERT(found);
        return found;
    }
    QAction* menuItem(const QString& name) const;

    // The area below the menu bar that holds the controls.
    QWidget* clientArea() const { return m_client; }
    // The enabled control with the lowest tab index that can take the focus.
    QWidget* firstTabStop() const;

    // Window events, overridden by the windows that handle them.
    virtual void Load() {}
    virtual void GotFocus(QWidget* control) { Q_UNUSED(control); }
    // A key that produces a character, pressed while control has the focus. Returns
    // whether the key was handled, in which case the control does not see it.
    virtual bool KeyPress(QWidget* control, QChar key)
    {
        Q_UNUSED(control);
        Q_UNUSED(key);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend void showForm(Form& form, bool loading);

    void buildControls(const WindowLayout& layout);
    void buildMenus(const WindowLayout& layout);

    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QList<QWidget*> m_tabOrder;
    QPointer<QWidget> m_focusAnnounced; // raised GotFocus already, before the window showed
    QPointer<QWidget> m_lastFocused;
};

// The loaded windows. When the last one is unloaded it says so and quits the event loop.
class WindowRegister : public QObject
{
    Q_OBJECT
public:
    static WindowRegister& instance();

    Form* find(const QMetaObject& kind) const;
    int count() const { return int(m_loaded.size()); }

    void add(Form* form);
    void remove(Form* form);

signals:
    void lastWindowUnloaded();

private:
    WindowRegister();

    QList<Form*> m_loaded;
};

// Shows a loaded window, or loads it first: builds it from its layout, raises its Load,
// then shows it modeless, activates it and gives the focus to its first tab stop.
void showForm(Form& form, bool loading);

template <class W>
W& Show()
{
    if (auto* loaded = qobject_cast<W*>(WindowRegister::instance().find(W::staticMetaObject))) {
        showForm(*loaded, false);
        return *loaded;
    }
    auto* window = new W();
    showForm(*window, true);
    return *window;
}

// Where a window stands on a screen: at its stated place when it fits the screen's available
// area there, else moved just far enough to lie inside it (its top-left part inside, when
// it is larger than the area).
QRect placeOnScreen(const QRect& window, const QRect& available);

// Releases the window and its controls; safe from inside the window's own handler.
void Unload(Form& form);

// A modal message with the exclamation icon and one OK button.
void ShowMessage(QWidget* owner, const QString& text, const QString& title);

} // namespace platform
