/*
 * Builds the Calculator window from its layout and wires it to a Keypad. Each key's click calls
 * the matching Keypad method, and the Keypad's signals set the readout label and the decimal key's
 * caption. The menu items end the program or open the information windows, and the Keypad's error
 * messages show in a box over this window.
 */
#include "calculator/calculator.h"

#include "calculator/calculatorlayout.h"
#include "dialogs/aboutbox.h"
#include "dialogs/ontheweb.h"
#include "platform/controls.h"
#include "platform/lifetime.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::StringLiterals;

Calculator::Calculator()
    : platform::Form(calculatorLayout()),
      m_keypad([this](const QString& text, const QString& title) {
          platform::ShowMessage(this, text, title);
      })
{
    bindKeys();
    connect(menuItem(u"Exit"_s), &QAction::triggered, this, &Calculator::Exit_Click);
    connect(menuItem(u"Site"_s), &QAction::triggered, this, &Calculator::Site_Click);
    connect(menuItem(u"About"_s), &QAction::triggered, this, &Calculator::About_Click);
}

void Calculator::bindKeys()
{
    const auto bind = [this](const QString& name, auto handler) {
        connect(control<QPushButton>(name), &QPushButton::clicked, this, handler);
    };
    // Button names follow the layout's "Number(i)" and "Operator(i)" pattern; the same index goes
    // to the Keypad, which takes the key's caption from it.
    for (qint16 index = 0; index < qint16(NumberCaptions.size()); ++index)
        bind(u"Number(%1)"_s.arg(index), [this, index] { m_keypad.Number_Click(index); });
    for (qint16 index = 0; index < qint16(OperatorCaptions.size()); ++index)
        bind(u"Operator(%1)"_s.arg(index), [this, index] { m_keypad.Operator_Click(index); });
    bind(u"Decimal"_s, [this] { m_keypad.Decimal_Click(); });
    bind(u"Percent"_s, [this] { m_keypad.Percent_Click(); });
    bind(u"Cancel"_s, [this] { m_keypad.Cancel_Click(); });
    bind(u"CancelEntry"_s, [this] { m_keypad.CancelEntry_Click(); });

    auto* readout = control<platform::Label>(u"Readout"_s);
    // The Keypad emits only when a text changes, so these connections must exist before
    // Calculator_Load first sets the readout and caption.
    connect(&m_keypad, &Keypad::readoutChanged, readout, &QLabel::setText);
    auto* decimal = control<QPushButton>(u"Decimal"_s);
    connect(&m_keypad, &Keypad::decimalCaptionChanged, decimal, &QPushButton::setText);
}

void Calculator::Load()
{
    m_keypad.Calculator_Load();
}

void Calculator::Exit_Click()
{
    platform::Unload(*this);
}

void Calculator::Site_Click()
{
    platform::Show<OnTheWeb>();
}

void Calculator::About_Click()
{
    platform::Show<AboutBox>();
}
