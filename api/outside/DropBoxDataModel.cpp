/*
 * Turns one folder answer into a page of Content entries. RequestAsync hands the reading to
 * m_failure, which LastFailure() later answers from. ReadFolderAsync sends the request, reports a
 * refused token, and passes the answer through the handler and the entry array before copying the
 * entries into the page.
 */
#include "api/outside/DropBoxDataModel.h"

#include "api/answers/UnexpectedRecordException.h"

#include "api/outside/DropBoxData.h"
#include "api/outside/DropBoxHandlerArray.h"
#include "api/outside/OutsidePage.h"
#include "api/requests/BaseRequestController.h"
#include "api/requests/IPagingRequestController.h"

namespace Quorbel {

namespace {

constexpr int Unauthorized = 401;

} // namespace

DropBoxDataModel::DropBoxDataModel(std::shared_ptr<BaseRequestController> controller)
    : m_controller(std::move(controller))
{
    Initialize();
}

bool DropBoxDataModel::IsPageingSupported() const
{
    return dynamic_cast<const IPagingRequestController*>(m_controller.get()) != nullptr;
}

QCoro::Task<std::optional<DropBoxDataModel::Answer>> DropBoxDataModel::RequestAsync(CancellationToken token)
{
    auto reading = ReadFolderAsync(std::move(token));
    auto keeping = m_failure.Kept(std::move(reading));
    co_return co_await keeping;
}

QCoro::Task<std::optional<DropBoxDataModel::Answer>> DropBoxDataModel::ReadFolderAsync(CancellationToken token)
{
    auto sending = m_controller->DoRequestAsync(token);
    const HttpAnswer answer = co_await sending;
    // The callback is an extra notice, not a way out: a 401 answer goes on through AcceptedAnswer
    // like every other status.
    if (answer.StatusCode == Unauthorized && m_tokenRefused)
        m_tokenRefused();
    const ResponceHandlerNotQuorbel<DropBoxData> handler(answer);
    const DropBoxData& folder = AcceptedAnswer(answer, handler);
    if (!folder.contents)
        throw UnexpectedRecordException(); // an object, but no folder's listing
    // The handler's error goes in with the entries, and page.Error() comes out with them, so the
    // page carries both.
    const DropBoxHandlerArray page(folder.Listing(), handler.Error());
    QList<Content> listing;
    for (const std::shared_ptr<Content>& entry : page.Response())
        listing.append(*entry);
    co_return OutsidePage(std::move(listing), page.Error());
}

} // namespace Quorbel
