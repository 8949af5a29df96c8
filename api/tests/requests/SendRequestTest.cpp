/*
 * Runs request controllers against a fake community service and checks both what reaches the
 * service and how the answer or failure comes back. The fixture points a signed-in fake session at
 * that service and installs it with a short time-out. A test builds a controller, lets Send or
 * Failure run it until it settles, and then reads the requests the service recorded. Routes and
 * faults have to be set on the service before the request they concern goes out. A failure arrives
 * as an exception pointer, which As turns into a typed copy whose status can be compared.
 */
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/requests/PagingRequestController.h"
#include "api/answers/FailureText.h"
#include "api/requests/RequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/IOException.h"
#include "core/files/StorageFolders.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "core/net/FileDownloader.h"
#include "core/net/WebException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/info/AppInfo.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

using Type = BaseRequestController::Type;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// The smallest list element the paging tests need: ResponceHandlerArray builds these from an
// answer, and the ids show which elements came and in what order.
struct Item {
    QString id;
    QString name;
};

// Found by the JSON library through argument-dependent lookup, so it has to stay in the same
// namespace as Item and keep this name and signature.
void from_json(const nlohmann::json& json, Item& item)
{
    Json::ReadMember(json, "id", item.id);
    Json::ReadMember(json, "name", item.name);
}

// A fake service and a signed-in user whose settings point at it.
class AgainstTheFakeService : public testing::Test {
protected:
    // The members are built before this body runs, so the service already has its base address
    // here. The session is filled in through the shared pointer after it was handed to Install.
    AgainstTheFakeService()
    {
        m_session->Registered = true;
        m_session->UserKey = QStringLiteral("k3y");
        m_session->BaseAddress = m_service.BaseUrl();
    }

    // Makes a URL delegate that ignores the request and gives back a fixed path. The path is
    // captured by value, so the delegate may outlive the string passed in.
    static RequestController::GetUrlDelegate Path(const QString& path)
    {
        return [path](IUrlRequest&) { return path; };
    }

    // Runs the request to its end and returns the answer. ADD_FAILURE is used because the ASSERT
    // macros return without a value and so can't be used in a function that returns one.
    HttpAnswer Send(BaseRequestController& controller)
    {
        auto task = controller.DoRequestAsync();
        const auto outcome = Settle(task);
        if (!outcome.IsCompletedSuccessfully())
            ADD_FAILURE() << "the request failed";
        return outcome.Value();
    }

    // The failure a request ended with; nullptr when it did not fail.
    std::exception_ptr Failure(BaseRequestController& controller)
    {
        // The task is a named local so that the running request stays alive while Settle waits for
        // it.
        auto task = controller.DoRequestAsync();
        const auto outcome = Settle(task);
        return outcome.IsCompletedSuccessfully() ? nullptr : outcome.Exception();
    }

    // The order of these members matters: the session is needed to build the installation, and
    // destruction runs backwards, so the installation goes first and the service last.
    FakeCommunityService m_service;
    std::shared_ptr<FakeRequestSession> m_session = std::make_shared<FakeRequestSession>();
    // The 500 is the time-out in milliseconds that stalled requests in these tests run into. A
    // test that needs a longer one replaces this installation.
    std::unique_ptr<FakeRequestSession::Installation> m_installed = FakeRequestSession::Install(m_session, 500);
};

// Qt's own transport headers, which the client leaves to the platform (its
// default user agent included, which only a community request replaces).
Headers WithoutTransportHeaders(const Headers& headers)
{
    // Names are lowered before the lookup, so entries here must be written in lower case or they
    // would never match.
    static const QList<QByteArray> transport = {"host", "connection", "accept-encoding", "accept-language",
                                                "content-length", "content-type"};
    Headers kept;
    for (const auto& header : headers) {
        const QByteArray name = header.first.toLower();
        // A user agent is dropped only when it starts with Mozilla/. One set by the client is
        // kept, so a comparison still sees it and a request that wrongly carried it would fail.
        if (!transport.contains(name) && !(name == "user-agent" && header.second.startsWith("Mozilla/")))
            kept.append(header);
    }
    return kept;
}

