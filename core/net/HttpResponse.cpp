/*
 * Answers from the owned reply at each call and keeps no copy; a reply without a status gives 0.
 */
#include "core/net/HttpResponse.h"

namespace Quorbel::Net {

int HttpResponse::StatusCode() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

qint64 HttpResponse::ContentLength() const
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

} // namespace Quorbel::Net
