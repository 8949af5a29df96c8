/*
 * Runs whole client starts against the fake service and checks what is fetched, cached, refused
 * and asked of the user. A test sets the settings route first, then creates a client, starts it
 * and waits until the refresh has ended. Hooks count the checks made on the way, and a fake
 * sign-in gate counts required sign-ups. Several tests start a second client in the same process;
 * they drop the first client and clear the current session before that, so that only the stored
 * files and cache carry over.
 */
#include "api/tests/client/ClientFixture.h"

#include "api/requests/RequestController.h"
#include "api/signin/ISignInGate.h"
#include "core/cache/DiskCache.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/tests/support/RecordingProxy.h"
#include "foundation/settings/DebugSettingsManager.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QBuffer>
#include <QElapsedTimer>

#include <functional>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

// The sign-in popup: counts how often it is opened and, when told to,
// registers a user there.
class FakeGate final : public ISignInGate {
public:
    QCoro::Task<bool> SignUp(bool isRequired) override
    {
        requiredOpens += isRequired ? 1 : 0;
        // Handlers are told before the popup's result is returned, so a subscriber hears of the
        // registration while its SignUp call is still running.
        if (registers)
            for (const auto& [token, handler] : handlers)
                handler(std::any(QStringLiteral("registered")));
        co_return registers;
    }
    std::uint64_t SubscribeUserRegistered(RegisteredHandler handler) override
    {
        // Tokens start at 1 and are not reused, so removing one handler cannot remove another.
        handlers.emplace_back(++last, std::move(handler));
        return last;
    }
    void UnsubscribeUserRegistered(std::uint64_t token) override
    {
        std::erase_if(handlers, [&](const auto& entry) { return entry.first == token; });
    }

    int requiredOpens = 0;
    bool registers = false;
    std::uint64_t last = 0;
    std::vector<std::pair<std::uint64_t, RegisteredHandler>> handlers;
};

class MerovantStartTest : public ClientFixture {
protected:
    void TearDown() override
    {
        // The gate is global and would otherwise reach the next test. It is cleared before the
        // base class resets the session and the settings.
        ISignInGate::SetCurrent(nullptr);
        ClientFixture::TearDown();
    }

    // Starts the client and waits until its settings refresh has ended and
    // what it started has had time to run.
    void StartAndSettle(Merovant& client)
    {
        bool refreshed = false;
        // Connected before Start, so that the signal cannot be missed.
        QObject::connect(&client, &Merovant::AppSettingsRefreshed, [&] { refreshed = true; });
        client.Start();
        ASSERT_TRUE(PumpUntil([&] { return refreshed; }));
        // The condition never holds, so this simply keeps the event loop running for 150 ms. Work
        // begun after the refresh, such as the sign-up popup, gets its turn here, and checks that
        // something did not happen mean something.
        PumpUntil([] { return false; }, std::chrono::milliseconds(150));
    }

    ClientHooks CountingHooks()
    {
        ClientHooks hooks;
        // The counters belong to the fixture, not to the client, so they add up over the clients
        // of one test.
        hooks.CheckSession = [this] { ++sessionChecks; };
        hooks.CheckCrashlytics = [this] { ++crashChecks; };
        hooks.IsNewUser = [this] { return newUser; };
        return hooks;
    }

    int sessionChecks = 0;
    int crashChecks = 0;
    bool newUser = false;
};

