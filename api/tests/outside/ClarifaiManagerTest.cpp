/*
 * Tests how ClarifaiManager turns a photo into tags, against a local fake of the service. The
 * manager takes a token from the keyring or obtains one with the client id and secret, uploads the
 * photo, and lets the status_code of the answer decide between tags, no tags and a new token.
 * Tests steer the fake through tagAnswer and tagStatus or by replacing the tag route. After each
 * test the files on disk are searched for issued tokens.
 */
#include "api/outside/ClarifaiManager.h"

#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/outside/AwaitTask.h"
#include "api/tests/outside/SecretOnDisk.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/tests/files/FileTestSupport.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using nlohmann::json;

// Builds a successful answer with one probability for each class. Tagged({"b", "a"}) puts classes
// ["b", "a"] beside probs [0.5, 0.5] under result.tag, with the names in the order given.
json Tagged(const QStringList& classes)
{
    json names = json::array();
    json probs = json::array();
    for (const QString& name : classes) {
        names.push_back(name.toStdString());
        probs.push_back(0.5);
    }
    return json{{"status_code", "OK"}, {"results", {{{"result", {{"tag", {{"classes", names}, {"probs", probs}}}}}}}}};
}

class ClarifaiManagerTest : public ::testing::Test {
protected:
    ClarifaiManagerTest()
    {
        auto session = std::make_shared<FakeRequestSession>();
        // Has to come before the move below, which leaves session empty.
        session->ServiceAddresses.SetBaseAddress(OutsideService::Clarifai, service.BaseUrl());
        installed = FakeRequestSession::Install(std::move(session));
        // Each grant gets a new number, so an upload's header tells which grant its token came
        // from.
        service.Route("POST", "/v1/token/", [this](const FakeRequest&) {
            return FakeAnswer::Json({{"access_token", QStringLiteral("app-token-%1").arg(++tokensIssued).toStdString()},
                                     {"token_type", "Bearer"}});
        });
        // Answer and status are read when the upload arrives, so a test may change them between
        // calls.
        service.Route("POST", "/v1/tag/", [this](const FakeRequest&) { return FakeAnswer::Json(tagAnswer, tagStatus); });
        PutFile(Local("Pictures/photo.jpg"), picture);
    }

    // Joining the names makes a failure print the files that hold a token; an empty text means
    // that none does.
    void TearDown() override { EXPECT_EQ(FilesHolding("app-token-").join(", ").toStdString(), ""); }

    QCoro::Task<QStringList> Tags() { return manager.GetPhotoTags(IO::WFile("Pictures/photo.jpg")); }

    FakeCommunityService service;
    std::unique_ptr<FakeRequestSession::Installation> installed;
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    // Built from the keyring above, so it must stay declared after it: members are initialized in
    // the order of declaration.
    ClarifaiManager manager{std::make_shared<KeyringOutsideTokens>(keyring)};
    const QByteArray picture = Pattern(3000);
    json tagAnswer = Tagged({"coffee", "cup"});
    int tagStatus = 200;
    int tokensIssued = 0;
};

TEST_F(ClarifaiManagerTest, FetchesAnApplicationTokenThenUploadsThePhotoAsOnePart)
{
    EXPECT_EQ(Await(Tags()), (QStringList{"coffee", "cup"}));
    // Stops the test before the indexing below if either request is missing.
    ASSERT_EQ(service.Requests().size(), 2);
    const FakeRequest& grant = service.Requests()[0];
    EXPECT_EQ(grant.Path, "/v1/token/");
    // Comparing the whole list also fixes the order of the fields and rules out an extra one.
    EXPECT_EQ(grant.FormFields(), (QList<QPair<QString, QString>>{{"client_id", ClientId(OutsideAccount::Clarifai)},
                                                                  {"client_secret", ClientSecret(OutsideAccount::Clarifai)},
                                                                  {"grant_type", "client_credentials"}}));
    const FakeRequest& upload = service.Requests()[1];
    EXPECT_EQ(upload.Path, "/v1/tag/");
    EXPECT_EQ(upload.Header("Authorization"), QByteArray("Bearer app-token-1"));
    const QList<FakeFormPart> parts = upload.MultipartParts();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_TRUE(parts[0].Disposition.contains("name=\"encoded_data\""));
    // The part carries a fixed file name, although the photo is called photo.jpg.
    EXPECT_TRUE(parts[0].Disposition.contains("filename=\"quorbelPhoto.png\""));
    EXPECT_EQ(parts[0].Body, picture);
    EXPECT_EQ(keyring->Peek("ClarifaiAccessToken"), QString("app-token-1"));

    // The stored token serves the next photo without a new grant.
    EXPECT_EQ(Await(Tags()), (QStringList{"coffee", "cup"}));
    EXPECT_EQ(service.RequestCount("/v1/token/"), 1);
    EXPECT_EQ(service.RequestCount("/v1/tag/"), 2);
}

