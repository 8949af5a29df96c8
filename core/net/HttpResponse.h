#pragma once

#include <QNetworkReply>
#include <QObject>

#include <memory>

namespace Quorbel::Net {

// The answer to one request, once its headers are in: status, announced
// length, and the body as a sequential stream whose bytes arrive as the
// server sends them. Owns the reply; move-only.
class HttpResponse {
public:
    explicit HttpResponse(QNetworkReply* reply) : m_reply(reply) {}

    int StatusCode() const;
    // The Content-Length the server announced, or -1 when it announced none.
    qint64 ContentLength() const;
    // The body. Once it has ended, Body().error() says whether it came whole.
    QNetworkReply& Body() const { return *m_reply; }

private:
    struct DeleteLater {
        // The reply may be the sender of the signal that runs now.
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    std::unique_ptr<QNetworkReply, DeleteLater> m_reply;
};

} // namespace Quorbel::Net
