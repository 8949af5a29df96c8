/*
 * Answers HTTP requests on a loopback port from a table of routes and keeps counts of what
 * arrived. Each new connection gets a handler that gathers bytes until one whole request is in,
 * then stores its body, counts it as open and answers it; a second handler takes it off the open
 * counts when the connection ends. Headers are written at once and the body from a timer. A route
 * is looked up only when its request is complete, so it must be in the table by then.
 */
#include "core/tests/support/LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace Quorbel::Testing {

LocalHttpServer::LocalHttpServer()
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server cannot listen on 127.0.0.1");
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::Accept);
}

LocalHttpServer::~LocalHttpServer()
{
    m_server.close();
    // The sockets go first, silently: their disconnect handlers use the
    // tables of this object.
    for (QTcpSocket* const socket : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        socket->disconnect();
        delete socket;
    }
}

QString LocalHttpServer::Url(const QString& path) const
{
    // The path goes in last, so percent signs in it are not taken for place markers: "/a%20b"
    // comes out unchanged.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LocalHttpServer::Serve(const QString& path, Route route) { m_routes.insert(path, std::move(route)); }

void LocalHttpServer::Accept()
{
    while (QTcpSocket* const socket = m_server.nextPendingConnection()) {
        // Taken over from the server, so that the destructor finds the socket among this object's
        // direct children.
        socket->setParent(this);
        auto request = std::make_shared<QByteArray>();
        // Shared by both handlers and null until the request is complete. That tells the first to
        // ignore later bytes, and the second whether there is an open count to undo.
        auto path = std::make_shared<QString>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request, path] {
            if (!path->isNull())
                return;
            request->append(socket->readAll());
            const qsizetype headerEnd = request->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            // A request with a body is answered once the whole body is in.
            qsizetype bodyLength = 0;
            for (const QByteArray& line : request->left(headerEnd).split('\n'))
                if (line.trimmed().toLower().startsWith("content-length:"))
                    bodyLength = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            // With the blank line found at 60 the body starts at 64, so a Content-Length of 10
            // needs 74 bytes; until then the next readyRead tries again.
            if (request->size() - (headerEnd + 4) < bodyLength)
                return;
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            *path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QStringLiteral("/");
            m_bodies[*path].append(request->mid(headerEnd + 4, bodyLength));
            Opened(*path);
            Answer(socket, *path);
        });
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket, path] {
            if (!path->isNull())
                Closed(*path);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::Answer(QTcpSocket* socket, const QString& path)
{
    const auto found = m_routes.constFind(path);
    // A copy, as is the one in the timer below, so a later Serve() for this path does not change
    // an answer under way.
    const Route route = found != m_routes.constEnd() ? *found : Route{404, "no such file"};
    if (route.neverAnswer)
        return;
    const QByteArray reason = route.status == 404 ? "Not Found" : route.status >= 400 ? "Error" : "OK";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason
                      + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    if (route.announceLength)
        head += "Content-Length: "
                + QByteArray::number(route.announcedLength >= 0 ? route.announcedLength : route.body.size()) + "\r\n";
    socket->write(head + "\r\n");
    socket->flush();

    // The client may hang up during the delay, and the disconnect handler then deletes the socket;
    // the guard turns null and the body is dropped.
    const QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(route.bodyDelayMs, this, [guarded, route] {
        if (!guarded)
            return;
        if (route.stallAfterBytes >= 0) {
            guarded->write(route.body.left(route.stallAfterBytes));
            guarded->flush();
            return;
        }
        guarded->write(route.body);
        // Closes only after the pending bytes are written, so the body is not cut off.
        guarded->disconnectFromHost();
    });
}

void LocalHttpServer::Opened(const QString& path)
{
    m_requests.append(path);
    ++m_counts[path];
    // The open count rises before the comparison, so the new request is included: a third one
    // beside two open gives 3, which stays when the count falls again.
    m_mostAtOnce = std::max(m_mostAtOnce, ++m_open);
    m_mostAtOnceByPath[path] = std::max(m_mostAtOnceByPath.value(path), ++m_openByPath[path]);
}

void LocalHttpServer::Closed(const QString& path)
{
    --m_open;
    --m_openByPath[path];
}

} // namespace Quorbel::Testing
