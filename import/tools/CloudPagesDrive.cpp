// The cloud folder pages on a real screen, for tests/drive/cloud-save-failure.sh
// and the chooser's scenarios (chooser-clouds.sh and the others): the
// chooser's network sources would reach the real services. A local stand-in
// of OneDrive and Dropbox serves two folders deep of numbered pictures, of
// the community its own photos and the Reworkable search, of Facebook two
// albums and of Instagram a page of posts; the accounts are linked already,
// and a community user is signed in (one's own photos ask for an account).
//
//   QUORBEL_HOME=DIR quorbel_cloud_pages_drive chooser|onedrive|dropbox
//
// CLOUD_FAIL="/PATH=KIND ..." answers those stand-in paths (the Graph's
// too: /me/albums, /album.summer/photos) with a failure
// (KIND a status, garbage, drop or stall) until the path's first such
// answer: the next request there gets the stand-in's own answer, as after
// a Retry.
#include "controls/popups/ChoosePicNew.h"
#include "controls/tests/support/NumberedPicture.h"
#include "core/files/WFile.h"
#include "core/files/WFileParameter.h"
#include "editor/tests/support/DriveProgram.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/cloud/DropBoxImportPage.h"
#include "import/cloud/SkyDrivePage.h"
#include "api/oauth/InstagramOAuthUtils.h"
#include "api/outside/FbSessionManager.h"
#include "api/tests/functions/SignedInSession.h"
#include "api/tests/support/FakeCloudDrives.h"
#include "api/tests/support/FakeGraph.h"
#include "import/tests/support/CloudStandIns.h"
#include "foundation/settings/LocalStorageManager.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/popups/PopupFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace Quorbel;
using nlohmann::json;

