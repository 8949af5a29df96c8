#include "api/tests/support/FakePublishing.h"

namespace Quorbel::Testing {

void FakePublishing::AddRoutes(FakeCommunityService& service)
{
    for (const QString& path : {PhotoUploadPath, StickerUploadPath})
        service.Route("POST", path, [url = service.Url(PhotoPath).toString().toStdString()](const FakeRequest&) {
            return FakeAnswer::Json(
                {{"status", "success"}, {"id", PhotoId.toStdString()}, {"url", url}, {"message", ""}});
        });
}

} // namespace Quorbel::Testing
