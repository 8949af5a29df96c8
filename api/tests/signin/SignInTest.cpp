/*
 * Drives sign-in, sign-up, refresh and sign-out of a client against the fake service and keyring
 * of the fixture. Each test runs a client's task to its end, then compares the result with what
 * the service received and with what is left in the user file, the keyring and the notices. What a
 * sign-in stores may arrive after its task has ended, so the tests pump until it shows before they
 * check it. A restart is played by dropping the client and the current session and making a new
 * client over the same storage. The later tests pin the exact form fields of the sign-up variants
 * and the texts of the network types.
 */
#include "api/tests/client/ClientFixture.h"

#include "api/signin/NetworkData.h"

#include "core/files/StorageFolders.h"
#include "foundation/info/SessionInfo.h"
#include "shell/window/AppModel.h"

#include <QDir>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

using Fields = QList<QPair<QString, QString>>;
using State = LoginStateEventArgs::State;

class SignInTest : public ClientFixture {};

TEST_F(SignInTest, SignInKeepsTheKeyInTheKeyringAndARestartRestoresTheUser)
{
    auto client = NewClient();
    int changes = 0;
    // The comparison adds 1 for "User" and 0 for other properties, so the count below is of user
    // changes alone.
    client->SubscribePropertyChanged([&](const QString& name) { changes += name == QLatin1String("User"); });

    // The name and the password are padded on purpose: the form compared below holds them trimmed.
    const LoginStateEventArgs result =
        Run(client->SignInAsync(NetworkType::Site, "  " + FakeSignIn::UserName + " ", FakeSignIn::Password + "  "));

    // A reference into the service's list of requests, which the next request may move. It is read
    // only before the refresh, after which LastRequest is asked anew.
    const FakeRequest& sent = service.LastRequest();
    EXPECT_EQ(sent.Path, "/users/signin.json");
    EXPECT_EQ(sent.FormFields(),
              (Fields{{"provider", "site"}, {"username", FakeSignIn::UserName}, {"password", FakeSignIn::Password}}));
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.LoginState, State::Login);
    ASSERT_TRUE(client->GetCurrentUser());
    EXPECT_EQ(result.Responce, client->GetCurrentUser());
    EXPECT_TRUE(client->IsRegistered());
    EXPECT_TRUE(client->IsSignedIn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(client->Key(), FakeSignIn::Key);

    ASSERT_TRUE(PumpUntil([&] { return keyring->Peek(SignedInUserFile::KeyName).has_value(); }));
    EXPECT_EQ(*keyring->Peek(SignedInUserFile::KeyName), FakeSignIn::Key);
    // The wait matters for the next check: an empty file would not contain the key either.
    ASSERT_TRUE(PumpUntil([] { return !UserFileText().isEmpty(); }));
    EXPECT_FALSE(UserFileText().contains(FakeSignIn::Key.toUtf8()));
    EXPECT_TRUE(UserFileText().contains(FakeSignIn::UserId.toUtf8()));
    EXPECT_TRUE(notices.isEmpty());

    // A later request of the signed-in user carries the key to the service.
    const LoginStateEventArgs refreshed = Run(client->RefreshUser());
    EXPECT_EQ(service.LastRequest().QueryValue("key"), FakeSignIn::Key);
    EXPECT_TRUE(refreshed.Success);
    EXPECT_EQ(refreshed.LoginState, State::Refresh);
    // A refresh goes through no provider, so its result names Noversion although the user signed
    // in with Site.
    EXPECT_EQ(refreshed.Provider, NetworkType::Noversion);
    EXPECT_EQ(client->GetCurrentUser()->following_count, 4);

    // Both the client and the current session must go, so that nothing in memory can hand the user
    // to the new client.
    client.reset();
    IRequestSession::SetCurrent(nullptr);
    auto restarted = NewClient();
    Run(restarted->ReadUserAsync());
    ASSERT_TRUE(restarted->GetCurrentUser());
    EXPECT_TRUE(restarted->IsRegistered());
    // The file was seen above to hold no key, so this one can only have come back from the
    // keyring.
    EXPECT_EQ(restarted->GetCurrentUser()->key, FakeSignIn::Key);
    EXPECT_EQ(restarted->GetCurrentUser()->username(), FakeSignIn::UserName);
}

