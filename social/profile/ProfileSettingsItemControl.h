#pragma once

#include "api/answers/UnsettledChange.h"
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
// that the user can correct it and send again. A location whose answer never
// came is looked for in the user's record, and sent again only when the
// record does not have it; a password cannot be read back, so the user is
// told to check it by signing in.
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
    // How a send ended: the service accepted it, refused it or failed
    // (said), or its answer was lost after it went out (not said).
    enum class Sent { Accepted, Failed, Lost };

    bool CanSend() const;
    QCoro::Task<Sent> Send(RequestParameters fields);
    // Asks the service about the unsettled location and says what came of
    // it; true when it was made.
    QCoro::Task<bool> SettleLocation(bool afterLoss);

    SettingsCahngeingMenu m_menu = SettingsCahngeingMenu::PasswordSettings;
    bool m_sending = false;
    // A location that went out without an answer, with what it sent.
    UnsettledChange m_unsettledLocation;
    QString m_unsettledCountry;
    QString m_unsettledCity;
};

} // namespace Quorbel
