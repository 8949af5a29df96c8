/*
 * Loads a profile's photos page by page and fills the sticker strip from the same answers. Reload
 * and Refresh empty the strip before handing over to the base model. RequestAsync then refills it
 * from an answer with stickers and returns the photos, or an error, to the base.
 */
#include "api/records/community/ProfilePhotoDataModel.h"

#include "api/answers/ResponceHandler.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/records/community/PhotoStickerCombine.h"

namespace Quorbel {

ProfilePhotoDataModel::ProfilePhotoDataModel(std::shared_ptr<BaseRequestController> controller, QObject* parent)
    : NetworkDataModel<Photo>(std::move(controller), parent)
{
}

ProfilePhotoDataModel::ProfilePhotoDataModel(QObject* parent) : NetworkDataModel<Photo>(parent) {}

void ProfilePhotoDataModel::SetStickers(PhotoList value)
{
    stickers = std::move(value);
    // Emitted on each call, even when an empty list replaces an empty one.
    emit StickersChanged();
}

void ProfilePhotoDataModel::Reload()
{
    if (ReloadUser)
        ReloadUser();
    SetStickers({});
    NetworkDataModel<Photo>::Reload();
}

QCoro::Task<void> ProfilePhotoDataModel::Refresh()
{
    SetStickers({});
    auto refresh = NetworkDataModel<Photo>::Refresh();
    co_await refresh;
}

QCoro::Task<std::optional<ProfilePhotoDataModel::Answer>> ProfilePhotoDataModel::RequestAsync(CancellationToken token)
{
    // A request that fails, or an answer that fails or holds no posts, ends
    // the load with what went wrong, so that the list says it in the
    // failure's own words.
    const std::optional<int> asked = AskedCount();
    // The asked count is read before this request is sent and awaited, so it belongs to this
    // request even if the model's state changes meanwhile.
    auto request = SendAsync(token);
    const HttpAnswer http = co_await request;
    const ResponceHandler<PhotoStickerCombine> handler(http);
    Answer answer;
    if (handler.Error()) {
        answer.Error = handler.Error();
        co_return answer;
    }
    const std::shared_ptr<PhotoStickerCombine>& combined = handler.Result();
    const std::shared_ptr<ContentClass> content = combined ? combined->response : nullptr;
    // The strip is tested after the await, so stickers set in the meantime are kept. This runs
    // before the photo check below, so an answer with stickers but no photos still fills the
    // strip.
    if (stickers.isEmpty() && content && content->stickers) {
        PhotoList found;
        for (const auto& sticker : *content->stickers)
            if (sticker)
                found.push_back(sticker);
        // A list with nothing but null entries counts as no stickers, which leaves the strip open
        // for a later answer.
        if (!found.isEmpty())
            SetStickers(std::move(found));
    }
    if (!content || !content->photos) {
        answer.Error = std::make_exception_ptr(UnexpectedRecordException());
        co_return answer;
    }
    answer = Answer::Items(*content->photos);
    answer.RequestedCount = asked;
    co_return answer;
}

} // namespace Quorbel
