/*
 * Tests how DropBoxDataModel lists a Dropbox folder, and which addresses and folder names its
 * Content entries form. The helper Listed() builds a request controller for /Photos, lets a new
 * model load from the local fake and returns the paths it shows, noting whether the model ended in
 * its error state. Tests choose the fake's answer and status beforehand. The last test makes no
 * request and checks the entries alone.
 */
#include "api/outside/DropBoxDataModel.h"

#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "api/requests/RequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using Network::DataModel::InternetAccess;
using nlohmann::json;

json File(const char* path, const char* type) { return {{"path", path}, {"mime_type", type}, {"is_dir", false}}; }
// Carries no mime_type, so a folder has to be recognized by is_dir alone.
json Folder(const char* path) { return {{"path", path}, {"is_dir", true}}; }

class DropBoxDataModelTest : public ::testing::Test {
protected:
    DropBoxDataModelTest()
    {
        // The probe is shared by the whole process; it is set before any model loads and taken
        // away again in the destructor.
        InternetAccess::SetProbe([] { return true; });
        auto session = std::make_shared<FakeRequestSession>();
        session->ServiceAddresses.SetBaseAddress(OutsideService::Dropbox, service.Url("/1/"));
        // Only addresses are built on this base. It differs from the metadata base, so mixing up
        // the two services would show.
        session->ServiceAddresses.SetBaseAddress(OutsideService::DropboxContent, QUrl("https://content.example/1/"));
        installed = FakeRequestSession::Install(std::move(session));
        service.Route("GET", "/1/metadata/dropbox/Photos", [this](const FakeRequest& request) {
            // The token rides in the header alone.
            if (request.Header("Authorization") != "Bearer db-token" || !request.Query.isEmpty())
                return FakeAnswer::Json({{"error", "token in the wrong place"}}, 400);
            return FakeAnswer::Json(answer, status);
        });
    }
    ~DropBoxDataModelTest() override { InternetAccess::SetProbe(nullptr); }

    // The listing of /Photos as the model shows it.
    QStringList Listed()
    {
        auto controller = std::make_shared<RequestController>(
            [](IUrlRequest& request) { return QuorbelRequestUrlConstructor::GetDropboxBaseUrl(request); },
            &QuorbelRequestUrlConstructor::GetDropboxMetaDataUrl, BaseRequestController::Type::Get);
        // Both parameters become part of the path, giving /1/metadata/dropbox/Photos. The route
        // refuses a query, so they must not appear there as well.
        controller->Parameters().Set("root", "dropbox");
        controller->Parameters().Set("path", "/Photos");
        controller->SetAuthorizationProparty({"Bearer", "db-token"});
        // Creating the model is enough to start the load; nothing here asks for it.
        DropBoxDataModel model(controller);
        // An idle model alone proves little, since its load may not have begun. The count must
        // also pass that of earlier calls: after one listing, requests is 1 and this waits for the
        // second.
        PumpUntil([&] { return !model.IsLoadRunning() && service.RequestCount("/1/metadata/dropbox/Photos") > requests; });
        PumpUntil([&] { return !model.IsLoadRunning(); });
        requests = service.RequestCount("/1/metadata/dropbox/Photos");
        // Kept in a member because the model is gone once this returns.
        failed = model.States()->NetworkErrorVisibility() == Platform::Visibility::Visible;
        QStringList paths;
        for (const Content& entry : model.Items())
            paths.append(entry.path);
        return paths;
    }

    FakeCommunityService service;
    std::unique_ptr<FakeRequestSession::Installation> installed;
    json answer;
    int status = 200;
    int requests = 0;
    bool failed = false;
};

TEST_F(DropBoxDataModelTest, ListsFoldersFirstThenImagesInTheListingsOrder)
{
    answer = {{"path", "/Photos"},
              {"is_dir", true},
              {"contents",
               {File("/Photos/a.txt", "text/plain"), Folder("/Photos/B"), File("/Photos/c.jpg", "image/jpeg"),
                Folder("/Photos/A"), File("/Photos/d.bin", "imagery/raw"), File("/Photos/e", "image")}}};
    // Folders come first but stay in the order listed, B before A. Of the files, image/jpeg and
    // plain image are kept, while imagery/raw is dropped, so starting with "image" is not enough.
    EXPECT_EQ(Listed(), (QStringList{"/Photos/B", "/Photos/A", "/Photos/c.jpg", "/Photos/e"}));
    EXPECT_FALSE(failed);
}

TEST_F(DropBoxDataModelTest, AnswersThatListNothingEndInTheErrorState)
{
    // The last row has a usable folder, yet the error member beside it decides the outcome.
    struct Case {
        const char* name;
        json body;
        int status;
    } const cases[] = {
        {"no contents", json{{"path", "/Photos"}}, 200},
        {"refused token", json{{"error", "invalid access token"}}, 401},
        {"an error beside the listing", json{{"error", "partial"}, {"contents", {Folder("/Photos/B")}}}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.body;
        status = c.status;
        // The paths are ignored; the call matters for the failed flag it sets.
        Listed();
        EXPECT_TRUE(failed);
    }
}

TEST_F(DropBoxDataModelTest, ContentAddressesCarryNoTokenAndFolderNamesAreTheLastPart)
{
    Content photo;
    photo.path = "/Photos/2019/c.jpg";
    // The base ends in a slash and the path starts with one, but the address has just one between
    // them.
    EXPECT_EQ(photo.FileUrl(), QUrl("https://content.example/1/files/dropbox/Photos/2019/c.jpg"));
    EXPECT_EQ(photo.ThumbUrl(), QUrl("https://content.example/1/thumbnails/dropbox/Photos/2019/c.jpg?size=l"));
    // Covers a nested path, a name without any slash, a folder directly under the root and an
    // empty path, which gives an empty name.
    struct Case {
        QString path;
        QString name;
    } const cases[] = {{"/Photos/2019", "2019"}, {"Photos", "Photos"}, {"/Photos", "Photos"}, {"", ""}};
    for (const Case& c : cases) {
        Content entry;
        entry.path = c.path;
        EXPECT_EQ(entry.FolderName(), c.name) << c.path.toStdString();
    }
}

} // namespace
} // namespace Quorbel
