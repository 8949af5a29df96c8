/*
 * Checks how the client holds the signed-in user: in memory, in the user file and, for the key, in
 * the keyring. Most tests sign in through the fake service, change the user, and then compare the
 * client with the stored file. Others cover late answers, follows that fail or lose their answer,
 * connectivity messages and shop items. Some file writes end after the call that caused them, so
 * those tests run the event loop until the text appears.
 */
#include "api/tests/client/ClientFixture.h"

#include "api/actions/ActionMessages.h"
#include "api/answers/FailureText.h"
#include "api/records/shop/ShopMiniItem.h"
#include "texts/TextDirection.h"

#include <QDir>
#include <QFileInfo>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

class MerovantUserTest : public ClientFixture {
protected:
    std::shared_ptr<Merovant> SignedInClient()
    {
        auto client = NewClient();
        EXPECT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
        return client;
    }
};

TEST_F(MerovantUserTest, TheSignedInFlagLatchesUntilSignOut)
{
    auto client = NewClient();
    auto blank = std::make_shared<User>();
    // A key made of spaces counts as no key, so this user is not registered.
    blank->key = "   ";
    client->SetUser(blank);
    EXPECT_FALSE(client->IsRegistered());
    EXPECT_FALSE(client->IsSignedIn());

    QStringList names;
    client->SubscribePropertyChanged([&](const QString& name) { names << name; });
    auto keyed = std::make_shared<User>();
    keyed->key = "k";
    client->SetUser(keyed);
    client->SetUser(keyed);
    // Setting the same user again is silent, and IsRegistered is announced before User.
    EXPECT_EQ(names, (QStringList{"IsRegistered", "User"}));
    EXPECT_TRUE(client->IsSignedIn());
    client->SetUser(blank);
    // A user without a key does not end the signed-in state. The flag stays set until LogOutAsync,
    // even though the current user has changed.
    EXPECT_TRUE(client->IsSignedIn());
    Run(client->LogOutAsync());
    EXPECT_FALSE(client->IsSignedIn());
}

TEST_F(MerovantUserTest, LoginCompletedRaisesOnLogInFirst)
{
    auto client = NewClient();
    QStringList order;
    QObject::connect(client.get(), &Merovant::OnLogIn, [&](const LoginStateEventArgs&) { order << "OnLogIn"; });
    client->OnChangedHandler = [&](Merovant&, const LoginStateEventArgs&) { order << "OnChangedHandler"; };
    client->LoginCompleted(LoginStateEventArgs{});
    // Listeners of the signal run before the single handler, which can therefore rely on what they
    // have done.
    EXPECT_EQ(order, (QStringList{"OnLogIn", "OnChangedHandler"}));
}

TEST_F(MerovantUserTest, SavingAProfileWithoutKeyKeepsTheSignedInKey)
{
    auto client = SignedInClient();
    // A profile as it may come from an edit: it has the id of the signed-in user but no key.
    auto profile = std::make_shared<User>();
    profile->set_id(FakeSignIn::UserId);
    profile->set_status_message("hello");
    Run(client->SaveUserDataAsync(profile));
    // The client takes this very object, not a copy, and fills in the missing key on it. Requests
    // after the save can thus still be signed.
    EXPECT_EQ(client->GetCurrentUser(), profile);
    EXPECT_EQ(profile->key, FakeSignIn::Key);
    EXPECT_TRUE(UserFileText().contains("hello"));
    // The file receives the profile but not the key, although the object in memory now has both.
    EXPECT_FALSE(UserFileText().contains(FakeSignIn::Key.toUtf8()));
}

TEST_F(MerovantUserTest, TheUserFileIsReadOnceForConcurrentReaders)
{
    auto stored = std::make_shared<User>();
    stored->set_id("u-7");
    stored->key = "k-7";
    // Written through the same keyring the client will use, so the key can be joined to the file's
    // user when it is read.
    Run(SignedInUserFile(keyring).WriteAsync(stored));

    auto client = NewClient();
    auto first = client->GetUser();
    // Asked for before the first read has been waited on. Both readers must get the same object,
    // or a change made through one would be missed by the other.
    auto second = client->GetUser();
    const std::shared_ptr<User> a = Settle(first).Value();
    const std::shared_ptr<User> b = Settle(second).Value();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->key, "k-7");

    // A damaged file counts as no user.
    QFile file(SignedInUserFile::FullPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"id\": [broken");
    file.close();
    // A new client is needed, because the first one has already been given its user.
    EXPECT_FALSE(Run(NewClient()->GetUser()));
}

