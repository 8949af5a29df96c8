/*
 * Tests the chain that looks for a picture in memory, then on disk, then on the network. The
 * fixture gives each test its own server and chain; the request counts show which link answered,
 * and AllKeysAsync shows what the disk link kept. A bitmap pointer held by a test keeps the memory
 * link answering, so tests drop it when they want the disk to be used. The last test uses the
 * shared static instance instead and checks which address texts count as the same key.
 */
#include "core/files/StorageFolders.h"
#include "core/net/ImageDownloader.h"

#include "core/tests/files/FileTestSupport.h"
#include "core/tests/net/NetTestSupport.h"
#include "core/tests/support/PictureFixtures.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace Quorbel;
using namespace Quorbel::ImageCache;
using namespace Quorbel::IO;
using namespace Quorbel::Net;
using namespace Quorbel::Testing;

namespace {

using Bitmap = ImageDownloader::Bitmap;

// The picture is encoded once and shared, so tests can compare stored files with it byte by byte.
const QByteArray& Picture()
{
    static const QByteArray png = PlainPng(QuadrantPicture(40, 30));
    return png;
}

std::vector<QString> CachedKeys(const ImageDownloader& chain)
{
    return Settle(chain.DiskCache()->AllKeysAsync()).Value();
}

// Counts only what lies under the Temp subfolder, where finished or failed transfers must leave
// nothing behind.
QStringList TempFiles() { return FilesBelow(StorageFolders::TemporaryFolder().Path() + "/Temp"); }

class ImageDownloaderTest : public testing::Test {
protected:
    // The server is declared before the chain, so the chain is destroyed first and its transfers
    // never outlive the server they talk to.
    LocalHttpServer server;
    std::shared_ptr<ImageDownloader> chain = std::make_shared<ImageDownloader>();
};

} // namespace

TEST_F(ImageDownloaderTest, ServesFromMemoryThenDiskThenNetwork)
{
    server.Serve("/pic.png", Answer(Picture()));
    const QString address = server.Url("/pic.png");

    Bitmap first = Settle(chain->GetObjectAsync(address, {})).Value();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Picture().size(), QSize(40, 30));
    EXPECT_TRUE(Near(first->Picture().pixelColor(5, 5), QuadrantTopLeft, 0));
    EXPECT_EQ(CachedKeys(*chain), std::vector<QString>{address});

    // While the bitmap is in use, the memory link answers with it.
    EXPECT_EQ(Settle(chain->GetObjectAsync(address, {})).Value(), first);
    EXPECT_EQ(Settle(chain->GetLocalObjectAsync(address, {})).Value(), first);
    // Once nothing holds it, the disk link's file is decoded again.
    const QImage pixels = first->Picture().copy();
    // The memory link answers only while someone holds the bitmap. The copy above keeps the pixels
    // for comparison without keeping the bitmap itself alive.
    first.reset();
    const Bitmap again = Settle(chain->GetObjectAsync(address, {})).Value();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Picture(), pixels);
    // Four lookups cost one request: the first went to the network, two were answered from memory
    // and the last from the disk.
    EXPECT_EQ(server.RequestCount("/pic.png"), 1);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ImageDownloaderTest, LocalLookupsAndPrefetchesStayOffTheNetwork)
{
    // The server sits in a unique_ptr so that it can be shut down half way through the test, which
    // the fixture's own server does not allow.
    auto remote = std::make_unique<LocalHttpServer>();
    remote->Serve("/never.png", Answer(Picture()));
    remote->Serve("/warm.png", Answer(Picture()));
    const QString never = remote->Url("/never.png");
    const QString warm = remote->Url("/warm.png");
    // A local lookup that finds nothing gives null and no exception, and the request list below
    // shows that it did not ask the server.
    EXPECT_EQ(Settle(chain->GetLocalObjectAsync(never, {})).Value(), nullptr);

    // A prefetch fills the disk link alone; a local lookup then decodes it.
    const std::optional<WFile> file = Settle(chain->PrefetchObjectAsync(warm, {})).Value();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(ReadFile(file->FileFullPath()), Picture());
    EXPECT_EQ(Settle(chain->GetLocalObjectAsync(warm, {})).Value()->PixelWidth(), 40);
    EXPECT_EQ(remote->Requests(), QStringList{"/warm.png"});

    // With the server gone, what is on disk still loads.
    remote.reset();
    EXPECT_EQ(Settle(chain->GetLocalObjectAsync(warm, {})).Value()->PixelHeight(), 30);
    EXPECT_EQ(Settle(chain->GetObjectAsync(warm, {})).Value()->PixelHeight(), 30);
    // This address was never stored, so it needs the network and fails. That proves the server is
    // really gone and that the two loads before it came from the disk.
    EXPECT_EQ(EndingOf(chain->GetObjectAsync(never, {})), Web(WebExceptionStatus::ConnectFailure));
}

