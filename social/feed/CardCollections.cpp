#include "social/feed/CardCollections.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "shell/popups/ShowMessage.h"

#include <algorithm>

namespace Quorbel {

QCoro::Task<std::optional<CardCollections::Collections>> CardCollections::LoadAsync()
{
    // A copy: the task's result would otherwise take the list's items.
    if (loaded)
        co_return Collections(all);
    RequestController request(&QuorbelRequestUrlConstructor::GetUserStreamsUrl, BaseRequestController::Type::Get);
    request.Parameters().Set(QStringLiteral("id"), QStringLiteral("me"));
    try {
        auto sending = request.DoRequestAsync(CancellationToken());
        const HttpAnswer answer = co_await sending;
        const ResponceHandlerArray<StasheryItem> handler(answer);
        if (handler.Error() || !handler.GetResult()) {
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
            co_return std::nullopt;
        }
        all = handler.Response();
        loaded = true;
        co_return Collections(all);
    } catch (...) {
        ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
        co_return std::nullopt;
    }
}

CardCollections::Collections CardCollections::Offered(const Photo& photo) const
{
    Collections offered;
    const QString id = photo.id();
    for (const std::shared_ptr<StasheryItem>& collection : all) {
        if (!collection || collection->IsReadOnly)
            continue;
        const auto& photos = collection->photos();
        const bool holds = photos && std::any_of(photos->cbegin(), photos->cend(), [&](const std::shared_ptr<Photo>& held) {
                               return held && held->id() == id;
                           });
        if (!holds)
            offered.push_back(collection);
    }
    return offered;
}

void CardCollections::Created(std::shared_ptr<StasheryItem> collection)
{
    if (collection)
        all.push_back(std::move(collection));
}

QSize CardCollections::ControlSize(QSize page)
{
    return {std::clamp(page.width(), 0, 480), std::clamp(page.height(), 0, 720)};
}

void CardCollections::Added(Photo& photo)
{
    if (photo.streams_count())
        photo.set_streams_count(*photo.streams_count() + 1);
}

} // namespace Quorbel