TEST_F(MerovantUserTest, AKeyFoundInTheUserFileMovesToTheKeyring)
{
    const QString path = SignedInUserFile::FullPath();
    // The folder may not exist yet, and opening a file for writing does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"id":"u-3","username":"cy","key":"clear-key"})");
    file.close();

    auto client = NewClient();
    Run(client->ReadUserAsync());
    EXPECT_TRUE(client->IsRegistered());
    EXPECT_EQ(client->Key(), "clear-key");
    // The key is moved, not copied: the keyring has it, and the file is rewritten without it while
    // the user name stays.
    EXPECT_EQ(keyring->Peek(SignedInUserFile::KeyName), "clear-key");
    EXPECT_FALSE(UserFileText().contains("clear-key"));
    EXPECT_TRUE(UserFileText().contains("\"cy\""));
}

TEST_F(MerovantUserTest, AReloadOfTheUserAnsweredAfterSignOutSignsNobodyBackIn)
{
    // The answer to a reload sent before the sign-out (or before another
    // account signed in) is not the account of the client any more.
    for (const bool otherSignsIn : {false, true}) {
        SCOPED_TRACE(otherSignsIn);
        auto client = SignedInClient();
        // Started while signed in but not waited for, so its answer is handled only after the
        // sign-out and a possible second sign-in.
        auto reloading = client->RefreshUser();
        Run(client->LogOutAsync());
        if (otherSignsIn) {
            auto other = std::make_shared<User>();
            other->set_id("u-other");
            other->key = "other-key";
            client->SetUser(other);
        }
        const LoginStateEventArgs reloaded = Run(std::move(reloading));
        EXPECT_FALSE(reloaded.Success);
        EXPECT_EQ(client->IsRegistered(), otherSignsIn);
        // The late answer must neither bring back the old key nor replace the key of the account
        // that signed in since.
        EXPECT_EQ(client->Key(), otherSignsIn ? QStringLiteral("other-key") : QString());
        // The file has text again after a plain sign-out as well, so this wait fits both passes.
        // Checking for the old id in an empty file would pass without proving anything.
        ASSERT_TRUE(PumpUntil([] { return !UserFileText().isEmpty(); }));
        EXPECT_FALSE(UserFileText().contains(FakeSignIn::UserId.toUtf8()));
        IRequestSession::SetCurrent(nullptr);
    }
}

TEST_F(MerovantUserTest, AClientEndsWhenNobodyHoldsIt)
{
    // A weak pointer watches the client without keeping it alive.
    std::weak_ptr<Merovant> ended;
    {
        auto client = SignedInClient();
        Run(client->RefreshUser());
        // Finished tasks and a settings result without an answer must not leave a reference to the
        // client behind.
        Run(client->HandleSettingsResult(std::nullopt));
        ended = client;
        IRequestSession::SetCurrent(nullptr);
    }
    // The last references may be let go only when queued work has run, so the event loop is given
    // up to two seconds.
    PumpUntil([&] { return ended.expired(); }, std::chrono::seconds(2));
    EXPECT_TRUE(ended.expired());
    // The test clears only the request session; the user session must read null by itself once the
    // client has ended.
    EXPECT_EQ(IUserSession::Current(), nullptr);
}

TEST_F(MerovantUserTest, FollowingAUserCountsOnTheSignedInUser)
{
    auto client = SignedInClient();
    service.Route("POST", "/following/add/u-2.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    service.Route("POST", "/following/remove/u-2.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "error"}, {"reason", "user_action_blocked"}}, 400);
    });
    auto other = std::make_shared<SimpleUser>();
    other->set_id("u-2");
    other->set_username("bo");

    // The record tells no one: what went wrong is given to the page.
    QStringList shown;
    ActionMessages::SetSink([&shown](const QString& text) { shown << text; });
    // A shared_ptr calls its deleter even for a null pointer, so this resets the sink on every way
    // out of the test. The sink refers to the local list and must not outlive it.
    const std::shared_ptr<void> unsink(nullptr, [](void*) { ActionMessages::SetSink(nullptr); });

    const int before = client->GetCurrentUser()->Following_count();
    // An empty text means the follow succeeded; otherwise the result is the message to show.
    EXPECT_EQ(Run(other->FollowOrUnFollow(true)), QString());
    EXPECT_EQ(service.LastRequest().QueryValue("key"), FakeSignIn::Key);
    EXPECT_EQ(service.LastRequest().Path, "/following/add/u-2.json");
    EXPECT_EQ(other->Is_follow(), true);
    EXPECT_EQ(client->GetCurrentUser()->Following_count(), before + 1);
    EXPECT_TRUE(other->CanRequest());
    // The new count also reaches the user file, a little later. If the count was 4, the file must
    // come to contain \"following_count\":5.
    ASSERT_TRUE(PumpUntil([&] { return UserFileText().contains(("\"following_count\":" + QString::number(before + 1)).toUtf8()); }));

    // Refused: nothing changes, the commands are enabled again, and the
    // refusal comes back in the service's words for a block.
    EXPECT_EQ(TextDirection::WithoutIsolates(Run(other->FollowOrUnFollow(false))), QStringLiteral("@bo blocked you."));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(' ').toStdString();
    EXPECT_EQ(other->Is_follow(), true);
    EXPECT_EQ(client->GetCurrentUser()->Following_count(), before + 1);
    EXPECT_EQ(other->IsRequest(), true);
}

