#include "settingsarea/NotificationSettings.h"

#include "settingsarea/SettingsItemControl.h"
#include "settingsarea/tests/SettingsAreaFixture.h"

#include <QCheckBox>

namespace Quorbel::Testing {
namespace {

using nlohmann::json;
using SettingsArea::NotificationSettings;
using States = NotificationSettings::KindStates;

const QString ShowPath = QStringLiteral("/users/show/me.json");
const QString UpdatePath = QStringLiteral("/users/update.json");

constexpr States AllOn{true, true, true, true, true, true, true};
constexpr States AllOff{};

json InApp(bool like = true)
{
    return {{"like_added", like},      {"comment_added", true}, {"photo_reposted", true}, {"follow_added", true},
            {"mention_added", true},   {"user_tag_added", true}, {"rwk_used", true}};
}

// The in-app notification switches of the signed-in user, shown and left
// through the settings page's list.
class NotificationSettingsTest : public SettingsAreaFixture {
protected:
    void SetUp() override
    {
        SettingsAreaFixture::SetUp();
        LaunchHome();
        SignIn();
        service.Route("GET", ShowPath, [this](const FakeRequest&) {
            if (drop)
                return FakeAnswer::Drop();
            return FakeAnswer::Json(answer, status);
        });
        service.Route("POST", UpdatePath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
        page = OpenSettings();
        ASSERT_NE(page, nullptr);
        Resize(*page, 1000);
        view = page->InAppNotificationsSettings();
    }

    // Opens the entry; with `read`, waits until the switches show those
    // states, which the answer (or its failure) sets once the view has read
    // it, however long a loaded machine takes.
    void Show(std::optional<States> read = std::nullopt)
    {
        const int before = service.RequestCount(ShowPath);
        page->ListView_ItemClick(0);
        ASSERT_EQ(page->DetailView(), view);
        PumpUntil([&] { return service.RequestCount(ShowPath) > before; });
        PumpShortly();
        if (read)
            PumpUntil([&] { return view->States() == *read; }, std::chrono::minutes(1));
    }

    // Another entry replaces the view; answers the fields it posted, if any.
    std::optional<QList<QPair<QString, QString>>> Leave()
    {
        const int before = service.RequestCount(UpdatePath);
        page->ListView_ItemClick(2);
        PumpShortly();
        PumpUntil([&] { return service.RequestCount(UpdatePath) > before; }, std::chrono::milliseconds(300));
        if (service.RequestCount(UpdatePath) == before)
            return std::nullopt;
        return service.Requests().last().FormFields();
    }

    bool AllSwitch() const { return view->AllNotificationSettings()->SettingNotificationToggleSwitchValue(); }
    void Tap(SettingsItemControl* row) { row->SettingNotificationToggleSwitch()->click(); }

    SettingsPage* page = nullptr;
    NotificationSettings* view = nullptr;
    json answer = {{"status", "success"}, {"notification_settings", {{"in_app", InApp()}}}};
    int status = 200;
    bool drop = false;
};

TEST_F(NotificationSettingsTest, ShowsTheServicesSwitchesAndAllOffAfterAFailedLoad)
{
    struct Case {
        const char* name;
        json body;
        int status;
        bool drop;
        States kinds;
        bool all;
    } const cases[] = {
        {"all true", {{"status", "success"}, {"notification_settings", {{"in_app", InApp()}}}}, 200, false, AllOn, true},
        {"likes false",
         {{"status", "success"}, {"notification_settings", {{"in_app", InApp(false)}}}},
         200,
         false,
         {false, true, true, true, true, true, true},
         false},
        {"no in_app", {{"status", "success"}, {"notification_settings", json::object()}}, 200, false, AllOn, true},
        {"server error", {{"status", "error"}}, 500, false, AllOff, false},
        {"dropped connection", json::object(), 200, true, AllOff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.body;
        status = c.status;
        drop = c.drop;
        // The switches start from the other extreme, so each state is read.
        view->SetAllNotificationSettings(c.kinds != AllOn);
        // The answer, or the failure, is read once the switches have left
        // the extreme they started from.
        Show(c.kinds);
        EXPECT_EQ(view->States(), c.kinds);
        EXPECT_EQ(AllSwitch(), c.all);
        // Leaving unchanged posts nothing, also after a failed load.
        EXPECT_FALSE(Leave().has_value());
    }
}

TEST_F(NotificationSettingsTest, LeavingPostsTheSevenFieldsOnlyWhenAUserChangedOne)
{
    Show(AllOn);
    ASSERT_EQ(view->States(), AllOn);
    Tap(view->AllNotificationSettings());
    EXPECT_EQ(view->States(), AllOff);
    Tap(view->KindRows()[0]); // Likes
    Tap(view->KindRows()[6]); // Remixes
    EXPECT_FALSE(AllSwitch());
    const auto posted = Leave();
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(*posted, (QList<QPair<QString, QString>>{{"notifications_app_like_added", "1"},
                                                        {"notifications_app_comment_added", "0"},
                                                        {"notifications_app_photo_reposted", "0"},
                                                        {"notifications_app_follow_added", "0"},
                                                        {"notifications_app_user_tag_added", "0"},
                                                        {"notifications_app_mention_added", "0"},
                                                        {"notifications_app_rwk_used", "1"}}));

    // A failed load followed by a change still sends nothing: the all-off of
    // the failure is no state of the service's.
    status = 500;
    answer = {{"status", "error"}};
    Show(AllOff);
    Tap(view->KindRows()[3]);
    EXPECT_FALSE(Leave().has_value());
}

TEST_F(NotificationSettingsTest, TheAllSwitchFollowsTheKindsAndSetsThem)
{
    Show(AllOn);
    struct Step {
        const char* name;
        int row; // -1: the All row
        States kinds;
        bool all;
    } const steps[] = {
        {"comments off", 1, {true, false, true, true, true, true, true}, false},
        {"comments on again", 1, AllOn, true},
        {"all off", -1, AllOff, false},
        {"six on", 0, {true, false, false, false, false, false, false}, false},
        {"all on", -1, AllOn, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Tap(step.row < 0 ? view->AllNotificationSettings() : view->KindRows()[step.row]);
        EXPECT_EQ(view->States(), step.kinds);
        EXPECT_EQ(AllSwitch(), step.all);
    }
}

TEST_F(NotificationSettingsTest, TheEmbeddedViewNeverTakesTheBackKey)
{
    Show(AllOn);
    Tap(view->KindRows()[2]);
    const int before = service.RequestCount(UpdatePath);
    // Back leaves the settings page: one send, on unload, and no other.
    EXPECT_TRUE(SendBackKey());
    PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; });
    PumpUntil([&] { return service.RequestCount(UpdatePath) > before; });
    PumpShortly();
    EXPECT_EQ(service.RequestCount(UpdatePath), before + 1);
}

// The push form is no entry of the list: shown on its own, it posts the same
// seven switches under the push names, and only once changed.
TEST_F(NotificationSettingsTest, ThePushFormPostsThePushFields)
{
    QWidget host;
    host.resize(600, 700);
    auto* const push = new NotificationSettings(true, &host);
    host.show();
    const int loads = service.RequestCount(ShowPath);
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(ShowPath) > loads; }));
    PumpShortly();
    ASSERT_EQ(push->States(), AllOn);
    push->KindRows()[1]->SettingNotificationToggleSwitch()->click(); // Comments
    const int before = service.RequestCount(UpdatePath);
    host.hide();
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(UpdatePath) > before; }));
    EXPECT_EQ(service.Requests().last().FormFields(),
              (QList<QPair<QString, QString>>{{"notifications_push_like_added", "1"},
                                               {"notifications_push_comment_added", "0"},
                                               {"notifications_push_photo_reposted", "1"},
                                               {"notifications_push_follow_added", "1"},
                                               {"notifications_push_user_tag_added", "1"},
                                               {"notifications_push_mention_added", "1"},
                                               {"notifications_push_rwk_used", "1"}}));
    // Shown and left again unchanged: nothing more.
    host.show();
    PumpShortly();
    host.hide();
    PumpShortly();
    PumpUntil([&] { return service.RequestCount(UpdatePath) > before + 1; }, std::chrono::milliseconds(300));
    EXPECT_EQ(service.RequestCount(UpdatePath), before + 1);
}

} // namespace
} // namespace Quorbel::Testing