// Rethrows the exception to find out its type. On a match it copies the exception into the
// caller's store and returns a pointer to that copy, which is valid as long as the store is;
// another type gives nullptr. A derived exception matches too, but just its base part is copied.
// The pointer passed in must hold an exception, as rethrowing a null one is undefined.
template <typename E>
const E* As(const std::exception_ptr& error, E& store)
{
    try {
        std::rethrow_exception(error);
    } catch (const E& failure) {
        store = failure;
        return &store;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

// One community controller and one for an outside service are reused with changed settings, so a
// later step depends on what the earlier ones left set, such as the token or IgnoreLanguageCode.
TEST_F(AgainstTheFakeService, CommunityRequestsCarryTheCommonHeadersInOrder)
{
    AppInfo& info = AppInfo::Init(AppInfo::DesktopPlatform);
    // The expected deviceid header is read from the same object below, so the identity has to be
    // settled before the request is sent.
    info.WaitForIdentity();
    LocalCultureSetting::SetCultureString(QStringLiteral("de-DE"));
    m_session->Segments = QStringLiteral(R"(["photographers"])");
    m_session->Experiments = QStringLiteral(R"([{"name":"feed","variant":"b"}])");

    RequestController community(Path("/echo"), Type::Get);
    community.SetAuthorizationProparty({"Bearer", "t0ken"});
    Send(community);
    // Derived from the machine's own region, so the test doesn't depend on where it runs: a German
    // system gives "de".
    const QByteArray country = QLocale::territoryToCode(QLocale::system().territory()).toLower().toUtf8();
    Headers expected = {
        {"Cache-Control", "private"},
        {"user-agent", "Quorbel/3.0"},
        {"app", "com.quorbel.studio"},
        {"accept", "application/quorbel-3.0+json"},
        {"platform", "windows"},
        {"market", "microsoft_store"},
        {"os-version", "windows_10"},
        {"segments", R"(["photographers"])"},
        {"experiments", R"([{"name":"feed","variant":"b"}])"},
        {"arc", AppInfo::ArchitectureName(info.Architecture).toLower().toUtf8()},
        {"versioncode", "27"},
        {"deviceid", info.AppInctanceId().value_or("").toLower().toUtf8()},
        {"Country-Code", country},
        {"Language-Code", "de-DE"},
        {"Authorization", "Bearer t0ken"},
    };
    // Counted from zero, Cache-Control is 0, deviceid 11 and Country-Code 12. A header added to
    // the list before it moves this index.
    if (country.isEmpty()) // a system without a region (the C locale) sends none
        expected.removeAt(12);
    // Comparing the lists checks the order as well as the names and values, and an extra header
    // fails it too.
    EXPECT_EQ(WithoutTransportHeaders(m_service.LastRequest().Headers), expected);
    EXPECT_EQ(m_service.LastRequest().QueryValue("key"), "k3y");

    // No cookie jar: a cookie the service sets never comes back.
    m_service.Route("GET", "/cookie", [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}});
        answer.Headers = {{"Set-Cookie", "session=abc; Path=/"}};
        return answer;
    });
    RequestController cookie(Path("/cookie"), Type::Get);
    Send(cookie);
    // The first answer delivers the cookie, so the second request is the first that could send it
    // back.
    Send(cookie);
    EXPECT_FALSE(m_service.LastRequest().Header("Cookie"));

    // Forcing English replaces the language in its place; no settings, no segments.
    m_session->Segments.clear();
    m_session->Experiments.clear();
    community.IgnoreLanguageCode = true;
    Send(community);
    const Headers sent = WithoutTransportHeaders(m_service.LastRequest().Headers);
    // Authorization is still set from before and comes last, so the language is the second from
    // the end. Finding it there shows it was replaced in place and not appended.
    EXPECT_EQ(sent.value(sent.size() - 2), (QPair<QByteArray, QByteArray>("Language-Code", "en-US")));
    EXPECT_FALSE(m_service.LastRequest().Header("segments"));
    EXPECT_FALSE(m_service.LastRequest().Header("experiments"));

    // An outside service's request carries only its own headers, and no key.
    RequestController outside([this](IUrlRequest&) { return m_service.Url("/api/"); }, Path("echo"), Type::Get);
    outside.IgnoreLanguageCode = true;
    outside.SetAuthorizationProparty({"Bearer", "t0ken"});
    outside.SetExtraHeaderProparty({"X-Api-Version", "2"});
    // The copy has the user key as well, so a missing key further down is not due to a session
    // that has none.
    outside.SetRequestSession(std::make_shared<FakeRequestSession>(*m_session));
    Send(outside);
    // The outside request carries no Language-Code here, although IgnoreLanguageCode is set: that
    // flag changes the value of a common header and doesn't add one by itself.
    EXPECT_EQ(WithoutTransportHeaders(m_service.LastRequest().Headers),
              (Headers{{"Authorization", "Bearer t0ken"}, {"X-Api-Version", "2"}}));
    EXPECT_EQ(m_service.LastRequest().Path, "/api/echo");

    // Set to the kind Other, it carries the common headers but still no key.
    outside.SetRequestType(SocialClient::Type::Other);
    // IgnoreLanguageCode was set earlier on this controller, which is why the common headers now
    // bring en-US and not the de-DE of the culture setting.
    Send(outside);
    EXPECT_EQ(m_service.LastRequest().Header("app"), QByteArray("com.quorbel.studio"));
    EXPECT_EQ(m_service.LastRequest().Header("Language-Code"), QByteArray("en-US"));
    EXPECT_FALSE(m_service.LastRequest().Query.hasQueryItem("key"));

    // A header value cannot smuggle in another header.
    const qsizetype before = m_service.Requests().size();
    // The line break in the value would end the header and start a new one. The controller has to
    // throw before sending, so the count taken just above must not change.
    outside.SetExtraHeaderProparty({"X-Api-Version", "2\r\nX-Injected: 1"});
    std::invalid_argument refused("");
    EXPECT_TRUE(As(Failure(outside), refused));
    EXPECT_EQ(m_service.Requests().size(), before);

    AppInfo::Shutdown();
}

