/*
 * Loads a media listing page by page, with the id of the last post as the cursor for the next
 * request. Each request runs inside the failure record, so what it throws is both kept for the
 * page and passed on to the list.
 */
#include "api/outside/InstagramDataModel.h"

#include "api/outside/InstagramHandlerArray.h"
#include "api/outside/InstagramPageingRequestController.h"
#include "api/outside/InstagramResponce.h"
#include "api/outside/OutsidePage.h"

namespace Quorbel {

namespace {

// Null for any other kind of controller; the model then lists a single page.
InstagramPageingRequestController* InstagramPaging(const std::shared_ptr<BaseRequestController>& controller)
{
    return dynamic_cast<InstagramPageingRequestController*>(controller.get());
}

} // namespace

InstagramDataModel::InstagramDataModel(std::shared_ptr<BaseRequestController> controller)
{
    // Set before the first load, which asks the overrides above.
    SetController(std::move(controller));
    Initialize();
}

bool InstagramDataModel::IsPageingSupported() const { return InstagramPaging(Controller()) != nullptr; }

QCoro::Task<std::optional<InstagramDataModel::Answer>> InstagramDataModel::RequestAsync(CancellationToken token)
{
    auto reading = ReadPageAsync(std::move(token));
    auto keeping = m_failure.Kept(std::move(reading));
    co_return co_await keeping;
}

QCoro::Task<std::optional<InstagramDataModel::Answer>> InstagramDataModel::ReadPageAsync(CancellationToken token)
{
    auto sending = SendAsync(token);
    const HttpAnswer answer = co_await sending;
    const ResponceHandlerNotQuorbel<InstagramResponce> handler(answer);
    const InstagramResponce& media = AcceptedAnswer(answer, handler);
    // Missing "data" gives an empty page that still carries the handler's error.
    co_return ToAnswer(handler, InstagramHandlerArray(media.data.value_or(QList<InstagramData>()), handler.Error()));
}

bool InstagramDataModel::CanLoadNextPage(const Answer& answer)
{
    return IsPageingSupported() && !answer.Response.isEmpty();
}

// Must run after the page's posts have joined the items: if they end with id "42", the next
// request asks for what follows "42". An empty list clears the cursor.
void InstagramDataModel::NextPage()
{
    if (InstagramPageingRequestController* const paging = InstagramPaging(Controller()))
        paging->Cursor = Items().isEmpty() ? std::nullopt : std::optional<QString>(Items().last()->id);
}

} // namespace Quorbel
