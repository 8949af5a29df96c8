/*
 * Fetches the segmented shop items in the background and keeps the last non-empty list in
 * ShopItems. GetShopItems sends through a controller made on first use and passes the answer to
 * HandleShopItemsResult; a std::exception on the way is only logged.
 */
#include "api/client/Merovant.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/records/shop/ShopMiniItem.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"

#include <QDebug>

namespace Quorbel {

RequestController& Merovant::GetShopItemsController()
{
    if (!m_shopItemsController) {
        m_shopItemsController = std::make_unique<RequestController>(
            &QuorbelRequestUrlConstructor::GetShopSegmentedItemsUrl, BaseRequestController::Type::Get);
        m_shopItemsController->SetRequestSession(SelfSession());
    }
    return *m_shopItemsController;
}

void Merovant::GetShopItems()
{
    // The client is passed as a parameter, which the coroutine keeps across the wait; a capture
    // would die with the temporary lambda. shared_from_this needs a client owned by a shared_ptr,
    // as Create returns.
    FireAndForget([](std::shared_ptr<Merovant> self) -> QCoro::Task<void> {
        try {
            auto sending = self->GetShopItemsController().DoRequestAsync();
            const HttpAnswer answer = co_await sending;
            self->HandleShopItemsResult(answer);
        } catch (const std::exception& error) {
            qInfo() << "The segmented shop items could not be fetched:" << error.what();
        }
    }(shared_from_this()));
}

void Merovant::HandleShopItemsResult(const std::optional<HttpAnswer>& result)
{
    if (!result)
        return;
    const ResponceHandlerArray<ShopMiniItem> handler(*result);
    if (handler.Error() || !handler.Result())
        return;
    const QList<std::shared_ptr<ShopMiniItem>> items = handler.Response();
    if (!items.isEmpty())
        ShopItems = items;
}

} // namespace Quorbel
