#include "platform/forms.h"

#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/windowmanager.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QFont fontFrom(const FontLayout& layout)
{
    QFont font(layout.family);
    font.setPointSizeF(layout.pointSize);
    font.setWeight(layout.weight);
    font.setItalic(layout.italic);
    font.setUnderline(layout.underline);
    return font;
}

Qt::WindowFlags flagsFor(const WindowLayout& layout)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    // There a tool window without an owner has no task-bar button (it also gets a thin title
    // bar and no Alt+Tab entry) and does not stay above the other windows. Elsewhere a tool
    // window stays above the program's other windows, so a window is kept out of the task
    // bar by the desktop's hint instead (keepOutOfTaskBar).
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
        label->setWordWrap(!layout.elideLeft && layout.fitWhole.isEmpty());
        label->setElideLeft(layout.elideLeft);
        label->setFitWhole(layout.fitWhole);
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

// The captions lie on the backdrop, a fixed light picture: a caption without a colour of its
// own takes the light default text colour, whatever the desktop's colour scheme.
QColor captionColor()
{
    return QApplication::style()->standardPalette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

Form::Form(const WindowLayout& layout) : QWidget(nullptr, flagsFor(layout))
{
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
    if (screen) {
        QRect available = screen->availableGeometry();
        // Between whole scales the area's edges in logical pixels are rounded, so its first
        // and last logical pixels may lie partly outside it.
        const qreal scale = screen->devicePixelRatio();
        if (scale != std::floor(scale))
            available.adjust(1, 1, -1, -1);
        setGeometry(placeOnScreen(stated, available));
    } else {
        setGeometry(stated);
    }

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
            if (!parent)
                missing("container", row.container);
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

void Form::missing(const char* kind, const QString& name) const
{
    qFatal("Window %s has no %s named \"%s\"", qPrintable(objectName()), kind, qPrintable(name));
}

QWidget* Form::control(const QString& name) const
{
    auto* found = m_client->findChild<QWidget*>(name);
    if (!found)
        missing("control", name);
    return found;
}

QAction* Form::menuItem(const QString& name) const
{
    auto* found = m_menuBar ? m_menuBar->findChild<QAction*>(name) : nullptr;
    if (!found)
        missing("menu item", name);
    return found;
}

QWidget* Form::firstTabStop() const
{
    const auto stop = std::find_if(m_tabOrder.begin(), m_tabOrder.end(),
                                   [](QWidget* control) { return control->isEnabled(); });
    return stop == m_tabOrder.end() ? nullptr : *stop;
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

} // namespace platform
