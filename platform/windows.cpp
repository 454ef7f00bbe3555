#include "windows.h"

#include "controls.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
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

// The pictures are compiled-in BMP files: reading them as such spares loading Qt's image
// format plugins at start.
QPixmap loadPicture(const QString& path)
{
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QFont fontFrom(const FontSpec& spec)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setWeight(QFont::Weight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

Qt::WindowFlags flagsFor(const WindowSpec& spec)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!spec.taskBarButton)
        flags |= Qt::Tool;
    else if (spec.border == BorderStyle::FixedDialog)
        flags |= Qt::Dialog;
    else
        flags |= Qt::Window;
    if (spec.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

QRect pixelRect(const ControlSpec& spec)
{
    return {twipsToPixels(spec.left), twipsToPixels(spec.top), twipsToPixels(spec.width),
            twipsToPixels(spec.height)};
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

QWidget* createControl(const ControlSpec& spec, QWidget* parent)
{
    switch (spec.kind) {
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(spec.caption, parent);
        button->setAutoDefault(true); // Enter presses the focused button, as Space does
        return button;
    }
    case ControlKind::Label: {
        auto* label = new Label(parent);
        label->setText(spec.caption);
        label->setAlignment(spec.alignment | Qt::AlignTop);
        label->setWordWrap(!spec.elideLeft);
        label->setElideLeft(spec.elideLeft);
        label->setAutoFillBackground(spec.opaque);
        if (spec.border) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
        }
        return label;
    }
    case ControlKind::PictureBox: {
        auto* box = new PictureBox(parent);
        if (!spec.picture.isEmpty())
            box->setPicture(loadPicture(spec.picture));
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    }
    }
    Q_UNREACHABLE();
}

bool producesCharacter(const QKeyEvent& key)
{
    if (key.text().isEmpty() || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return false;
    return !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

Form::Form(const WindowSpec& spec) : QWidget(nullptr, flagsFor(spec))
{
    installFontSubstitutes();
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    if (!spec.icon.isEmpty())
        setWindowIcon(QIcon(loadPicture(spec.icon)));
    setFont(fontFrom(spec.font));

    m_client = new QWidget(this);
    m_client->setFixedSize(twipsToPixels(spec.width), twipsToPixels(spec.height));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildMenus(spec);
    if (m_menuBar)
        layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    buildControls(spec);

    // The stated place is the client area's: the menu bar lies above it.
    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    adjustSize();
    move(twipsToPixels(spec.left), twipsToPixels(spec.top) - menuHeight);
}

void Form::buildMenus(const WindowSpec& spec)
{
    if (spec.menus.isEmpty())
        return;
    m_menuBar = new QMenuBar(this);
    for (const MenuSpec& menuSpec : spec.menus) {
        QMenu* menu = m_menuBar->addMenu(menuSpec.caption);
        menu->setObjectName(menuSpec.name);
        menu->menuAction()->setObjectName(menuSpec.name);
        for (const MenuItemSpec& item : menuSpec.items) {
            QAction* action =
                item.caption == u"-" ? menu->addSeparator() : menu->addAction(item.caption);
            action->setObjectName(item.name);
        }
    }
}

void Form::buildControls(const WindowSpec& spec)
{
    // Containers first, so that every control is created inside its own parent.
    QHash<QString, QWidget*> byName;
    QList<std::pair<const ControlSpec*, QWidget*>> built;
    for (const bool inContainer : {false, true}) {
        for (const ControlSpec& controlSpec : spec.controls) {
            if (controlSpec.container.isEmpty() == inContainer)
                continue;
            QWidget* parent = inContainer ? byName.value(controlSpec.container) : m_client;
            Q_ASSERT(parent);
            QWidget* control = createControl(controlSpec, parent);
            control->setObjectName(controlSpec.name);
            control->setGeometry(pixelRect(controlSpec));
            if (auto* label = qobject_cast<Label*>(control))
                label->setLeft(float(controlSpec.left));
            if (controlSpec.font)
                control->setFont(fontFrom(*controlSpec.font));
            if (controlSpec.foreColor)
                setColor(control, QPalette::WindowText, *controlSpec.foreColor);
            if (controlSpec.backColor)
                setColor(control, QPalette::Window, *controlSpec.backColor);
            if (!controlSpec.enabled) {
                keepEnabledLook(control);
                control->setEnabled(false);
            }
            control->installEventFilter(this);
            byName.insert(controlSpec.name, control);
            built.append({&controlSpec, control});
        }
    }

    // Earlier controls of the layout lie above later ones.
    for (const ControlSpec& controlSpec : spec.controls)
        byName.value(controlSpec.name)->lower();

    std::stable_sort(built.begin(), built.end(), [](const auto& a, const auto& b) {
        return a.first->tabIndex < b.first->tabIndex;
    });
    QWidget* previous = nullptr;
    for (const auto& [controlSpec, control] : built) {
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
        const bool announced = m_focusAnnounced == control;
        m_focusAnnounced = nullptr;
        if (!announced)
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
    // Which window is last is decided here, not by the toolkit's count of visible windows.
    QGuiApplication::setQuitOnLastWindowClosed(false);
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
