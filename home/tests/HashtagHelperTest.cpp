/*
 * Drives a HashtagHelper against a fake community service, with a stub user session and a stub
 * sign-in gate set as the current ones. A follow or unfollow passes the gate, goes to the service
 * as a form post, and the answer's tags land on the shared user. The tests settle the helper's
 * task and then compare three places: the requests the service received, the user's tags, and the
 * messages the helper reported. The fixture must set the stubs before a helper call and take them
 * back afterwards, since they are reached through global accessors.
 */
#include "api/signin/ISignInGate.h"
#include "api/answers/FailureText.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "navigation/links/HashtagHelper.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;

// Holds the one user the helper reads and changes, so a test sees the helper's changes directly on
// that object.
class StubUserSession final : public IUserSession {
public:
    bool IsRegistered() const override { return static_cast<bool>(user); }
    std::shared_ptr<User> SignedInUser() const override { return user; }
    QString DefaultAvatarUrl() const override { return {}; }
    // Copies the tags at the moment of the call, so later changes to the shared user do not alter
    // what was recorded. Unset tags are recorded as an empty list, which still counts as a save.
    void StartSaveUserData(std::shared_ptr<User> saved) override { saves << saved->Tags().value_or(QStringList()); }

    std::shared_ptr<User> user;
    QList<QStringList> saves;
};

// Answers with the sign-in the test chose; counts how often it was asked.
class StubGate final : public ISignInGate {
public:
    QCoro::Task<bool> SignUp(bool) override
    {
        ++asked;
        co_return signsIn;
    }
    // No handler is kept, so a test cannot expect a registration event from this gate.
    std::uint64_t SubscribeUserRegistered(RegisteredHandler) override { return 0; }
    void UnsubscribeUserRegistered(std::uint64_t) override {}

    bool signsIn = true;
    int asked = 0;
};

class HashtagHelperTest : public testing::Test {
protected:
    // The session gets the fake service's address, so the helper's relative paths end up at the
    // routes set below.
    void SetUp() override
    {
        session->BaseAddress = service.BaseUrl();
        installed = FakeRequestSession::Install(session);
        users.user = std::make_shared<User>();
        users.user->key = QStringLiteral("key-1");
        IUserSession::SetCurrent(&users);
        ISignInGate::SetCurrent(gate);
        // Both routes answer alike: "sea" plus whatever tag was sent, with a count of 2. Following
        // "sunset" therefore leaves the user with "sea" and "sunset". The remove route also echoes
        // its tag, so its answer is no model of a real removal.
        for (const char* path : {"/users/tags/add.json", "/users/tags/remove.json"}) {
            service.Route("POST", QString::fromLatin1(path), [](const FakeRequest& request) {
                FakeAnswer answer = FakeAnswer::Json(
                    {{"status", "success"},
                     {"user", {{"tags_count", 2}, {"tags", {"sea", request.FormField("tag").toStdString()}}}}});
                // The delay keeps a request under way long enough for a test to try a second one.
                answer.DelayMs = 50;
                return answer;
            });
        }
    }
    // The current session is a raw pointer to a member of this fixture, so it is cleared before
    // that member is destroyed.
    void TearDown() override
    {
        ISignInGate::SetCurrent(nullptr);
        IUserSession::SetCurrent(nullptr);
    }

    static bool Run(QCoro::Task<bool>&& task) { return Testing::Settle(task).Value(); }

    FakeCommunityService service;
    std::shared_ptr<FakeRequestSession> session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> installed;
    StubUserSession users;
    std::shared_ptr<StubGate> gate = std::make_shared<StubGate>();
    QStringList errors;
    // Declared last and so destroyed first: its callback writes to the errors list, which must
    // outlive it.
    HashtagHelper helper{[this](const QString& message) { errors << message; }};
};

