#pragma once

#include "api/urls/RequestParameters.h"
#include "api/users/Location.h"
#include "controls/popups/PopupControl.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel {

// Which change the account popup offers.
enum class SettingsCahngeingMenu { PasswordSettings = 0, LocationSettings = 1 };

// What the service accepted; the field of the other change stays empty.
struct ChangedInfo {
    QString Password;
    std::shared_ptr<Location> UserLocation;
};

// The small popup of the account settings page in which the user changes the
// password or the location. It sends the change itself and reports it through
// InfoOnChancged; after a refusal or a failure it stays open with the input so
// that the user can correct it and send again.
class ProfileSettingsItemControl final : public PopupControl {
    Q_OBJECT

public:
    explicit ProfileSettingsItemControl(bool isFullScreen, QWidget* parent = nullptr);

    SettingsCahngeingMenu ShowingMenu() const { return m_menu; }
    void SetShowingMenu(SettingsCahngeingMenu value);

    // Recomputes whether ChangeDone may be pressed.
    void EditingInfo_Changed();
    // Sends the change; ChangeDone stays off until the answer is in.
    QCoro::Task<void> ChangeDone_Click();
    void ChangeCancle_Click() { Close(); }

    QLabel* EditInformationBlock;
    QWidget* PasswordPanel;
    QWidget* LocationPanel;
    QLineEdit* NewPasswordBox;
    QLineEdit* ConfirmPasswordBox;
    QLineEdit* CountryLocation;
    QLineEdit* CityLocation;
    QPushButton* ChangeDone;
    QPushButton* ChangeCancle;

    bool IsSending() const { return m_sending; }

signals:
    void InfoOnChancged(const ChangedInfo& info);

protected:
    // Enter sends the change while it may be sent; it never closes the popup
    // by itself.
    bool CoreWindow_KeyDown(QKeyEvent* key) override;

private:
    bool CanSend() const;
    QCoro::Task<bool> Send(RequestParameters fields);

    SettingsCahngeingMenu m_menu = SettingsCahngeingMenu::PasswordSettings;
    bool m_sending = false;
};

} // namespace Quorbel
