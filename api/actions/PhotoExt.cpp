#include "api/actions/PhotoExt.h"

#include "api/answers/ResponceHandler.h"
#include "api/records/community/FullPhotoInfoData.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

namespace Quorbel {
namespace {

bool IsRecordOf(const Photo& record, const QString& id)
{
    return !id.isEmpty() && (record.ID() == id || record.id() == id);
}

// The details may leave out the photo itself; one they carry is the one asked for.
bool IsRecordOf(const FullPhotoInfoData& details, const QString& id)
{
    return !details.photo() || IsRecordOf(*details.photo(), id);
}

// The photo's record as the service answers it, or null on any failure.
template <typename Answer>
QCoro::Task<std::shared_ptr<Answer>> Reload(const Photo& photo, bool full)
{
    RequestController controller(&QuorbelRequestUrlConstructor::GetPhotInfoUrl, BaseRequestController::Type::Get);
    controller.Parameters().Set(QStringLiteral("id"), photo.id());
    if (full)
        controller.Parameters().Set(QStringLiteral("full"), QStringLiteral("1"));
    try {
        auto sending = controller.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        ResponceHandler<Answer> handler(answer);
        // Another photo's record, or a list of photos, would blank this one.
        handler.ExpectRecord([&photo](const Answer& record) { return IsRecordOf(record, photo.id()); });
        if (handler.Error())
            co_return std::shared_ptr<Answer>();
        co_return handler.Result();
    } catch (...) {
        co_return std::shared_ptr<Answer>();
    }
}

} // namespace

QCoro::Task<bool> PhotoExt::UpdatePhoto(std::shared_ptr<Photo> photo)
{
    if (!photo)
        co_return false;
    auto loading = Reload<Photo>(*photo, false);
    const std::shared_ptr<Photo> fresh = co_await loading;
    if (!fresh)
        co_return false;
    photo->Refresh(fresh);
    co_return true;
}

QCoro::Task<bool> PhotoExt::FullPhotoUpdate(std::shared_ptr<Photo> photo)
{
    if (!photo)
        co_return false;
    auto loading = Reload<FullPhotoInfoData>(*photo, true);
    const std::shared_ptr<FullPhotoInfoData> details = co_await loading;
    if (!details)
        co_return false;
    photo->set_FullInfo(details);
    co_return true;
}

} // namespace Quorbel