TEST_F(MerovantStartTest, SettingsAreRefreshedCachedAndReadAgainAtTheNextStart)
{
    auto client = NewClient(nullptr, CountingHooks());
    StartAndSettle(*client);
    EXPECT_EQ(service.RequestCount(FakeCommunityService::SettingsPath), 1);
    ASSERT_TRUE(client->SettingsItem()->segments);
    EXPECT_EQ(*client->SettingsItem()->segments, QStringList{"photographers"});
    EXPECT_EQ(client->SettingsBaseAddress(), service.BaseUrl());
    EXPECT_EQ(client->SegmentsJson(), R"(["photographers"])");
    EXPECT_EQ(client->ExperimentsJson(), R"([{"name":"feed","variant":"b"}])");
    EXPECT_EQ(sessionChecks, 1);
    EXPECT_EQ(crashChecks, 1);
    // The start has already run the session check, and asking again on the same client does not
    // repeat it.
    client->CheckSessions();
    EXPECT_EQ(sessionChecks, 1);

    // The next start: the service fails, the cached settings stay in force.
    client.reset();
    // NewClient installed the client as the current session, so dropping the local pointer alone
    // is not enough to end the first start.
    IRequestSession::SetCurrent(nullptr);
    service.Route("GET", FakeCommunityService::SettingsPath,
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
    auto restarted = NewClient(nullptr, CountingHooks());
    StartAndSettle(*restarted);
    // One request from each start: the second client does ask the service, and what it shows
    // afterwards comes from the cache.
    EXPECT_EQ(service.RequestCount(FakeCommunityService::SettingsPath), 2);
    ASSERT_TRUE(restarted->SettingsItem()->segments);
    EXPECT_EQ(*restarted->SettingsItem()->segments, QStringList{"photographers"});
    // The new client runs its own check once, even though its refresh failed, which takes the
    // shared counter from 1 to 2.
    EXPECT_EQ(sessionChecks, 2);

    restarted.reset();
    IRequestSession::SetCurrent(nullptr);
}

TEST_F(MerovantStartTest, AServiceAddressThatIsNotHttpsIsRefused)
{
    service.Route("GET", FakeCommunityService::SettingsPath, [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"api", {{"base_url", "http://api.example.test/"}}},
                                 {"segments", {"s1"}}});
    });
    auto client = NewClient();
    StartAndSettle(*client);
    // Only the address is dropped. The rest of the same answer, here the segments, is still taken.
    ASSERT_TRUE(client->SettingsItem()->segments);
    EXPECT_EQ(*client->SettingsItem()->segments, QStringList{"s1"});
    EXPECT_FALSE(client->SettingsBaseAddress());

    // Requests keep going to the built-in address (here the fake).
    Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
    EXPECT_EQ(service.LastRequest().Path, "/users/signin.json");
    EXPECT_TRUE(client->IsRegistered());
}

TEST_F(MerovantStartTest, FailedRefreshStillRunsTheChecks)
{
    service.Route("GET", FakeCommunityService::SettingsPath, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    auto client = NewClient(nullptr, CountingHooks());
    StartAndSettle(*client);
    EXPECT_EQ(sessionChecks, 1);
    EXPECT_TRUE(client->SettingsItem()->promote_shop_items_in_social);
    // With no answer and nothing cached, the client's own defaults stay in force, including their
    // 33 tags.
    EXPECT_EQ(client->SettingsItem()->TagsArray().size(), 33);
}

TEST_F(MerovantStartTest, RequiredSignUpOpensOnlyWhenTheSettingsAskForIt)
{
    struct Case {
        const char* what;
        bool required;
        bool onlyNewUsers;
        bool isNewUser;
        bool storedUser;
        // How often the popup must open with sign-up required. The settings open it for everyone
        // or for new installations only, the developer switch opens it regardless of them, and a
        // stored user keeps it closed in both cases.
        int opens;
        // The developer switch that asks for sign-up whatever the settings say.
        bool debugRequired = false;
    };
    const std::vector<Case> cases{
        {"required for everyone", true, false, false, false, 1},
        {"required for new users, installation not new", true, true, false, false, 0},
        {"required for new users, new installation", true, true, true, false, 1},
        {"not required", false, false, true, false, 0},
        {"a stored user without a key", true, false, true, true, 0},
        {"not required, developer switch on", false, false, false, false, 1, true},
        {"developer switch on, a stored user", false, false, false, true, 0, true},
    };
    for (const Case& c : cases) {
        // An earlier case may have left a user behind, which would keep the popup closed in this
        // one.
        QFile::remove(SignedInUserFile::FullPath());
        LocalStorageManager::SetValue(DebugSettingsManager::RequiredSignInKey, SettingValue(c.debugRequired));
        if (c.storedUser) {
            auto stored = std::make_shared<User>();
            // Only an id is set: a user without a key is enough to keep the popup closed.
            stored->set_id("u-9");
            Run(SignedInUserFile(keyring).WriteAsync(stored));
        }
        // The case is captured by copy, because the route stays with the service after this pass
        // of the loop.
        service.Route("GET", FakeCommunityService::SettingsPath, [c](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"},
                                     {"use_feature_required_signup", c.required},
                                     {"use_feature_required_signup_only_new_users", c.onlyNewUsers}});
        });
        auto gate = std::make_shared<FakeGate>();
        ISignInGate::SetCurrent(gate);
        newUser = c.isNewUser;
        auto client = NewClient(nullptr, CountingHooks());
        StartAndSettle(*client);
        EXPECT_EQ(gate->requiredOpens, c.opens) << c.what;
        // The client must take back its subscription once the popup is done, whether or not
        // anybody registered.
        EXPECT_TRUE(gate->handlers.empty()) << c.what;
        client.reset();
        IRequestSession::SetCurrent(nullptr);
    }
}

