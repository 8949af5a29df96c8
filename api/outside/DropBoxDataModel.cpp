#include "api/outside/DropBoxDataModel.h"

#include "api/answers/ResponceHandlerNotQuorbel.h"
#include "api/outside/DropBoxData.h"
#include "api/requests/BaseRequestController.h"
#include "api/requests/IPagingRequestController.h"

#include <stdexcept>

namespace Quorbel {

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
    const ResponceHandlerNotQuorbel<DropBoxData> handler(answer);
    if (!answer.IsSuccessStatusCode())
        std::rethrow_exception(handler.Error());
    if (!handler.Result())
        std::rethrow_exception(handler.Error() ? handler.Error()
                                               : std::make_exception_ptr(std::runtime_error("An empty Dropbox answer.")));
    if (!handler.Result()->contents)
        throw std::runtime_error("The Dropbox answer lists nothing.");
    Answer page = Answer::Items(handler.Result()->Listing());
    page.Error = handler.Error();
    co_return page;
}

} // namespace Quorbel