namespace {

// The number's height is a third of the picture's, so tiles and full pictures stay comparable by
// eye.
QByteArray Picture(int i, QSize size) { return Testing::NumberedPicturePng(i, size, size.height() / 3); }

// A numbered picture at /community/<id>.png; its tile asks the same
// address with "?r240x240" and gets the square rendition.
json CommunityPhoto(Testing::FakeCommunityService& service, const QString& id, int number, const QString& title)
{
    const QString path = QStringLiteral("/community/%1.png").arg(id);
    // One route answers both sizes, since the query is not part of the path it is registered
    // under. The item has no value, so its presence is what counts: with it the picture is
    // 240x240, without it 960x640.
    service.Route("GET", path, [number](const Testing::FakeRequest& request) {
        const bool rendition = request.Query.hasQueryItem(QStringLiteral("r240x240"));
        return Testing::FakeAnswer::Raw(Picture(number, rendition ? QSize(240, 240) : QSize(960, 640)), 200, "image/png");
    });
    return {{"id", id.toStdString()}, {"type", "photo"}, {"title", title.toStdString()},
            {"url", service.Url(path).toString().toStdString()}};
}

// The own photos (8) and the Reworkable search: 18 for the whole feed, 4
// for any text, each named after it.
void AddCommunity(Testing::FakeCommunityService& service)
{
    json own = json::array();
    for (int i = 1; i <= 8; ++i)
        own.push_back(CommunityPhoto(service, QStringLiteral("mine-%1").arg(i), i, QStringLiteral("a walk")));
    // Cuts one page out of a list by the request's offset and limit: of 18 photos, offset 10 and
    // limit 10 give the last 8. Past the end the list is empty, and the answer is still a success.
    const auto page = [](json photos, const Testing::FakeRequest& request) {
        const int offset = request.QueryValue("offset").toInt();
        json answer = json::array();
        for (int i = offset; i < int(photos.size()) && i < offset + request.QueryValue("limit").toInt(); ++i)
            answer.push_back(photos[i]);
        return Testing::FakeAnswer::Json({{"status", "success"}, {"response", answer}});
    };
    // The list and the paging function are copied into the handler, because it runs long after
    // this function has returned.
    service.Route("GET", QStringLiteral("/users/photos/show/me.json"),
                  [own, page](const Testing::FakeRequest& request) { return page(own, request); });
    // The service is held by reference, so it must outlive its routes' use. The handler adds the
    // picture routes itself while it builds the answer, so an address is served by the time the
    // page learns of it.
    service.Route("GET", QStringLiteral("/photos/search.json"), [&service, page](const Testing::FakeRequest& request) {
        const QString query = request.QueryValue("q");
        json found = json::array();
        const int count = query.isEmpty() ? 18 : 4;
        // An empty search gives rwk-all-1 to rwk-all-18 with the numbers 21 to 38; the text sea
        // gives rwk-sea-1 to rwk-sea-4 with 51 to 54. The number on a tile thus tells on screen
        // which list it came from.
        for (int i = 1; i <= count; ++i) {
            const QString id = QStringLiteral("rwk-%1-%2").arg(query.isEmpty() ? QStringLiteral("all") : query).arg(i);
            found.push_back(CommunityPhoto(service, id, query.isEmpty() ? 20 + i : 50 + i, QStringLiteral("free #reworkable")));
        }
        return page(found, request);
    });
}

void AddFacebook(Testing::FakeGraph& graph)
{
    // Adds the route for one picture and returns its full address. The handler keeps copies of the
    // number and size, so it does not depend on the loop that calls this.
    const auto picture = [&graph](const QString& path, int number, QSize size) {
        graph.Service.Route("GET", path, [number, size](const Testing::FakeRequest&) {
            return Testing::FakeAnswer::Raw(Picture(number, size), 200, "image/png");
        });
        return graph.Service.Url(path).toString();
    };
    graph.Albums = [](const Testing::FakeRequest&) {
        return json{{"data", {{{"id", "album.summer"}, {"name", "Summer"}}, {{"id", "album.family"}, {"name", "Family"}}}}};
    };
    const std::pair<const char*, int> albums[] = {{"album.summer", 3}, {"album.family", 2}};
    // Runs on across the albums: Summer gets 30, 31 and 32, Family gets 33 and 34, so no picture
    // appears in both.
    int number = 30;
    for (const auto& [album, count] : albums) {
        json photos = json::array();
        for (int i = 0; i < count; ++i, ++number) {
            const QString id = QStringLiteral("fb.%1").arg(number);
            const QString thumb = picture(QStringLiteral("/fb/%1-thumb.png").arg(number), number, {192, 128});
            const QString full = picture(QStringLiteral("/fb/%1.png").arg(number), number, {960, 640});
            photos.push_back({{"id", id.toStdString()}, {"picture", thumb.toStdString()}});
            // The album's record carries just the thumbnail; the larger picture is found through
            // the images registered here under the photo's id.
            graph.SetImages(id, {full, thumb});
        }
        graph.SetAlbumPhotos(QString::fromLatin1(album), json{{"data", photos}});
    }
}

void AddInstagram(Testing::FakeCommunityService& service)
{
    json posts = json::array();
    for (int i = 40; i < 46; ++i) {
        // Two routes for a post, such as /ig/40.png at 640x640 and /ig/40-thumb.png at 150x150.
        // They must match the addresses built below.
        for (const bool small : {false, true})
            service.Route("GET", QStringLiteral("/ig/%1%2.png").arg(i).arg(small ? "-thumb" : ""), [i, small](const Testing::FakeRequest&) {
                return Testing::FakeAnswer::Raw(Picture(i, small ? QSize(150, 150) : QSize(640, 640)), 200, "image/png");
            });
        const auto address = [&service, i](const char* suffix) {
            return service.Url(QStringLiteral("/ig/%1%2.png").arg(i).arg(QString::fromLatin1(suffix))).toString().toStdString();
        };
        posts.push_back({{"id", "ig." + std::to_string(i)},
                         {"images", {{"standard_resolution", {{"url", address("")}}}, {"thumbnail", {{"url", address("-thumb")}}}}}});
    }
    // The user id in the path is the one main stores in the settings; with another id the request
    // would miss this route. A request with max_id asks for older posts and gets an empty list,
    // which leaves the six posts as the whole feed.
    service.Route("GET", QStringLiteral("/v1/users/drive-user/media/recent/"), [posts](const Testing::FakeRequest& request) {
        return Testing::FakeAnswer::Json({{"data", request.Query.hasQueryItem("max_id") ? json::array() : posts}});
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Runs before the application object exists, so what it prepares is in place when Qt starts.
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-cloud-pages-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_cloud_pages_drive chooser|onedrive|dropbox\n"))
        return 2;
    const QString what = app.arguments().at(1);
    // Installed before the launch, as the program installs its own.
    Testing::CloudStandIns cloud(QStringLiteral("drive-token"));
    Testing::FakeCloudDrives::AddRoutes(cloud.service, QStringLiteral("/"), Picture);
    AddCommunity(cloud.service);
    AddInstagram(cloud.service);
    Testing::FakeGraph graph;
    AddFacebook(graph);
    for (const QString& failing : qEnvironmentVariable("CLOUD_FAIL").split(u' ', Qt::SkipEmptyParts)) {
        // Split at the last equals sign, so a path may contain one itself: /me/albums=500 gives
        // the path /me/albums and the kind 500. An entry without a sign gives -1 and one without a
        // path gives 0; both end the program with the message below, as does an unknown kind.
        const qsizetype equals = failing.lastIndexOf(u'=');
        const std::optional<Testing::FakeAnswer> answer = Testing::FakeCommunityService::FailureOf(failing.mid(equals + 1));
        if (equals <= 0 || !answer) {
            fprintf(stderr, "CLOUD_FAIL: %s is no /PATH=KIND\n", qPrintable(failing));
            return 2;
        }
        cloud.service.Fail(failing.left(equals), *answer, 1);
        graph.Service.Fail(failing.left(equals), *answer, 1);
    }
    // Tokens are put in directly, without a sign-in, so the sources find their accounts linked
    // from the start.
    for (const OutsideAccount account : {OutsideAccount::Live, OutsideAccount::Dropbox, OutsideAccount::Facebook, OutsideAccount::Instagram})
        cloud.accounts->Tokens[account] = cloud.accounts->Issued;
    // Every service on the stand-ins, the community's too.
    auto session = std::make_shared<Testing::FakeRequestSession>();
    // This session takes over from the one CloudStandIns installed and starts with addresses of
    // its own, so the OneDrive and Dropbox ones have to be set again here. Facebook has its own
    // server; Instagram shares the community's.
    session->BaseAddress = cloud.service.BaseUrl();
    session->UserKey = QStringLiteral("drive-user-key");
    session->ServiceAddresses.SetBaseAddress(OutsideService::Live, cloud.service.Url("/v5.0/"));
    session->ServiceAddresses.SetBaseAddress(OutsideService::Dropbox, cloud.service.Url("/1/"));
    session->ServiceAddresses.SetBaseAddress(OutsideService::DropboxContent, cloud.service.Url("/content/1/"));
    session->ServiceAddresses.SetBaseAddress(OutsideService::Instagram, cloud.service.BaseUrl());
    session->ServiceAddresses.SetBaseAddress(OutsideService::Facebook, graph.Service.BaseUrl());
    const auto installed = Testing::FakeRequestSession::Install(session, 10000);
    // Uses the same in-memory accounts, so the Facebook token stored above is the one it finds.
    FbSessionManager::SetInstance(std::make_shared<FbSessionManager>(cloud.accounts));

    // Created after the sessions and accounts are in place, so nothing the launch asks for goes to
    // a real service.
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    const Testing::SignedInSession signedIn(Testing::MakeUser(QStringLiteral("drive-user"), QStringLiteral("drive")));
    Controls::InstallPhotoChooser();
    // The Instagram source needs the user's id besides the token; this is the id its route was
    // registered with.
    LocalStorageManager::SetValue(InstagramOAuthUtils::keyUserId, QStringLiteral("drive-user"));

    // Lives in main so that it is still there when a picture is chosen, which happens inside exec.
    const IO::Pipe<IO::WFile> pipe(QStringLiteral("cloud pages drive pipe"));
    const QString finished = QDir(qEnvironmentVariable("QUORBEL_HOME")).filePath(QStringLiteral("finished.png"));
    QFile out(finished);
    if (out.open(QIODevice::WriteOnly))
        out.write(Picture(0, {640, 480}));
    // Closed before the pages get the path, so the picture is completely on disk when one of them
    // reads it for an upload.
    out.close();
    const QVariantMap upload{{QStringLiteral("File"), IO::WFileParameter::ToParameter(IO::WFile(finished))},
                             {QStringLiteral("IsUpload"), true}};
    // The chooser delivers into the pipe, while the two folder pages are opened directly with the
    // finished picture to upload.
    if (what == QLatin1String("chooser")) {
        ChoosePicNew::ChooseSingleImage(pipe);
    } else {
        PopupFrame* frame = PopupFrame::CreatePopFrame();
        // Chosen by elimination: a word other than chooser and onedrive opens the Dropbox page.
        // The page types are found by name, so InstallPhotoChooser has to run first.
        frame->Navigate(QString::fromLatin1(what == QLatin1String("onedrive") ? Import::SkyDrivePage::PageType
                                                                             : Import::DropBoxImportPage::PageType),
                        upload);
    }
    return app.exec();
}
