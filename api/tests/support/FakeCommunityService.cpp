/*
 * Answers HTTP requests on a loopback port from handlers that tests register, and can fail, delay,
 * cut or stream its answers on demand. Accept gives each socket a buffer, Received gathers bytes
 * there until one request is whole, and Dispatch records it and chooses the answer: a set failure
 * first, then a route, else a 404. Rewriters then change answers that are not set failures, and
 * the result is written, streamed, withheld or cut off. A connection serves one request.
 * Everything runs from the event loop, so the loop must turn for an answer to leave. While a
 * request is dispatched, addresses made by Url use the host it was reached by.
 */
#include "api/tests/support/FakeCommunityService.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace Quorbel::Testing {

namespace {

QByteArray ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Statuses without a text of their own: 302 gives "OK", 429 gives "Error".
    default: return status < 400 ? "OK" : "Error";
    }
}

// The depths of the deeply nested answers.
constexpr int DeepArrays = 200000;
constexpr int DeepObjects = 100000;

// The CRC-32 that PNG chunks end with, worked out bit by bit without a table. The term in brackets
// is all ones when the lowest bit is set and zero otherwise, so the polynomial is applied only
// then.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first, whatever the machine's own order: 30000
// (0x7530) becomes 00 00 75 30.
QByteArray BigEndian(quint32 value)
{
    const char bytes[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                          static_cast<char>(value >> 8), static_cast<char>(value)};
    return QByteArray(bytes, sizeof bytes);
}

// The length counts the data alone, while the checksum covers the kind and the data. Empty data,
// as in IEND, still gives a full chunk of 12 bytes.
QByteArray PngChunk(const QByteArray& kind, const QByteArray& data)
{
    return BigEndian(static_cast<quint32>(data.size())) + kind + data + BigEndian(Crc32(kind + data));
}

// A PNG whose header says 30000 x 30000 grey pixels, with the first rows of
// them: a reader that decodes it before looking at its size asks for gigabytes.
QByteArray HugePng()
{
    constexpr quint32 side = 30000;
    QByteArray header = BigEndian(side) + BigEndian(side);
    header += QByteArray("\x08\x00\x00\x00\x00", 5); // 8-bit grey, no interlace
    // Each row is one filter byte, 0 for none, and 30000 grey bytes. 64 rows make 1,920,064 zero
    // bytes, which compress to very little.
    const QByteArray rows(64 * (side + 1), '\0');
    const QByteArray stream = qCompress(rows).mid(4); // the zlib stream without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", stream)
           + PngChunk("IEND", {});
}

// A small PNG whose pixel data is overwritten halfway: its header reads, its
// pixels do not.
QByteArray CorruptPng()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png = FakeAnswer::Png(image).Body;
    // Skips the four letters of the chunk's kind and the first eight bytes of its data. The header
    // chunk lies before this point and stays whole. The loop stops 12 bytes before the end, which
    // is the length of the empty IEND chunk.
    const qsizetype from = png.indexOf("IDAT") + 12;
    for (qsizetype i = from; i < png.size() - 12; ++i)
        png[i] = static_cast<char>(0xA5);
    return png;
}

