#pragma once

// A local stand-in for the community service: a real HTTP/1.1 server on
// 127.0.0.1 at a free port, run by the test thread's event loop (pump it, for
// example through Testing::Settle, while a request is under way). It records
// every request it receives and answers it from a table of routes.
//
// Adding a route: call Route(method, path, handler). The handler receives the
// recorded request and returns the answer to send, for example
//
//     service.Route("POST", "/users/signin.json", [](const FakeRequest& request) {
//         return FakeAnswer::Json({{"status", "success"}, {"username", request.FormField("username")}});
//     });
//
// A later route for the same method and path replaces the earlier one, so a
// test can override a default route. Routes of one area of the service go into
// a file of their own beside this one (FakeSignIn.cpp, say) as a free function
// that takes the service and registers them; tests call it after creating the
// service. Paths are matched without their query. A request without a route
// gets 404 with a JSON error body.
//
// Default routes (paths in the constants below):
//   GET /settings             the application settings, api.base_url pointing back here
//   GET /items/offset.json    a list paged by "offset" and "limit" (no metadata)
//   GET /items/pages.json     a list paged by absolute "next_page" links ("page" query)
//   any /fault/500            HTTP 500 with a JSON body {"status":"error","reason":"server_error"}
//   any /fault/null           200 with the body "null"
//   any /fault/empty          200 with an empty body
//   any /fault/malformed      200 with JSON cut off in the middle
//   any /fault/stall          reads the request and never answers
//   any /fault/drop           reads the request and closes the connection without an answer
//   any /echo                 200 {"status":"success"} (for tests that only look at what was sent)
//
// Hostile routes, for the bounds of a client (sizes and pauses in the query):
//   any /hostile/redirect?to=U         307 to the address U (another port, say)
//   any /hostile/trickle?every=MS&bytes=N
//                                      Content-Length N, then one byte every MS ms
//                                      (100 and 100000 unless given)
//   any /hostile/huge?bytes=N          an honest Content-Length of N (1 GiB unless
//                                      given), the bytes made as the socket takes them
//   any /hostile/endless               a chunked body that never ends
//   any /hostile/lying?length=N        Content-Length N (100 unless given), yet a
//                                      chunked body that never ends
// Streamed bodies are made piece by piece, so the fake itself stays small.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

class QImage;

namespace Quorbel::Testing {

// One part of a multipart/form-data body.
struct FakeFormPart {
    // The raw Content-Disposition and Content-Type values of the part.
    QByteArray Disposition;
    QByteArray ContentType;
    QByteArray Body;
};

// One request as the fake received it.
struct FakeRequest {
    QByteArray Method;
    QString Path;   // decoded path, without the query
    QUrlQuery Query;
    QByteArray RawTarget; // the request target exactly as sent
    // Headers in the order they came, names as sent.
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;

    // The first header of that name (case-insensitive); nothing when absent.
    std::optional<QByteArray> Header(const QByteArray& name) const;
    QList<QByteArray> HeaderNames() const;
    QString QueryValue(const QString& key) const;
    // The fields of an "application/x-www-form-urlencoded" body, in order.
    QList<QPair<QString, QString>> FormFields() const;
    QString FormField(const QString& key) const;
    // The parts of a multipart/form-data body, in order; empty when the body
    // is not one.
    QList<FakeFormPart> MultipartParts() const;
    // The text part of that name of a multipart body, else the form field.
    QString Field(const QString& name) const;
};

// What the fake sends back.
struct FakeAnswer {
    enum class Behaviour { Answer, Stall, Drop, Lost, Stored, Stream };

    int Status = 200;
    QByteArray Body;
    QByteArray ContentType = "application/json";
    // More headers of the answer (Set-Cookie, Location, ...), in order.
    QList<QPair<QByteArray, QByteArray>> Headers;
    Behaviour What = Behaviour::Answer;
    // Sent this long after the request came in (for a load still running
    // while a test does something else).
    int DelayMs = 0;

    // A Stream answer's body, made as it goes out: StreamBytes bytes (-1:
    // without end), sent as fast as the socket takes them, or one byte every
    // TrickleMs; Chunked frames them in chunks. AnnouncedLength is the
    // Content-Length header sent (none when -1), true or not.
    qint64 StreamBytes = -1;
    int TrickleMs = 0;
    bool Chunked = false;
    qint64 AnnouncedLength = -1;

