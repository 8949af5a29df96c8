/*
 * Runs the sticker manager against a fake community service, a fake request session and stub
 * sign-in objects, checking both what it sends and what it gives back. The fixture installs these
 * as the current objects before each test and clears the gate and the user session afterwards,
 * since the manager is reached through one shared Instance(). Upload tests put a picture into the
 * local folder, settle the returned task and then read the recorded request. List tests set up
 * stream answers first and then compare the stickers read from them. The stub user session is
 * shared state: the tests, the gate and one route handler use the same object.
 */
#include "resources/StickersResourceManager.h"
#include "resources/tests/PackagedFile.h"

#include "api/signin/ISignInGate.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "core/files/IOException.h"
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

using Manager = StickersResourceManager;
using Result = StickersResourceManager::AddStickerResult;
using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;
using Testing::Settle;

// The user pointer is the whole sign-in state, so signing in, signing out and switching accounts
// come down to replacing it or resetting it to null.
class StubUserSession final : public IUserSession {
public:
    // Derived from the pointer rather than kept as a flag, so it cannot disagree with
    // SignedInUser().
    bool IsRegistered() const override { return static_cast<bool>(user); }
    std::shared_ptr<User> SignedInUser() const override { return user; }
    QString DefaultAvatarUrl() const override { return {}; }
    void StartSaveUserData(std::shared_ptr<User>) override {}

    // Makes a new User each time instead of changing the old one, so a shared pointer taken
    // earlier still shows the earlier account. Id "u-1" gets the key "key-u-1".
    void SignIn(const QString& id)
    {
        user = std::make_shared<User>();
        user->set_id(id);
        user->key = QStringLiteral("key-") + id;
    }

    // Null while nobody is signed in. It is public because a test signs out by resetting it.
    std::shared_ptr<User> user;
};

// Answers with the sign-in the test chose; a sign-in signs in "u-late".
class StubGate final : public ISignInGate {
public:
    // Keeps a reference, so the user session must outlive the gate.
    explicit StubGate(StubUserSession& users) : m_users(users) {}

    // Has nothing to wait for, so it runs straight through to its answer. The user is put in place
    // before the co_return, so the awaiting caller already finds the account when it gets true.
    QCoro::Task<bool> SignUp(bool) override
    {
        // Counted before the answer is known, so a declined sign-in counts as well.
        ++asked;
        if (signsIn)
            m_users.SignIn(QStringLiteral("u-late"));
        co_return signsIn;
    }
    // Drops the handler and gives 0 as its token: no registration event is raised here, and a
    // sign-in shows solely through the user session.
    std::uint64_t SubscribeUserRegistered(RegisteredHandler) override { return 0; }
    void UnsubscribeUserRegistered(std::uint64_t) override {}

    // A fresh gate declines; a test that wants the sign-in to succeed has to set this first.
    bool signsIn = false;
    int asked = 0;

private:
    StubUserSession& m_users;
};

// The value of one parameter of a Content-Disposition ("name", "filename").
QString DispositionParameter(const QByteArray& disposition, const QString& parameter)
{
    // The name must follow the start or a semicolon, with optional spaces, so "name" does not
    // match inside "filename". From form-data; name="file"; filename="7_uploadsticker.png" the
    // parameter "name" gives file. With no match, captured(1) is an empty string.
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(parameter));
    return pattern.match(QString::fromUtf8(disposition)).captured(1);
}

// Builds the envelope of a successful stream answer; photos has to be a JSON array of sticker
// objects, and an empty array stands for an empty stream.
nlohmann::json StreamAnswer(const QString& title, const nlohmann::json& photos)
{
    return {{"status", "success"}, {"title", title.toStdString()}, {"photos", photos}};
}

class StickersResourceManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        session->BaseAddress = service.BaseUrl();
        session->Registered = true;
        session->UserKey = QStringLiteral("key-1");
        // The returned installation is kept in a member, so it lasts through the test body and
        // TearDown.
        installed = FakeRequestSession::Install(session);
        IUserSession::SetCurrent(&users);
        ISignInGate::SetCurrent(gate);
        // Messages are collected instead of shown, so a test can check their text and also that
        // none came.
        Manager::Instance().ShowSavedMessage = [this](const QString& message) { messages << message; };
        // Uploads succeed by default; a test that needs another answer routes the same path again.
        service.Route("POST", "/photos/add.json",
                      [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    }
    void TearDown() override
    {
        // The current user session is a raw pointer to a fixture member, so both are cleared here,
        // before the members are destroyed.
        ISignInGate::SetCurrent(nullptr);
        IUserSession::SetCurrent(nullptr);
    }

    // A picture file of the local folder.
    static IO::WFile StickerFile(const QString& originSources)
    {
        const QString name = QStringLiteral("cut.png");
        // The local folder may not exist yet on a first run, and opening a file does not create
        // its folder.
        EXPECT_TRUE(QDir().mkpath(IO::StorageFolders::LocalFolder().Path()));
        QFile file(IO::StorageFolders::LocalFolder().Path() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The byte 0x89 is not valid UTF-8 in this place, so a body that went through a text
        // conversion on its way would no longer compare equal.
        file.write("\x89PNG sticker bytes");
        // The QFile is closed by its destructor on return, so the bytes are written out before the
        // caller can start an upload.
        return IO::WFile(name, originSources);
    }

    int Uploads() const { return service.RequestCount(QStringLiteral("/photos/add.json")); }

    FakeCommunityService service;
    std::shared_ptr<FakeRequestSession> session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> installed;
    // Declared before the gate, which refers to it; members are destroyed in reverse order.
    StubUserSession users;
    std::shared_ptr<StubGate> gate = std::make_shared<StubGate>(users);
    QStringList messages;
};

TEST_F(StickersResourceManagerTest, AnUploadSendsTheDocumentedFieldsInOrderAndTheFileUnderItsTimeStamp)
{
    users.SignIn(QStringLiteral("u-1"));
    // The origin sources end in a comma on purpose: the "sources" field checked below must arrive
    // as "p1,p2".
    auto uploading = Manager::Instance().AddToMyStickers(StickerFile(QStringLiteral("p1,p2,")));
    EXPECT_EQ(Settle(uploading).Value(), Result::Saved);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Saved to My Stickers")});
    ASSERT_EQ(Uploads(), 1);

    const FakeRequest& sent = service.LastRequest();
    EXPECT_EQ(sent.Method, QByteArray("POST"));
    const QList<Testing::FakeFormPart> parts = sent.MultipartParts();
    // Names are kept in a list besides the map because QMap sorts its keys, which would hide the
    // order in which the fields were sent.
    QStringList names;
    QMap<QString, QString> values;
    for (const auto& part : parts) {
        const QString name = DispositionParameter(part.Disposition, QStringLiteral("name"));
        names << name;
        values[name] = QString::fromUtf8(part.Body);
    }
    // Compared letter for letter and in order, with the file as the last part; the checks on
    // parts.last() below rely on that.
    EXPECT_EQ(names, (QStringList{"has-watermar", "is_mature", "type", "is_public", "is_original", "timestamp",
                                  "sources", "file"}));
    EXPECT_EQ(values["has-watermar"], "0");
    EXPECT_EQ(values["is_mature"], "0");
    EXPECT_EQ(values["type"], "sticker");
    EXPECT_EQ(values["is_public"], "0");
    EXPECT_EQ(values["is_original"], "1");
    EXPECT_EQ(values["sources"], "p1,p2");
    // Taken from the raw part, not from the map, whose values went through fromUtf8.
    EXPECT_EQ(parts.last().Body, QByteArray("\x89PNG sticker bytes"));

    const QString timeStamp = values["timestamp"];
    EXPECT_FALSE(timeStamp.isEmpty());
    // The file name has to repeat the very stamp sent in the field: 770000000 would give
    // "770000000_uploadsticker.png".
    EXPECT_EQ(DispositionParameter(parts.last().Disposition, QStringLiteral("filename")),
              timeStamp + QStringLiteral("_uploadsticker.png"));
    // Seconds since 2000: the time stamp of now, within the test's run.
    EXPECT_NEAR(timeStamp.toLongLong(), QuorbelRequestUrlConstructor::TimeStamp(), 60);
}

TEST_F(StickersResourceManagerTest, SourcesLoseOnlyOneTrailingCommaAndAreLeftOutWhenEmpty)
{
    struct Case {
        QString origin;
        // Without a value the parameter must be absent altogether, which is not the same as being
        // sent empty.
        std::optional<QString> sources;
    } const cases[] = {{"a,b,", "a,b"}, {"a,,", "a,"}, {"a", "a"}, {"", std::nullopt}, {QString(), std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.toStdString());
        // The time stamp is an argument here, so the result does not depend on the clock.
        const RequestParameters parameters = Manager::GetParameters(IO::WFile("x.png", c.origin), "770000000");
        EXPECT_EQ(parameters.Value("timestamp"), "770000000");
        EXPECT_EQ(parameters.Contains("sources"), c.sources.has_value());
        if (c.sources) {
            EXPECT_EQ(parameters.Value("sources"), *c.sources);
        }
        // The six fixed fields are has-watermar, is_mature, type, is_public, is_original and
        // timestamp; sources makes seven. The file is not among these parameters.
        EXPECT_EQ(parameters.Count(), c.sources ? 7 : 6);
    }
}

TEST_F(StickersResourceManagerTest, NobodySignedInAsksTheGateAndSendsNothingUnlessTheUserSignsIn)
{
    // The gate is declined: nothing is sent, and the answer says why.
    auto declined = Manager::Instance().AddToMyStickers(StickerFile({}));
    EXPECT_EQ(Settle(declined).Value(), Result::NotSignedIn);
    EXPECT_EQ(gate->asked, 1);

    // No gate installed: no one can be asked.
    ISignInGate::SetCurrent(nullptr);
    // With no gate the count of questions stays at 1, which is why the later check expects 2 and
    // not 3.
    auto ungated = Manager::Instance().AddToMyStickers(StickerFile({}));
    EXPECT_EQ(Settle(ungated).Value(), Result::NotSignedIn);
    EXPECT_EQ(Uploads(), 0);
    EXPECT_TRUE(messages.isEmpty());

    // The user signs in when asked: the upload goes on.
    ISignInGate::SetCurrent(gate);
    gate->signsIn = true;
    auto signedUp = Manager::Instance().AddToMyStickers(StickerFile({}));
    EXPECT_EQ(Settle(signedUp).Value(), Result::Saved);
    EXPECT_EQ(gate->asked, 2);
    // Still one upload after three calls, so neither of the two turned away was sent later.
    EXPECT_EQ(Uploads(), 1);
    EXPECT_EQ(messages.size(), 1);

    // Signed in already: the gate is not asked again.
    auto again = Manager::Instance().AddToMyStickers(StickerFile({}));
    EXPECT_EQ(Settle(again).Value(), Result::Saved);
    EXPECT_EQ(gate->asked, 2);
}

TEST_F(StickersResourceManagerTest, AMissingFileFailsTheTaskBeforeAnythingIsAskedOrSent)
{
    // No file of this name is written, and nobody is signed in either. The gate count of 0 below
    // therefore shows that the file is looked for before the sign-in.
    auto uploading = Manager::Instance().AddToMyStickers(IO::WFile(QStringLiteral("gone.png")));
    const auto outcome = Settle(uploading);
    ASSERT_TRUE(outcome.IsFaulted());
    try {
        // The outcome holds an exception pointer, so it has to be thrown again for its type and
        // message to be checked.
        std::rethrow_exception(outcome.Exception());
    } catch (const IO::FileNotFoundException& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("gone.png"));
    } catch (...) {
        ADD_FAILURE() << "another failure than a missing file";
    }
    EXPECT_EQ(gate->asked, 0);
    EXPECT_EQ(service.Requests().size(), 0);
}