TEST_F(MerovantStartTest, RegisteringThroughTheRequiredSignUpStartsOnBoarding)
{
    auto gate = std::make_shared<FakeGate>();
    gate->registers = true;
    ISignInGate::SetCurrent(gate);
    auto client = NewClient();
    QList<std::any> onBoardings;
    QObject::connect(client.get(), &Merovant::StartOnBoarding, [&](const std::any& args) { onBoardings << args; });
    Run(client->SignUpForOnBoarding());
    ASSERT_EQ(onBoardings.size(), 1);
    // The argument given by the gate reaches the signal unchanged, as the same text inside
    // std::any.
    EXPECT_EQ(std::any_cast<QString>(onBoardings.front()), "registered");
    EXPECT_TRUE(gate->handlers.empty());
}

// A start pointed at another service than the one whose settings it kept (an
// earlier fake on another port, or the built-in service before
// QUORBEL_API_BASE pointed the program elsewhere): the settings refresh and
// the lists go to the service this start is pointed at, and nothing goes to
// any other address.
TEST_F(MerovantStartTest, ARestartPointedAtAnotherServiceSendsNothingElsewhere)
{
    // A second service beside the fixture's own, so that requests going to the wrong one can be
    // counted.
    FakeCommunityService before;
    const auto pointAt = [](const QUrl& base) {
        // Starts from the current settings and changes only the address, so the fixture's short
        // timeout is kept.
        RequestSettings request = RequestSettings::Current();
        request.DefaultBaseAddress = base;
        RequestSettings::SetCurrent(request);
    };
    const struct Case {
        const char* what;
        // Leaves settings in the cache as an earlier start would have, before the program is
        // pointed at the fixture's service.
        std::function<void()> keep;
    } cases[] = {
        {"kept from an earlier fake",
         [&] {
             pointAt(before.BaseUrl());
             auto first = NewClient();
             StartAndSettle(*first);
             // Makes sure the first start really took the other address; without it the rest of
             // the case would prove nothing.
             ASSERT_EQ(first->SettingsBaseAddress(), before.BaseUrl());
             first.reset();
             IRequestSession::SetCurrent(nullptr);
         }},
        // What the built-in service's settings say, cached before the source
        // of the cached settings was written down.
        {"kept from the built-in service",
         [] {
             // A default RequestSettings gives the built-in address, whereas the current one has
             // been pointed at a fake. The entry is written straight into the disk cache, so no
             // client contacts that address.
             const nlohmann::json kept{{"status", "success"},
                                       {"api", {{"base_url", RequestSettings{}.DefaultBaseAddress.toString().toStdString()}}}};
             QBuffer stream;
             stream.setData(QByteArray::fromStdString(kept.dump()));
             stream.open(QIODevice::ReadOnly);
             Run(IO::DiskCacheRegistry::GetDiskCache(Merovant::SettingsCacheFolder, Merovant::SettingsCacheLimit)
                     ->CopyToCacheAsync(Merovant::SettingsCacheKey, stream, CancellationToken::None()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.keep();
        // Created after the earlier start, so its list holds nothing from that start.
        const RecordingProxy proxy;
        pointAt(service.BaseUrl());
        // The counts are taken as baselines because both services live through all cases and their
        // totals keep growing.
        const qsizetype earlier = before.Requests().size();
        const int refreshes = service.RequestCount(FakeCommunityService::SettingsPath);
        const int lists = service.RequestCount(FakeCommunityService::PagesListPath);
        auto restarted = NewClient();
        StartAndSettle(*restarted);
        // An ordinary list request is sent as well, since the refresh alone would not show where
        // later requests go.
        RequestController list([](IUrlRequest&) { return FakeCommunityService::PagesListPath; },
                               BaseRequestController::Type::Get);
        const TaskOutcome<HttpAnswer> listed = Settle(list.DoRequestAsync());
        EXPECT_TRUE(!listed.Exception() && listed.Value().StatusCode == 200);
        EXPECT_EQ(service.RequestCount(FakeCommunityService::SettingsPath), refreshes + 1);
        // A missing address becomes an empty text, so it fails as a readable difference instead of
        // reading an empty optional.
        EXPECT_EQ(restarted->SettingsBaseAddress().value_or(QUrl()).toString().toStdString(),
                  service.BaseUrl().toString().toStdString());
        EXPECT_EQ(service.RequestCount(FakeCommunityService::PagesListPath), lists + 1);
        EXPECT_EQ(before.Requests().size(), earlier);
        EXPECT_EQ(proxy.Requests().join(u'|').toStdString(), "");
        restarted.reset();
        IRequestSession::SetCurrent(nullptr);
    }
}

} // namespace
