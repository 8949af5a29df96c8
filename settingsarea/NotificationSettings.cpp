/*
 * Shows one switch per kind of notification and a leading switch for all of them, filled from the
 * service when the page loads and sent back when it unloads. Kinds, m_kinds and KindStates share
 * one row index, which ties a switch to its texts, its field and its flag. m_serviceStates keeps
 * what the service is known to hold, and SaveState compares against it. isSwitching separates the
 * page's own switching from the user's.
 */
#include "settingsarea/NotificationSettings.h"

#include "api/answers/ResponceHandler.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/NotificationSettingsData.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "settingsarea/SettingsItemControl.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Quorbel::SettingsArea {

namespace {

using C = QuorbelRequestUrlConstructor;

// One row of the page: its texts with their keys, and the two ways of reaching its state, by name
// when sending and by member pointer when reading.
struct Kind {
    const char* titleKey;
    const char* title;
    const char* descriptionKey;
    const char* description;
    // The field's name after "notifications_app_" or "notifications_push_".
    const char* field;
    // Picks one bool of the in-app record, so a single loop can read every kind.
    bool InAppNotification::*flag;
};

// In row order.
const Kind Kinds[NotificationSettings::KindCount] = {
    {"pref_enable_like_notifications_title", "Likes", "in_app_notifications_likes_description",
     "Notify when somebody likes my photo", "like_added", &InAppNotification::like_added},
    {"pref_enable_comment_notifications_title", "Comments", "push_notifications_comments_description",
     "Notify when I receive a comment on my photo", "comment_added", &InAppNotification::comment_added},
    {"pref_enable_repost_notifications_mine_title", "My image repost", "in_app_notifications_repost_description",
     "Notify when somebody reposts my photo", "photo_reposted", &InAppNotification::photo_reposted},
    {"follower_added_notices", "Follower added", "in_app_notifications_followers_description",
     "Notify when I have a new follower on Quorbel", "follow_added", &InAppNotification::follow_added},
    {"pref_enable_mention_notifications_title", "Mentions", "in_app_notifications_mentions_description",
     "Notify when somebody tags me in a comment", "mention_added", &InAppNotification::mention_added},
    {"user_tag_notices", "Tagged you on a photo", "in_app_notifications_tag_description",
     "Notify when I get tagged on a photo", "user_tag_added", &InAppNotification::user_tag_added},
    {"pref_enable_remixes_notifications_title", "Remixes", "in_app_notifications_remixes_description",
     "Notify when my photo has a new remix", "rwk_used", &InAppNotification::rwk_used},
};

// The order the service is sent the fields in: the tags before the mentions.
constexpr int SendOrder[NotificationSettings::KindCount] = {0, 1, 2, 3, 5, 4, 6};

// Shown when the states could not be read; value initialisation makes each entry false.
constexpr NotificationSettings::KindStates AllOff{};

} // namespace

// The rows get their switches and signals here, but their texts and states only at Loaded.
NotificationSettings::NotificationSettings(bool isPushNotification, QWidget* parent)
    : CorePage(parent), m_isPushNotification(isPushNotification),
      PageHeaderTBlcok(new QLabel(LocalizedText("gen_inapp_notification", "In-app Notifications"), this)),
      m_all(new SettingsItemControl(this))
{
    PageHeaderTBlcok->setObjectName(QStringLiteral("PageHeaderTBlcok"));
    PageHeaderTBlcok->setStyleSheet(QStringLiteral("font-size: 22px; padding: 16px 24px 8px 24px;"));
    m_all->setObjectName(QStringLiteral("AllNotificationSettings"));
    auto* const rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(PageHeaderTBlcok);
    rows->addWidget(m_all);
    for (int i = 0; i < KindCount; ++i) {
        m_kinds[i] = new SettingsItemControl(this);
        m_kinds[i]->setObjectName(QString::fromLatin1(Kinds[i].field));
        rows->addWidget(m_kinds[i]);
        connect(m_kinds[i], &SettingsItemControl::OnChanged, this, [this] {
            // Turning one kind off turns "All" off and leaves the other kinds alone; turning the
            // last missing kind on turns "All" on.
            if (!isSwitching)
                SetValue(m_all, IsAllChecked());
        });
    }
    rows->addStretch(1);
    connect(m_all, &SettingsItemControl::OnChanged, this, [this](SettingsItemControl*, bool on) {
        if (!isSwitching)
            SetAllNotificationSettings(on);
    });
    auto* const lifetime = Platform::ElementLifetime::Of(this);
    connect(lifetime, &Platform::ElementLifetime::Loaded, this, &NotificationSettings::NotificationSettings_Loaded);
    // Nothing is sent while the user toggles; the whole set goes out once, on leaving the page.
    connect(lifetime, &Platform::ElementLifetime::Unloaded, this, [this] { FireAndForget(SaveState()); });
}

// Runs at each Loaded, so texts and states are fetched again whenever the page comes back.
void NotificationSettings::NotificationSettings_Loaded()
{
    SetTexts();
    FireAndForget(SetValues());
}

