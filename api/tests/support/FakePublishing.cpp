#include "api/tests/support/FakePublishing.h"

namespace Quorbel::Testing {

void FakePublishing::AddRoutes(FakeCommunityService& service)
{
    for (const QString& path : {PhotoUploadPath, StickerUploadPath})
        service.Route("POST", path, [url = service.Url(PhotoPath).toString().toStdString()](const FakeRequest&) {
            return FakeAnswer::Json(
                {{"status", "success"}, {"id", PhotoId.toStdString()}, {"url", url}, {"message", ""}});
        });
    // A published photo's or sticker's new caption and privacy: the post as
    // it stands after the edit.
    for (const QString& prefix : {QStringLiteral("/photos/update/"), QStringLiteral("/stickers/update/")})
        service.RoutePrefix("POST", prefix, [url = service.Url(PhotoPath).toString().toStdString()](const FakeRequest& request) {
            const QString id = request.Path.section(u'/', -1).section(u'.', 0, 0);
            return FakeAnswer::Json({{"status", "success"},
                                     {"response", {{"id", id.toStdString()}, {"url", url}}},
                                     {"message", ""}});
        });
    // Stickers taken off the service.
    service.Route("POST", QStringLiteral("/stickers/remove.json"),
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
}

} // namespace Quorbel::Testing