QString FormDecode(QByteArray text)
{
    // Plus signs must become spaces before the percent codes are decoded, or an encoded plus would
    // be lost: "a%2Bb+c" gives "a+b c".
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

// The value of a parameter of a header value such as
// `multipart/form-data; boundary="x"`; empty when absent.
QByteArray HeaderParameter(const QByteArray& value, const QByteArray& name)
{
    for (const QByteArray& piece : value.split(';')) {
        const QByteArray trimmed = piece.trimmed();
        // The name is matched without regard to case, but the value is cut from the piece as it
        // came: a boundary is case-sensitive.
        if (trimmed.toLower().startsWith(name.toLower() + '=')) {
            QByteArray found = trimmed.mid(name.size() + 1);
            if (found.size() >= 2 && found.startsWith('"') && found.endsWith('"'))
                found = found.mid(1, found.size() - 2);
            return found;
        }
    }
    return {};
}

int IntQuery(const FakeRequest& request, const QString& key, int fallback)
{
    // A missing value, a text that is not a number and a number too large for an int all give the
    // fallback. Negative numbers pass, so callers that need a lower limit set it themselves.
    bool ok = false;
    const int value = request.QueryValue(key).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// The first header of that name wins. An absent header gives nullopt, which differs from one
// present with an empty value.
std::optional<QByteArray> FakeRequest::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QList<QByteArray> FakeRequest::HeaderNames() const
{
    QList<QByteArray> names;
    for (const auto& header : Headers)
        names.append(header.first);
    return names;
}

// An absent key and a key with an empty value both give an empty text. Unlike in FormFields, a
// plus sign stays a plus.
QString FakeRequest::QueryValue(const QString& key) const { return Query.queryItemValue(key, QUrl::FullyDecoded); }

// Keeps the order and the repeats of the fields, which tests compare whole. Pairs are cut at the
// first equals sign, so "a=b=c" is the field a with "b=c"; a pair without one is a name with an
// empty value.
QList<QPair<QString, QString>> FakeRequest::FormFields() const
{
    QList<QPair<QString, QString>> fields;
    // Splitting an empty body would give one empty piece, and so a field without a name.
    if (Body.isEmpty())
        return fields;
    for (const QByteArray& pair : Body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            fields.append({FormDecode(pair), QString()});
        else
            fields.append({FormDecode(pair.left(equals)), FormDecode(pair.mid(equals + 1))});
    }
    return fields;
}

// The first field of that name; an absent one gives an empty text.
QString FakeRequest::FormField(const QString& key) const
{
    for (const auto& [name, value] : FormFields())
        if (name == key)
            return value;
    return {};
}

// Walks from delimiter to delimiter. With boundary b, the body "--b", CRLF, "X: y", blank line,
// "hi", CRLF, "--b--" has its head from 5 to 9 and the next delimiter's CRLF at 15, so the part's
// body is the 15 - 9 - 4 = 2 bytes from 13. A body that is not multipart gives no parts.
QList<FakeFormPart> FakeRequest::MultipartParts() const
{
    QList<FakeFormPart> parts;
    const QByteArray boundary = HeaderParameter(Header("Content-Type").value_or(QByteArray()), "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = Body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (Body.mid(at, 2) == "--")
            break; // the closing delimiter
        at += 2; // CRLF after the delimiter
        const qsizetype headEnd = Body.indexOf("\r\n\r\n", at);
        // The CRLF before a delimiter belongs to the delimiter, so it is searched for together
        // with it and stays out of the part's body.
        const qsizetype next = Body.indexOf("\r\n" + delimiter, at);
        // A part that is cut short ends the walk; the whole parts before it are still returned.
        if (headEnd < 0 || next < 0)
            break;
        FakeFormPart part;
        // Splitting at the line feed leaves a carriage return on each line, which the trimming
        // below removes.
        for (const QByteArray& line : Body.mid(at, headEnd - at).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition")
                part.Disposition = value;
            else if (name == "content-type")
                part.ContentType = value;
        }
        part.Body = Body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        // Steps over the CRLF only, so that the loop starts on the delimiter itself, as it did the
        // first time.
        at = next + 2;
    }
    return parts;
}

// Serves both kinds of form: multipart parts are searched first, then the URL-encoded fields. The
// closing quote is part of the pattern, so "id" does not match a part named "idx".
QString FakeRequest::Field(const QString& name) const
{
    const QByteArray named = "name=\"" + name.toUtf8() + '"';
    for (const FakeFormPart& part : MultipartParts())
        if (part.Disposition.contains(named))
            return QString::fromUtf8(part.Body);
    return FormField(name);
}

FakeAnswer FakeAnswer::Json(const nlohmann::json& body, int status)
{
    return Raw(QByteArray::fromStdString(body.dump()), status);
}

FakeAnswer FakeAnswer::Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Raw(png, 200, "image/png");
}

FakeAnswer FakeAnswer::Raw(QByteArray body, int status, QByteArray contentType)
{
    FakeAnswer answer;
    answer.Status = status;
    answer.Body = std::move(body);
    answer.ContentType = std::move(contentType);
    return answer;
}

// Nothing is ever sent and the connection stays open, so the client has to end the wait itself.
FakeAnswer FakeAnswer::Stall()
{
    FakeAnswer answer;
    answer.What = Behaviour::Stall;
    return answer;
}

// The connection is aborted without a byte of an answer.
FakeAnswer FakeAnswer::Drop()
{
    FakeAnswer answer;
    answer.What = Behaviour::Drop;
    return answer;
}

// As a set failure, this lets the request take effect on its route and then says nothing, like
// Stall: the client cannot know that the change was made.
FakeAnswer FakeAnswer::Stored()
{
    FakeAnswer answer;
    answer.What = Behaviour::Stored;
    return answer;
}

// The same as Stored for the service's state, but the client sees the connection break instead of
// silence.
FakeAnswer FakeAnswer::Lost()
{
    FakeAnswer answer;
    answer.What = Behaviour::Lost;
    return answer;
}

FakeAnswer FakeAnswer::Redirect(const QUrl& to, int status)
{
    FakeAnswer answer = Raw(QByteArray(), status, "text/plain");
    answer.Headers.append({"Location", to.toEncoded()});
    return answer;
}

// The body of Huge at one byte per interval: 100 bytes at 100 ms take about ten seconds. The full
// length is announced from the start.
FakeAnswer FakeAnswer::Trickle(int intervalMs, qint64 bytes)
{
    FakeAnswer answer = Huge(bytes);
    answer.TrickleMs = intervalMs;
    return answer;
}

// The body is made while it is sent and is never held whole. A negative count means a body without
// an end, and then no length is announced either.
FakeAnswer FakeAnswer::Huge(qint64 bytes)
{
    FakeAnswer answer = Raw(QByteArray(), 200, "application/octet-stream");
    answer.What = Behaviour::Stream;
    answer.StreamBytes = bytes;
    answer.AnnouncedLength = bytes;
    return answer;
}

// Streams in chunks without an end. An announcedLength of zero or more also sends a
// Content-Length, which the body does not keep to; a negative one leaves that header out.
FakeAnswer FakeAnswer::Endless(qint64 announcedLength)
{
    FakeAnswer answer = Huge(-1);
    answer.Chunked = true;
    answer.AnnouncedLength = announcedLength;
    return answer;
}

// What has come in on one connection so far.
struct FakeCommunityService::Connection {
    QTcpSocket* Socket = nullptr;
    // The raw bytes so far. Received reads them from the start each time more arrive, so no
    // half-read state is kept between calls.
    QByteArray Buffer;
    // Set once the request is whole; bytes that come later on the connection are ignored.
    bool Done = false;
};

FakeCommunityService::FakeCommunityService()
{
    // The fake program may be told a port (its --port hands it over here), so
    // that a fake stopped and started again keeps its address; tests leave it
    // unset and take a free port.
    bool fixed = false;
    const int port = qEnvironmentVariableIntValue("QUORBEL_FAKE_SERVICE_PORT", &fixed);
    // Port 0 lets the system choose a free one. A value outside 1 to 65535 counts as not set.
    if (!m_server.listen(QHostAddress::LocalHost, fixed && port > 0 && port < 65536 ? static_cast<quint16>(port) : 0))
        throw std::runtime_error("the fake community service cannot listen on 127.0.0.1");
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { Accept(); });
    // Comes before any route of a test, so a test that registers the same method and path replaces
    // the default.
    AddDefaultRoutes();
}

