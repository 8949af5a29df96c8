/*
 * Drives a listing model and an upload controller against a fake HTTP service. The fixture answers
 * the listing address with whatever answer and status hold when the request arrives, so a test
 * sets these two and then calls List. The access token sits in an in-memory keyring, which shows
 * afterwards whether it was removed, while a token-expired handler counts the announcements in
 * expiries. The upload test adds a route of its own and gives the controller the token directly.
 */
#include "api/outside/SkyDriveDataModel.h"

#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/outside/SkyDriveRequestController.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/outside/AwaitTask.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/tests/files/FileTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using Network::DataModel::InternetAccess;
using nlohmann::json;

class SkyDriveDataModelTest : public ::testing::Test {
protected:
    SkyDriveDataModelTest()
    {
        // Reports a connection whatever the state of the machine, so the outcome of a listing
        // rests on the fake service alone.
        InternetAccess::SetProbe([] { return true; });
        installed = FakeRequestSession::Install(std::make_shared<FakeRequestSession>());
        // The handler reads answer and status through this at request time, so they can be changed
        // between two listings without a new route.
        service.Route("GET", "/v5.0/me/skydrive/files", [this](const FakeRequest&) { return FakeAnswer::Json(answer, status); });
        Await(keyring->WriteAsync("liveAccessToken", "live-token"));
        subscription = SkyDriveDataModel::AddTokenExpired([this](SkyDriveDataModel*) { ++expiries; });
    }
    ~SkyDriveDataModelTest() override
    {
        // The handler is registered through a static call and captures this. Left in place, it
        // would outlive the fixture, and a later expiry would count into a destroyed object.
        SkyDriveDataModel::RemoveTokenExpired(subscription);
        InternetAccess::SetProbe(nullptr);
    }

    // One listing; whether it ended in the error state.
    bool List(QList<std::shared_ptr<SkyDriveData>>* items = nullptr)
    {
        SkyDriveDataModel model(std::make_shared<RequestController>(service.Url("/v5.0/me/skydrive/files"),
                                                                    BaseRequestController::Type::Get),
                                std::make_shared<KeyringOutsideTokens>(keyring));
        // The service goes on counting through the whole test, so the wait is for one request more
        // than before, not for the first one. Waiting only for an idle model could end before the
        // load has begun.
        const int before = static_cast<int>(service.Requests().size());
        PumpUntil([&] { return static_cast<int>(service.Requests().size()) > before && !model.IsLoadRunning(); });
        if (items)
            *items = model.Items();
        return model.States()->NetworkErrorVisibility() == Platform::Visibility::Visible;
    }

    // Declared before installed and so destroyed after it: the installed session goes first, then
    // the service.
    FakeCommunityService service;
    std::unique_ptr<FakeRequestSession::Installation> installed;
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    json answer;
    int status = 200;
    int expiries = 0;
    int subscription = 0;
};

TEST_F(SkyDriveDataModelTest, ListsFoldersAndPhotosAndOnlyPhotosHideTheFolderMark)
{
    // The folder has a count and no images, the photo has images and no count, so the listing must
    // accept items that lack either field.
    answer = {{"data", {{{"id", "f1"}, {"name", "Trips"}, {"type", "album"}, {"count", 3}},
                        {{"id", "p1"}, {"type", "photo"}, {"images", {{{"source", "http://pics/p1.jpg"}, {"type", "full"}}}}}}}};
    QList<std::shared_ptr<SkyDriveData>> items;
    EXPECT_FALSE(List(&items));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->FolderVisibility(), Platform::Visibility::Visible);
    EXPECT_EQ(items[0]->count, 3);
    EXPECT_EQ(items[1]->FolderVisibility(), Platform::Visibility::Collapsed);
    EXPECT_EQ(items[1]->images.first().source, "http://pics/p1.jpg");
    // A good listing must leave the token alone: no announcement, and the keyring entry stays.
    EXPECT_EQ(expiries, 0);
    EXPECT_EQ(keyring->Peek("liveAccessToken"), QString("live-token"));
}

TEST_F(SkyDriveDataModelTest, AnExpiredTokenIsRemovedAndAnnouncedOnceByAnswerAndBy401)
{
    struct Case {
        const char* name;
        json body;
        int status;
        // Whether List reports the error state follows the HTTP status here: the error inside a
        // 200 answer leaves the model out of it, the 401 puts it in. Both must still remove the
        // token and announce it once.
        bool failed;
    } const cases[] = {
        {"by the answer", json{{"data", json::array()}, {"error", {{"code", "request_token_expired"}, {"message", "expired"}}}},
         200, false},
        {"by 401", json{{"error", {{"code", "request_token_invalid"}, {"message", "no"}}}}, 401, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has removed the token and raised the counter, so both are set up again.
        Await(keyring->WriteAsync("liveAccessToken", "live-token"));
        expiries = 0;
        answer = c.body;
        status = c.status;
        EXPECT_EQ(List(), c.failed);
        EXPECT_EQ(expiries, 1);
        EXPECT_EQ(keyring->Peek("liveAccessToken"), std::nullopt);
    }
}

TEST_F(SkyDriveDataModelTest, AnUploadPutsOnlyTheFirstFileAndAMissingFileSendsNothing)
{
    service.Route("PUT", "/v5.0/folder.1/files/up.jpg", [](const FakeRequest&) { return FakeAnswer::Json({{"id", "file.1"}}); });
    const QByteArray first = Pattern(4000);
    PutFile(Local("Pictures/first.jpg"), first);
    PutFile(Local("Pictures/second.jpg"), "second");
    // The controller is built with Type::Post, yet the route above and the check below expect a
    // PUT.
    SkyDriveRequestController upload(service.Url("/v5.0/folder.1/files/up.jpg"), BaseRequestController::Type::Post);
    // first.jpg comes first both as listed and by name, so this test does not tell which of the
    // two orders decides.
    upload.FileProperty = BaseRequestController::FileTable{{IO::WFile("Pictures/first.jpg"), "a.jpg"},
                                                           {IO::WFile("Pictures/second.jpg"), "b.jpg"}};
    upload.SetAuthorizationProparty({"Bearer", "live-token"});
    EXPECT_EQ(Await(upload.DoRequestAsync()).StatusCode, 200);
    ASSERT_EQ(service.Requests().size(), 1);
    EXPECT_EQ(service.LastRequest().Method, "PUT");
    // The body is the bare file content, byte for byte, with no form wrapping and nothing of the
    // second file.
    EXPECT_EQ(service.LastRequest().Body, first);
    EXPECT_EQ(service.LastRequest().Header("Authorization"), QByteArray("Bearer live-token"));

    upload.FileProperty = BaseRequestController::FileTable{{IO::WFile("Pictures/missing.jpg"), "m.jpg"}};
    auto missing = upload.DoRequestAsync();
    // This task is expected to fail, so it is settled and its outcome looked at, rather than
    // awaited for a result.
    EXPECT_FALSE(Settle(missing).IsCompletedSuccessfully());
    // Trying to read a missing file must not create it.
    EXPECT_FALSE(QFile::exists(Local("Pictures/missing.jpg")));
    // The count is still the one from the first upload, so the failure came before anything was
    // sent.
    EXPECT_EQ(service.Requests().size(), 1);
}

} // namespace
} // namespace Quorbel
