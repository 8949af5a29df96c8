#include "api/actions/SignedInRequest.h"
#include "api/answers/FailureText.h"
#include "api/requests/RequestController.h"
#include "api/requests/SessionEnd.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "api/tests/client/ClientFixture.h"
#include "shell/window/AppModel.h"

#include <QCoreApplication>

namespace Quorbel::Testing {
namespace {

class SessionEndTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        ISignInGate::SetCurrent(gate);
        service.Route("POST", "/photos/add.json", [this](const FakeRequest&) {
            return FakeAnswer::Json({{"status", refuseKey ? "error" : "success"}}, refuseKey ? 401 : 200);
        });
    }
    void TearDown() override
    {
        ISignInGate::SetCurrent(nullptr);
        ClientFixture::TearDown();
    }

    // A publish as the share popup sends it; the failure it ended with.
    std::exception_ptr Publish()
    {
        RequestController publish([](IUrlRequest&) { return QStringLiteral("/photos/add.json"); },
                                  BaseRequestController::Type::Post);
        publish.PostParam = RequestParameters{{QStringLiteral("title"), QStringLiteral("my caption")}};
        auto sending = publish.DoRequestAsync();
        const auto outcome = Settle(sending);
        return outcome.IsCompletedSuccessfully() ? nullptr : outcome.Exception();
    }

    bool refuseKey = true;
    std::shared_ptr<FakeSignInGate> gate = std::make_shared<FakeSignInGate>();
};

// A 401 to the signed-in user's key ends the session where the user sees it:
// told so once, signed out with the key gone from the keyring, the sign-in
// offered; after signing in again the repeated action is sent once.
TEST_F(SessionEndTest, ARefusedKeyEndsTheSessionAndOffersTheSignIn)
{
    AppModel::Init(qApp);
    auto client = NewClient();
    ASSERT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
    ASSERT_TRUE(PumpUntil([&] { return keyring->Peek(SignedInUserFile::KeyName).has_value(); }));

    const std::exception_ptr failure = Publish();
    ASSERT_TRUE(failure);
    EXPECT_EQ(FailureText::Of(failure), FailureText::SessionEnded());
    ASSERT_TRUE(PumpUntil([&] { return gate->Asked == 1; }));
    EXPECT_FALSE(client->GetCurrentUser());
    EXPECT_FALSE(client->IsSignedIn());
    EXPECT_FALSE(keyring->Peek(SignedInUserFile::KeyName));
    EXPECT_EQ(notices, QStringList{FailureText::SessionEnded()});
    EXPECT_EQ(service.RequestsTo("/photos/add.json").size(), 1);

    // Signed out, the same request carries no key: its 401 is that request's
    // refusal and ends nothing.
    EXPECT_FALSE(Publish());
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(gate->Asked, 1);
    EXPECT_EQ(notices.size(), 1);

    refuseKey = false;
    ASSERT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
    EXPECT_FALSE(Publish());
    const QList<FakeRequest> sent = service.RequestsTo("/photos/add.json");
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.last().QueryValue("key"), FakeSignIn::Key);
    EXPECT_EQ(sent.last().FormField("title"), "my caption");
    EXPECT_EQ(gate->Asked, 1);
    AppModel::Shutdown();
}

// An action the service refused with the session's 401 waits for the sign-in
// that the session's end offers: signed in again it is sent once more, with
// the new key; declined, it fails as the session's end and is not sent again.
TEST_F(SessionEndTest, ARefusedActionGoesOnceMoreOnlyAfterSigningInAgain)
{
    AppModel::Init(qApp);
    auto client = NewClient();
    for (const bool signsIn : {true, false}) {
        SCOPED_TRACE(signsIn ? "signed in again" : "the sign-in declined");
        const auto held = std::make_shared<FakeSignInGate>();
        held->Hold = true;
        ISignInGate::SetCurrent(held);
        refuseKey = true;
        ASSERT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
        const qsizetype before = service.RequestsTo("/photos/add.json").size();

        RequestController publish([](IUrlRequest&) { return QStringLiteral("/photos/add.json"); },
                                  BaseRequestController::Type::Post);
        publish.PostParam = RequestParameters{{QStringLiteral("title"), QStringLiteral("my caption")}};
        auto sending = SendSigningInAgain(publish);
        ASSERT_TRUE(PumpUntil([&] { return held->Asked == 1; }));
        if (signsIn) {
            refuseKey = false;
            ASSERT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
        }
        held->Release(signsIn);
        const auto outcome = Settle(sending);
        const QList<FakeRequest> sent = service.RequestsTo("/photos/add.json");
        if (signsIn) {
            ASSERT_TRUE(outcome.IsCompletedSuccessfully());
            EXPECT_EQ(outcome.Value().StatusCode, 200);
            ASSERT_EQ(sent.size(), before + 2);
            EXPECT_EQ(sent.last().QueryValue("key"), FakeSignIn::Key);
            EXPECT_EQ(sent.last().FormField("title"), "my caption");
        } else {
            ASSERT_FALSE(outcome.IsCompletedSuccessfully());
            EXPECT_EQ(FailureText::Of(outcome.Exception()), FailureText::SessionEnded());
            EXPECT_EQ(sent.size(), before + 1);
        }
    }
    AppModel::Shutdown();
}

// A 401 to a request that carried no key, or to another key than the
// signed-in user's, is only that request's refusal.
TEST_F(SessionEndTest, AnotherKeysRefusalEndsNothing)
{
    auto client = NewClient();
    ASSERT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
    SessionEnd::Report(QStringLiteral("key-of-an-earlier-session"));
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(client->GetCurrentUser());
    EXPECT_EQ(gate->Asked, 0);
    EXPECT_TRUE(notices.isEmpty());
}

} // namespace
} // namespace Quorbel::Testing