TEST_F(ImageDownloaderTest, ACachedFileDeletedFromTheDiskIsDownloadedAgain)
{
    server.Serve("/pic.png", Answer(Picture()));
    const QString address = server.Url("/pic.png");
    const std::optional<WFile> file = Settle(chain->PrefetchObjectAsync(address, {})).Value();
    ASSERT_TRUE(file.has_value());
    // Something outside the program (a cache cleaner, the user) removes it.
    ASSERT_TRUE(QFile::remove(file->FileFullPath()));

    Bitmap again = Settle(chain->GetObjectAsync(address, {})).Value();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Picture().size(), QSize(40, 30));
    // One request was the prefetch and the other the repair: the missing file is treated as a miss
    // instead of an error.
    EXPECT_EQ(server.RequestCount("/pic.png"), 2);
    // The bitmap has to be released here, or the local lookup at the end would be answered from
    // memory and never notice the missing file.
    again.reset();
    EXPECT_EQ(CachedKeys(*chain), std::vector<QString>{address});
    // A local lookup of a vanished file finds nothing and does not fail.
    const std::optional<WFile> stored = Settle(chain->PrefetchObjectAsync(address, {})).Value();
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(QFile::remove(stored->FileFullPath()));
    EXPECT_EQ(Settle(chain->GetLocalObjectAsync(address, {})).Value(), nullptr);
}

TEST_F(ImageDownloaderTest, TwoRequestsForOneAddressMakeOneTransfer)
{
    // The 200 ms delay keeps the first transfer open when the second request joins it.
    server.Serve("/slow.png", Answer(Picture(), 200));
    auto a = chain->GetObjectAsync(server.Url("/slow.png"), {});
    auto b = chain->GetObjectAsync(server.Url("/slow.png"), {});
    const Bitmap first = Settle(a).Value();
    const Bitmap second = Settle(b).Value();
    // Two null results would also be equal, so the pointer is checked before the comparison. Equal
    // pointers mean that both callers share one bitmap.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(server.RequestCount("/slow.png"), 1);
}

TEST_F(ImageDownloaderTest, AtMostFourDownloadsRunAtOnce)
{
    std::vector<QCoro::Task<Bitmap>> loads;
    for (int i = 0; i < 6; ++i) {
        const QString path = QStringLiteral("/p%1.png").arg(i);
        server.Serve(path, Answer(Picture(), 150));
        // Each path is different, because requests for one address share a transfer and would
        // lower the count. The 150 ms delay makes the transfers overlap, so a peak of exactly 4
        // shows that the slots are both limited and fully used.
        loads.push_back(chain->GetObjectAsync(server.Url(path), {}));
    }
    for (auto& load : loads)
        EXPECT_EQ(EndingOf(load), "ok");
    EXPECT_EQ(server.MostAtOnce(), 4);
    EXPECT_EQ(CachedKeys(*chain).size(), 6u);
}

