#pragma once

#include "api/requests/IPagingRequestController.h"
#include "api/requests/RequestController.h"

namespace Quorbel {

// The request of a paged list: each send merges the offset and page size into
// the parameters under OffestKey and PageSizeKey (as a rule "offset" and
// "limit", which the creator sets), for the URL builder to put in the query.
class PagingRequestController : public RequestController, public IPagingRequestController {
public:
    // Page size 30.
    PagingRequestController(GetUrlDelegate urlDelegate, Type type);
    PagingRequestController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate, Type type);
    // Page size 0 until the caller sets it with the keys.
    PagingRequestController(const QUrl& onGoingUrl, Type type);

    QString PageSizeKey;
    QString OffestKey;

    int Ofsset() const override { return m_offset; }
    void SetOfsset(int offset) override { m_offset = offset; }
    int PageSize() const override { return m_pageSize; }
    void SetPageSize(int size) override { m_pageSize = size; }

    // OffestKey → offset, then PageSizeKey → page size, as decimal text. A key
    // that is not set, or two equal keys, raise std::invalid_argument.
    virtual RequestParameters PagingParams() const;

    QCoro::Task<HttpAnswer> DoRequestAsync(CancellationToken token) override;
    using BaseRequestController::DoRequestAsync;

private:
    int m_offset = 0;
    int m_pageSize = 0;
};

} // namespace Quorbel