TEST_F(SignInTest, SignOutClearsTheFileTheKeyTheStoredIdAndTheFlag)
{
    AppModel::Init(qApp);
    auto client = NewClient();
    ASSERT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
    // Without this wait the key might not be stored yet, and its absence after the sign-out would
    // prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return keyring->Peek(SignedInUserFile::KeyName).has_value(); }));
    ASSERT_TRUE(client->IsSignedIn());
    EXPECT_EQ(SessionInfo::OtherInfos().value(Merovant::UserIdKey).toString(), FakeSignIn::UserId);

    QList<LoginStateEventArgs> loggedOut;
    QObject::connect(client.get(), &Merovant::OnLogOut,
                     [&](const LoginStateEventArgs& args) { loggedOut.push_back(args); });
    EXPECT_TRUE(Run(client->Logout()));

    // The signal must come exactly once for one sign-out.
    ASSERT_EQ(loggedOut.size(), 1);
    EXPECT_TRUE(loggedOut.front().Success);
    EXPECT_EQ(loggedOut.front().LoginState, State::Logout);
    EXPECT_FALSE(client->GetCurrentUser());
    EXPECT_FALSE(client->IsSignedIn());
    // Signing out leaves the file in place with the JSON text null, not an empty or a missing
    // file.
    EXPECT_EQ(UserFileText(), "null");
    EXPECT_FALSE(keyring->Peek(SignedInUserFile::KeyName));
    EXPECT_FALSE(Run(client->GetUser()));
    EXPECT_FALSE(SessionInfo::OtherInfos().contains(Merovant::UserIdKey));
    AppModel::Shutdown();
}

TEST_F(SignInTest, LogoutAsksFirstAndSignsOutOfTheOutsideAccount)
{
    // The hook reads this by reference, so setting it to true further down changes the answer of
    // the same client's next question.
    bool confirm = false;
    QList<NetworkType> outsideSignOuts;
    ClientHooks hooks;
    hooks.Confirm = [&](QString title, QString, QString, QString) -> QCoro::Task<bool> {
        EXPECT_EQ(title, "Logout");
        co_return confirm;
    };
    hooks.StartOutsideSignOut = [&](NetworkType provider) { outsideSignOuts.push_back(provider); };
    auto client = NewClient(nullptr, hooks);
    // The user is set directly, with no sign-in request. Its provider text "google" is what the
    // outside sign-out must turn into NetworkType::Google.
    auto user = std::make_shared<User>();
    user->key = "k";
    user->provider = "google";
    client->SetUser(user);

    // Declined, the logout gives false and has to stop before either step: the user stays and no
    // outside sign-out starts.
    EXPECT_FALSE(Run(client->Logout()));
    EXPECT_TRUE(client->GetCurrentUser());
    EXPECT_TRUE(outsideSignOuts.isEmpty());

    confirm = true;
    EXPECT_TRUE(Run(client->Logout()));
    EXPECT_EQ(outsideSignOuts, QList<NetworkType>{NetworkType::Google});
    EXPECT_FALSE(client->GetCurrentUser());
}

