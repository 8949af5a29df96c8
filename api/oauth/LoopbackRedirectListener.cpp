/*
 * Answers browsers over plain HTTP and picks out the one request that carries the awaited
 * redirect. Accept asks who owns the far end and gathers bytes up to the blank line after the
 * headers, Serve judges the request, and Finish sends the page and lets the socket go. Until
 * Expect has set m_state, even a request for the right path is refused. All of it runs on signals
 * and timers, so the thread needs a running event loop.
 */
#include "api/oauth/LoopbackRedirectListener.h"

#include "texts/AppResources.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace Quorbel {

namespace {

// A browser's request line and headers are far smaller; more is no browser.
constexpr qsizetype MaxHead = 16 * 1024;
// How long an answered browser has to read its page before it is cut off.
constexpr int ReadingTime = 10'000;

QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

} // namespace

struct LoopbackRedirectListener::Pending {
    QByteArray head;
    bool ours = false;
};

// A port that cannot be opened raises no error here; IsListening() is then false, and the caller
// has to ask.
LoopbackRedirectListener::LoopbackRedirectListener(const QHostAddress& address, quint16 port, QString path, uint user,
                                                   PeerOwner owner, Taken taken)
    : m_path(std::move(path)), m_user(user), m_owner(std::move(owner)), m_taken(std::move(taken))
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { Accept(); });
    m_server.listen(address, port);
}

QByteArray LoopbackRedirectListener::Answer(int status, const QString& text)
{
    const QString language = AppResources::ActiveCultureCode();
    const QByteArray body = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                                           "<title>Quorbel</title></head>\n<body dir=\"auto\" style=\"font-family: "
                                           "sans-serif; margin: 3em\"><p>%2</p></body></html>\n")
                                .arg(language.isEmpty() ? QStringLiteral("en") : language.toHtmlEscaped(),
                                     text.toHtmlEscaped())
                                .toUtf8();
    // The page's address holds the code and the state, so the headers keep it out of caches and
    // Referer fields. Content-Length counts UTF-8 bytes, not characters: "é" counts 2.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status)
        + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackRedirectListener::Accept()
{
    // One newConnection may stand for several waiting connections. The sockets are children of
    // m_server, so until Finish moves one away it goes with the listener, and its handler cannot
    // run on a dead this.
    while (QTcpSocket* const socket = m_server.nextPendingConnection()) {
        // Asked at once, while the far end is surely still open.
        const std::optional<uint> owner = m_owner(*socket);
        const auto pending = std::make_shared<Pending>();
        // An owner that could not be found counts as a stranger.
        pending->ours = owner && *owner == m_user;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
            pending->head += socket->readAll();
            // The head may come in pieces. Without a blank line, 16384 bytes still wait for more
            // and 16385 are answered with 431.
            const qsizetype end = pending->head.indexOf("\r\n\r\n");
            if (end >= 0) {
                // Later bytes must not start a second answer on this socket.
                QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
                Serve(socket, pending->head.left(end), pending->ours);
            } else if (pending->head.size() > MaxHead) {
                QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
                Finish(socket, Answer(431, QString()));
            }
        });
    }
}

void LoopbackRedirectListener::Serve(QTcpSocket* socket, const QByteArray& head, bool ours)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET")
        return Finish(socket, Answer(405, QString()));
    const QUrl target = QUrl::fromEncoded(requestLine[1], QUrl::StrictMode);
    const QString path = target.path().isEmpty() ? QStringLiteral("/") : target.path();
    if (!target.isValid() || !target.isRelative() || path != m_path)
        return Finish(socket, Answer(404, QString()));
    // Checked before the state, so another user's request does not learn whether its state was
    // right.
    if (!ours)
        return Finish(socket, Answer(403, AppResources::signin_browser_other_user()));
    const QUrlQuery query(target);
    if (!m_state || (!m_state->isEmpty() && query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != *m_state))
        return Finish(socket, Answer(400, AppResources::signin_browser_refused()));

    // Chooses the page only: a redirect with an error is taken too, and its query reaches m_taken
    // just the same.
    const bool granted = query.hasQueryItem(QStringLiteral("code")) && !query.hasQueryItem(QStringLiteral("error"));
    Finish(socket, Answer(200, granted ? AppResources::signin_browser_done()
                                       : AppResources::signin_browser_not_finished()));
    // Ends the listening, not the connection just answered. The queued call holds copies of
    // m_taken and the query, so it does not need the listener any more.
    m_server.close();
    // From the event loop: the one told may end the listener.
    QMetaObject::invokeMethod(QCoreApplication::instance(),
                              [taken = m_taken, query = target.query(QUrl::FullyEncoded)] { taken(query); },
                              Qt::QueuedConnection);
}

void LoopbackRedirectListener::Finish(QTcpSocket* socket, const QByteArray& answer)
{
    socket->write(answer);
    // The answer outlives the listener, which may end before the browser has
    // read it; the socket then goes once the browser closed it or took too long.
    if (QCoreApplication* const application = QCoreApplication::instance())
        socket->setParent(application);
    QTimer::singleShot(ReadingTime, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    // Closes only after the written bytes are out; the disconnected signal then deletes the socket
    // through the connection made in Accept.
    socket->disconnectFromHost();
}

} // namespace Quorbel
