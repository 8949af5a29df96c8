#pragma once

#include "controls/popups/PopupControl.h"

class QPushButton;

namespace Quorbel::Text {

// Two buttons offering ready-made text: frequently used phrases, or the date
// and time. Each raises its event and closes the popup. Made by markup only;
// no page opens it.
class TextAddButtonsPopup : public PopupControl {
    Q_OBJECT

public:
    TextAddButtonsPopup();

    void CommonText_OnClick();
    void DateTime_OnClick();

    QPushButton* CommonTextButton = nullptr;
    QPushButton* DateTimeButton = nullptr;

signals:
    void CommonTextBtnOnClick(QObject* sender);
    void DateTimeBtnOnClick(QObject* sender);

private:
    void Answer(void (TextAddButtonsPopup::*event)(QObject*), QObject* sender);

    bool m_answered = false;
};

} // namespace Quorbel::Text