TEST_F(SignInTest, RefusalsKeepTheServersMessageAndChangeNothing)
{
    auto client = NewClient();
    // A refusal by the server still brings a record, which carries the message and the reason to
    // show.
    const LoginStateEventArgs wrong = Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, "wrong"));
    EXPECT_FALSE(wrong.Success);
    ASSERT_TRUE(wrong.Responce);
    EXPECT_EQ(wrong.Responce->message(), FakeSignIn::WrongCredentialsMessage);
    EXPECT_EQ(wrong.Responce->reason(), "wrong_credentials");

    // A success answer without a key signs nobody in.
    service.Route("POST", "/users/signin.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"id", "u-1"}, {"username", "nokey"}});
    });
    const LoginStateEventArgs keyless = Run(client->SignInAsync(NetworkType::Site, "nokey", "pw"));
    EXPECT_FALSE(keyless.Success);
    EXPECT_FALSE(client->GetCurrentUser());

    // No answer at all: no record either.
    service.Route("POST", "/users/signin.json", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    const LoginStateEventArgs dropped = Run(client->SignInAsync(NetworkType::Site, "a", "b"));
    EXPECT_FALSE(dropped.Success);
    // The missing record tells a lost connection from a refusal, while LoginState still says which
    // action failed.
    EXPECT_FALSE(dropped.Responce);
    EXPECT_EQ(dropped.LoginState, State::Login);

    // Checked after all three attempts, so none of them may have stored a user or a key.
    EXPECT_TRUE(UserFileText().isEmpty());
    EXPECT_FALSE(keyring->Peek(SignedInUserFile::KeyName));
}

TEST_F(SignInTest, ABlankPasswordIsRefusedBeforeSending)
{
    auto client = NewClient();
    // Spaces here and a tab with a space in the sign-up: both trim to nothing and count as blank.
    const LoginStateEventArgs signIn = Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, "   "));
    const LoginStateEventArgs signUp = Run(client->SignUpAsync(NetworkType::Site, "Bo", "b@x.test", "bo", "\t "));
    for (const LoginStateEventArgs& result : {signIn, signUp}) {
        EXPECT_FALSE(result.Success);
        ASSERT_TRUE(result.Responce);
        // A blank password comes back as an ordinary result with the client's own reason and
        // message, so a caller can show it like a refusal of the server.
        EXPECT_EQ(result.Responce->reason(), Merovant::BlankPasswordReason);
        EXPECT_EQ(result.Responce->message(), Merovant::BlankPasswordMessage());
    }
    EXPECT_EQ(signUp.LoginState, State::Register);
    EXPECT_TRUE(service.Requests().isEmpty());
    // A missing user name is treated differently from a blank password: the call throws instead of
    // giving a result. It too must send nothing.
    EXPECT_ANY_THROW(Run(client->SignInAsync(NetworkType::Site, QString(), "pw")));
    EXPECT_TRUE(service.Requests().isEmpty());
}

TEST_F(SignInTest, WithoutASecretServiceTheKeyLivesForTheSessionAndTheUserIsToldOnce)
{
    auto failing = std::make_shared<FailingKeyring>();
    // The same failing keyring serves both clients, so the restart below cannot find a key either.
    auto client = NewClient(failing);
    ASSERT_TRUE(Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)).Success);
    ASSERT_TRUE(PumpUntil([&] { return !notices.isEmpty(); }));
    EXPECT_TRUE(client->IsRegistered());
    EXPECT_EQ(client->Key(), FakeSignIn::Key);
    // Saves a second time with the keyring still failing; the list of notices must stay at one
    // entry.
    Run(client->SaveUserDataAsync(client->GetCurrentUser()));
    EXPECT_EQ(notices, QStringList{Merovant::NotRememberedMessage()});
    // The key must not fall back to the user file when the keyring cannot take it.
    EXPECT_FALSE(UserFileText().contains(FakeSignIn::Key.toUtf8()));

    client.reset();
    IRequestSession::SetCurrent(nullptr);
    auto restarted = NewClient(failing);
    Run(restarted->ReadUserAsync());
    ASSERT_TRUE(restarted->GetCurrentUser());
    // The user record comes back from the file, but without a key the client does not count as
    // registered.
    EXPECT_FALSE(restarted->IsRegistered());
}