// A follow has no body: a connection that drops after it went out must not
// send it again, and since the service may have made it, the record takes the
// service's state before the follow is offered again.
TEST_F(MerovantUserTest, AFollowWhoseAnswerIsLostIsSentOnceAndTakesTheServicesState)
{
    auto client = SignedInClient();
    const QString follow = QStringLiteral("/following/add/u-2.json");
    // Plays the service's own state: the follow route sets it and the user route reports it, so
    // the two agree as they would on a real service.
    bool followed = false;
    service.Route("POST", follow, [&followed](const FakeRequest&) {
        followed = true;
        return FakeAnswer::Json({{"status", "success"}});
    });
    service.Route("GET", "/users/show/u-2.json", [&followed](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"id", "u-2"}, {"username", "bo"}, {"is_follow", followed}});
    });
    struct Case {
        const char* name;
        FakeAnswer failure;
        bool madeOnTheService;
    } const cases[] = {
        {"dropped before the service acted", FakeAnswer::Drop(), false},
        {"lost after the service followed", FakeAnswer::Lost(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        followed = false;
        // Only one follow fails. A second attempt would succeed and show up in the request count
        // below.
        service.Fail(follow, c.failure, 1);
        auto other = std::make_shared<SimpleUser>();
        other->set_id("u-2");
        other->set_username("bo");
        const int posts = service.RequestCount(follow);
        const int reads = service.RequestCount(QStringLiteral("/users/show/u-2.json"));

        EXPECT_EQ(Run(other->FollowOrUnFollow(true)), FailureText::ChangeMayHaveBeenMade());
        EXPECT_EQ(service.RequestCount(follow), posts + 1);
        // The single read after the failure is where the record gets its state from.
        EXPECT_EQ(service.RequestCount(QStringLiteral("/users/show/u-2.json")), reads + 1);
        // A dropped request leaves the service unfollowed, a lost answer leaves it followed, and
        // the record must match in both cases. An unknown state counts as not followed.
        EXPECT_EQ(other->Is_follow().value_or(false), c.madeOnTheService);
        EXPECT_TRUE(other->CanRequest());
    }
}

TEST_F(MerovantUserTest, ConnectivityTellsTheUserOnlyWhenOffline)
{
    int told = 0;
    ClientHooks hooks;
    // The texts are taken by value, so the coroutine owns them for as long as it runs.
    hooks.Confirm = [&](QString title, QString, QString confirm, QString cancel) -> QCoro::Task<bool> {
        ++told;
        EXPECT_TRUE(title.startsWith("This application requires network access."));
        EXPECT_EQ(confirm, "Close");
        EXPECT_TRUE(cancel.isEmpty());
        co_return true;
    };
    auto client = NewClient(nullptr, hooks);
    Merovant::SetConnectivityProbe([] { return true; });
    EXPECT_TRUE(Run(client->IsInternet()));
    EXPECT_EQ(told, 0);
    Merovant::SetConnectivityProbe([] { return false; });
    EXPECT_FALSE(Run(client->IsInternet()));
    EXPECT_FALSE(Merovant::IsInternetWithoutMessage());
    // The check without a message reports the same state but leaves the count at one.
    EXPECT_EQ(told, 1);
    // The probe is shared by all clients, so it is put back for the tests that follow.
    Merovant::SetConnectivityProbe({});
}

TEST_F(MerovantUserTest, ShopItemsComeOnlyFromAnswersWithItems)
{
    auto client = NewClient();
    // Wraps a JSON body as a finished answer, with status 200 unless told otherwise.
    const auto answer = [](const nlohmann::json& body, int status = 200) {
        HttpAnswer http;
        http.StatusCode = status;
        http.Body = QByteArray::fromStdString(body.dump());
        return std::optional<HttpAnswer>(http);
    };
    client->HandleShopItemsResult(std::nullopt);
    EXPECT_FALSE(client->ShopItems);
    // The innermost braces make an object and the next level an array, so the response is a list
    // with one item.
    client->HandleShopItemsResult(answer({{"status", "success"}, {"response", {{{"id", "a"}}}}}));
    ASSERT_TRUE(client->ShopItems);
    ASSERT_EQ(client->ShopItems->size(), 1);
    EXPECT_EQ(client->ShopItems->front()->id, "a");
    client->HandleShopItemsResult(answer({{"status", "success"}, {"response", nlohmann::json::array()}}));
    client->HandleShopItemsResult(answer({{"status", "error"}, {"response", {{{"id", "b"}}}}}, 500));
    client->HandleShopItemsResult(answer("not a list"));
    // An empty list, a failed answer and a body that is no object each leave the earlier items in
    // place.
    EXPECT_EQ(client->ShopItems->front()->id, "a");
}

} // namespace
