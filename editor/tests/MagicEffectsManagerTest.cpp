// The online effects client against a local stand-in of the service: the
// result cache, the failures and the result addresses it will fetch.
#include "api/requests/MagicServiceSettings.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeMagicService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/IOException.h"
#include "core/net/WebException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/magic/MagicEffectsManager.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QImage>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Testing {
namespace {

using namespace Quorbel::Testing;
using Net::WebException;
using Net::WebExceptionStatus;

class MagicEffectsManagerTest : public ::testing::Test {
protected:
    MagicEffectsManagerTest()
    {
        // Members are built before this body runs, so m_manager already exists when the address
        // and token are stored. The tests therefore rely on the manager reading both settings when
        // a call is made, not when it is constructed.
        m_magic.AddRoutes(m_service);
        LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, m_service.BaseUrl().toString());
        LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, QStringLiteral("k9Zq2"));
    }

    // Settles the call and hands back its outcome, so a test can look at a thrown error as a
    // value. The empty last argument is a default token, which no test here can cancel.
    TaskOutcome<std::optional<IO::WFile>> Accept(const QString& effect, const QString& sid)
    {
        return Settle(m_manager.AcceptMagic(effect, sid, m_photo, {}));
    }
    // Counts what really reached the service since the fixture was built. A pick answered from the
    // cache leaves the number unchanged, and photo uploads have another prefix and are not
    // counted.
    int EffectRequests() const
    {
        int count = 0;
        for (const FakeRequest& request : m_service.Requests())
            count += request.Path.startsWith(FakeMagicService::EffectsPrefix);
        return count;
    }
    // Puts a fixed answer in front of the normal route for this prefix. The tests rely on the
    // latest route for a prefix winning, as when a 200 is followed by a 500. The lambda holds its
    // own copy, so repeated requests get the same answer.
    void Answer(const QString& prefix, FakeAnswer answer)
    {
        m_service.RoutePrefix("POST", prefix, [answer](const FakeRequest&) { return answer; });
    }
    // Gives the error if the outcome failed with E or a type derived from it. Success and a
    // failure of another type both give nullopt, so one check for a value proves both that the
    // call failed and how. A derived exception is cut down to its E part by the copy.
    template <typename E>
    static std::optional<E> Failure(const TaskOutcome<std::optional<IO::WFile>>& outcome)
    {
        if (outcome.IsCompletedSuccessfully())
            return std::nullopt;
        try {
            // The type inside an exception_ptr can be examined only by throwing it again and
            // catching it.
            std::rethrow_exception(outcome.Exception());
        } catch (const E& e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }

    FakeCommunityService m_service;
    FakeMagicService m_magic;
    std::shared_ptr<FakeRequestSession> m_session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> m_installed = FakeRequestSession::Install(m_session, 700);
    MagicEffectsManager m_manager{std::make_shared<ImageCache::ImageDownloader>()};
    IO::WFile m_photo = WriteTestPicture(SamplePicture(8, 6), "magic-source.png");
};

// The running request count tells cache hits from fetches: 1 after two equal picks, 3 after two
// effects for a new photo id, 4 after Reset.
TEST_F(MagicEffectsManagerTest, AResultIsFetchedOncePerPhotoIdAndEffect)
{
    const auto first = Accept("sketch", "a1");
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(first.Value());
    // The stored file is decoded and compared with the picture the service drew, which proves the
    // content as well as the path.
    EXPECT_EQ(QImage(first.Value()->FileFullPath()), FakeMagicService::ResultImage("sketch", *m_magic.ResultSize));

    const auto again = Accept("sketch", "a1");
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(again.Value()->FileFullPath(), first.Value()->FileFullPath());
    EXPECT_EQ(EffectRequests(), 1) << "the second pick comes from the cache";

    // Another photo id empties the cache before its request.
    ASSERT_TRUE(Accept("neon", "b2").IsCompletedSuccessfully());
    EXPECT_EQ(m_manager.MagicImageCache().first, "b2");
    // The cache is a pair of one photo id and the results by effect. Finding neon alone shows that
    // the sketch of a1 went away together with its id.
    EXPECT_EQ(m_manager.MagicImageCache().second.keys(), QStringList{"neon"});
    // The same effect was fetched for a1 earlier. Serving that file here would show the wrong
    // photo, so a third request has to leave.
    ASSERT_TRUE(Accept("sketch", "b2").IsCompletedSuccessfully());
    EXPECT_EQ(EffectRequests(), 3);

    // Effect and id are the same before and after this call, so a fourth request can come only
    // from the entry having been dropped.
    m_manager.Reset(QString());
    ASSERT_TRUE(Accept("sketch", "b2").IsCompletedSuccessfully());
    EXPECT_EQ(EffectRequests(), 4) << "after Reset the same pick asks again";
}

TEST_F(MagicEffectsManagerTest, AnUnsuccessfulAnswerGivesNothingAndAnHttpErrorFails)
{
    // The HTTP status is 200, so the refusal stands in the body alone. That is an ordinary outcome
    // with no file, not an exception.
    Answer(FakeMagicService::EffectsPrefix, FakeAnswer::Json({{"status", "error"}, {"reason", "no_face"}}, 200));
    const auto refused = Accept("sketch", "a1");
    ASSERT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_FALSE(refused.Value());
    // The second half depends on this: it picks the same effect and id, and a remembered refusal
    // would keep it from reaching the 500 route.
    EXPECT_TRUE(m_manager.MagicImageCache().second.isEmpty());

    Answer(FakeMagicService::EffectsPrefix, FakeAnswer::Json({{"status", "error"}}, 500));
    const auto failed = Accept("sketch", "a1");
    const auto error = Failure<WebException>(failed);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->HttpStatus(), 500);
    EXPECT_TRUE(m_manager.MagicImageCache().second.isEmpty());
}