TEST_F(SignInTest, SignUpWithAPhotoSendsAMultipartFormAndSignsIn)
{
    const IO::WFile file(QStringLiteral("me.jpg"));
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    QDir().mkpath(IO::StorageFolders::LocalFolder().Path());
    QFile photo(file.FileFullPath());
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    // Not a picture that decodes; the test needs only bytes it can recognise in the part that
    // arrives.
    photo.write("\xFF\xD8 jpeg bytes");
    photo.close();

    auto client = NewClient();
    const LoginStateEventArgs result = Run(client->SignUpAsync(NetworkType::Site, " Bo Ek ", " bo@x.test ", " bo ",
                                                               " pw ", file));
    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.LoginState, State::Register);
    EXPECT_EQ(client->Key(), "key-bo");

    const FakeRequest& sent = service.LastRequest();
    EXPECT_EQ(sent.Path, "/users/signup.json");
    const QList<FakeFormPart> parts = sent.MultipartParts();
    // Five text parts and the photo.
    ASSERT_EQ(parts.size(), 6);
    const QStringList expected{"provider", "name", "email", "username", "password"};
    // The name keeps its outer spaces in this form, while the e-mail, the user name and the
    // password arrive trimmed.
    const QStringList values{"site", " Bo Ek ", "bo@x.test", "bo", "pw"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(parts[i].Disposition.contains(("name=\"" + expected[i] + "\"").toUtf8())) << i;
        EXPECT_EQ(parts[i].Body, values[i].toUtf8()) << i;
    }
    EXPECT_TRUE(parts[5].Disposition.contains("name=\"file\""));
    // The part's file name is the fixed text "path", not the photo's own me.jpg.
    EXPECT_TRUE(parts[5].Disposition.contains("filename=\"path\""));
    EXPECT_EQ(parts[5].ContentType, "image/jpeg");
    EXPECT_EQ(parts[5].Body, QByteArray("\xFF\xD8 jpeg bytes"));
}

TEST_F(SignInTest, SignUpFieldsOfEveryVariant)
{
    auto client = NewClient();
    // A call is a function that makes the task, not a task already made, so each request belongs
    // to the turn of the loop that checks it.
    struct Case {
        const char* what;
        std::function<QCoro::Task<LoginStateEventArgs>()> call;
        // An ordered list compared whole: a field out of order, a field too many and an empty
        // field where none belongs all fail the case.
        Fields fields;
    };
    const std::vector<Case> cases{
        {"own account with a photo address",
         [&] { return client->SignUpAsync(NetworkType::Site, "n", "e", "u1", "p", QString("https://x.test/a.jpg")); },
         {{"provider", "site"}, {"name", "n"}, {"email", "e"}, {"username", "u1"}, {"password", "p"},
          {"photo", "https://x.test/a.jpg"}}},
        {"own account with an empty photo address",
         [&] { return client->SignUpAsync(NetworkType::Site, "n", "e", "u2", "p", QString("")); },
         {{"provider", "site"}, {"name", "n"}, {"email", "e"}, {"username", "u2"}, {"password", "p"}}},
        {"second account kind",
         [&] { return client->SignUpTwAsync(NetworkType::Site, "t1", "tu", "tl", "tt", " N ", " u3 "); },
         {{"provider", "site"}, {"tw_id", "t1"}, {"tw_username", "tu"}, {"tw_url", "tl"}, {"tw_token", "tt"},
          {"name", "N"}, {"username", "u3"}}},
        {"Microsoft with a blank password",
         [&] {
             // The name, e-mail and user name are trimmed, but ms_name goes as the provider gave
             // it. The password of three spaces is left out of the form instead of being sent
             // empty, and the address murl appears in no field.
             return client->SignUpMsAsync(NetworkType::Microsoft, "m1", "me", " mn ", "murl", "mt", "{}", " N ",
                                          " e ", " u4 ", std::nullopt, "   ");
         },
         {{"provider", "microsoft"}, {"ms_id", "m1"}, {"ms_email", "me"}, {"ms_name", " mn "}, {"ms_token", "mt"},
          {"ms_data", "{}"}, {"name", "N"}, {"email", "e"}, {"username", "u4"}}},
        {"Google with a password",
         [&] {
             // The password " pw " arrives as "pw", while gg_name keeps its spaces; this form has
             // no user name field.
             return client->SignUpGoogleAsync(NetworkType::Google, "g1", "ge", " gn ", "gu", "gt", "{}", " N ", "e",
                                              " pw ");
         },
         {{"provider", "google"}, {"gg_id", "g1"}, {"gg_email", "ge"}, {"gg_name", " gn "}, {"gg_url", "gu"},
          {"gg_token", "gt"}, {"gg_data", "{}"}, {"name", "N"}, {"email", "e"}, {"password", "pw"}}},
    };
    for (const Case& c : cases) {
        Run(c.call());
        EXPECT_EQ(service.LastRequest().FormFields(), c.fields) << c.what;
    }
}

