#include "api/requests/PagingRequestController.h"

#include <stdexcept>

namespace Quorbel {

PagingRequestController::PagingRequestController(GetUrlDelegate urlDelegate, Type type)
    : RequestController(std::move(urlDelegate), type), m_pageSize(30)
{
}

PagingRequestController::PagingRequestController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate,
                                                 Type type)
    : RequestController(std::move(baseUrlDelegate), std::move(urlDelegate), type), m_pageSize(30)
{
}

PagingRequestController::PagingRequestController(const QUrl& onGoingUrl, Type type)
    : RequestController(onGoingUrl, type)
{
}

RequestParameters PagingRequestController::PagingParams() const
{
    if (OffestKey.isEmpty() || PageSizeKey.isEmpty())
        throw std::invalid_argument("The paging keys of the request are not set");
    if (OffestKey == PageSizeKey)
        throw std::invalid_argument("The offset and page size keys are the same: " + OffestKey.toStdString());
    return {{OffestKey, QString::number(m_offset)}, {PageSizeKey, QString::number(m_pageSize)}};
}

QCoro::Task<HttpAnswer> PagingRequestController::DoRequestAsync(CancellationToken token)
{
    const RequestParameters paging = PagingParams();
    if (RequestParameters* const parameters = RequestProparties()) {
        parameters->Remove(PageSizeKey);
        parameters->Remove(OffestKey);
        for (const auto& [key, value] : paging.Pairs())
            parameters->Set(key, value);
    } else {
        SetRequestProparties(paging);
    }
    auto sending = RequestController::DoRequestAsync(token);
    co_return co_await sending;
}

} // namespace Quorbel