TEST_F(AgainstTheFakeService, PagesAListByOffsetAndByNextPageLinks)
{
    PagingRequestController byOffset(
        [](IUrlRequest& request) {
            return QStringLiteral("items/offset.json?") + request.RequestProparties()->ToQueryText();
        },
        Type::Get);
    // These two keys name the query parameters that the controller fills with its own offset and
    // page size.
    byOffset.OffestKey = QuorbelRequestUrlConstructor::QuorbelOffsetKey;
    byOffset.PageSizeKey = QuorbelRequestUrlConstructor::QuorbelPageSizeKey;
    byOffset.SetPageSize(4);
    // The limit and offset given here must lose to the paging values. The third request shows it:
    // tag=sky stays, while both 99s are gone in favour of offset=8 and limit=4.
    byOffset.SetRequestProparties(RequestParameters{{"limit", "99"}, {"tag", "sky"}, {"offset", "99"}});
    QStringList ids;
    for (int page = 0; page < 3; ++page) {
        const ResponceHandlerArray<Item> handler(Send(byOffset));
        ASSERT_FALSE(handler.Error());
        // A list paged by offset announces no next page, so the caller has to work out the next
        // offset itself.
        EXPECT_FALSE(handler.NextPageUrl());
        for (const auto& item : handler.Response())
            ids.append(item->id);
        // Moves on by a full page even after a short one: the requests go out with offsets 0, 4
        // and 8, and the last lies past the seven items.
        byOffset.SetOfsset(byOffset.Ofsset() + byOffset.PageSize());
    }
    EXPECT_EQ(ids.size(), 7); // 4, 3, then an empty page
    EXPECT_EQ(ids.last(), "item-6");
    // The raw target pins the order of the parameters too, with the key added behind the ones the
    // delegate wrote.
    EXPECT_EQ(m_service.LastRequest().RawTarget, "/items/offset.json?tag=sky&offset=8&limit=4&key=k3y");

    // Absolute next_page links, followed until a page announces none.
    PagingRequestController byLink(Path("items/pages.json"), Type::Get);
    byLink.OffestKey = QuorbelRequestUrlConstructor::QuorbelOffsetKey;
    byLink.PageSizeKey = QuorbelRequestUrlConstructor::QuorbelPageSizeKey;
    ids.clear();
    int pages = 0;
    for (;;) {
        const ResponceHandlerArray<Item> handler(Send(byLink));
        ASSERT_FALSE(handler.Error());
        for (const auto& item : handler.Response())
            ids.append(item->id);
        ++pages;
        // The page limit is a stop for links that lead in a circle: without it such a fault would
        // hang the test, with it the loop ends after six pages and the count below fails.
        if (!handler.NextPageUrl() || pages > 5)
            break;
        // The link replaces the address for the next request on the same controller, which still
        // adds the key, as the last check of this test shows.
        byLink.OnGoingUrl = QUrl(*handler.NextPageUrl());
    }
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(ids, QStringList({"item-0", "item-1", "item-2", "item-3", "item-4", "item-5", "item-6"}));
    // The link's own query has to survive when the key is added to it.
    EXPECT_EQ(m_service.LastRequest().QueryValue("page"), "3");
    EXPECT_EQ(m_service.LastRequest().QueryValue("key"), "k3y");
}