TEST_F(SignInTest, SignUpFromOutsideRecords)
{
    auto client = NewClient();
    auto facebook = std::make_shared<FacebookUser>();
    *facebook = nlohmann::json{{"id", "f1"}, {"name", "Ann"}, {"first_name", "Ann"}}.get<FacebookUser>();
    Run(client->SignUpSocialsAsync(NetworkType::Facebook, facebook, "tok"));
    // The record has no e-mail or address. Here such members go as empty texts, unlike the blank
    // password and the empty photo address of the direct sign-ups, which are left out.
    EXPECT_EQ(service.LastRequest().FormFields(),
              (Fields{{"provider", "facebook"}, {"fb_id", "f1"}, {"fb_email", ""}, {"fb_token", "tok"},
                      {"fb_url", ""}, {"name", "Ann"}, {"email", ""}}));
    EXPECT_EQ(facebook->Username(), "Ann");

    auto live = std::make_shared<LiveUser>();
    *live = nlohmann::json{{"id", "m1"}, {"name", "Mo"}}.get<LiveUser>();
    // Set by hand because no request read this record; ms_data must carry the text unchanged.
    live->Json = R"({"id":"m1"})";
    Run(client->SignUpSocialsAsync(NetworkType::Microsoft, live, "tok"));
    EXPECT_EQ(service.LastRequest().FormFields(),
              (Fields{{"provider", "microsoft"}, {"ms_id", "m1"}, {"ms_email", ""}, {"ms_name", "Mo"},
                      {"ms_token", "tok"}, {"ms_data", R"({"id":"m1"})"}, {"name", "Mo"}, {"email", ""}}));

    // The three calls below must leave this count as it is.
    const qsizetype sentSoFar = service.Requests().size();
    auto google = std::make_shared<GoogleInfo>();
    google->email = "g@x.test"; // no name
    // A Google record without a name throws. The two calls after it give an empty result instead:
    // Instagram with a Google record, and Facebook with a record of the wrong kind.
    EXPECT_ANY_THROW(Run(client->SignUpSocialsAsync(NetworkType::Google, google, "tok")));
    EXPECT_FALSE(Run(client->SignUpSocialsAsync(NetworkType::Instagram, google, "tok")));
    EXPECT_FALSE(Run(client->SignUpSocialsAsync(NetworkType::Facebook, google, "tok")));
    EXPECT_EQ(service.Requests().size(), sentSoFar);
}

TEST(NetworkTypeTest, FormTextsAndNames)
{
    EXPECT_EQ(ProviderFormText(NetworkType::Microsoft), "microsoft");
    EXPECT_EQ(ProviderFormText(NetworkType::DropBox), "dropbox");
    EXPECT_EQ(ProviderFormText(NetworkType::Noversion), "noversion");
    EXPECT_EQ(NetworkTypeByString("dropbox"), NetworkType::DropBox);
    // Reading a text is case-sensitive: "dropbox" is known, but "Facebook" with a capital falls to
    // Noversion, as an empty text does.
    EXPECT_EQ(NetworkTypeByString("Facebook"), NetworkType::Noversion);
    EXPECT_EQ(NetworkTypeByString(QString()), NetworkType::Noversion);
    EXPECT_EQ(GetProviderForAnalytics(NetworkType::Site), "quorbel");
    // Not every network has a name for analytics; DropBox gives an empty result, not a text.
    EXPECT_FALSE(GetProviderForAnalytics(NetworkType::DropBox));
    // An enum can hold a number that none of its names has, so the cast compiles and the function
    // must refuse the value at run time.
    EXPECT_THROW(ProviderFormText(static_cast<NetworkType>(9)), std::invalid_argument);
}

} // namespace
