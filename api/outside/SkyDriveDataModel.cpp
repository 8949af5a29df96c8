#include "api/outside/SkyDriveDataModel.h"

#include "api/outside/IOutsideTokens.h"
#include "api/outside/OutsidePage.h"
#include "api/outside/SkyDriveResponce.h"
#include "api/requests/BaseRequestController.h"
#include "api/requests/IPagingRequestController.h"

#include <QMap>

namespace Quorbel {

namespace {

struct Handlers {
    int last = 0;
    QMap<int, SkyDriveDataModel::TokenExpiredHandler> byNumber;
};

Handlers& TokenExpiredHandlers()
{
    static Handlers handlers;
    return handlers;
}

constexpr int Unauthorized = 401;

} // namespace

SkyDriveDataModel::SkyDriveDataModel(std::shared_ptr<BaseRequestController> controller,
                                     std::shared_ptr<IOutsideTokens> tokens)
    : m_controller(std::move(controller)), m_tokens(std::move(tokens))
{
    Initialize();
}

int SkyDriveDataModel::AddTokenExpired(TokenExpiredHandler handler)
{
    Handlers& handlers = TokenExpiredHandlers();
    handlers.byNumber.insert(++handlers.last, std::move(handler));
    return handlers.last;
}

void SkyDriveDataModel::RemoveTokenExpired(int handler) { TokenExpiredHandlers().byNumber.remove(handler); }

bool SkyDriveDataModel::IsPageingSupported() const
{
    return dynamic_cast<const IPagingRequestController*>(m_controller.get()) != nullptr;
}

QCoro::Task<void> SkyDriveDataModel::ExpireToken()
{
    auto removing = m_tokens->RemoveTokenAsync(OutsideAccount::Live);
    co_await removing;
    // A copy: a handler may remove itself.
    const auto handlers = TokenExpiredHandlers().byNumber;
    for (const TokenExpiredHandler& handler : handlers)
        handler(this);
}

QCoro::Task<std::optional<SkyDriveDataModel::Answer>> SkyDriveDataModel::RequestAsync(CancellationToken token)
{
    auto sending = m_controller->DoRequestAsync(token);
    const HttpAnswer answer = co_await sending;
    const ResponceHandlerNotQuorbel<SkyDriveResponce> handler(answer);
    const bool expired = answer.StatusCode == Unauthorized
        || (answer.IsSuccessStatusCode() && handler.Result() && handler.Result()->TokenExpired());
    if (expired) {
        auto expiring = ExpireToken();
        co_await expiring;
    }
    const SkyDriveResponce& listing = AcceptedAnswer(answer, handler);
    co_return OutsidePage(listing.data.value_or(QList<SkyDriveData>()), handler.Error());
}

} // namespace Quorbel