    static FakeAnswer Json(const nlohmann::json& body, int status = 200);
    static FakeAnswer Raw(QByteArray body, int status = 200, QByteArray contentType = "application/json");
    // The picture as a PNG answer.
    static FakeAnswer Png(const QImage& image);
    // Keeps the connection open and never answers.
    static FakeAnswer Stall();
    // Closes the connection without an answer.
    static FakeAnswer Drop();
    // As a failure (Fail): the route acts on the request as usual, then the
    // connection closes before its answer goes out, as when a connection
    // breaks after the service made a change.
    static FakeAnswer Lost();
    // As a failure (Fail): the route acts on the request as usual, then the
    // connection stays open and no answer ever comes, as when a service
    // stores a change and its answer is held up on the way.
    static FakeAnswer Stored();
    // Sends the request on to to.
    static FakeAnswer Redirect(const QUrl& to, int status = 307);
    // An honest length, then one byte every intervalMs.
    static FakeAnswer Trickle(int intervalMs, qint64 bytes);
    // An honest length of bytes, sent as fast as the socket takes them.
    static FakeAnswer Huge(qint64 bytes);
    // Chunks without end; with announcedLength >= 0 also a Content-Length
    // header that says the body has that many bytes.
    static FakeAnswer Endless(qint64 announcedLength = -1);
};

class FakeCommunityService {
public:
    using Handler = std::function<FakeAnswer(const FakeRequest&)>;

    static inline const QString SettingsPath = QStringLiteral("/settings");
    static inline const QString OffsetListPath = QStringLiteral("/items/offset.json");
    static inline const QString PagesListPath = QStringLiteral("/items/pages.json");
    static inline const QString Fault500Path = QStringLiteral("/fault/500");
    static inline const QString FaultNullPath = QStringLiteral("/fault/null");
    static inline const QString FaultEmptyPath = QStringLiteral("/fault/empty");
    static inline const QString FaultMalformedPath = QStringLiteral("/fault/malformed");
    static inline const QString FaultStallPath = QStringLiteral("/fault/stall");
    static inline const QString FaultDropPath = QStringLiteral("/fault/drop");
    static inline const QString EchoPath = QStringLiteral("/echo");
    static inline const QString RedirectPath = QStringLiteral("/hostile/redirect");
    static inline const QString TricklePath = QStringLiteral("/hostile/trickle");
    static inline const QString HugePath = QStringLiteral("/hostile/huge");
    static inline const QString EndlessPath = QStringLiteral("/hostile/endless");
    static inline const QString LyingLengthPath = QStringLiteral("/hostile/lying");

    // Listens on 127.0.0.1 at a free port and registers the default routes;
    // throws std::runtime_error when it cannot listen.
    FakeCommunityService();
    ~FakeCommunityService();
    FakeCommunityService(const FakeCommunityService&) = delete;
    FakeCommunityService& operator=(const FakeCommunityService&) = delete;

    // "http://127.0.0.1:<port>/". While a request is answered, the address
    // that request reached instead (the Host it named, when that is a port
    // of this machine): a proxy in front of the fake then stays in the way
    // of every request the answer leads to (the settings' API base, the
    // pictures' addresses).
    QUrl BaseUrl() const;
    // The absolute address of a path (which may carry a query), as BaseUrl.
    QUrl Url(const QString& pathAndQuery) const;
    quint16 Port() const;