TEST_F(ImageDownloaderTest, OnlyPicturesAreKept)
{
    // Passes every header check, fails when its pixels are decoded.
    const QByteArray damaged = Picture().left(Picture().size() - 20);
    server.Serve("/html.png", Answer("<html>moved</html>"));
    // Cutting 20 bytes removes the 12-byte IEND chunk that closes a PNG and the 8 bytes before it,
    // so the start of the file stays intact.
    server.Serve("/damaged.png", Answer(damaged));
    LocalHttpServer::Route shortBody = Answer(Picture());
    // The body is a whole picture, but 100 announced bytes never come. The transfer has to fail
    // for its length, before anyone asks whether the bytes decode.
    shortBody.announcedLength = Picture().size() + 100;
    server.Serve("/short.png", shortBody);
    struct Case {
        const char* path;
        std::string ending;
    };
    const Case cases[] = {
        {"/html.png", "not a picture"},
        {"/damaged.png", "not a picture"},
        {"/short.png", Web(WebExceptionStatus::UnknownError)},
        {"/missing.png", Web(WebExceptionStatus::ProtocolError, 404)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndingOf(chain->GetObjectAsync(server.Url(c.path), {})), c.ending) << c.path;
        EXPECT_TRUE(CachedKeys(*chain).empty()) << c.path;
        // Nothing was kept, so the next request asks the server again.
        EXPECT_EQ(EndingOf(chain->GetObjectAsync(server.Url(c.path), {})), c.ending) << c.path;
        EXPECT_EQ(server.RequestCount(c.path), 2) << c.path;
    }
    // A prefetch refuses what is plainly no picture; a damaged one that it
    // let in goes at its first decode.
    EXPECT_EQ(EndingOf(chain->PrefetchObjectAsync(server.Url("/html.png"), {})), "not a picture");
    EXPECT_EQ(EndingOf(chain->PrefetchObjectAsync(server.Url("/damaged.png"), {})), "ok");
    // The one key is the damaged picture; a prefetch stores the file without decoding its pixels,
    // while the HTML page was turned away. The local lookup below decodes it, fails and removes
    // the key.
    EXPECT_EQ(CachedKeys(*chain).size(), 1u);
    EXPECT_EQ(EndingOf(chain->GetLocalObjectAsync(server.Url("/damaged.png"), {})), "not a picture");
    EXPECT_TRUE(CachedKeys(*chain).empty());
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(", ").toStdString();
}

// A picture whose header says 30000 x 30000 is refused by that size alone,
// before a pixel is decoded (its pixels would take 3.6 GB), and is not kept.
TEST_F(ImageDownloaderTest, AHugePictureIsRefusedByItsHeaderBeforeDecoding)
{
    server.Serve("/huge.png", Answer(PngAnnouncing(Picture(), 30000, 30000)));
    auto lookup = chain->GetObjectAsync(server.Url("/huge.png"), {});
    // Settle is used directly because EndingOf would reduce the exception to "not a picture" and
    // lose the fault and the size checked below.
    const auto outcome = Settle(lookup);
    // Rethrowing a null exception_ptr is undefined, so the test must stop here if the load
    // succeeded.
    ASSERT_TRUE(outcome.Exception());
    try {
        std::rethrow_exception(outcome.Exception());
    } catch (const Imaging::ImageDecodeException& refused) {
        EXPECT_EQ(refused.fault(), Imaging::PictureFault::TooLarge);
        EXPECT_EQ(refused.size(), QSize(30000, 30000));
    } catch (...) {
        ADD_FAILURE() << "not refused as a picture";
    }
    EXPECT_TRUE(CachedKeys(*chain).empty());
}