FakeCommunityService::~FakeCommunityService()
{
    // Stops the listening first, so that no new socket joins the list while it is being emptied.
    m_server.close();
    // The sockets go first and silently: their handlers use this object.
    for (QTcpSocket* const socket : m_sockets) {
        // abort() makes a connected socket report that it disconnected. The handler for that
        // removes the socket from the list this loop walks and schedules a second deletion, so the
        // handlers must be cut off before it.
        socket->disconnect();
        socket->abort();
        delete socket;
    }
}

QUrl FakeCommunityService::BaseUrl() const { return Url(QStringLiteral("/")); }

QUrl FakeCommunityService::Url(const QString& pathAndQuery) const
{
    const QString authority =
        m_reachedAs.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()) : m_reachedAs;
    return QUrl(QStringLiteral("http://%1%2").arg(authority, pathAndQuery));
}

namespace {

// The Host a request named, when it is a port of this machine ("127.0.0.1:8080",
// "localhost:8080"); else nothing, so that no answer points elsewhere.
QString LoopbackAuthority(const FakeRequest& request)
{
    const std::optional<QByteArray> host = request.Header("Host");
    if (!host)
        return {};
    const QUrl url(QStringLiteral("http://") + QString::fromLatin1(host->trimmed()) + u'/', QUrl::StrictMode);
    // The URL parser splits the header into its pieces. An explicit port is required, and user
    // information or anything beyond the host refuses the header.
    if (!url.isValid() || url.port() <= 0 || !url.userInfo().isEmpty() || url.path() != QLatin1String("/"))
        return {};
    const QHostAddress address(url.host());
    if (url.host() != QLatin1String("localhost") && (address.isNull() || !address.isLoopback()))
        return {};
    return url.authority();
}

} // namespace

quint16 FakeCommunityService::Port() const { return m_server.serverPort(); }

// The key is the method, a space and the exact path without a query, such as "GET /me".
// Registering the same key again replaces the handler.
void FakeCommunityService::Route(const QByteArray& method, const QString& path, Handler handler)
{
    m_routes.insert(QString::fromLatin1(method) + u' ' + path, std::move(handler));
}

void FakeCommunityService::RoutePrefix(const QByteArray& method, const QString& prefix, Handler handler)
{
    // Removing the old entry first makes a repeated registration a replacement, as it is for exact
    // routes.
    m_prefixRoutes.removeIf([&](const auto& route) { return route.first == method && route.second.first == prefix; });
    m_prefixRoutes.append({method, {prefix, std::move(handler)}});
}

// Looks up the exact route alone, without "*" or prefixes, and gives an empty handler when there
// is none. A test can take a handler from here and wrap it in a new one.
FakeCommunityService::Handler FakeCommunityService::RouteOf(const QByteArray& method, const QString& path) const
{
    return m_routes.value(QString::fromLatin1(method) + u' ' + path);
}