TEST_F(StickersResourceManagerTest, ARefusedUploadShowsNothing)
{
    users.SignIn(QStringLiteral("u-1"));
    service.Route("POST", "/photos/add.json", [](const FakeRequest&) {
        // First refusal: the service answers normally, but the body reports an error.
        return FakeAnswer::Json({{"status", "error"}, {"reason", "too_big"}});
    });
    auto refused = Manager::Instance().AddToMyStickers(StickerFile({}));
    EXPECT_EQ(Settle(refused).Value(), Result::Refused);
    // Second refusal: the body says success under status 500, so the body alone must not count as
    // a saved sticker.
    service.Route("POST", "/photos/add.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}, 500); });
    auto failed = Manager::Instance().AddToMyStickers(StickerFile({}));
    EXPECT_EQ(Settle(failed).Value(), Result::Refused);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StickersResourceManagerTest, OwnAndSavedStickersAreReadForEachUserInTurn)
{
    // The saved stickers are asked for the user signed in now, not the one of the first request: another account never sees them.
    service.Route("GET", "/streams/show/sticker.json", [this](const FakeRequest&) {
        // Read when the request arrives, so the answer follows whichever user is signed in at that
        // moment.
        const std::string id = users.user->id().toStdString();
        return FakeAnswer::Json(StreamAnswer(
            QStringLiteral("Stickers of ") + users.user->id(),
            {{{"id", id + "-own"}, {"url", "http://127.0.0.1/own.png"}, {"public", true}},
             {{"id", id + "-hidden"}, {"url", "http://127.0.0.1/hidden.png"}, {"public", false}},
             {{"id", id + "-plain"}, {"url", "http://127.0.0.1/plain.png"}}}));
    });
    for (const char* id : {"u-1", "u-2"}) {
        // The lambda copies a pointer to a string literal, which stays valid after the loop has
        // ended.
        service.Route("GET", QStringLiteral("/streams/show/saved_sticker/%1.json").arg(id), [id](const FakeRequest&) {
            return FakeAnswer::Json(StreamAnswer(
                "saved", {{{"id", std::string(id) + "-saved"}, {"url", "http://127.0.0.1/saved.png"}}}));
        });
    }

    // The second round is the one that matters: a list remembered from "u-1" would fail every
    // comparison with "u-2".
    for (const QString& id : {QStringLiteral("u-1"), QStringLiteral("u-2")}) {
        SCOPED_TRACE(id.toStdString());
        users.SignIn(id);
        auto owning = Manager::Instance().GetMyStickers();
        const std::shared_ptr<Category> own = Settle(owning).Value();
        ASSERT_TRUE(own);
        EXPECT_EQ(service.LastRequest().Path, "/streams/show/sticker.json");
        // The user's own stream has one address for everyone and no id in the query, whereas the
        // saved stickers carry the id in the path.
        EXPECT_FALSE(service.LastRequest().Query.hasQueryItem("id"));
        EXPECT_EQ(own->category, "my_sticker");
        EXPECT_EQ(own->name, "Stickers of " + id);
        EXPECT_EQ(own->category_icon, "ic_stickers_my.png");
        EXPECT_EQ(own->category_icon_selected, "ic_stickers_my_pink.png");
        Testing::ExpectPackagedFile(own->IconUri());
        Testing::ExpectPackagedFile(own->SelectedIconUri());
        ASSERT_EQ(own->items.size(), 3);
        QStringList privacy;
        for (const auto& sticker : own->items)
            privacy << sticker->MyStickersPrivacyType;
        // The third sticker has no "public" value in the answer and must count as private, not
        // public.
        EXPECT_EQ(privacy, (QStringList{"public", "private", "private"}));
        const Detail& first = *own->items.first();
        EXPECT_EQ(first.DetailId(), id + "-own");
        EXPECT_EQ(first.DetailUid, id + "-own");
        EXPECT_EQ(first.resource_url, "http://127.0.0.1/own.png");
        // The icon is the picture's own address with "?r240x240" added, while resource_url stays
        // as the service gave it.
        EXPECT_EQ(first.icon_url, QUrl("http://127.0.0.1/own.png?r240x240"));

        auto saving = Manager::Instance().GetSavedStickers();
        const auto saved = Settle(saving).Value();
        EXPECT_EQ(service.LastRequest().Path, "/streams/show/saved_sticker/" + id + ".json");
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->size(), 1);
        EXPECT_EQ(saved->first()->DetailId(), id + "-saved");
    }
    // Reading the lists never uploads anything.
    EXPECT_EQ(Uploads(), 0);

    // Signed out: the address has no id, and the service's refusal gives nothing.
    users.user.reset();
    auto signedOut = Manager::Instance().GetSavedStickers();
    EXPECT_FALSE(Settle(signedOut).Value().has_value());
    EXPECT_EQ(service.LastRequest().Path, "/streams/show/saved_sticker/.json");
}