TEST_F(ClarifaiManagerTest, TheStatusCodeDecidesWhatAnAnswerGives)
{
    Await(keyring->WriteAsync("ClarifaiAccessToken", "stored"));
    // The code in the body outranks the HTTP status: a 500 with OK still gives "late", while a 200
    // with ALL_ERROR gives nothing even though it carries the class "x".
    struct Case {
        const char* name;
        json answer;
        int status;
        QStringList tags;
    } const cases[] = {
        {"two classes", Tagged({"b", "a"}), 200, {"b", "a"}},
        {"ok without results", json{{"status_code", "OK"}, {"results", json::array()}}, 200, {}},
        {"ok without a results member", json{{"status_code", "OK"}}, 200, {}},
        {"another code", json{{"status_code", "ALL_ERROR"}, {"results", Tagged({"x"})["results"]}}, 200, {}},
        {"an error status read by its code", Tagged({"late"}), 500, {"late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagAnswer = c.answer;
        tagStatus = c.status;
        EXPECT_EQ(Await(Tags()), c.tags);
    }
    // The stored token served every row; neither the error code nor the status 500 led to a new
    // grant.
    EXPECT_EQ(service.RequestCount("/v1/token/"), 0);
}

TEST_F(ClarifaiManagerTest, AnExpiredTokenIsReplacedOnceAndASecondExpiryGivesNoTags)
{
    Await(keyring->WriteAsync("ClarifaiAccessToken", "old"));
    int uploads = 0;
    // The first upload, sent with "old", is told that its token expired; the manager then gets
    // app-token-1 and the second upload succeeds.
    service.Route("POST", "/v1/tag/", [&](const FakeRequest&) {
        return FakeAnswer::Json(++uploads == 1 ? json{{"status_code", "TOKEN_EXPIRED"}} : Tagged({"fresh"}));
    });
    EXPECT_EQ(Await(Tags()), QStringList{"fresh"});
    EXPECT_EQ(service.RequestCount("/v1/token/"), 1);
    EXPECT_EQ(service.Requests().last().Header("Authorization"), QByteArray("Bearer app-token-1"));

    service.Route("POST", "/v1/tag/", [&](const FakeRequest&) {
        ++uploads;
        return FakeAnswer::Json({{"status_code", "TOKEN_EXPIRED"}});
    });
    uploads = 0;
    EXPECT_EQ(Await(Tags()), QStringList());
    // One upload with the stored token and one with its replacement. A second expiry ends the
    // call, so a service that keeps refusing cannot cause an endless loop.
    EXPECT_EQ(uploads, 2);
    // The replacement expired as well, so it is not kept either.
    EXPECT_EQ(keyring->Peek("ClarifaiAccessToken"), std::nullopt);
}

TEST_F(ClarifaiManagerTest, WithoutAClientIdOrSecretNothingIsSent)
{
    for (const QString& key : {ClientIdKey(OutsideAccount::Clarifai), ClientSecretKey(OutsideAccount::Clarifai)}) {
        SCOPED_TRACE(key.toStdString());
        // Both values are put back before one is emptied, so each pass lacks just one: first the
        // id, then the secret.
        LocalStorageManager::SetValue(ClientIdKey(OutsideAccount::Clarifai), PackagedClientId(OutsideAccount::Clarifai));
        LocalStorageManager::RemoveValue(ClientSecretKey(OutsideAccount::Clarifai));
        LocalStorageManager::SetValue(key, QString());
        EXPECT_EQ(Await(Tags()), QStringList());
        // Not even the token request goes out.
        EXPECT_TRUE(service.Requests().isEmpty());
    }
}

TEST_F(ClarifaiManagerTest, AnUnreadableAnswerOrAMissingPhotoFails)
{
    Await(keyring->WriteAsync("ClarifaiAccessToken", "stored"));
    service.Route("POST", "/v1/tag/", [](const FakeRequest&) { return FakeAnswer::Raw("{cut"); });
    auto unreadable = Tags();
    // An answer that cannot be parsed fails the task, unlike an unwelcome status code, which gives
    // an empty list.
    EXPECT_FALSE(Settle(unreadable).IsCompletedSuccessfully());
    auto missing = manager.GetPhotoTags(IO::WFile("Pictures/none.jpg"));
    EXPECT_FALSE(Settle(missing).IsCompletedSuccessfully());
    // The single upload is the one that got the cut answer; for the missing photo nothing was
    // uploaded.
    EXPECT_EQ(service.RequestCount("/v1/tag/"), 1);
}

} // namespace
} // namespace Quorbel
