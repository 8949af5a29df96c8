/*
 * Tests how a Dropbox Content entry fetches its thumbnail and its file through an ImageDownloader.
 * The token passed to a call goes out as a bearer header, and a good picture ends in the
 * downloader's disk cache, from which later calls are answered even without a token. The fake
 * serves both addresses from shared answer and status members, so a test can spoil both at once.
 * Failures surface as exceptions when the settled outcome is read.
 */
#include "api/outside/Content.h"

#include "api/tests/outside/SecretOnDisk.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/net/WebException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/PictureFixtures.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using ImageCache::ImageDownloader;

const QByteArray Token = "db-secret-token";

// Thumbnail and file are given different sizes, so a test can tell from the picture which address
// was served.
QByteArray Png(const QSize& size) { return PlainPng(QuadrantPicture(size.width(), size.height())); }

class DropBoxContentFetchTest : public ::testing::Test {
protected:
    DropBoxContentFetchTest()
    {
        auto session = std::make_shared<FakeRequestSession>();
        // The base already contains /1/, which is why the routes below start with it.
        session->ServiceAddresses.SetBaseAddress(OutsideService::DropboxContent, service.Url("/1/"));
        installed = FakeRequestSession::Install(std::move(session));
        entry.path = "/Photos/c d.jpg";
        // Only a request with the token as its bearer header gets the picture.
        const auto serve = [this](QByteArray body) {
            // The body is captured by value because the handler outlives this call, while answer
            // and status are read through this at each request.
            return [this, body](const FakeRequest& request) {
                // Checked before anything else, so a wrong token gets 401 whatever answer and
                // status are set to.
                if (request.Header("Authorization") != "Bearer " + Token)
                    return FakeAnswer::Json({{"error", "no token"}}, 401);
                // A null answer means that the test set none, and the route's own picture is sent.
                return FakeAnswer::Raw(answer.isNull() ? body : answer, status, "image/png");
            };
        };
        service.Route("GET", ThumbPath, serve(Png({32, 24})));
        service.Route("GET", FilePath, serve(Png({640, 480})));
    }

    QList<FakeRequest> Sent() const { return service.Requests(); }
    std::vector<QString> CachedKeys() const { return Settle(chain->DiskCache()->AllKeysAsync()).Value(); }

    // The space in the name makes the request depend on correct escaping; the fake is matched
    // against the unescaped path.
    static inline const QString ThumbPath = QStringLiteral("/1/thumbnails/dropbox/Photos/c d.jpg");
    static inline const QString FilePath = QStringLiteral("/1/files/dropbox/Photos/c d.jpg");

    FakeCommunityService service;
    std::unique_ptr<FakeRequestSession::Installation> installed;
    std::shared_ptr<ImageDownloader> chain = std::make_shared<ImageDownloader>();
    Content entry;
    QByteArray answer;
    int status = 200;
};

TEST_F(DropBoxContentFetchTest, FetchesWithTheBearerHeaderOnceAndCachesByPath)
{
    ImageDownloader::Bitmap thumb = Settle(entry.GetThumbAsync(Token, {}, chain)).Value();
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Picture().size(), QSize(32, 24));
    const std::optional<IO::WFile> file = Settle(entry.GetFileAsync(Token, {}, chain)).Value();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(QImage(file->FileFullPath()).size(), QSize(640, 480));

    // Looked at again, even after the bitmap was let go: from the cache.
    thumb.reset();
    EXPECT_NE(Settle(entry.GetThumbAsync(Token, {}, chain)).Value(), nullptr);
    EXPECT_TRUE(Settle(entry.GetFileAsync(Token, {}, chain)).Value().has_value());

    // Four calls above but only two requests: the second round came from the cache.
    ASSERT_EQ(Sent().size(), 2);
    EXPECT_EQ(Sent()[0].Path, ThumbPath);
    EXPECT_EQ(Sent()[0].QueryValue("size"), "l");
    EXPECT_EQ(Sent()[1].Path, FilePath);
    for (const FakeRequest& request : Sent())
        EXPECT_FALSE(request.Query.hasQueryItem("access_token"));
    // Sorted so that the order in which the cache lists its keys does not matter. The expected
    // list relies on the file's key sorting before the thumbnail's.
    std::vector<QString> keys = CachedKeys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<QString>{entry.FileCacheKey(), entry.ThumbCacheKey()}));
    EXPECT_NE(entry.FileCacheKey(), entry.ThumbCacheKey());
    // The cache is on disk, so neither its keys nor its contents may include the token.
    EXPECT_TRUE(FilesHolding(Token).isEmpty()) << FilesHolding(Token).join(", ").toStdString();
}

TEST_F(DropBoxContentFetchTest, WithoutATokenOnlyTheCacheAnswers)
{
    // With no token and nothing cached the calls succeed with an empty result instead of throwing,
    // and no request is sent.
    EXPECT_EQ(Settle(entry.GetThumbAsync({}, {}, chain)).Value(), nullptr);
    EXPECT_FALSE(Settle(entry.GetFileAsync({}, {}, chain)).Value().has_value());
    EXPECT_TRUE(Sent().isEmpty());

    ASSERT_NE(Settle(entry.GetThumbAsync(Token, {}, chain)).Value(), nullptr);
    EXPECT_NE(Settle(entry.GetThumbAsync({}, {}, chain)).Value(), nullptr);
    // The one request is the fetch with the token; the call after it found the picture in the
    // cache.
    EXPECT_EQ(Sent().size(), 1);
}

TEST_F(DropBoxContentFetchTest, RefusedOrNonPictureAnswersFailAndLeaveNothingCached)
{
    // The server error carries a valid picture, so only its status can cause the refusal. The last
    // row leaves the body null and fails on its token, before status or body count.
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        QByteArray token;
        bool decodeFailure; // else a refused request
    } const cases[] = {
        {"not a picture", "<html>quota</html>", 200, Token, true},
        {"server error", Png({8, 8}), 500, Token, false},
        {"token refused", {}, 200, "stale", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.body;
        status = c.status;
        auto thumb = Settle(entry.GetThumbAsync(c.token, {}, chain));
        auto file = Settle(entry.GetFileAsync(c.token, {}, chain));
        if (c.decodeFailure) {
            // A failed fetch is held in the outcome and thrown only here, so the two fetches can
            // both run before either is checked.
            EXPECT_THROW(thumb.Value(), Imaging::ImageDecodeException);
            EXPECT_THROW(file.Value(), Imaging::ImageDecodeException);
        } else {
            EXPECT_THROW(thumb.Value(), Net::WebException);
            EXPECT_THROW(file.Value(), Net::WebException);
        }
        // A bad answer left in the cache would be served to the next row in place of its own
        // request.
        EXPECT_TRUE(CachedKeys().empty());
    }
}

} // namespace
} // namespace Quorbel
