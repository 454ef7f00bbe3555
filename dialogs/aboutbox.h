// The About window: the program's title and a credit line on the backdrop. Loading moves
// the two captions out of sight; as soon as OK takes the focus they are stepped back, 50
// twips at a time, in one go and unpainted, so they are first seen next to their stored
// places. OK, or any key that types a character while OK has the focus, closes it.
#pragma once

#include "platform/forms.h"

namespace platform {
class Label;
}

class AboutBox : public platform::Form
{
    Q_OBJECT
public:
    AboutBox();

    void Load() override;
    void GotFocus(QWidget* control) override;
    bool KeyPress(QWidget* control, QChar key) override;

private:
    void AboutBox_Load();
    void BTN_OK_Click();
    void BTN_OK_GotFocus();
    void BTN_OK_KeyPress(QChar key);

    QWidget* m_ok = nullptr;
    platform::Label* m_title = nullptr;
    platform::Label* m_credit = nullptr;
};
