#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>

class QLineEdit;
class QPushButton;

namespace Quorbel::Social {

// Asks the community service to start a password reset for a user name or
// e-mail address. The service's answer is shown in a message; on success the
// popup closes. It fills the window but for a 6-pixel margin on each side, up
// to 480 × 330, and follows the window when it is resized.
class ForgetPasswordPopup final : public PopupControl {
    Q_OBJECT

public:
    static constexpr QSize LargestSize{480, 330};

    ForgetPasswordPopup();

    // The popup's size in a window of that size.
    static QSize SizeIn(QSize window);

    QCoro::Task<void> ResetPass();

    QLineEdit* UsernameOrEmailTextBox;
    QPushButton* ResetButton;

protected:
    void PopupControl_VisibleBoundsChanged() override;

private:
    bool m_sending = false;
};

} // namespace Quorbel::Social
