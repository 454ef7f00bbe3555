#include "windows.h"

#include "controls.h"
#include "pictures.h"
#include "taskbar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

namespace {

// The layouts name Windows faces; map them to metric-compatible or similar free faces.
void installFontSubstitutes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::insertSubstitutions(u"System"_qs, {u"Liberation Sans"_qs, u"DejaVu Sans"_qs});
    QFont::insertSubstitutions(u"Arial"_qs, {u"Liberation Sans"_qs, u"DejaVu Sans"_qs});
    QFont::insertSubstitutions(u"Arial Black"_qs, {u"Liberation Sans"_qs, u"DejaVu Sans"_qs});
    QFont::insertSubstitutions(u"Times New Roman"_qs, {u"Liberation Serif"_qs, u"DejaVu Serif"_qs});
    QFont::insertSubstitutions(u"Comic Sans MS"_qs, {u"Comic Neue"_qs, u"DejaVu Sans"_qs});
}

QFont fontFrom(const FontLayout& layout)
{
    QFont font(layout.family);
    font.setPointSizeF(layout.pointSize);
    font.setWeight(QFont::Weight(layout.weight));
    font.setItalic(layout.italic);
    font.setUnderline(layout.underline);
    return font;
}

Qt::WindowFlags flagsFor(const WindowLayout& layout)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    // There a tool window without an owner has no task-bar button and nothing else changes.
    // Elsewhere a tool window stays above the program's other windows, so a window is kept
    // out of the task bar by the desktop's hint instead (keepOutOfTaskBar).
    if (!layout.taskBarButton)
        flags |= Qt::Tool;
#endif
    if (layout.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

QRect pixelRect(const ControlLayout& layout)
{
    return {twipsToPixels(layout.left), twipsToPixels(layout.top), twipsToPixels(layout.width),
            twipsToPixels(layout.height)};
}

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A disabled picture box keeps the look of its captions: it only stops taking the focus
// and the mouse, for itself and its children.
void keepEnabledLook(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    widget->setPalette(palette);
}

QWidget* createControl(const ControlLayout& layout, QWidget* parent)
{
    switch (layout.kind) {
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(layout.caption, parent);
        button->setAutoDefault(true); // Enter presses the focused button, as Space does
        return button;
    }
    case ControlKind::Label: {
        auto* label = new Label(parent);
        label->setText(layout.caption);
        label->setAlignment(layout.alignment | Qt::AlignTop);
        label->setWordWrap(!layout.elideLeft);
        label->setElideLeft(layout.elideLeft);
        label->setAutoFillBackground(layout.opaque);
        if (layout.border) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
        }
        return label;
    }
    case ControlKind::PictureBox: {
        auto* box = new PictureBox(parent);
        if (!layout.picture.isEmpty())
            box->setPicture(loadPicture(layout.picture));
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    }
    }
    Q_UNREACHABLE();
}

// Backspace, Esc, Enter, Space and Ctrl+letter type a control character; Delete, which X11
// gives the text U+007F, types none, as the arrows and the other editing keys.
// The captions lie on the backdrop, a fixed light picture: a caption without a colour of its
// own takes the light default text colour, whatever the desktop's colour scheme.
QColor captionColor()
{
    return QApplication::style()->standardPalette().color(QPalette::Active, QPalette::WindowText);
}