// Wraps the handler that is registered now, so the route must exist already, and a later Route
// call for the path drops the delay. A request with no offset or with offset 0 is the first page
// and is not delayed.
void FakeCommunityService::DelayLaterPages(const QString& path, int delayMs)
{
    const Handler base = RouteOf("GET", path);
    if (!base)
        throw std::logic_error("no GET route to delay");
    Route("GET", path, [base, delayMs](const FakeRequest& request) {
        FakeAnswer answer = base(request);
        const QString offset = request.QueryValue("offset");
        if (!offset.isEmpty() && offset != QLatin1String("0"))
            answer.DelayMs = delayMs;
        return answer;
    });
}

// The more exact route wins: the method with the full path, then any method with the full path,
// then the longest matching prefix. For "/a/b/c" the prefix "/a/b/" is taken over "/a/".
FakeCommunityService::Handler FakeCommunityService::HandlerFor(const QByteArray& method, const QString& path) const
{
    Handler handler = m_routes.value(QString::fromLatin1(method) + u' ' + path);
    if (!handler)
        handler = m_routes.value(QStringLiteral("* ") + path);
    if (!handler) {
        // Below zero, so that even an empty prefix, which matches every path, can be chosen.
        qsizetype longest = -1;
        for (const auto& [routeMethod, route] : m_prefixRoutes) {
            if ((routeMethod == method || routeMethod == "*") && path.startsWith(route.first)
                && route.first.size() > longest) {
                longest = route.first.size();
                handler = route.second;
            }
        }
    }
    return handler;
}

// Calls the handler directly, without a connection: the request is not recorded, and set failures
// and rewriters do not apply. It carries no query, so a list gives its default page.
nlohmann::json FakeCommunityService::Asked(const QString& path) const
{
    const Handler route = HandlerFor("GET", path);
    if (!route)
        return nullptr;
    FakeRequest request;
    request.Method = "GET";
    request.Path = path;
    const FakeAnswer answer = route(request);
    // Parsing without exceptions turns bad JSON into a discarded value. That is no object, so the
    // check below gives null for it.
    nlohmann::json record = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
    if (answer.Status != 200 || !record.is_object())
        return nullptr;
    return record;
}

// Rewriters whose prefix fits run in the order they were added, each on the result of the one
// before.
void FakeCommunityService::RewriteAnswers(const QString& prefix, Rewriter rewrite)
{
    m_rewriters.append({prefix, std::move(rewrite)});
}

// With oncePerPath the first change to each path fails and a repeat goes through. Each call
// forgets the paths seen so far, so the count starts anew.
void FakeCommunityService::FailChanges(FakeAnswer answer, bool oncePerPath)
{
    m_failingChanges = std::move(answer);
    m_failingChangesOnce = oncePerPath;
    m_changedPaths.clear();
}

// The empty text for "after" puts the failure in force at once.
void FakeCommunityService::Fail(const QString& path, FakeAnswer answer, int times)
{
    FailAfter(QString(), path, std::move(answer), times);
}

// Keeps one failure per path; a new one replaces the old. A positive number of times counts down,
// a negative one never runs out, and zero never fails. With "after" set, the failure sleeps until
// a request to that path has come.
void FakeCommunityService::FailAfter(const QString& after, const QString& path, FakeAnswer answer, int times)
{
    m_failing.removeIf([&](const Failing& failing) { return failing.Path == path; });
    m_failing.append({path, std::move(answer), times, after});
}

// Turns a word or a status number into a failure. "503" gives that status with a JSON error body;
// "100", "600" and unknown words give nullopt, so the caller can refuse them. A status such as
// "200" is accepted too, with the same error body.
std::optional<FakeAnswer> FakeCommunityService::FailureOf(const QString& kind)
{
    if (kind == QLatin1String("garbage"))
        return FakeAnswer::Raw("<html><body><h1>Gateway</h1><p>Try again later.</p></body></html>", 200,
                               "text/html");
    if (kind == QLatin1String("drop"))
        return FakeAnswer::Drop();
    if (kind == QLatin1String("lost"))
        return FakeAnswer::Lost();
    if (kind == QLatin1String("stored"))
        return FakeAnswer::Stored();
    if (kind == QLatin1String("stall"))
        return FakeAnswer::Stall();
    if (kind == QLatin1String("null"))
        return FakeAnswer::Raw("null");
    if (kind == QLatin1String("deep-arrays"))
        return FakeAnswer::Raw(QByteArray(DeepArrays, '[') + QByteArray(DeepArrays, ']'));
    if (kind == QLatin1String("deep-objects")) {
        QByteArray body;
        // Each level takes six bytes, five to open and one to close, with a single 0 in the
        // middle: 600,001 bytes fit in the 700,000 reserved.
        body.reserve(DeepObjects * 7);
        for (int i = 0; i < DeepObjects; ++i)
            body += "{\"a\":";
        body += "0";
        body += QByteArray(DeepObjects, '}');
        return FakeAnswer::Raw(body);
    }
    if (kind == QLatin1String("corrupt-picture"))
        return FakeAnswer::Raw(CorruptPng(), 200, "image/png");
    if (kind == QLatin1String("huge-picture"))
        return FakeAnswer::Raw(HugePng(), 200, "image/png");
    bool ok = false;
    const int status = kind.toInt(&ok);
    if (!ok || status < 200 || status > 599)
        return std::nullopt;
    return FakeAnswer::Json({{"status", "error"}, {"reason", "failed_on_purpose"}}, status);
}

