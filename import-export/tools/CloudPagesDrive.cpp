// The cloud folder pages on a real screen, for tests/drive/cloud-pages.sh:
// the export popup that opens them in upload mode is not wired yet, and the
// chooser's Dropbox source would reach the real service. A local stand-in of
// OneDrive and Dropbox serves two folders deep of numbered pictures, and the
// accounts are linked already.
//
//   QUORBEL_HOME=DIR quorbel_cloud_pages_drive chooser|onedrive|dropbox
#include "controls/popups/ChoosePicNew.h"
#include "controls/tests/support/NumberedPicture.h"
#include "core/files/WFile.h"
#include "core/files/WFileParameter.h"
#include "editor/tests/support/DriveProgram.h"
#include "import-export/chooser/InstallPhotoChooser.h"
#include "import-export/cloud/DropBoxImportPage.h"
#include "import-export/cloud/SkyDrivePage.h"
#include "import-export/tests/support/CloudStandIns.h"
#include "shell/app/ActivationRequest.h"
#include "shell/app/App.h"
#include "shell/popups/PopupFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>

using namespace Quorbel;
using nlohmann::json;

namespace {

// The third argument is a third of the height in whole pixels, 213 for a 960x640 picture and 42
// for a 192x128 one. A picture and its thumbnail with the same number therefore keep the same
// proportions.
QByteArray Picture(int i, QSize size) { return Testing::NumberedPicturePng(i, size, size.height() / 3); }

// The table feeds both the listings and the routes: a folder's entries are its metadata answer,
// and the path of each picture entry is also the tail of its two download addresses. A new picture
// needs just one more file() entry with a number for its base name.
void AddDropbox(Testing::FakeCommunityService& service)
{
    const auto file = [](const QString& path) { return json{{"path", path.toStdString()}, {"mime_type", "image/png"}, {"is_dir", false}}; };
    const auto folder = [](const QString& path) { return json{{"path", path.toStdString()}, {"is_dir", true}}; };
    // Coast lies two levels down and Work holds nothing, so browsing can meet a way back of two
    // steps and an empty page.
    const std::pair<QString, json> folders[] = {
        {QString(), json::array({folder("/Holidays"), folder("/Work"), file("/1.png"), file("/2.png")})},
        {QStringLiteral("/Holidays"), json::array({folder("/Holidays/Coast"), file("/Holidays/3.png"), file("/Holidays/4.png"),
                                                   file("/Holidays/5.png"), file("/Holidays/6.png")})},
        {QStringLiteral("/Holidays/Coast"), json::array({file("/Holidays/Coast/7.png")})},
        {QStringLiteral("/Work"), json::array()},
    };
    for (const auto& [path, contents] : folders) {
        // The contents are captured by value because the table is a local that is gone by the time
        // a request arrives. /Holidays/Coast is listed at /1/metadata/dropbox/Holidays/Coast.
        service.Route("GET", "/1/metadata/dropbox" + path, [contents](const Testing::FakeRequest&) {
            return Testing::FakeAnswer::Json({{"is_dir", true}, {"contents", contents}});
        });
        for (const json& entry : contents) {
            // A folder entry has no bytes to serve; its own row in the table gives its listing.
            if (entry["is_dir"])
                continue;
            const QString name = QString::fromStdString(entry["path"]);
            // /Holidays/Coast/7.png has the base name 7 and is drawn as picture 7. A name that is
            // not a number would become 0, the number main gives to the picture to upload.
            const int number = QFileInfo(name).baseName().toInt();
            service.Route("GET", "/content/1/files/dropbox" + name, [number](const Testing::FakeRequest&) {
                return Testing::FakeAnswer::Raw(Picture(number, {960, 640}), 200, "image/png");
            });
            service.Route("GET", "/content/1/thumbnails/dropbox" + name, [number](const Testing::FakeRequest&) {
                return Testing::FakeAnswer::Raw(Picture(number, {192, 128}), 200, "image/png");
            });
        }
        // An upload to any listed folder gets the same fixed answer and its bytes are not kept, so
        // the folder lists the same pictures afterwards.
        service.Route("POST", "/content/1/files/dropbox" + path, [](const Testing::FakeRequest&) { return Testing::FakeAnswer::Json({}); });
    }
}

// Folders are found by id here and not by path: the id in a folder's entry is the key of the row
// with its contents, so the two must be spelled alike.
void AddOneDrive(Testing::FakeCommunityService& service)
{
    const auto folder = [](const char* id, const char* name) { return json{{"id", id}, {"name", name}, {"type", "album"}}; };
    // The addresses are built from service.Url because the client follows them as they stand in
    // the listing. photo(3) is called 3.png and points at /live/full/3.png and /live/thumb/3.png,
    // which the last loop must serve.
    const auto photo = [&service](int i) {
        const std::string thumb = service.Url(QStringLiteral("/live/thumb/%1.png").arg(i)).toString().toStdString();
        const std::string full = service.Url(QStringLiteral("/live/full/%1.png").arg(i)).toString().toStdString();
        return json{{"id", "photo." + std::to_string(i)}, {"name", std::to_string(i) + ".png"}, {"type", "photo"}, {"source", full},
                    {"images", {{{"source", full}, {"type", "full"}}, {{"source", thumb}, {"type", "thumbnail"}}}}};
    };
    const std::pair<QString, json> folders[] = {
        {QStringLiteral("me/skydrive"), json::array({folder("album.camera", "Camera roll"), folder("album.trips", "Trips"),
                                                     folder("album.docs", "Documents")})},
        {QStringLiteral("me/skydrive/shared"), json::array({folder("album.family", "Family"), photo(8)})},
        {QStringLiteral("album.camera"), json::array({photo(1), photo(2), photo(3)})},
        {QStringLiteral("album.trips"), json::array()},
        {QStringLiteral("album.docs"), json::array()},
        {QStringLiteral("album.family"), json::array({photo(9)})},
    };
    for (const auto& [id, data] : folders) {
        // An offset other than 0 gets an empty array, which tells a client that asks for a second
        // page that the folder has ended.
        service.Route("GET", "/v5.0/" + id + "/files", [data](const Testing::FakeRequest& request) {
            // Each folder fits on its first page.
            return Testing::FakeAnswer::Json({{"data", request.QueryValue("offset") == "0" ? data : json::array()}});
        });
    }
    // The numbers 1 to 9 cover the listed photos 1, 2, 3, 8 and 9. A photo listed with number 10
    // would have no bytes until this bound grows.
    for (int i = 1; i < 10; ++i) {
        service.Route("GET", QStringLiteral("/live/thumb/%1.png").arg(i),
                      [i](const Testing::FakeRequest&) { return Testing::FakeAnswer::Raw(Picture(i, {192, 128}), 200, "image/png"); });
        service.Route("GET", QStringLiteral("/live/full/%1.png").arg(i),
                      [i](const Testing::FakeRequest&) { return Testing::FakeAnswer::Raw(Picture(i, {960, 640}), 200, "image/png"); });
    }
}

} // namespace

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-cloud-pages-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_cloud_pages_drive chooser|onedrive|dropbox\n"))
        return 2;
    // Any word other than "chooser" and "onedrive" opens the Dropbox page.
    const QString what = app.arguments().at(1);
    // Installed before the launch, as the program installs its own.
    Testing::CloudStandIns cloud(QStringLiteral("drive-token"));
    AddDropbox(cloud.service);
    AddOneDrive(cloud.service);
    cloud.accounts->Tokens[OutsideAccount::Live] = cloud.accounts->Issued;
    cloud.accounts->Tokens[OutsideAccount::Dropbox] = cloud.accounts->Issued;

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    Controls::InstallPhotoChooser();

    const IO::Pipe<IO::WFile> pipe(QStringLiteral("cloud pages drive pipe"));
    // The picture to upload is written anew on each run and carries number 0, which none of the
    // served pictures has, so it can be told from them on the screen.
    const QString finished = QDir(qEnvironmentVariable("QUORBEL_HOME")).filePath(QStringLiteral("finished.png"));
    QFile out(finished);
    if (out.open(QIODevice::WriteOnly))
        out.write(Picture(0, {640, 480}));
    // Closing writes out what is still buffered, so the whole picture is on disk before a page
    // opens it by its path.
    out.close();
    // Only the two cloud pages get this parameter; the chooser branch picks a picture and uploads
    // nothing.
    const QVariantMap upload{{QStringLiteral("File"), IO::WFileParameter::ToParameter(IO::WFile(finished))},
                             {QStringLiteral("IsUpload"), true}};
    if (what == QLatin1String("chooser")) {
        ChoosePicNew::ChooseSingleImage(pipe);
    } else {
        PopupFrame* frame = PopupFrame::CreatePopFrame();
        frame->Navigate(QString::fromLatin1(what == QLatin1String("onedrive") ? Import::SkyDrivePage::PageType
                                                                             : Import::DropBoxImportPage::PageType),
                        upload);
    }
    return app.exec();
}