// An upload has no result file, so its value is empty even when it succeeds. Success has to be
// read from the outcome, not from the value.
TEST_F(MagicEffectsManagerTest, UploadSendsThePhotoUnderItsIdAndGivesNoFile)
{
    const auto uploaded = Settle(m_manager.UploadPhoto("a1", m_photo, {}));
    ASSERT_TRUE(uploaded.IsCompletedSuccessfully());
    EXPECT_FALSE(uploaded.Value());
    ASSERT_EQ(m_service.Requests().size(), 1);
    EXPECT_EQ(m_service.LastRequest().Path, "/photos/a1");
    QFile photo(m_photo.FileFullPath());
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    // The body must equal the file byte for byte, so a photo that was decoded and encoded again on
    // the way would fail here.
    EXPECT_EQ(m_service.LastRequest().MultipartParts().value(0).Body, photo.readAll());

    Answer(FakeMagicService::PhotosPrefix, FakeAnswer::Json({{"status", "error"}}, 503));
    EXPECT_TRUE(Failure<WebException>(Settle(m_manager.UploadPhoto("a1", m_photo, {}))));
}

// The calls share one effect and id. That works because none of them succeeds, so there is no
// cached result to hide the next failure.
TEST_F(MagicEffectsManagerTest, FailuresOfTheCallReachTheCaller)
{
    // A missing photo fails before anything is sent.
    const auto missing = Settle(m_manager.AcceptMagic("sketch", "a1", IO::WFile(QStringLiteral("Temp/none.png")), {}));
    EXPECT_TRUE(Failure<IO::FileNotFoundException>(missing));
    EXPECT_TRUE(m_service.Requests().isEmpty());

    // A stalled service runs into the client's transfer time-out; the call
    // had left, so its outcome is not known.
    Answer(FakeMagicService::EffectsPrefix, FakeAnswer::Stall());
    const auto stalled = Accept("sketch", "a1");
    const auto timeout = Failure<WebException>(stalled);
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->Status(), WebExceptionStatus::AnswerTimedOut);

    // Cancellation is told apart from the other failures.
    CancellationTokenSource source;
    // The stalling route is still in place, so this call cannot finish with a result. If the token
    // were ignored it would end in the time-out's WebException, which Failure turns into nullopt.
    auto running = m_manager.AcceptMagic("sketch", "a1", m_photo, source.Token());
    source.Cancel();
    EXPECT_TRUE(Failure<OperationCanceledException>(Settle(running)));
    EXPECT_TRUE(m_manager.MagicImageCache().second.isEmpty());
}

TEST_F(MagicEffectsManagerTest, OnlyHttpsOrLoopbackResultAddressesAreFetched)
{
    struct Row {
        const char* address;
        bool fetched;
    };
    const Row rows[] = {
        {"https://cdn.example.org/r.png", true},  {"https://10.0.0.7/r.png", true},
        {"http://127.0.0.1:9/r.png", true},       {"http://[::1]:9/r.png", true},
        {"http://localhost:9/r.png", true},       {"http://cdn.example.org/r.png", false},
        {"http://10.0.0.7/r.png", false},         {"ftp://cdn.example.org/r.png", false},
        {"file:///etc/passwd", false},            {"r.png", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MagicEffectsManager::IsAcceptableResultAddress(QString::fromLatin1(row.address)), row.fetched)
            << row.address;

    // A refused address fails the call and nothing is fetched from it.
    Answer(FakeMagicService::EffectsPrefix,
           FakeAnswer::Json({{"status", "success"}, {"data", {{"url", "http://cdn.example.invalid/r.png"}}}}));
    // The body reports success, so the address is the one reason to fail. Names under .invalid are
    // reserved and resolve to no host, so no outside server is involved.
    const auto refused = Accept("sketch", "a1");
    const auto error = Failure<WebException>(refused);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Status(), WebExceptionStatus::UnknownError) << error->what();
    EXPECT_TRUE(m_manager.MagicImageCache().second.isEmpty());
}

TEST_F(MagicEffectsManagerTest, OverlappingCallsKeepTheirOwnIdsAndPhotos)
{
    // This picture is 5 by 5 and the fixture's is 8 by 6, so the two files differ and a swapped
    // body cannot match by chance.
    const IO::WFile other = WriteTestPicture(SamplePicture(5, 5), "magic-other.png");
    m_service.RoutePrefix("POST", FakeMagicService::PhotosPrefix, [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}});
        // The delay keeps the first upload open while the second starts. An id or photo kept in
        // the manager instead of in the call would then be overwritten.
        answer.DelayMs = 150;
        return answer;
    });
    auto first = m_manager.UploadPhoto("a1", m_photo, {});
    auto second = m_manager.UploadPhoto("b2", other, {});
    EXPECT_TRUE(Settle(first).IsCompletedSuccessfully());
    EXPECT_TRUE(Settle(second).IsCompletedSuccessfully());

    ASSERT_EQ(m_service.Requests().size(), 2);
    // Arrival order is not assumed: the path decides which photo and which name belong to a
    // request.
    for (const FakeRequest& request : m_service.Requests()) {
        const bool isFirst = request.Path == "/photos/a1";
        QFile photo((isFirst ? m_photo : other).FileFullPath());
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
        const FakeFormPart part = request.MultipartParts().value(0);
        EXPECT_EQ(part.Body, photo.readAll()) << request.Path.toStdString();
        // The file name sent is the photo id, not the local name such as magic-source.png.
        EXPECT_EQ(part.Disposition, isFirst ? R"(form-data; name="image"; filename="a1")"
                                            : R"(form-data; name="image"; filename="b2")");
    }
}

} // namespace
} // namespace Quorbel::Editor::Testing