// Finds a handler by the prefix it was registered under. It does not resolve a path and does not
// take "*" for another method.
FakeCommunityService::Handler FakeCommunityService::RoutePrefixOf(const QByteArray& method, const QString& prefix) const
{
    for (const auto& route : m_prefixRoutes)
        if (route.first == method && route.second.first == prefix)
            return route.second.second;
    return {};
}

// Throws where last() on an empty list would be undefined. The reference holds only until the next
// request is recorded; copy the request to keep it longer.
const FakeRequest& FakeCommunityService::LastRequest() const
{
    if (m_requests.isEmpty())
        throw std::logic_error("the fake community service has received no request");
    return m_requests.last();
}

// Counts failed, dropped and unknown requests too, since they are recorded before an answer is
// chosen. The path is compared without its query.
int FakeCommunityService::RequestCount(const QString& path) const
{
    int count = 0;
    for (const FakeRequest& request : m_requests)
        count += request.Path == path ? 1 : 0;
    return count;
}

// Returns copies in the order of arrival, which stay valid when more requests come.
QList<FakeRequest> FakeCommunityService::RequestsTo(const QString& path) const
{
    QList<FakeRequest> found;
    for (const FakeRequest& request : m_requests)
        if (request.Path == path)
            found.append(request);
    return found;
}

nlohmann::json FakeCommunityService::ListItem(int index)
{
    const std::string id = "item-" + std::to_string(index);
    return {{"id", id}, {"name", "Item " + std::to_string(index)}};
}

// The addresses come from BaseUrl and so follow the host of the request being answered. The answer
// is therefore built for each request and not kept.
nlohmann::json FakeCommunityService::SettingsAnswer() const
{
    const std::string base = BaseUrl().toString().toStdString();
    return {{"status", "success"},
            {"api",
             {{"base_url", base}, {"retry_url", base}, {"notification_url", base}, {"upload_url", base}}},
            {"segments", nlohmann::json::array({"photographers"})},
            {"experiments", nlohmann::json::array({{{"name", "feed"}, {"variant", "b"}}})}};
}

void FakeCommunityService::Accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* const socket = m_server.nextPendingConnection()) {
        m_sockets.append(socket);
        // Held by the readyRead handler alone, so the buffer lives as long as that connection of
        // signals.
        auto connection = std::make_shared<Connection>();
        connection->Socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, connection] { Received(connection); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            m_sockets.removeOne(socket);
            // The socket is still sending this signal, so it may be deleted only once control is
            // back in the event loop.
            socket->deleteLater();
        });
    }
}

// Called whenever bytes arrive, however the network has split them. It returns without a trace
// while the head or the body is incomplete, and goes on to Dispatch once for a whole request.
void FakeCommunityService::Received(const std::shared_ptr<Connection>& connection)
{
    if (connection->Done)
        return;
    QByteArray& buffer = connection->Buffer;
    buffer.append(connection->Socket->readAll());
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

    FakeRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    // value() gives an empty text where an index is missing, so a broken request line yields an
    // empty method or target instead of reading past the list.
    const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
    request.Method = words.value(0);
    request.RawTarget = words.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.Headers.append({lines[i].left(colon), lines[i].mid(colon + 1).trimmed()});
    }

    const QByteArray rest = buffer.mid(headEnd + 4);
    if (request.Header("Transfer-Encoding").value_or(QByteArray()).toLower() == "chunked") {
        qsizetype at = 0;
        QByteArray body;
        // With "4", CRLF, "abcd", CRLF, "0", CRLF, CRLF: the size line ends at 1, the four bytes
        // start at 3 and the next size line at 1 + 2 + 4 + 2 = 9, where size 0 ends the body.
        for (;;) {
            const qsizetype lineEnd = rest.indexOf("\r\n", at);
            if (lineEnd < 0)
                return; // more to come
            bool ok = false;
            // Chunk sizes are hexadecimal, and anything after a semicolon is dropped: "1A;x" means
            // 26 bytes.
            const qsizetype size = rest.mid(at, lineEnd - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok)
                break;
            if (size == 0)
                break;
            // The chunk's bytes and the CRLF after them must both be there before the position
            // moves past them.
            if (rest.size() < lineEnd + 2 + size + 2)
                return;
            body.append(rest.mid(lineEnd + 2, size));
            at = lineEnd + 2 + size + 2;
        }
        request.Body = body;
    } else {
        // Without the header the body has no bytes, so a plain GET is whole as soon as its head
        // is.
        const qsizetype length = request.Header("Content-Length").value_or("0").toLongLong();
        if (rest.size() < length)
            return;
        request.Body = rest.left(length);
    }
    // Set before Dispatch, so that bytes still to come cannot start the same request again.
    connection->Done = true;

    const QUrl target(QString::fromLatin1(request.RawTarget));
    request.Path = target.path(QUrl::FullyDecoded);
    // The query stays encoded until its pairs are split; decoded first, an encoded "&" or "="
    // inside a value would cut it apart.
    request.Query = QUrlQuery(target.query(QUrl::FullyEncoded));
    Dispatch(connection->Socket, std::move(request));
}

