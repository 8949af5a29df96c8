#include "api/outside/DropBoxDataModel.h"

#include "api/outside/DropBoxData.h"
#include "api/outside/DropBoxHandlerArray.h"
#include "api/outside/OutsidePage.h"
#include "api/requests/BaseRequestController.h"
#include "api/requests/IPagingRequestController.h"

#include <stdexcept>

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
    auto sending = m_controller->DoRequestAsync(token);
    const HttpAnswer answer = co_await sending;
    if (answer.StatusCode == Unauthorized && m_tokenRefused)
        m_tokenRefused();
    const ResponceHandlerNotQuorbel<DropBoxData> handler(answer);
    const DropBoxData& folder = AcceptedAnswer(answer, handler);
    if (!folder.contents)
        throw std::runtime_error("The Dropbox answer lists nothing.");
    const DropBoxHandlerArray page(folder.Listing(), handler.Error());
    QList<Content> listing;
    for (const std::shared_ptr<Content>& entry : page.Response())
        listing.append(*entry);
    co_return OutsidePage(std::move(listing), page.Error());
}

} // namespace Quorbel
