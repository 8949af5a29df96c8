#pragma once

#include <QHostAddress>
#include <QNetworkProxy>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

namespace Quorbel::Testing {

// The proxy of every connection this process opens while the object lives,
// on 127.0.0.1 (a port of its own): it writes down where each request was
// going ("CONNECT host:443 HTTP/1.1" for https, "GET http://host/path
// HTTP/1.1" for plain http) and refuses it, so nothing leaves the machine.
// Qt connects to 127.0.0.1 and localhost directly, past any proxy, so the
// fakes of a test keep answering while every request to another host ends
// up here. Run by the test thread's event loop.
class RecordingProxy {
public:
    RecordingProxy() : m_before(QNetworkProxy::applicationProxy())
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            throw std::runtime_error("the recording proxy cannot listen on 127.0.0.1");
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* const socket = m_server.nextPendingConnection()) {
                socket->setParent(&m_server);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    m_requests.append(QString::fromLatin1(socket->readLine()).trimmed());
                    socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server.serverPort()));
    }
    ~RecordingProxy() { QNetworkProxy::setApplicationProxy(m_before); }
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;

    // The first line of every request that came, in order.
    const QStringList& Requests() const { return m_requests; }

private:
    QNetworkProxy m_before;
    QTcpServer m_server;
    QStringList m_requests;
};

} // namespace Quorbel::Testing