TEST_F(ImageDownloaderTest, ReportsDownloadProgressAndCancelsTheTransfer)
{
    server.Serve("/stall.png", Stalling(Picture(), 100));
    const QString address = server.Url("/stall.png");
    CancellationTokenSource source;
    auto load = chain->GetObjectAsync(address, source.Token());
    std::shared_ptr<FileDownloaderStatus> progress;
    // Progress is nested: the chain's info wraps the disk link's, and that one wraps the
    // downloader's status. Each level may still be null while the request makes its way down, so
    // each step is checked before the next.
    ASSERT_TRUE(PumpUntil([&] {
        const auto info = chain->GetOperationInfo(address);
        const auto disk = info ? std::dynamic_pointer_cast<NodeOperationInfo>(info->InnerInfo()) : nullptr;
        progress = disk ? std::dynamic_pointer_cast<FileDownloaderStatus>(disk->InnerInfo()) : nullptr;
        return progress && progress->DownloadedSize == 100;
    }));
    // The outer info belongs to the memory link, which has missed and is waiting for the link
    // behind it.
    EXPECT_EQ(chain->GetOperationInfo(address)->State(), NodeOperationState::ReadingFromSecondarySource);
    EXPECT_EQ(progress->FileSize, Picture().size());
    source.Cancel();
    EXPECT_EQ(EndingOf(load), "cancelled");
    // The task can end before the server has noticed the closed connection, so this is awaited
    // rather than checked once.
    EXPECT_TRUE(PumpUntil([&] { return server.OpenNow() == 0; }));
    EXPECT_EQ(chain->GetOperationInfo(address), nullptr);
    EXPECT_TRUE(CachedKeys(*chain).empty());
}

TEST(ImageDownloaderInstance, OneChainForTheProgramKeyedByAddressText)
{
    LocalHttpServer server;
    server.Serve("/a%20b.png", Answer(Picture()));
    server.Serve("/plain.png", Answer(Picture()));
    EXPECT_EQ(ImageDownloader::Instance(), ImageDownloader::Instance());
    // The chain sets its own limit of 4 on its downloader, whose default is 3.
    EXPECT_EQ(ImageDownloader::Instance()->FileDownloader()->ParallelDownloadCount(), 4);

    // An address object and its text form are one key.
    const QUrl url(server.Url("/plain.png"));
    const Bitmap viaUrl = Settle(ImageDownloader::GetImageAsync(url)).Value();
    ASSERT_NE(viaUrl, nullptr);
    // viaUrl is still held, so the same pointer must come back from memory; a different one would
    // mean that the text had become a second key.
    EXPECT_EQ(Settle(ImageDownloader::GetImageAsync(url.toString())).Value(), viaUrl);
    EXPECT_EQ(Settle(ImageDownloader::GetLocalImageAsync(url.toString(), {})).Value(), viaUrl);
    EXPECT_EQ(server.RequestCount("/plain.png"), 1);

    // A text that differs in letter case is another key, fetched again.
    const QString upper = server.Url("/plain.png").replace("plain", "PLAIN");
    // If keys ignored letter case, the cached bitmap would answer with "ok". The 404 shows that
    // the server was asked for the other path.
    EXPECT_EQ(EndingOf(ImageDownloader::GetImageAsync(upper)), Web(WebExceptionStatus::ProtocolError, 404));

    // The object's text shows the escaped space unescaped; both reach the file.
    const QUrl spaced(server.Url("/a%20b.png"));
    // The key is the text from toString(), which contains a real space, while the request goes out
    // escaped. The text with %20 is therefore a different key, and its local lookup below finds
    // nothing although the picture is stored.
    ASSERT_TRUE(Settle(ImageDownloader::PrefetchImageAsync(spaced)).Value().has_value());
    EXPECT_NE(Settle(ImageDownloader::GetLocalImageAsync(spaced.toString(), {})).Value(), nullptr);
    EXPECT_EQ(Settle(ImageDownloader::GetLocalImageAsync(server.Url("/a%20b.png"), {})).Value(), nullptr);
    EXPECT_EQ(server.RequestCount("/a%20b.png"), 1);
}