bool producesCharacter(const QKeyEvent& key)
{
    if (key.text().isEmpty() || key.text() == u"\x7f" || key.key() == Qt::Key_Tab ||
        key.key() == Qt::Key_Backtab)
        return false;
    return !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

Form::Form(const WindowLayout& layout) : QWidget(nullptr, flagsFor(layout))
{
    installFontSubstitutes();
    setObjectName(layout.name);
    setWindowTitle(layout.caption);
    if (!layout.icon.isEmpty())
        setWindowIcon(loadIcon(layout.icon));
    setFont(fontFrom(layout.font));
    // The layout is fixed: it does not mirror in a right-to-left language.
    setLayoutDirection(Qt::LeftToRight);

    m_client = new QWidget(this);
    m_client->setFixedSize(twipsToPixels(layout.width), twipsToPixels(layout.height));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->setSizeConstraint(QLayout::SetFixedSize);
    buildMenus(layout);
    if (m_menuBar)
        stack->setMenuBar(m_menuBar);
    stack->addWidget(m_client);
    buildControls(layout);

    // The stated place is the client area's: the frame and the menu bar lie outside it.
    // setGeometry, unlike move, places the inside of the window.
    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    adjustSize();
    const QRect stated(QPoint(twipsToPixels(layout.left), twipsToPixels(layout.top) - menuHeight),
                       size());
    const QScreen* screen = QGuiApplication::screenAt(stated.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? placeOnScreen(stated, screen->availableGeometry()) : stated);

    if (!layout.taskBarButton)
        keepOutOfTaskBar(*this);
}

void Form::buildMenus(const WindowLayout& layout)
{
    if (layout.menus.isEmpty())
        return;
    m_menuBar = new QMenuBar(this);
    // Menus are the platform's own: the bar shows in the menus' font, not the window's. Every
    // property is marked as set, or the bar would still take the window's bold weight.
    QFont menuFont = QApplication::font("QMenu");
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    m_menuBar->setFont(menuFont);
    for (const MenuLayout& menuRow : layout.menus) {
        QMenu* menu = m_menuBar->addMenu(menuRow.caption);
        menu->setObjectName(menuRow.name);
        menu->menuAction()->setObjectName(menuRow.name);
        for (const MenuItemLayout& item : menuRow.items) {
            QAction* action =
                item.caption == u"-" ? menu->addSeparator() : menu->addAction(item.caption);
            action->setObjectName(item.name);
        }
    }
}

void Form::buildControls(const WindowLayout& layout)
{
    // Containers first, so that every control is created inside its own parent.
    QHash<QString, QWidget*> byName;
    QList<std::pair<const ControlLayout*, QWidget*>> built;
    for (const bool inContainer : {false, true}) {
        for (const ControlLayout& row : layout.controls) {
            if (row.container.isEmpty() == inContainer)
                continue;
            QWidget* parent = inContainer ? byName.value(row.container) : m_client;
            Q_ASSERT(parent);
            QWidget* control = createControl(row, parent);
            control->setObjectName(row.name);
            control->setGeometry(pixelRect(row));
            if (auto* label = qobject_cast<Label*>(control))
                label->setLeft(float(row.left));
            if (row.font)
                control->setFont(fontFrom(*row.font));
            if (row.foreColor)
                setColor(control, QPalette::WindowText, *row.foreColor);
            else if (qobject_cast<Label*>(control))
                setColor(control, QPalette::WindowText, captionColor());
            if (row.backColor)
                setColor(control, QPalette::Window, *row.backColor);
            if (!row.enabled) {
                keepEnabledLook(control);
                control->setEnabled(false);
            }
            control->installEventFilter(this);
            byName.insert(row.name, control);
            built.append({&row, control});
        }
    }

    // Earlier controls of the layout lie above later ones.
    for (const ControlLayout& row : layout.controls)
        byName.value(row.name)->lower();

    std::stable_sort(built.begin(), built.end(), [](const auto& a, const auto& b) {
        return a.first->tabIndex < b.first->tabIndex;
    });
    QWidget* previous = nullptr;
    for (const auto& [row, control] : built) {
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        m_tabOrder.append(control);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QWidget* Form::control(const QString& name) const
{
    auto* found = m_client->findChild<QWidget*>(name);
    Q_ASSERT_X(found, "Form::control", qPrintable(name));
    return found;
}

QAction* Form::menuItem(const QString& name) const
{
    auto* found = m_menuBar ? m_menuBar->findChild<QAction*>(name) : nullptr;
    Q_ASSERT_X(found, "Form::menuItem", qPrintable(name));
    return found;
}

QWidget* Form::firstTabStop() const
{
    const auto stop = std::find_if(m_tabOrder.begin(), m_tabOrder.end(),
                                   [](QWidget* control) { return control->isEnabled(); });
    return stop == m_tabOrder.end() ? nullptr : *stop;
}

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

WindowRegister::WindowRegister()
{
    // Which window is last is decided here, not by the toolkit's count of visible windows.
    QGuiApplication::setQuitOnLastWindowClosed(false);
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

QRect placeOnScreen(const QRect& window, const QRect& available)
{
    const auto fit = [](int start, int length, int areaStart, int areaLength) {
        return length >= areaLength ? areaStart
                                    : std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    return {QPoint(fit(window.x(), window.width(), available.x(), available.width()),
                   fit(window.y(), window.height(), available.y(), available.height())),
            window.size()};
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
