#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Quorbel {

class Merovant;

// Asks the signed-in user for the account password and, once the service
// accepts it, switches the user's mature-content setting to its opposite.
// The password is sent trimmed, as every sign-in sends it; one request runs
// at a time, so a second Enter while it runs sends nothing.
class ConformPasswordPopup final : public PopupControl {
    Q_OBJECT

public:
    explicit ConformPasswordPopup(std::shared_ptr<Merovant> client, QWidget* parent = nullptr);

    QLineEdit* PassBox() const { return m_passBox; }
    QPushButton* ConfirmPasswordBtn() const { return m_confirm; }
    QPushButton* CancelBtn() const { return m_cancel; }

    QCoro::Task<void> SetContentMature();

protected:
    bool CoreWindow_KeyDown(QKeyEvent* key) override;

private:
    void PassBox_OnKeyUp();
    void Cancle_OnClick();

    std::shared_ptr<Merovant> m_client;
    bool m_sending = false;
    QLineEdit* m_passBox;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};

} // namespace Quorbel
