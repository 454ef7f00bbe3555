// A Form is one window built from its WindowLayout: its menus, its controls with their
// fonts, colours, layering and tab order, at its stated place. Its window events are virtual
// methods that the program's windows override; lifetime.h loads, shows and releases it.
#pragma once

#include "platform/layout.h"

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
    // A window deleted without Unload leaves the register of loaded windows as Unload does,
    // and ends the program when it was the last one.
    ~Form() override;

    // The control or menu item whose objectName is name. A name that the layout does not
    // hold, or a control of another kind, is a fault in the program: it ends the program
    // with a message naming the window and the name, in every build, when the window loads.
    QWidget* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const
    {
        auto* found = qobject_cast<T*>(control(name));
        if (!found)
            missing(T::staticMetaObject.className(), name);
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

    [[noreturn]] void missing(const char* kind, const QString& name) const;
    void buildControls(const WindowLayout& layout);
    void buildMenus(const WindowLayout& layout);

    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QList<QWidget*> m_tabOrder;
    QPointer<QWidget> m_focusAnnounced; // raised GotFocus already, before the window showed
    QPointer<QWidget> m_lastFocused;
};

// Where a window stands on a screen: at its stated place when it fits the screen's available
// area there, else moved just far enough to lie inside it (its top-left corner inside, when
// it is larger than the area). The window manager's frame is not counted: the manager
// keeps its own title bars on the screen.
QRect placeOnScreen(const QRect& window, const QRect& available);

} // namespace platform
