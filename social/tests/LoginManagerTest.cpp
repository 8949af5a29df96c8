#include "social/signin/LoginManager.h"

#include "api/answers/FailureText.h"
#include "api/records/community/StasheryItem.h"
#include "api/users/User.h"
#include "shell/popups/ShowMessage.h"
#include "social/signin/UserConverterFunctions.h"
#include "social/tests/CommunityShellFixture.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QLocale>

namespace Quorbel::Social {
namespace {

using namespace Quorbel::Testing;

const QString RevisePath = QStringLiteral("/users/revise/username.json");
const QString UpdatePath = QStringLiteral("/users/update.json");

// The account chores against the community fake, their messages on the real
// shell.
class LoginManagerTest : public CommunityShellFixture {};

TEST(LoginManagerRules, AValidUserNameKeepsOnlyLowerCaseLettersDigitsSlashAndDash)
{
    const QList<std::pair<QString, QString>> cases{
        {"John_Doe.99", "johndoe99"},
        {"a/b-c", "a/b-c"},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrst"},
        {"Zoë Ünal", "zonal"},
        {"   ", ""},
    };
    for (const auto& [wished, valid] : cases)
        EXPECT_EQ(LoginManager::ValidateUserName(wished), valid) << wished.toStdString();
}

TEST_F(LoginManagerTest, ASuggestionIsTheValidatedNameUnlessTheServiceOffersAFreeOne)
{
    NewClient();
    struct Case {
        QString wished;
        std::optional<FakeAnswer> answer; // the fake's own route when none
        QString asked;
        QString suggested;
    };
    const QList<Case> cases{
        {FakeSignIn::UserName, std::nullopt, FakeSignIn::UserName, FakeSignIn::TakenVariants.first()},
        {"Free.Name", std::nullopt, "freename", "freename"},
        {"", std::nullopt, "user", "user"},
        {"taken", FakeAnswer::Json({{"status", "success"}, {"exists", true}, {"variants", nlohmann::json::array()}}),
         "taken", "taken"},
        {"gone", FakeAnswer::Json({{"status", "success"}, {"exists", true}, {"variants", {"gone2"}}}, 404), "gone",
         "gone"},
        {"refused", FakeAnswer::Json({{"status", "error"}, {"exists", true}, {"variants", {"refused2"}}}), "refused",
         "refused"},
        {"cut", FakeAnswer::Drop(), "cut", "cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wished.toStdString());
        if (c.answer)
            service.Route("POST", RevisePath, [answer = *c.answer](const FakeRequest&) { return answer; });
        const int before = service.RequestCount(RevisePath);
        EXPECT_EQ(Run(LoginManager::Instance().GetSuggestionAsync(c.wished)), c.suggested);
        ASSERT_GT(service.RequestCount(RevisePath), before);
        EXPECT_EQ(service.RequestsTo(RevisePath).last().FormField(QStringLiteral("username")), c.asked);
    }
}

TEST_F(LoginManagerTest, TheStatusMessageIsKeptOnlyWhenTheServiceTookIt)
{
    SignIn();
    const std::shared_ptr<User> user = client->GetCurrentUser();
    ASSERT_TRUE(user);
    user->set_status_message(QStringLiteral("before"));
    struct Case {
        const char* name;
        QString sent;
        FakeAnswer answer;
        bool answered;
        QString message;
        QString kept;
    };
    const QList<Case> cases{
        {"taken", "Out hiking", FakeAnswer::Json({{"status", "success"}}), true, AppResources::gen_success(),
         "Out hiking"},
        {"refused with a reason", "Lost", FakeAnswer::Json({{"status", "error"}, {"message", "Too long."}}), true,
         "Too long.", "Out hiking"},
        {"refused without one", "Lost", FakeAnswer::Json({{"status", "error"}}), true,
         FailureText::ServiceRefused(), "Out hiking"},
        {"the service fails", "Lost", *FakeCommunityService::FailureOf(QStringLiteral("500")), true,
         FailureText::ServiceFailed(), "Out hiking"},
        {"unreadable", "Lost", *FakeCommunityService::FailureOf(QStringLiteral("garbage")), true,
         FailureText::Unreadable(), "Out hiking"},
        {"no answer", "Lost", FakeAnswer::Drop(), false, FailureText::ChangeMayHaveBeenMade(), "Out hiking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.Route("POST", UpdatePath, [answer = c.answer](const FakeRequest&) { return answer; });
        EXPECT_EQ(Run(LoginManager::Instance().UpdateUserStatus(c.sent)), c.answered);
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(c.message); }, Quorbel::Testing::BusyMachineMs))
            << Messages().join(u'|').toStdString();
        EXPECT_EQ(user->status_message(), c.kept);
        EXPECT_EQ(service.RequestsTo(UpdatePath).last().FormField(QStringLiteral("status_message")), c.sent);
        // Long words stay until dismissed: the user closes them.
        for (MessagePopup* message : launched->app->Window()->findChildren<MessagePopup*>())
            message->Close();
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    }
    EXPECT_TRUE(UserFileText().contains("Out hiking")) << "the taken message is stored with the user";
}

TEST(UserConverterFunctionsRules, ACompactCountCutsToTwoDecimalsWithItsSuffix)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const QList<std::pair<int, QString>> cases{
        {0, "0"},          {999, "999"},           {-5000, "-5000"},      {1000, "1k"},
        {1500, "1.5k"},    {1237, "1.23k"},        {1150, "1.15k"},       {999999, "999.99k"},
        {2000000, "2m"},   {1250000, "1.25m"},     {2100000000, "2.1b"},  {2147483647, "2.14b"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(UserConverterFunctions::Format(number), text) << number;
    QLocale::setDefault(QLocale::German);
    EXPECT_EQ(UserConverterFunctions::Format(1500), "1,5k") << "the locale's decimal sign";
    QLocale::setDefault(before);
}

TEST(UserConverterFunctionsRules, TheLayoutFunctionsFormatUserValues)
{
    const QList<std::pair<qint64, QString>> counts{
        {0, "0"}, {99999, "99999"}, {100000, "100K"}, {999999, "999K"}, {1000000, "1M"}, {25900000, "25M"},
    };
    for (const auto& [count, text] : counts)
        EXPECT_EQ(UserConverterFunctions::CountRegulatoryFunc()(count), text) << count;

    EXPECT_EQ(UserConverterFunctions::AtToTextFunc()(QStringLiteral("ann")), TextDirection::Isolated(u"@ann"));
    StasheryItem trips;
    trips.set_title(QStringLiteral("Trips"));
    trips.set_photos_count(12);
    EXPECT_EQ(UserConverterFunctions::StasheryTitleFunc()(&trips), "Trips(12)");
    EXPECT_EQ(UserConverterFunctions::StasheryTitleFunc()(nullptr), "");
    EXPECT_EQ(&UserConverterFunctions::AtToTextFunc(), &UserConverterFunctions::AtToTextFunc())
        << "made once, the same function on every read";
}

} // namespace
} // namespace Quorbel::Social
