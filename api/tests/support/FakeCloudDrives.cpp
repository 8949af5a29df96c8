/*
 * Puts canned Dropbox and OneDrive folders on a fake service under a path prefix. Each half builds
 * a table of folders as JSON, then registers a route for each folder and for the pictures. The
 * handlers keep copies of what they serve, so they go on working after the tables and the caller's
 * arguments are gone. Pictures are made on request by the caller's function from a number and a
 * size.
 */
#include "api/tests/support/FakeCloudDrives.h"

#include <QFileInfo>

#include <utility>

namespace Quorbel::Testing {

namespace {

using nlohmann::json;

void AddDropbox(FakeCommunityService& service, const QString& prefix, const FakeCloudDrives::Picture& picture)
{
    const auto file = [](const QString& path) { return json{{"path", path.toStdString()}, {"mime_type", "image/png"}, {"is_dir", false}}; };
    const auto folder = [](const QString& path) { return json{{"path", path.toStdString()}, {"is_dir", true}}; };
    const std::pair<QString, json> folders[] = {
        {QString(), json::array({folder("/Holidays"), folder("/Work"), file("/1.png"), file("/2.png")})},
        {QStringLiteral("/Holidays"), json::array({folder("/Holidays/Coast"), file("/Holidays/3.png"), file("/Holidays/4.png"),
                                                   file("/Holidays/5.png"), file("/Holidays/6.png")})},
        {QStringLiteral("/Holidays/Coast"), json::array({file("/Holidays/Coast/7.png")})},
        {QStringLiteral("/Work"), json::array()},
    };
    // The path is the folder's key and also the end of its address. The root has an empty path, so
    // its address ends at "dropbox" with no slash.
    for (const auto& [path, contents] : folders) {
        service.Route("GET", prefix + "1/metadata/dropbox" + path, [contents](const FakeRequest&) {
            return FakeAnswer::Json({{"is_dir", true}, {"contents", contents}});
        });
        for (const json& entry : contents) {
            if (entry["is_dir"])
                continue;
            const QString name = QString::fromStdString(entry["path"]);
            // The number comes from the file name: "/Holidays/3.png" has the base name "3", so
            // picture 3 is made. A name that is not a number would give 0.
            const int number = QFileInfo(name).baseName().toInt();
            service.Route("GET", prefix + "content/1/files/dropbox" + name, [number, picture](const FakeRequest&) {
                return FakeAnswer::Raw(picture(number, {960, 640}), 200, "image/png");
            });
            // The thumbnail has the same number and the same 3:2 shape as the full picture, at a
            // fifth of its width.
            service.Route("GET", prefix + "content/1/thumbnails/dropbox" + name, [number, picture](const FakeRequest&) {
                return FakeAnswer::Raw(picture(number, {192, 128}), 200, "image/png");
            });
        }
        // Stands outside the loop over the entries, so an empty folder such as /Work takes uploads
        // too.
        service.Route("POST", prefix + "content/1/files/dropbox" + path, [](const FakeRequest&) { return FakeAnswer::Json({}); });
    }
}

void AddOneDrive(FakeCommunityService& service, const QString& prefix, const FakeCloudDrives::Picture& picture)
{
    const auto folder = [](const char* id, const char* name) { return json{{"id", id}, {"name", name}, {"type", "album"}}; };
    // Holds references to the service and the prefix, which is sound because it is called only
    // while this function fills its table. The picture addresses are fixed here, at registration,
    // not when a folder is asked for.
    const auto photo = [&service, &prefix](int i) {
        const std::string thumb = service.Url((prefix + QStringLiteral("live/thumb/%1.png")).arg(i)).toString().toStdString();
        const std::string full = service.Url((prefix + QStringLiteral("live/full/%1.png")).arg(i)).toString().toStdString();
        // The nested braces of "images" make an array of two objects, full size first and
        // thumbnail second; "source" repeats the full address.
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
        // Only offset "0" gives the entries. Any other offset, or none, gives an empty list, which
        // ends the reading for a client that asks page after page.
        service.Route("GET", prefix + "v5.0/" + id + "/files", [data](const FakeRequest& request) {
            // Each folder fits on its first page.
            return FakeAnswer::Json({{"data", request.QueryValue("offset") == "0" ? data : json::array()}});
        });
    }
    // Pictures 1 to 9 all get routes, though the folders above list only 1, 2, 3, 8 and 9.
    for (int i = 1; i < 10; ++i) {
        service.Route("GET", (prefix + QStringLiteral("live/thumb/%1.png")).arg(i),
                      [i, picture](const FakeRequest&) { return FakeAnswer::Raw(picture(i, {192, 128}), 200, "image/png"); });
        service.Route("GET", (prefix + QStringLiteral("live/full/%1.png")).arg(i),
                      [i, picture](const FakeRequest&) { return FakeAnswer::Raw(picture(i, {960, 640}), 200, "image/png"); });
    }
}

} // namespace

// Both halves share the prefix, and their paths below it do not overlap. A second call with
// another prefix adds a separate set of drives.
void FakeCloudDrives::AddRoutes(FakeCommunityService& service, const QString& prefix, Picture picture)
{
    AddDropbox(service, prefix, picture);
    AddOneDrive(service, prefix, picture);
}

} // namespace Quorbel::Testing
