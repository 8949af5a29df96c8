#pragma once

#include "shell/pages/CorePage.h"

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class QLabel;

namespace Quorbel {
class SettingsItemControl;
}

// Apart from the web API's record of the same name.
namespace Quorbel::SettingsArea {

// The notification switches of the signed-in user: "All" and seven kinds
// (likes, comments, reposts, followers, mentions, tags, remixes). Shown, it
// reads the user's switches from the service; left, it sends them back, but
// only after a load that succeeded and only when one was changed, so a
// failed load's all-off never overwrites the service's states.
//
// The push form sends the "notifications_push_" fields. The program's own
// background notices come from the notification poll, which these switches
// do not drive.
class NotificationSettings final : public CorePage {
    Q_OBJECT

public:
    static constexpr int KindCount = 7;
    using KindStates = std::array<bool, KindCount>;

    explicit NotificationSettings(bool isPushNotification, QWidget* parent = nullptr);

    bool IsPushNotification() const { return m_isPushNotification; }
    SettingsItemControl* AllNotificationSettings() const { return m_all; }
    // In row order: likes, comments, reposts, followers, mentions, tags, remixes.
    const std::array<SettingsItemControl*, KindCount>& KindRows() const { return m_kinds; }
    KindStates States() const;
    bool IsAllChecked() const;
    void SetAllNotificationSettings(bool value);

    // The load and the send of the moment; each ends on its own.
    QCoro::Task<void> SetValues();
    QCoro::Task<void> SaveState();

private:
    void NotificationSettings_Loaded();
    void SetTexts();
    void SetValue(SettingsItemControl* row, bool value);
    void ShowStates(const KindStates& states);

    bool m_isPushNotification;
    bool isSwitching = false;
    // What the last successful load showed (or the last send kept); none
    // while nothing was read from the service.
    std::optional<KindStates> m_serviceStates;
    QLabel* PageHeaderTBlcok;
    SettingsItemControl* m_all;
    std::array<SettingsItemControl*, KindCount> m_kinds{};
};

} // namespace Quorbel::SettingsArea