void NotificationSettings::SetTexts()
{
    for (int i = 0; i < KindCount; ++i) {
        m_kinds[i]->SetHeaderContent(LocalizedText(Kinds[i].titleKey, Kinds[i].title));
        m_kinds[i]->SetSettingsNotificationDescriptionContent(
            LocalizedText(Kinds[i].descriptionKey, Kinds[i].description));
    }
    m_all->SetHeaderContent(LocalizedText("gen_All", "All"));
    m_all->SetSettingsNotificationDescriptionContent(
        LocalizedText("push_all_notifications_description",
                      "Notify when I receive a like or comment on my photos or when I have new followers. "
                      "Also show notifications for my friends\u2019 activities."));
}

// The switches themselves hold the current states, and this takes a copy of them in row order.
NotificationSettings::KindStates NotificationSettings::States() const
{
    KindStates states{};
    for (int i = 0; i < KindCount; ++i)
        states[i] = m_kinds[i]->SettingNotificationToggleSwitchValue();
    return states;
}

bool NotificationSettings::IsAllChecked() const
{
    const KindStates states = States();
    return std::all_of(states.begin(), states.end(), [](bool on) { return on; });
}

// Changes a switch without setting off the page's own handlers. If all kinds are off and the user
// turns "All" on, the first row goes on while the others are still off; unguarded, an OnChanged
// from it would find not all checked, turn "All" off and so undo the choice.
void NotificationSettings::SetValue(SettingsItemControl* row, bool value)
{
    if (isSwitching)
        return;
    isSwitching = true;
    row->SetSettingNotificationToggleSwitchValue(value);
    isSwitching = false;
}

void NotificationSettings::SetAllNotificationSettings(bool value)
{
    for (SettingsItemControl* const row : m_kinds)
        SetValue(row, value);
}

// The kinds are set first, since the state of "All" is worked out from the rows as they then
// stand.
void NotificationSettings::ShowStates(const KindStates& states)
{
    for (int i = 0; i < KindCount; ++i)
        SetValue(m_kinds[i], states[i]);
    SetValue(m_all, IsAllChecked());
}

// Reads the states into a local value and touches the page only after the wait, once it is known
// to exist still. Switches the user moves during the request are overwritten by the answer.
QCoro::Task<void> NotificationSettings::SetValues()
{
    const QPointer<NotificationSettings> self(this);
    // Stays empty when the request throws, the answer is an error or the settings are absent,
    // which is kept apart from a set that is all off.
    std::optional<KindStates> read;
    try {
        RequestController request(&C::GetNotificationSettings, BaseRequestController::Type::Get);
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<NotificationSettingsData> handler(answer);
        if (!handler.Error() && handler.Result() && handler.Result()->notification_settings) {
            KindStates states;
            // An answer with settings but no in-app part counts as everything on; otherwise each
            // entry is replaced below.
            states.fill(true);
            if (const auto& inApp = handler.Result()->notification_settings->in_app)
                for (int i = 0; i < KindCount; ++i)
                    states[i] = (*inApp).*(Kinds[i].flag);
            read = states;
        }
    } catch (const std::exception& failure) {
        qDebug() << "Notification settings could not be read:" << failure.what();
    }
    if (!self)
        co_return;
    // After a failed read this is empty, so the all-off rows shown in its place are not sent to
    // the service on leaving.
    m_serviceStates = read;
    ShowStates(read.value_or(AllOff));
}

// Called as the page unloads, so everything needed from the page is taken before the wait, and no
// member is used after it.
QCoro::Task<void> NotificationSettings::SaveState()
{
    const KindStates states = States();
    // Sends nothing without a successful read to compare with, or when the switches still match
    // it.
    if (!m_serviceStates || *m_serviceStates == states)
        co_return;
    const QString prefix = m_isPushNotification ? QStringLiteral("notifications_push_")
                                                : QStringLiteral("notifications_app_");
    RequestController request(&C::GetUpdateUserUrl, BaseRequestController::Type::Post);
    RequestParameters fields;
    // Every kind is sent, not just the changed ones: with only likes off, the first field is
    // "notifications_app_like_added" with "0" and the rest carry "1". SendOrder must name each
    // index once; an entry left out when KindCount grows would be 0 and repeat the first kind.
    for (const int i : SendOrder)
        fields.Set(prefix + QString::fromLatin1(Kinds[i].field), states[i] ? QStringLiteral("1") : QStringLiteral("0"));
    request.PostParam = std::move(fields);
    // Kept as sent: leaving again unchanged sends nothing more.
    m_serviceStates = states;
    try {
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        // The user has already left the page, so a failure is only logged.
        if (!answer.IsSuccessStatusCode())
            qDebug() << "Notification settings state don't save";
    } catch (const std::exception&) {
        qDebug() << "Notification settings state don't save";
    }
}

} // namespace Quorbel::SettingsArea
