// The photo browser on a real screen, for tests/drive/photo-browser.sh: no
// page of the program opens it yet. A grid of twelve photos of the local
// stand-in of the community service (pages of six); a click on a photo opens
// the browser over that list. Photo 3 has remixes and a source, so its
// related section shows three rows. The photos' likes and comment counts open
// their details (photo 3 has 14 comments, so "Load more comments" shows), as
// the signed-in user "me", who follows ann, anna, Andy and bob. Photo 5 is a
// sticker, with its Save sticker button (and the hint above it until used).
//
//   QUORBEL_HOME=DIR quorbel_photo_browser_drive
#include "api/lists/NetworkDataModel.h"
#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/functions/SignedInSession.h"
#include "api/tests/support/FakePhotoDetails.h"
#include "api/tests/support/FakeRequestSession.h"
#include "controls/tests/support/NumberedPicture.h"
#include "editor/tests/support/DriveProgram.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "social/browser/ImageGraphPage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoGridView.h"
#include "social/browser/PhotoModelSource.h"
#include "social/details/PhotoDetailsPopup.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

using namespace Quorbel;

namespace {

constexpr int PageSize = 6;
// The grid lists photos 0 to 11. The loops below run to Total + 8, so photos 12 to 19 exist as
// well, but turn up only in the related lists.
constexpr int Total = 12;
constexpr int StickerNumber = 5;

QByteArray PhotoPng(int i) { return Testing::NumberedPicturePng(i, QSize(960, 640), 200); }

// Used for the count in a photo's record and for the comments served with its details, so the two
// agree. Photo 3 gets 14, photo 7 gets 7 and photo 0 none.
int CommentCount(int i) { return i == 3 ? 14 : i; }

// Builds the one record used both in lists and for a single photo, so a photo looks the same
// wherever it is met. The strings are converted because the JSON library does not take a QString
// by itself.
nlohmann::json PhotoJson(const Testing::FakeCommunityService& service, int i)
{
    const std::string url = service.Url(QStringLiteral("/pictures/%1.png").arg(i)).toString().toStdString();
    nlohmann::json photo = {{"id", QStringLiteral("p%1").arg(i).toStdString()},
                            {"url", url},
                            {"title", QStringLiteral("Photo %1 #reworkable").arg(i).toStdString()},
                            {"likes_count", 10 + i},
                            {"comments_count", CommentCount(i)},
                            {"streams_count", 2},
                            {"reposts_count", 2},
                            {"public", true},
                            {"user", Testing::FakePhotoDetails::User(QStringLiteral("u-owner"), QStringLiteral("owner"))},
                            {"forks_count", i == 3 ? 4 : 0},
                            {"sources_count", i == 3 ? 1 : 0},
                            {"has_similars", true}};
    if (i == StickerNumber)
        photo["type"] = "sticker";
    return photo;
}

// Returns the photos from first up to first + count, cut off at number 19. A start past the end or
// a count of zero or less gives an empty list with status success, not an error. For example,
// first 18 and count 7 give photos 18 and 19.
nlohmann::json PhotoList(const Testing::FakeCommunityService& service, int first, int count)
{
    // Made an array from the start; a default json value with nothing pushed into it would be sent
    // as null instead of an empty list.
    nlohmann::json list = nlohmann::json::array();
    for (int i = first; i < std::min(Total + 8, first + count); ++i)
        list.push_back(PhotoJson(service, i));
    return {{"status", "success"}, {"response", list}};
}

void AddDetails(Testing::FakePhotoDetails& details)
{
    // Covers the related photos too, since their details can be asked for as well. The numbers
    // repeat those in PhotoJson: 10 + i likes, 2 reposts and 2 collections, the last sent there as
    // streams_count.
    for (int i = 0; i < Total + 8; ++i) {
        const QString id = QStringLiteral("p%1").arg(i);
        details.SetComments(id, CommentCount(i));
        details.SetLikers(id, 10 + i);
        details.SetReposters(id, 2);
        details.SetPhotoCollections(id, 2);
    }
    details.SetFollowings({QStringLiteral("ann"), QStringLiteral("anna"), QStringLiteral("Andy"), QStringLiteral("bob")});
    details.SetUserCollections(nlohmann::json::array({{{"id", "trips"}, {"title", "Trips"}, {"photos_count", 4}},
                                                      {{"id", "faces"}, {"title", "Faces"}, {"photos_count", 9}},
                                                      {{"id", "ro"}, {"title", "Featured"}, {"readonly", true}}}));
}

void AddRoutes(Testing::FakeCommunityService& service)
{
    const auto success = [](const Testing::FakeRequest&) { return Testing::FakeAnswer::Json({{"status", "success"}}); };
    service.Route("POST", "/users/stickers/saved/add.json", success);
    service.RoutePrefix("POST", "/photos/likes/add/", success);
    // The handler decides the page size itself and does not read the limit. Offset 0 gives photos
    // 0 to 5, offset 6 gives 6 to 11, and offset 12 leaves a count of 0, so the empty list ends
    // the paging. A missing offset reads as 0. The service is captured by reference and must
    // outlive its routes.
    service.Route("GET", "/drive/photos.json", [&service](const Testing::FakeRequest& request) {
        const int offset = request.QueryValue("offset").toInt();
        return Testing::FakeAnswer::Json(PhotoList(service, offset, std::min(PageSize, Total - offset)));
    });
    for (int i = 0; i < Total + 8; ++i) {
        service.Route("GET", QStringLiteral("/pictures/%1.png").arg(i),
                      [i](const Testing::FakeRequest&) { return Testing::FakeAnswer::Raw(PhotoPng(i), 200, "image/png"); });
        // A single photo carries its status among its own fields, unlike the lists, which put the
        // photos under response.
        service.Route("GET", QStringLiteral("/photos/show/p%1.json").arg(i), [&service, i](const Testing::FakeRequest&) {
            nlohmann::json photo = PhotoJson(service, i);
            photo["status"] = "success";
            return Testing::FakeAnswer::Json(photo);
        });
        service.Route("GET", QStringLiteral("/photos/show/similars/p%1.json").arg(i),
                      [&service, i](const Testing::FakeRequest&) { return Testing::FakeAnswer::Json(PhotoList(service, i + 4, 5)); });
        // The whole list comes at offset 0 and an empty one after that, so paging stops. Photo 3
        // gets photos 13 to 16, which matches its forks_count of 4; from photo 10 on the start
        // lies past 19 and the list is empty.
        service.Route("GET", QStringLiteral("/photos/forks/show/p%1.json").arg(i), [&service, i](const Testing::FakeRequest& request) {
            return Testing::FakeAnswer::Json(request.QueryValue("offset").toInt() == 0 ? PhotoList(service, i + 10, 4)
                                                                                        : PhotoList(service, 0, 0));
        });
        // Photo 3 gets the seven photos 12 to 18. Higher numbers run into the end: photo 10 gets
        // only photo 19, and photo 11 gets none.
        service.Route("GET", QStringLiteral("/photos/relations/show/p%1.json").arg(i), [&service, i](const Testing::FakeRequest& request) {
            return Testing::FakeAnswer::Json(request.QueryValue("offset").toInt() == 0 ? PhotoList(service, i + 9, 7)
                                                                                        : PhotoList(service, 0, 0));
        });
        service.Route("GET", QStringLiteral("/photos/sources/show/p%1.json").arg(i),
                      [&service](const Testing::FakeRequest&) { return Testing::FakeAnswer::Json(PhotoList(service, 15, 1)); });
    }
}

} // namespace

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-photo-browser-drive", QUORBEL_SOURCE_ASSETS, 1,
                                    "usage: QUORBEL_HOME=DIR quorbel_photo_browser_drive\n"))
        return 2;
    // Declared ahead of the details, the session and the model, so it is destroyed after them; the
    // route handlers hold references to it.
    Testing::FakeCommunityService service;
    AddRoutes(service);
    Testing::FakePhotoDetails details(service);
    AddDetails(details);
    auto session = std::make_shared<Testing::FakeRequestSession>();
    session->Registered = true;
    session->UserKey = QStringLiteral("k3y");
    session->BaseAddress = service.BaseUrl();
    const auto installed = Testing::FakeRequestSession::Install(session);

    ImageGraphPage::RegisterPageType();
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    PhotoDetailsPopup::InstallRichTextOpener();
    // After the launch, which installs the program's own (signed-out) session.
    const Testing::SignedInSession signedIn(
        Testing::MakeUser(Testing::FakePhotoDetails::MeId, Testing::FakePhotoDetails::MeName));

    // The address is built anew from the controller's current parameters for each request, so the
    // offset moves on from page to page while the path stays the same.
    auto request = std::make_shared<PagingRequestController>(
        [](IUrlRequest& controller) {
            return QStringLiteral("drive/photos.json?") + controller.RequestProparties()->ToQueryText();
        },
        BaseRequestController::Type::Get);
    // This name has to match the one the route reads. Under another name the fake would find no
    // offset and answer with the first six photos each time.
    request->OffestKey = QStringLiteral("offset");
    request->PageSizeKey = QStringLiteral("limit");
    request->SetPageSize(PageSize);
    // Lives on the stack of main until app.exec() returns, which keeps the raw pointers held by
    // the grid and by each PhotoModelSource valid while the program runs.
    PhotoModelSource::Model photos(request);

    // The grid a page would show, in a popup over the home page, so the
    // browser opens above it as it would above a page.
    auto* gridPopup = new PopupControl;
    auto* layout = new QVBoxLayout(gridPopup->Content());
    auto* grid = new PhotoGridView;
    grid->setWrapping(true);
    grid->setFixedHeight(PhotoGridView::ThumbSize * 2 + 40);
    grid->setModel(&photos);
    layout->addWidget(grid);
    // Each click wraps the same model in a new source, so the browser moves through the list the
    // grid shows, starting at the photo clicked.
    QObject::connect(grid, &PhotoGridView::PhotoClicked, [&photos](const std::shared_ptr<Photo>& photo) {
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(&photos), photo);
    });
    // Wide enough for six thumbnails and high enough for two rows, so all twelve photos fit, with
    // one page of six to a row. The extra 80 leaves room around the grid.
    gridPopup->SetPopupSize(QSize(PhotoGridView::ThumbSize * 6 + 80, PhotoGridView::ThumbSize * 2 + 80));
    gridPopup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Top);
    return app.exec();
}