TEST_F(HashtagHelperTest, FollowingSendsTheTagTakesTheAnswersTagsAndSavesOnlyAFollow)
{
    EXPECT_TRUE(Run(helper.FollowTag(QStringLiteral("sunset"))));
    const FakeRequest& sent = service.LastRequest();
    EXPECT_EQ(sent.Path, QStringLiteral("/users/tags/add.json"));
    EXPECT_EQ(sent.FormFields(), (QList<QPair<QString, QString>>{{"tag", "sunset"}}));
    EXPECT_EQ(users.user->tags_count, 2);
    EXPECT_EQ(users.user->Tags(), (QStringList{"sea", "sunset"}));
    EXPECT_EQ(users.saves.size(), 1);

    EXPECT_TRUE(Run(helper.UnFollowTag(QStringLiteral("sea"))));
    EXPECT_EQ(service.LastRequest().Path, QStringLiteral("/users/tags/remove.json"));
    // Still 1 after the unfollow: the only save came from the follow.
    EXPECT_EQ(users.saves.size(), 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HashtagHelperTest, OneRequestAtATimeAndTheNextIsAllowedAfterAFailure)
{
    // The task runs up to its first wait without being settled, so the request is already under
    // way when the next line looks.
    auto first = helper.FollowTag(QStringLiteral("a"));
    EXPECT_FALSE(helper.allowRequest());
    EXPECT_FALSE(Run(helper.UnFollowTag(QStringLiteral("b"))));
    EXPECT_TRUE(Testing::Settle(first).Value());
    // One request in total: the call made meanwhile was turned away, not queued to go out later.
    EXPECT_EQ(service.Requests().size(), 1);

    service.Route("POST", "/users/tags/add.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}, {"reason", "x"}}); });
    EXPECT_FALSE(Run(helper.FollowTag(QStringLiteral("c"))));
    service.Route("POST", "/users/tags/add.json", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    EXPECT_FALSE(Run(helper.FollowTag(QStringLiteral("d"))));
    // One message for the refused follow and one for the dropped connection; the call turned away
    // as busy added none.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(helper.allowRequest());
    EXPECT_EQ(users.user->Tags(), (QStringList{"sea", "a"}));

    service.Route("POST", "/users/tags/add.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    // A success without a user in its answer still counts as a follow, but there are no tags to
    // take, so the user keeps the old ones.
    EXPECT_TRUE(Run(helper.FollowTag(QStringLiteral("e"))));
    EXPECT_EQ(users.user->Tags(), (QStringList{"sea", "a"}));
}

// A refusal, a failing service and a broken connection each read as what
// they are.
TEST_F(HashtagHelperTest, AFailureSaysWhatWentWrong)
{
    // A dropped connection has its own text because the change may have reached the service before
    // the answer was lost.
    const struct {
        const char* kind;
        QString expected;
    } cases[] = {
        {"403", FailureText::ServiceRefused()},
        {"500", FailureText::ServiceFailed()},
        {"garbage", FailureText::Unreadable()},
        {"drop", FailureText::ChangeMayHaveBeenMade()},
    };
    for (const auto& c : cases) {
        const QString kind = QString::fromLatin1(c.kind);
        // The kind is captured by value because the route's handler outlives this pass of the
        // loop. It must be a name FailureOf knows, since the result is dereferenced unchecked.
        service.Route("POST", "/users/tags/add.json",
                      [kind](const FakeRequest&) { return *FakeCommunityService::FailureOf(kind); });
        errors.clear();
        EXPECT_FALSE(Run(helper.FollowTag(QStringLiteral("sunset"))));
        // Comparing whole lists also proves that the failure was reported exactly once.
        EXPECT_EQ(errors, QStringList{c.expected}) << c.kind;
    }
}

TEST_F(HashtagHelperTest, DecliningTheSignInSendsNothing)
{
    gate->signsIn = false;
    EXPECT_FALSE(Run(helper.FollowTag(QStringLiteral("a"))));
    // The stub user counts as registered here, yet the gate is still asked: the helper leaves that
    // decision to the gate.
    EXPECT_EQ(gate->asked, 1);
    EXPECT_TRUE(service.Requests().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    // Declining must also free the helper, or no later follow could be sent.
    EXPECT_TRUE(helper.allowRequest());
}

} // namespace
} // namespace Quorbel