namespace {

// The members of the service's records that hold what people and the
// service's editors wrote and a page shows as it came: names, titles,
// captions, comments, tags, descriptions, the service's messages. Ids,
// kinds, addresses, colours and states are none.
const QSet<QString>& ContentMembers()
{
    static const QSet<QString> members{
        QStringLiteral("name"),        QStringLiteral("username"),    QStringLiteral("display_name"),
        QStringLiteral("title"),       QStringLiteral("orig_title"),  QStringLiteral("subtitle"),
        QStringLiteral("text"),        QStringLiteral("description"), QStringLiteral("desc"),
        QStringLiteral("mini_description"), QStringLiteral("min_desc"), QStringLiteral("message"),
        QStringLiteral("tag"),         QStringLiteral("tags"),        QStringLiteral("localName"),
        QStringLiteral("translated_name"), QStringLiteral("rules"),
        // A notification's text (a comment's words) where its data is a text.
        QStringLiteral("data")};
    return members;
}

// The flag says whether the value stands under a content member. Lists pass it on to their items,
// while an object decides anew for each of its members: {"tags":["sea"],"id":"7"} adds "sea" and
// not "7".
void CollectTexts(const QVariant& value, QSet<QString>& texts, bool content)
{
    if (value.typeId() == QMetaType::QString) {
        if (const QString text = value.toString().trimmed(); content && !text.isEmpty())
            texts.insert(text);
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& item : value.toList())
            CollectTexts(item, texts, content);
    } else if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap members = value.toMap();
        for (auto member = members.cbegin(); member != members.cend(); ++member)
            CollectTexts(member.value(), texts, ContentMembers().contains(member.key()));
    }
}

} // namespace

