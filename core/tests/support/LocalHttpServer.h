#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace Quorbel::Testing {

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for the network tests,
// run by the test thread's event loop. Every answer closes its connection.
// Paths without a route get 404.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        // Whether a Content-Length header goes out; without one the body
        // ends when the connection closes.
        bool announceLength = true;
        // What Content-Length says; -1 for the body's own size.
        qint64 announcedLength = -1;
        // Read the request and never answer.
        bool neverAnswer = false;
        // Wait this long between the headers and the body.
        int bodyDelayMs = 0;
        // After the headers and this many body bytes, send nothing more and
        // keep the connection open; -1 sends the whole body.
        qint64 stallAfterBytes = -1;
    };

    LocalHttpServer();
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>" followed by path, which starts with "/".
    QString Url(const QString& path) const;
    void Serve(const QString& path, Route route);

    // How many requests came for path.
    int RequestCount(const QString& path) const { return m_counts.value(path); }
    // The most requests that were open at once (from arrival to the close
    // of their connection), over all paths or for one path.
    int MostAtOnce() const { return m_mostAtOnce; }
    int MostAtOnce(const QString& path) const { return m_mostAtOnceByPath.value(path); }
    // The requests whose connection is open now.
    int OpenNow() const { return m_open; }
    // The paths requested, in arrival order.
    const QStringList& Requests() const { return m_requests; }
    // The bodies of the requests that came for path, in arrival order.
    QList<QByteArray> Bodies(const QString& path) const { return m_bodies.value(path); }

private:
    void Accept();
    void Answer(QTcpSocket* socket, const QString& path);
    void Opened(const QString& path);
    void Closed(const QString& path);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_counts;
    QHash<QString, int> m_openByPath;
    QHash<QString, int> m_mostAtOnceByPath;
    QStringList m_requests;
    QHash<QString, QList<QByteArray>> m_bodies;
    int m_open = 0;
    int m_mostAtOnce = 0;
};

} // namespace Quorbel::Testing