// A failed read gives a null category for the user's own stickers and an empty optional for the
// saved ones, so callers have to test each in its own way.
TEST_F(StickersResourceManagerTest, AStreamThatCannotBeHadGivesNothing)
{
    users.SignIn(QStringLiteral("u-1"));
    service.Route("GET", "/streams/show/sticker.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}, {"reason", "x"}}); });
    // The connection is dropped instead of answered; this must end in an empty result as well, not
    // in a faulted task.
    service.Route("GET", "/streams/show/saved_sticker/u-1.json", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    auto owning = Manager::Instance().GetMyStickers();
    EXPECT_EQ(Settle(owning).Value(), nullptr);
    auto saving = Manager::Instance().GetSavedStickers();
    EXPECT_FALSE(Settle(saving).Value().has_value());

    service.Route("GET", "/streams/show/sticker.json",
                  [](const FakeRequest&) { return FakeAnswer::Json(StreamAnswer("empty", nlohmann::json::array())); });
    auto empty = Manager::Instance().GetMyStickers();
    const auto category = Settle(empty).Value();
    // An empty stream is a successful read: the category exists without items, which tells it
    // apart from the null of a failed one.
    ASSERT_TRUE(category);
    EXPECT_TRUE(category->items.isEmpty());
}

} // namespace
} // namespace Quorbel::Resources
