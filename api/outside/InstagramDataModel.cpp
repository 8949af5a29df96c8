#include "api/outside/InstagramDataModel.h"

#include "api/outside/InstagramPageingRequestController.h"
#include "api/outside/InstagramResponce.h"
#include "api/outside/OutsidePage.h"

namespace Quorbel {

namespace {

InstagramPageingRequestController* Paging(const std::shared_ptr<BaseRequestController>& controller)
{
    return dynamic_cast<InstagramPageingRequestController*>(controller.get());
}

} // namespace

InstagramDataModel::InstagramDataModel(std::shared_ptr<BaseRequestController> controller)
    : m_controller(std::move(controller))
{
    Initialize();
}

bool InstagramDataModel::IsPageingSupported() const { return Paging(m_controller) != nullptr; }

QCoro::Task<std::optional<InstagramDataModel::Answer>> InstagramDataModel::RequestAsync(CancellationToken token)
{
    auto sending = m_controller->DoRequestAsync(token);
    const HttpAnswer answer = co_await sending;
    const ResponceHandlerNotQuorbel<InstagramResponce> handler(answer);
    const InstagramResponce& media = AcceptedAnswer(answer, handler);
    co_return OutsidePage(media.data.value_or(QList<InstagramData>()), handler.Error());
}

bool InstagramDataModel::CanLoadNextPage(const Answer& answer)
{
    return IsPageingSupported() && !answer.Response.isEmpty();
}

void InstagramDataModel::NextPage()
{
    if (InstagramPageingRequestController* const paging = Paging(m_controller))
        paging->Cursor = Items().isEmpty() ? std::nullopt : std::optional<QString>(Items().last().id);
}

} // namespace Quorbel