    // method is matched exactly ("GET", "POST"); "*" matches every method.
    void Route(const QByteArray& method, const QString& path, Handler handler);
    // A route for every path that starts with prefix ("/photos/" for
    // "/photos/<id>"), used when no exact route matches; the longest matching
    // prefix wins.
    void RoutePrefix(const QByteArray& method, const QString& prefix, Handler handler);
    // The handler routed so far for exactly that path or prefix, to build a
    // route on it; empty when there is none.
    Handler RouteOf(const QByteArray& method, const QString& path) const;
    Handler RoutePrefixOf(const QByteArray& method, const QString& prefix) const;
    // The handler a request of method to path reaches now: its exact route,
    // else one for every method, else the longest matching prefix; empty
    // when it would get 404.
    Handler HandlerFor(const QByteArray& method, const QString& path) const;
    // What the route a GET of path reaches answers, as JSON, for a route that
    // builds on another area's records; null when no route answers, the
    // status is not 200 or the body is no JSON object.
    nlohmann::json Asked(const QString& path) const;
    // Answers the GET pages of path after the first (an "offset" other than
    // 0) delayMs late, so a test can look at a list while its next page
    // loads. Throws std::logic_error when path has no GET route yet.
    void DelayLaterPages(const QString& path, int delayMs);
    // Every answer a route gives to a path that starts with prefix passes
    // through rewrite before it goes out (the answers Fail sets do not), so
    // that the answers of several areas' routes can be changed in one place.
    using Rewriter = std::function<FakeAnswer(const FakeRequest&, FakeAnswer)>;
    void RewriteAnswers(const QString& prefix, Rewriter rewrite);
    // Every request to path (or, for a path ending in "/", to every path
    // under it) is answered with answer from now on, whatever its method and
    // whichever route would have answered it; with times >= 0 only the next
    // that many requests, the routes answering those after.
    void Fail(const QString& path, FakeAnswer answer, int times = -1);
    // The same, but only once a request to after (or under it, when it ends
    // in "/") has come: a read that works until a change goes out.
    void FailAfter(const QString& after, const QString& path, FakeAnswer answer, int times = -1);
    // Every request that changes something (any method but GET and HEAD),
    // but a sign-in, is answered with answer from now on, whichever route
    // would have answered it; with oncePerPath only the first such request
    // to each path, the routes answering those after. A Fail for the
    // request's path comes first.
    void FailChanges(FakeAnswer answer, bool oncePerPath = false);
    // The answer a failure kind stands for: a number is that HTTP status
    // with a JSON error body that carries no message of its own; "garbage"
    // an HTML page with status 200; "drop" a closed connection; "lost" the
    // route's work done and then a closed connection; "stored" the route's
    // work done and then no answer at all; "stall" no answer at all; "null" 200 with the body null; "deep-arrays" and "deep-objects"
    // 200 with JSON nested 200,000 arrays or 100,000 objects deep;
    // "corrupt-picture" a PNG whose pixel data is broken; "huge-picture" a PNG
    // whose header says 30000 x 30000 pixels. Nothing for any other kind.
    static std::optional<FakeAnswer> FailureOf(const QString& kind);

    // Every request received so far, in arrival order.
    const QList<FakeRequest>& Requests() const { return m_requests; }
    // The last request; throws std::logic_error when none came.
    const FakeRequest& LastRequest() const;
    int RequestCount(const QString& path) const;
    // The requests that reached path, in arrival order.
    QList<FakeRequest> RequestsTo(const QString& path) const;
    // The texts the service's JSON answers held so far in the members its
    // records mark as content (names, titles, captions, comments, tags,
    // descriptions, messages): what a page shows of them is the service's
    // content. Ids, kinds, addresses and states are not collected.
    const QSet<QString>& ServedTexts() const { return m_servedTexts; }

    // The items of the two default lists: "item-0" ... "item-<count-1>",
    // each {"id": ..., "name": ...}. 7 by default.
    void SetListSize(int count) { m_listSize = count; }
    // Items per page of the next_page list; 3 by default.
    void SetPagesPageSize(int count) { m_pagesPageSize = count; }
    static nlohmann::json ListItem(int index);

    // The answer of GET /settings.
    nlohmann::json SettingsAnswer() const;

private:
    struct Connection;

    void Accept();
    void Received(const std::shared_ptr<Connection>& connection);
    void Dispatch(QTcpSocket* socket, FakeRequest request);
    static void StartStream(QTcpSocket* socket, const FakeAnswer& answer);
    void AddDefaultRoutes();

    QTcpServer m_server;
    // "host:port" the request being answered reached; empty between requests.
    QString m_reachedAs;
    // method + ' ' + path → handler
    QHash<QString, Handler> m_routes;
    // method → (prefix, handler)
    QList<QPair<QByteArray, QPair<QString, Handler>>> m_prefixRoutes;
    struct Failing {
        QString Path;
        FakeAnswer Answer;
        int Left = -1; // requests still to fail; -1: all
        QString After; // the failure holds once a request to this path came; empty: at once
    };
    QList<Failing> m_failing;
    std::optional<FakeAnswer> m_failingChanges;
    bool m_failingChangesOnce = false;
    QSet<QString> m_changedPaths;
    QList<QPair<QString, Rewriter>> m_rewriters;
    QList<FakeRequest> m_requests;
    QSet<QString> m_servedTexts;
    QList<QTcpSocket*> m_sockets;
    int m_listSize = 7;
    int m_pagesPageSize = 3;
};

} // namespace Quorbel::Testing
