// A window's life: Show loads a window class's single instance or brings it forward, Unload
// releases it, and the WindowRegister keeps the loaded windows and ends the program when the
// last one is unloaded, whichever it is. Also the modal message box.
#pragma once

#include "platform/forms.h"

namespace platform {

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
    WindowRegister() = default;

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

// Releases the window and its controls; safe from inside the window's own handler.
void Unload(Form& form);

// A modal message with the exclamation icon and one OK button.
void ShowMessage(QWidget* owner, const QString& text, const QString& title);

} // namespace platform