void FakeCommunityService::Dispatch(QTcpSocket* socket, FakeRequest request)
{
    // The fake as a program may log what comes (its --log-requests).
    static const bool logged = qEnvironmentVariableIsSet("QUORBEL_FAKE_SERVICE_LOG");
    // The variable is read once, at the first request; changing it later has no effect.
    if (logged)
        std::fprintf(stderr, "%s %s %s\n", QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8().constData(),
                     request.Method.constData(), request.Path.toUtf8().constData());
    // Recorded before an answer is chosen, so that requests which are failed or cut off are
    // counted as well.
    m_requests.append(request);
    m_reachedAs = LoopbackAuthority(request);
    // Clears the host on every way out of this function. Only handlers and rewriters that run
    // within this call build addresses from it.
    const auto reached = qScopeGuard([this] { m_reachedAs.clear(); });
    // A path ending in a slash stands for everything below it: "/photos/" covers
    // "/photos/add.json", while "/photos" covers only itself.
    const auto under = [&request](const QString& path) {
        return request.Path == path || (path.endsWith(u'/') && request.Path.startsWith(path));
    };
    Handler handler;
    for (Failing& failing : m_failing) {
        // The first failure that is awake, not used up and fits the path is taken, and the search
        // ends, so one request uses up one failure at most.
        if (failing.Left != 0 && failing.After.isEmpty() && under(failing.Path)) {
            if (failing.Left > 0)
                --failing.Left;
            handler = [answer = failing.Answer](const FakeRequest&) { return answer; };
            break;
        }
    }
    // A failure waiting for this request holds from the next one on.
    for (Failing& failing : m_failing)
        if (!failing.After.isEmpty() && under(failing.After))
            failing.After.clear();
    // Signing in changes nothing on the service: a run against failing
    // changes can still sign in.
    const bool change = request.Method != "GET" && request.Method != "HEAD"
                        && !request.Path.startsWith(QLatin1String("/users/signin"))
                        && !request.Path.startsWith(QLatin1String("/users/signup"));
    // Failures set for a path come before this general one, and the path is marked only when this
    // one is used.
    if (!handler && m_failingChanges && change
        && !(m_failingChangesOnce && m_changedPaths.contains(request.Path))) {
        m_changedPaths.insert(request.Path);
        handler = [answer = *m_failingChanges](const FakeRequest&) { return answer; };
    }
    // Has to be noted here, because the next step may fill the handler from the routes.
    const bool failing = static_cast<bool>(handler);
    if (!handler)
        handler = HandlerFor(request.Method, request.Path);
    FakeAnswer answer = handler ? handler(request)
                                : FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
    // The ordinary route runs for its effect alone and its answer is thrown away: the service has
    // made the change, but the client does not hear of it.
    if (failing && (answer.What == FakeAnswer::Behaviour::Lost || answer.What == FakeAnswer::Behaviour::Stored))
        if (const Handler route = HandlerFor(request.Method, request.Path))
            route(request);
    // Set failures reach the client as given; ordinary answers, the 404 included, pass through the
    // rewriters.
    if (!failing)
        for (const auto& [prefix, rewrite] : m_rewriters)
            if (request.Path.startsWith(prefix))
                answer = rewrite(request, std::move(answer));
    // Comes after the rewriting, so the texts gathered are those the client gets. Streams,
    // withheld answers and other content types add none.
    if (answer.What == FakeAnswer::Behaviour::Answer && answer.ContentType.startsWith("application/json"))
        CollectTexts(QJsonDocument::fromJson(answer.Body).toVariant(), m_servedTexts, false);
    switch (answer.What) {
    case FakeAnswer::Behaviour::Stall:
    case FakeAnswer::Behaviour::Stored:
        // Returning without a write leaves the connection open and silent.
        return;
    case FakeAnswer::Behaviour::Drop:
    case FakeAnswer::Behaviour::Lost:
        socket->abort();
        return;
    case FakeAnswer::Behaviour::Answer:
    case FakeAnswer::Behaviour::Stream:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.Status) + ' ' + ReasonOf(answer.Status) + "\r\n";
    head += "Content-Type: " + answer.ContentType + "\r\n";
    for (const auto& [name, value] : answer.Headers)
        head += name + ": " + value + "\r\n";
    if (answer.What == FakeAnswer::Behaviour::Stream) {
        if (answer.AnnouncedLength >= 0)
            head += "Content-Length: " + QByteArray::number(answer.AnnouncedLength) + "\r\n";
        if (answer.Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        // Only the head goes out here; StartStream supplies the body as the socket takes it.
        socket->write(head + "Connection: close\r\n\r\n");
        StartStream(socket, answer);
        return;
    }
    // Taken from the body itself, after the rewriters, so a handler need not work out a length.
    head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    // A delayed answer may come due after the client has gone, so the socket is watched and not
    // merely remembered.
    const QPointer<QTcpSocket> guarded(socket);
    const QByteArray whole = head + answer.Body;
    const auto send = [guarded, whole] {
        if (!guarded)
            return;
        guarded->write(whole);
        // Closes only after the bytes already written have left, where abort() would throw them
        // away.
        guarded->disconnectFromHost();
    };
    if (answer.DelayMs > 0)
        QTimer::singleShot(answer.DelayMs, socket, send);
    else
        send();
}

// Sends the body from the event loop, either in pieces as the socket drains or byte by byte on a
// timer. It returns at once, and the state it needs lives on in the handlers it connects.
void FakeCommunityService::StartStream(QTcpSocket* socket, const FakeAnswer& answer)
{
    // Pieces go out while the socket has little waiting, so a body of any
    // size costs the fake only a few pieces of memory.
    constexpr qint64 piece = 64 * 1024;
    // Writing pauses once 256 KiB are waiting in the socket.
    constexpr qint64 backlog = 4 * piece;
    struct Streaming {
        QPointer<QTcpSocket> Socket;
        qint64 Left;
        bool Chunked;
    };
    // Shared because the sending function is copied into handlers: all copies must count down the
    // same remainder.
    const auto state = std::make_shared<Streaming>(Streaming{socket, answer.StreamBytes, answer.Chunked});
    // Sends up to most bytes; false once the body is whole and the
    // connection closing.
    const auto send = [state](qint64 most) {
        QTcpSocket* const target = state->Socket.data();
        if (!target || target->state() != QAbstractSocket::ConnectedState)
            return false;
        // Reached only by a body with an end, since a negative remainder is never counted down.
        if (state->Left == 0) {
            if (state->Chunked)
                target->write("0\r\n\r\n");
            target->disconnectFromHost();
            return false;
        }
        // With 100,000 bytes left and pieces of 65,536, the first send takes 65,536, the second
        // 34,464, and the third finds nothing left and closes.
        const qint64 size = state->Left < 0 ? most : std::min(most, state->Left);
        const QByteArray bytes(size, 'x');
        if (state->Chunked)
            target->write(QByteArray::number(size, 16) + "\r\n" + bytes + "\r\n");
        else
            target->write(bytes);
        if (state->Left > 0)
            state->Left -= size;
        return true;
    };
    if (answer.TrickleMs > 0) {
        auto* const timer = new QTimer(socket); // goes with the connection
        QObject::connect(timer, &QTimer::timeout, timer, [send, timer] {
            if (!send(1))
                timer->stop();
        });
        timer->start(answer.TrickleMs);
        return;
    }
    const auto pump = [state, send] {
        // The socket is checked on each turn, because it may go away between pieces. The loop
        // stops at the backlog, and bytesWritten starts it again when some of it has left.
        while (state->Socket && state->Socket->bytesToWrite() < backlog)
            if (!send(piece))
                return;
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    // The first round; the signal drives the rest.
    pump();
}

// Registers the settings, two kinds of paged list and the addresses that misbehave on request.
// Routes under "*" answer any method.
void FakeCommunityService::AddDefaultRoutes()
{
    Route("GET", SettingsPath, [this](const FakeRequest&) { return FakeAnswer::Json(SettingsAnswer()); });

    Route("GET", OffsetListPath, [this](const FakeRequest& request) {
        // Negative values count as 0. With 70 items, offset 60 and limit 30 give items 60 to 69;
        // an offset past the end gives an empty list that still reports success.
        const int offset = std::max(0, IntQuery(request, QStringLiteral("offset"), 0));
        const int limit = std::max(0, IntQuery(request, QStringLiteral("limit"), 30));
        nlohmann::json items = nlohmann::json::array();
        for (int i = offset; i < std::min(m_listSize, offset + limit); ++i)
            items.push_back(ListItem(i));
        return FakeAnswer::Json({{"status", "success"}, {"response", items}});
    });

    Route("GET", PagesListPath, [this](const FakeRequest& request) {
        // Pages count from 1, and lower numbers are raised to it. With 20 items a page, page 2
        // starts at item 20.
        const int page = std::max(1, IntQuery(request, QStringLiteral("page"), 1));
        const int first = (page - 1) * m_pagesPageSize;
        nlohmann::json items = nlohmann::json::array();
        for (int i = first; i < std::min(m_listSize, first + m_pagesPageSize); ++i)
            items.push_back(ListItem(i));
        nlohmann::json metadata = nlohmann::json::object();
        // The last page has no next_page, which is how a client knows to stop. With 40 items and
        // 20 a page, page 2 gives 20 + 20 < 40, which is false, so its metadata stays an empty
        // object.
        if (first + m_pagesPageSize < m_listSize)
            metadata["next_page"] = Url(PagesListPath + QStringLiteral("?page=%1").arg(page + 1)).toString().toStdString();
        return FakeAnswer::Json({{"status", "success"}, {"metadata", metadata}, {"response", items}});
    });

    Route("*", Fault500Path, [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}, {"message", "Something broke"}}, 500);
    });
    Route("*", FaultNullPath, [](const FakeRequest&) { return FakeAnswer::Raw("null"); });
    Route("*", FaultEmptyPath, [](const FakeRequest&) { return FakeAnswer::Raw(QByteArray()); });
    Route("*", FaultMalformedPath, [](const FakeRequest&) { return FakeAnswer::Raw(R"({"status":"succ)"); });
    Route("*", FaultStallPath, [](const FakeRequest&) { return FakeAnswer::Stall(); });
    Route("*", FaultDropPath, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    Route("*", EchoPath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });

    Route("*", RedirectPath, [](const FakeRequest& request) {
        return FakeAnswer::Redirect(QUrl(request.QueryValue(QStringLiteral("to"))));
    });
    Route("*", TricklePath, [](const FakeRequest& request) {
        return FakeAnswer::Trickle(IntQuery(request, QStringLiteral("every"), 100),
                                   IntQuery(request, QStringLiteral("bytes"), 100000));
    });
    Route("*", HugePath, [](const FakeRequest& request) {
        bool given = false;
        // Read as 64 bits, since IntQuery stops at the range of an int. Without a number the body
        // is 1 GiB.
        const qint64 bytes = request.QueryValue(QStringLiteral("bytes")).toLongLong(&given);
        return FakeAnswer::Huge(given ? bytes : 1LL << 30);
    });
    Route("*", EndlessPath, [](const FakeRequest&) { return FakeAnswer::Endless(); });
    Route("*", LyingLengthPath, [](const FakeRequest& request) {
        // Announces 100 bytes, or the length asked for, above a body that has no end.
        return FakeAnswer::Endless(IntQuery(request, QStringLiteral("length"), 100));
    });
}

} // namespace Quorbel::Testing