TEST_F(AgainstTheFakeService, PostsFormFieldsJsonAndEmptyForms)
{
    RequestController form(Path("/echo"), Type::Post);
    // The values hold characters that a form must escape: a bare & would split the field, a bare +
    // would be read as a space, and ß needs more than one byte.
    form.PostParam = RequestParameters{{"provider", "site"}, {"username", "anna & bo"}, {"password", "p=ß+"}};
    Send(form);
    const FakeRequest& sentForm = m_service.LastRequest();
    EXPECT_EQ(sentForm.Method, "POST");
    EXPECT_EQ(sentForm.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(sentForm.FormFields(),
              (QList<QPair<QString, QString>>{{"provider", "site"}, {"username", "anna & bo"}, {"password", "p=ß+"}}));

    RequestController json(Path("/echo"), Type::Post);
    // With both set, the JSON text wins and the form fields are not sent.
    json.PostParam = RequestParameters{{"ignored", "1"}};
    json.JsonObject = QStringLiteral(R"({"title":"Sonne ☀"})");
    Send(json);
    EXPECT_EQ(m_service.LastRequest().Header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    EXPECT_EQ(QString::fromUtf8(m_service.LastRequest().Body), R"({"title":"Sonne ☀"})");

    // A post with neither fields nor JSON must still go out as a POST, not turn into a GET for
    // want of a body.
    RequestController empty(Path("/echo"), Type::Post);
    Send(empty);
    EXPECT_EQ(m_service.LastRequest().Method, "POST");
    EXPECT_TRUE(m_service.LastRequest().Body.isEmpty());

    RequestController get(Path("/echo"), Type::Get);
    // Fields on a GET are ignored, so they must not turn up in a body or change the method.
    get.PostParam = RequestParameters{{"not", "sent"}};
    Send(get);
    EXPECT_EQ(m_service.LastRequest().Method, "GET");
    EXPECT_TRUE(m_service.LastRequest().Body.isEmpty());
}

TEST_F(AgainstTheFakeService, UploadsFieldsAndFilesAsMultipartForm)
{
    const QString folder = IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/upload");
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray picture(10000, '\0');
    // The low byte of i * 7 is kept, so i = 37 gives 259 and is stored as 3. As 7 is odd, 256
    // steps run through all byte values, zero bytes and line breaks included, which a multipart
    // body has to carry unchanged.
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>(i * 7);
    QFile file(folder + QStringLiteral("/Blüte 1.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(picture);
    // Closing writes out what is still buffered; the controller opens the file by itself and would
    // otherwise find it short.
    file.close();

    RequestController upload(Path("photos/add.json"), Type::Get); // files make it an upload whatever the type
    m_service.Route("POST", "/photos/add.json", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    upload.PostParam = RequestParameters{{"title", "Blüte"}, {"license", "rwk"}};
    // Set to show that files take precedence over JSON too: the body must hold the two fields and
    // the file, three parts in all.
    upload.JsonObject = QStringLiteral("{}");
    // The path is relative to the local storage folder, so it names the file written above. The
    // second value is the name sent to the service.
    upload.FileProperty = BaseRequestController::FileTable{{IO::WFile(QStringLiteral("upload/Blüte 1.png")), "Blüte 1.png"}};
    const HttpAnswer answer = Send(upload);
    EXPECT_EQ(answer.StatusCode, 200);

    const FakeRequest& sent = m_service.LastRequest();
    EXPECT_EQ(sent.Method, "POST");
    EXPECT_TRUE(sent.Header("Content-Type").value_or("").startsWith("multipart/form-data"));
    const QList<FakeFormPart> parts = sent.MultipartParts();
    // Asserted and not just expected, because the checks below index into the list.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].Disposition, "form-data; name=\"title\"");
    EXPECT_EQ(parts[0].ContentType, "text/plain; charset=utf-8");
    EXPECT_EQ(QString::fromUtf8(parts[0].Body), "Blüte");
    EXPECT_EQ(parts[1].Disposition, "form-data; name=\"license\"");
    EXPECT_EQ(parts[1].Body, "rwk");
    // A name outside ASCII travels as an encoded word: the UTF-8 bytes in Base64 between the
    // charset marker and the closing ?=.
    EXPECT_EQ(parts[2].Disposition,
              "form-data; name=\"file\"; filename=\"=?utf-8?B?" + QStringLiteral("Blüte 1.png").toUtf8().toBase64() + "?=\"");
    // The part is sent as image/jpeg even though the name ends in .png; the type isn't taken from
    // the extension.
    EXPECT_EQ(parts[2].ContentType, "image/jpeg");
    EXPECT_EQ(parts[2].Body, picture);
}

// A change whose request reached the service before the connection dropped
// may have been made: the network layer must not make it again on a new
// connection, whatever its body (a follow's is empty), and the failure says
// that the answer to a change was lost.
TEST_F(AgainstTheFakeService, AChangeWhoseConnectionDroppedAfterItWentOutIsSentOnce)
{
    const QString folder = IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/upload");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/once.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(50000, 'p'));
    file.close();

    // A row has its own path, so a count by path starts at zero for it. The fill function adds the
    // body, as the kinds of body may take different ways through the controller.
    struct Case {
        const char* name;
        QString path;
        std::function<void(RequestController&)> fill;
    } const cases[] = {
        {"no body", QStringLiteral("/following/add/u-bob.json"), [](RequestController&) {}},
        {"empty form", QStringLiteral("/following/remove/u-bob.json"),
         [](RequestController& request) { request.PostParam = RequestParameters{}; }},
        {"form", QStringLiteral("/photos/comments/add.json"),
         [](RequestController& request) { request.PostParam = RequestParameters{{"id", "net-1"}, {"comment", "hi"}}; }},
        {"upload", QStringLiteral("/photos/add.json"),
         [](RequestController& request) {
             request.PostParam = RequestParameters{{"title", "once"}};
             request.FileProperty =
                 BaseRequestController::FileTable{{IO::WFile(QStringLiteral("upload/once.png")), "once.png"}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A connection the service has answered on already, as the
        // program's are; the fake reads the whole request on it, then
        // closes it.
        RequestController before(Path("/echo"), Type::Get);
        Send(before);
        m_service.Fail(c.path, FakeAnswer::Drop());
        // The fake matches paths with their leading slash, while the controller gets them without
        // it as the program writes them: /photos/add.json becomes photos/add.json.
        RequestController request(Path(c.path.mid(1)), Type::Post);
        c.fill(request);
        // The starting status is one that no check here accepts. As overwrites the object, so the
        // status compared below comes from the request.
        Net::WebException failure(Net::WebExceptionStatus::UnknownError, {});
        ASSERT_TRUE(As(Failure(request), failure));
        EXPECT_EQ(failure.Status(), Net::WebExceptionStatus::AnswerLost);
        // A repeat on a new connection would show here as 2, even if the caller saw a single
        // failure.
        EXPECT_EQ(m_service.RequestCount(c.path), 1);
        // The text is looked up from an exception pointer, so the typed copy is wrapped into one
        // again.
        EXPECT_EQ(FailureText::Of(std::make_exception_ptr(failure)), FailureText::ChangeMayHaveBeenMade());
    }
}

// A change that went out whole and got no answer in time may have been
// made, as one whose connection dropped: its failure says so, and it went
// out once. A read that times out is only a time-out.
TEST_F(AgainstTheFakeService, AChangeWhoseAnswerRanLateIsAnUnknownOutcomeAndSentOnce)
{
    const QString folder = IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/upload");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/late.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(50000, 'p'));
    file.close();

    struct Case {
        const char* name;
        QString path;
        Type type;
        std::function<void(RequestController&)> fill;
        // The status expected: AnswerTimedOut where the request may have changed something, and
        // plain Timeout for the read.
        Net::WebExceptionStatus status;
    } const cases[] = {
        {"follow, no body", QStringLiteral("/following/add/u-bob.json"), Type::Post, [](RequestController&) {},
         Net::WebExceptionStatus::AnswerTimedOut},
        {"comment, form", QStringLiteral("/photos/comments/add.json"), Type::Post,
         [](RequestController& request) { request.PostParam = RequestParameters{{"id", "net-1"}, {"comment", "hi"}}; },
         Net::WebExceptionStatus::AnswerTimedOut},
        {"upload", QStringLiteral("/photos/add.json"), Type::Post,
         [](RequestController& request) {
             request.PostParam = RequestParameters{{"title", "late"}};
             request.FileProperty =
                 BaseRequestController::FileTable{{IO::WFile(QStringLiteral("upload/late.png")), "late.png"}};
         },
         Net::WebExceptionStatus::AnswerTimedOut},
        {"read", QStringLiteral("/photos/show/net-1.json"), Type::Get, [](RequestController&) {},
         Net::WebExceptionStatus::Timeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service takes the request in but gives no answer within the fixture's time-out, so
        // it is the client that ends the wait.
        m_service.Fail(c.path, FakeAnswer::Stored());
        RequestController request(Path(c.path.mid(1)), c.type);
        c.fill(request);
        Net::WebException failure(Net::WebExceptionStatus::UnknownError, {});
        ASSERT_TRUE(As(Failure(request), failure));
        EXPECT_EQ(failure.Status(), c.status) << failure.what();
        EXPECT_EQ(m_service.RequestCount(c.path), 1);
        const std::exception_ptr thrown = std::make_exception_ptr(failure);
        // The kind of request decides the wording: after a GET the user may simply try again,
        // while after the others the change may already be there.
        const bool change = c.type != Type::Get;
        EXPECT_EQ(FailureText::AnswerLost(thrown), change);
        EXPECT_EQ(FailureText::Of(thrown), change ? FailureText::ChangeMayHaveBeenMadeLate() : FailureText::TimedOut());
    }
}

TEST_F(AgainstTheFakeService, AnUploadOfAMissingFileFailsBeforeAnythingIsSent)
{
    RequestController upload(Path("photos/add.json"), Type::Post);
    upload.FileProperty = BaseRequestController::FileTable{{IO::WFile(QStringLiteral("upload/gone.jpg")), "gone.jpg"}};
    IO::FileNotFoundException notFound(QString{});
    // The missing file has to be noticed before a connection is used, so the service must have
    // seen no request at all.
    EXPECT_TRUE(As(Failure(upload), notFound));
    EXPECT_TRUE(m_service.Requests().isEmpty());
    // Opening the file for the upload must not create it as a side effect.
    EXPECT_FALSE(QFile::exists(IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/upload/gone.jpg")));
}

TEST_F(AgainstTheFakeService, FaultsEndInTheHandlersErrorOrInAFailedRequest)
{
    struct Case {
        QString path;
        int status;          // of the answer; 0 when the request itself fails
        // These two columns say what the handler shows for an answer that did arrive. They are not
        // read when the status is 0.
        bool handlerError;
        bool result;
    };
    // The 500 gives both an error and a result, as its body is still parsed. A JSON null gives
    // neither. An empty or malformed body gives an error without a result, although the status is
    // 200.
    const QList<Case> cases = {
        {FakeCommunityService::Fault500Path, 500, true, true},
        {FakeCommunityService::FaultNullPath, 200, false, false},
        {FakeCommunityService::FaultEmptyPath, 200, true, false},
        {FakeCommunityService::FaultMalformedPath, 200, true, false},
        {FakeCommunityService::FaultDropPath, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RequestController controller(Path(c.path), Type::Get);
        // Send isn't used here, because it would count the dropped connection as a test failure.
        auto task = controller.DoRequestAsync();
        const auto outcome = Settle(task);
        if (c.status == 0) {
            Net::WebException failure(Net::WebExceptionStatus::UnknownError, {});
            ASSERT_FALSE(outcome.IsCompletedSuccessfully());
            EXPECT_TRUE(As(outcome.Exception(), failure));
            continue;
        }
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        EXPECT_EQ(outcome.Value().StatusCode, c.status);
        const ResponceHandlerArray<Item> handler(outcome.Value());
        EXPECT_EQ(static_cast<bool>(handler.Error()), c.handlerError);
        EXPECT_EQ(static_cast<bool>(handler.Result()), c.result);
        // Whatever the fault, callers get an empty list they can loop over and no link to follow.
        EXPECT_TRUE(handler.Response().isEmpty());
        EXPECT_FALSE(handler.NextPageUrl());
    }
    // The 500's own message stays readable beside the HTTP error.
    RequestController broken(Path(FakeCommunityService::Fault500Path), Type::Post);
    // The same fault read through the handler for a single object, which has to keep the HTTP
    // error and the parsed message side by side.
    const ResponceHandler<Responce> handler(Send(broken));
    Net::WebException httpError(Net::WebExceptionStatus::UnknownError, {});
    ASSERT_TRUE(As(handler.Error(), httpError));
    EXPECT_EQ(httpError.Status(), Net::WebExceptionStatus::ProtocolError);
    EXPECT_EQ(httpError.HttpStatus(), 500);
    EXPECT_EQ(handler.Result()->message(), "Something broke");
}

TEST_F(AgainstTheFakeService, AStalledRequestFailsAfterTheTimeOut)
{
    RequestController stalled(Path(FakeCommunityService::FaultStallPath), Type::Get);
    QElapsedTimer clock;
    clock.start();
    Net::WebException failure(Net::WebExceptionStatus::UnknownError, {});
    EXPECT_TRUE(As(Failure(stalled), failure));
    EXPECT_EQ(failure.Status(), Net::WebExceptionStatus::Timeout);
    // The lower bound sits below the 500 ms time-out to allow for a timer that fires a little
    // early; the upper one leaves room for a slow machine.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(QString::fromUtf8(failure.what()).contains("k3y")); // the key stays out of messages

    // A JSON post waits without holding the thread.
    RequestController json(Path(FakeCommunityService::FaultStallPath), Type::Post);
    json.JsonObject = QStringLiteral("{}");
    auto posting = json.DoRequestAsync();
    EXPECT_FALSE(posting.isReady());
    bool ticked = false;
    // This timer can fire only if the event loop runs while the post is waiting, so the flag shows
    // that the thread was not held.
    QTimer::singleShot(10, [&ticked] { ticked = true; });
    EXPECT_FALSE(Settle(posting).IsCompletedSuccessfully());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(m_service.LastRequest().Body, "{}");

    // A cancelled request fails as cancelled, not as a time-out.
    CancellationTokenSource source;
    RequestController cancelled(Path(FakeCommunityService::FaultStallPath), Type::Get);
    auto task = cancelled.DoRequestAsync(source.Token());
    // 50 ms is well inside the 500 ms time-out, so the cancellation comes first. The source is
    // captured by reference and lives on because Settle returns before it goes out of scope.
    QTimer::singleShot(50, [&source] { source.Cancel(); });
    const auto outcome = Settle(task);
    ASSERT_FALSE(outcome.IsCompletedSuccessfully());
    OperationCanceledException canceled;
    EXPECT_TRUE(As(outcome.Exception(), canceled));
}

// Pictures come on connections of their own: six picture downloads that
// stall (as many as Qt opens to one host) hold back no request of a page,
// which leaves at once and shows what the service answered.
TEST_F(AgainstTheFakeService, StalledPictureDownloadsHoldBackNoRequestOfAPage)
{
    const QString pictures = QStringLiteral("/pictures/");
    // The fault is set for the folder, and the six different picture names below it are meant to
    // stall with it.
    m_service.Fail(pictures, FakeAnswer::Stall());
    Net::FileDownloader downloader;
    downloader.SetParallelDownloadCount(6);
    downloader.SetTimeOut(60000); // they stall longer than the test runs
    CancellationTokenSource stop;
    // The tasks are kept so that the downloads go on while the list is read and can be ended and
    // waited for afterwards.
    std::vector<QCoro::Task<std::optional<IO::WFile>>> downloads;
    for (int i = 0; i < 6; ++i)
        downloads.push_back(downloader.GetObjectAsync(
            m_service.Url(pictures + QString::number(i) + QStringLiteral(".png")).toString(), stop.Token()));
    const auto stalledPictures = [this, &pictures] {
        return std::count_if(m_service.Requests().cbegin(), m_service.Requests().cend(),
                             [&pictures](const FakeRequest& request) { return request.Path.startsWith(pictures); });
    };
    // The list must not be requested until all six downloads have reached the service; before
    // that, a free connection could make the test pass without proving anything.
    ASSERT_TRUE(PumpUntil([&] { return stalledPictures() == 6; }));

    // The fixture's time-out is half a second: far less than the pictures wait.
    RequestController list(Path(FakeCommunityService::OffsetListPath), Type::Get);
    auto sending = list.DoRequestAsync();
    const auto outcome = Settle(sending);
    // The text after << is evaluated only when the assertion fails, so the exception is not asked
    // for after a success.
    ASSERT_TRUE(outcome.IsCompletedSuccessfully()) << FailureText::Of(outcome.Exception()).toStdString();
    EXPECT_EQ(outcome.Value().StatusCode, 200);
    const ResponceHandlerArray<Item> handler(outcome.Value());
    EXPECT_FALSE(handler.Error());
    EXPECT_FALSE(handler.Response().empty());

    // Cancelling ends the downloads at once; otherwise settling them would mean waiting for their
    // 60-second time-out.
    stop.Cancel();
    for (auto& download : downloads)
        EXPECT_FALSE(Settle(download).IsCompletedSuccessfully());
}

// Six requests to the service that hang (changes whose answers never come,
// as many as Qt opens connections to one host) hold back no request of a
// page either: its read leaves at once and is answered while they still wait.
TEST_F(AgainstTheFakeService, StalledChangesHoldBackNoRequestOfAPage)
{
    // They would time out long after the test has ended.
    m_installed.reset();
    // The old installation is removed first. With a plain assignment the new one would be made
    // before the old one's destructor ran.
    m_installed = FakeRequestSession::Install(m_session, 60000);
    const QString changes = QStringLiteral("/changes/");
    m_service.Fail(changes, FakeAnswer::Stall());
    CancellationTokenSource stop;
    // Held by pointer so that a controller keeps its address when the vector grows, since its
    // request is already running by then.
    std::vector<std::unique_ptr<RequestController>> senders;
    std::vector<QCoro::Task<HttpAnswer>> hanging;
    for (int i = 0; i < 6; ++i) {
        senders.push_back(std::make_unique<RequestController>(Path(changes + QString::number(i) + QStringLiteral(".json")),
                                                              Type::Post));
        senders.back()->PostParam = RequestParameters{{QStringLiteral("id"), QString::number(i)}};
        hanging.push_back(senders.back()->DoRequestAsync(stop.Token()));
    }
    const auto stalledChanges = [this, &changes] {
        return std::count_if(m_service.Requests().cbegin(), m_service.Requests().cend(),
                             [&changes](const FakeRequest& request) { return request.Path.startsWith(changes); });
    };
    ASSERT_TRUE(PumpUntil([&] { return stalledChanges() == 6; }));

    QElapsedTimer took;
    took.start();
    RequestController list(Path(FakeCommunityService::OffsetListPath), Type::Get);
    auto sending = list.DoRequestAsync(stop.Token());
    EXPECT_TRUE(PumpUntil([&] { return sending.isReady(); }));
    // The time is printed for the reader and not checked; the test depends on the read being
    // answered while the changes are still waiting.
    std::printf("a page's read behind six stalled changes: answered in %lld ms\n",
                static_cast<long long>(took.elapsed()));
    // The read shares this token, but it is finished by now if all went well. If it were still
    // waiting behind the changes, the cancellation would make it fail and the assertion below
    // would report it.
    stop.Cancel();
    const auto outcome = Settle(sending);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully()) << FailureText::Of(outcome.Exception()).toStdString();
    EXPECT_EQ(outcome.Value().StatusCode, 200);
    for (auto& change : hanging)
        EXPECT_FALSE(Settle(change).IsCompletedSuccessfully());
}

TEST_F(AgainstTheFakeService, TheKeyGoesOnlyToTheServicesOwnHost)
{
    FakeCommunityService elsewhere; // another host:port, as a next_page or card address might name
    RequestController own(Path("/echo"), Type::Get);
    Send(own);
    EXPECT_EQ(m_service.LastRequest().QueryValue("key"), "k3y");
    // The crash reports' request history names the request, never its key.
    const QStringList history = CrashlyticsManager::Instance().requestStack();
    // The history may hold entries from earlier requests, so just the last two are compared: the
    // request (RQ) and then its response (RS).
    ASSERT_GE(history.size(), 2);
    EXPECT_TRUE(history.at(history.size() - 2).endsWith(QStringLiteral("RQ: ") + m_service.Url("/echo").toString()));
    EXPECT_TRUE(history.last().endsWith(QStringLiteral("RS: ") + m_service.Url("/echo").toString()));
    EXPECT_FALSE(history.join(u'\n').contains(QStringLiteral("k3y")));

    RequestController nextPage(QUrl(elsewhere.Url("/echo?page=2")), Type::Get);
    Send(nextPage);
    ASSERT_EQ(elsewhere.Requests().size(), 1);
    // The link's own query arrives untouched, but the key is not added for a host and port other
    // than the service's.
    EXPECT_FALSE(elsewhere.LastRequest().Query.hasQueryItem("key"));
    EXPECT_EQ(elsewhere.LastRequest().QueryValue("page"), "2");
}

TEST_F(AgainstTheFakeService, ARedirectToAnotherPortIsRefusedAndSendsItNothing)
{
    // The second port records what reaches it: a bearer token, the key in the
    // query, a re-posted sign-in form.
    FakeCommunityService elsewhere;
    FakeCommunityService outside; // an outside service's API
    // Both services get both redirects. A 307 asks the client to repeat the method and body, which
    // is why the sign-in form uses it. The status is captured by value because the loop variable
    // is gone when the route runs.
    for (FakeCommunityService* const from : {&m_service, &outside})
        for (const int status : {302, 307})
            from->Route("*", QStringLiteral("/away/%1").arg(status), [&elsewhere, status](const FakeRequest&) {
                return FakeAnswer::Redirect(elsewhere.Url("/catch"), status);
            });
    struct Case {
        const char* name;
        // Builds the controller when its case runs, so no request state is shared between the
        // cases.
        std::function<std::unique_ptr<RequestController>()> make;
    };
    const QList<Case> cases = {
        {"community GET with a token and the key, 302",
         [] {
             auto controller = std::make_unique<RequestController>(Path("/away/302"), Type::Get);
             controller->SetAuthorizationProparty({"Bearer", "t0ken"});
             return controller;
         }},
        {"sign-in form, 307",
         [] {
             auto controller = std::make_unique<RequestController>(Path("/away/307"), Type::Post);
             controller->PostParam = RequestParameters{{"username", "anna"}, {"password", "s3cret"}};
             return controller;
         }},
        {"outside service with a token, 307",
         [&outside] {
             auto controller = std::make_unique<RequestController>(outside.Url("/away/307"), Type::Get);
             controller->SetAuthorizationProparty({"Bearer", "outside-t0ken"});
             return controller;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto controller = c.make();
        const std::exception_ptr error = Failure(*controller);
        // A followed redirect leaves no exception. As needs one to rethrow, so the case is
        // reported and skipped here.
        if (!error) {
            ADD_FAILURE() << "the redirect was followed";
            continue;
        }
        Net::WebException failure(Net::WebExceptionStatus::UnknownError, {});
        ASSERT_TRUE(As(error, failure));
        EXPECT_EQ(failure.Status(), Net::WebExceptionStatus::RedirectRefused);
        EXPECT_FALSE(QString::fromUtf8(failure.what()).contains("k3y"));
    }
    // Two cases go to the community service, one by each path, and one goes to the outside
    // service. Higher counts would mean that a refused request had been tried again.
    EXPECT_EQ(m_service.RequestCount("/away/302") + m_service.RequestCount("/away/307"), 2);
    EXPECT_EQ(outside.RequestCount("/away/307"), 1);
    // Checked after all cases: an empty record means that not even a bare connection attempt
    // turned into a request with a token, key or form.
    EXPECT_TRUE(elsewhere.Requests().isEmpty());

    // On the service's own scheme, host and port a redirect is followed.
    m_service.Route("*", "/moved", [this](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Redirect(m_service.Url("/echo"));
        answer.Body = "moved to /echo"; // the redirect's own body is no part of the answer
        return answer;
    });
    RequestController moved(Path("/moved"), Type::Get);
    const HttpAnswer answer = Send(moved);
    EXPECT_EQ(answer.StatusCode, 200);
    // The body is that of /echo alone, with nothing of the redirect's text in front of it.
    EXPECT_EQ(answer.Body, R"({"status":"success"})");
    EXPECT_EQ(m_service.LastRequest().Path, "/echo");
}

TEST_F(AgainstTheFakeService, ATricklingOrOverlongAnswerEndsInsideItsBounds)
{
    // Bounds from the stored settings, small enough for a quick test; the
    // inactivity time-out is far longer than the trickle's pauses, and only
    // the trickle has a deadline short enough to end it.
    LocalStorageManager::SetValue(RequestSettings::TransferTimeoutKey, qint32(2000));
    // 256 * 1024 is 262144 bytes, the size at which an answer has to be given up.
    LocalStorageManager::SetValue(RequestSettings::MaxAnswerBytesKey, qint32(256 * 1024));
    struct Case {
        QString path;
        Net::WebExceptionStatus status;
        qint32 deadlineMs;
    };
    // The trickle pauses for 100 ms, far below the 2000 ms of inactivity, so the 600 ms deadline
    // has to end it. The others get 30 seconds, which leaves the size limit as the bound they
    // meet.
    const QList<Case> cases = {
        {FakeCommunityService::TricklePath + "?every=100", Net::WebExceptionStatus::Timeout, 600},
        {FakeCommunityService::HugePath, Net::WebExceptionStatus::TooLarge, 30000},
        {FakeCommunityService::EndlessPath, Net::WebExceptionStatus::TooLarge, 30000},
        {FakeCommunityService::LyingLengthPath, Net::WebExceptionStatus::TooLarge, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        LocalStorageManager::SetValue(RequestSettings::RequestDeadlineKey, c.deadlineMs);
        // The deadline is stored first and the settings are then read back and made current, so
        // the request below works with the values of this case.
        RequestSettings::SetCurrent(RequestSettings::FromLocalSettings());
        RequestController controller(Path(c.path), Type::Get);
        QElapsedTimer clock;
        clock.start();
        const std::exception_ptr error = Failure(controller);
        ASSERT_TRUE(error) << "the answer was read whole";
        Net::WebException failure(Net::WebExceptionStatus::UnknownError, {});
        ASSERT_TRUE(As(error, failure));
        EXPECT_EQ(failure.Status(), c.status) << failure.what();
        // 1900 ms lies below both the inactivity time-out of 2000 ms and the long deadline of
        // 30000 ms, so neither of those can be what ended the request in time.
        EXPECT_LT(clock.elapsed(), 1900); // the trickle alone would run for hours; Settle gives up at 5 s
    }
}
