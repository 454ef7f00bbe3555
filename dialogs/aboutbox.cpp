#include "dialogs/aboutbox.h"

#include "dialogs/aboutboxlayout.h"
#include "platform/controls.h"
#include "platform/lifetime.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Where the captions wait while the window loads, and where the slide brings them back.
constexpr qint16 TitleOutside = -2500;
constexpr qint16 CreditOutside = 4000;
constexpr qint16 SlideTarget = 120;
constexpr qint16 SlideStep = 50;

} // namespace

AboutBox::AboutBox() : platform::Form(aboutBoxLayout())
{
    auto* ok = control<QPushButton>(u"BTN_OK"_s);
    m_ok = ok;
    m_title = control<platform::Label>(u"Label2"_s);
    m_credit = control<platform::Label>(u"Label3"_s);
    connect(ok, &QPushButton::clicked, this, &AboutBox::BTN_OK_Click);
}

void AboutBox::Load()
{
    AboutBox_Load();
}

void AboutBox::GotFocus(QWidget* control)
{
    if (control == m_ok)
        BTN_OK_GotFocus();
}

bool AboutBox::KeyPress(QWidget* control, QChar key)
{
    if (control != m_ok)
        return false;
    BTN_OK_KeyPress(key);
    return true;
}

void AboutBox::AboutBox_Load()
{
    m_title->setLeft(float(TitleOutside));
    m_credit->setLeft(float(CreditOutside));
}

void AboutBox::BTN_OK_Click()
{
    platform::Unload(*this);
}

// Each caption's own Left is the loop variable. From the places Load leaves them at, the
// title steps 53 times to 150 and the credit 78 times to 100: neither meets 120 exactly.
// Once there, both tests fail at once, so focusing OK again moves nothing. Nothing is
// painted until the handler returns.
void AboutBox::BTN_OK_GotFocus()
{
    while (m_title->left() < float(SlideTarget))
        m_title->setLeft(m_title->left() + float(SlideStep));
    while (m_credit->left() > float(SlideTarget))
        m_credit->setLeft(m_credit->left() - float(SlideStep));
}

// Any typed character closes the window, just as OK does; the character itself is unused.
void AboutBox::BTN_OK_KeyPress(QChar key)
{
    Q_UNUSED(key);
    BTN_OK_Click();
}
