/*
 * Drives FileDownloader against a local HTTP server and the package folder, and checks the
 * temporary files it hands over. Downloads are started as tasks, which Settle or EndingOf runs to
 * the end, while PumpUntil turns the event loop to observe them half way. The server's request log
 * and its peak of simultaneous requests show how downloads are queued. The temporary folder is
 * counted to show that failed and cancelled downloads leave nothing there.
 */
#include "core/files/StorageFolders.h"
#include "core/net/FileDownloader.h"

#include "core/tests/files/FileTestSupport.h"
#include "core/tests/net/NetTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Net;
using namespace Quorbel::Testing;

namespace {

QStringList TempFiles() { return FilesBelow(StorageFolders::TemporaryFolder().Path()); }

// Throws when there is no file, so a missing result fails the test instead of dereferencing an
// empty optional.
QByteArray Content(const std::optional<WFile>& file)
{
    if (!file)
        throw std::runtime_error("no file");
    return ReadFile(file->FileFullPath());
}

} // namespace

TEST(FileDownloader, DownloadsIntoNewTempFiles)
{
    LocalHttpServer server;
    const QByteArray body = Pattern(700000);
    server.Serve("/sized", Answer(body));
    LocalHttpServer::Route unsized = Answer(body);
    // Without an announced length the downloader cannot compare sizes and has to take the end of
    // the body as the end of the file.
    unsized.announceLength = false;
    server.Serve("/unsized", unsized);
    server.Serve("/empty", Answer({}));
    FileDownloader downloader;
    EXPECT_EQ(downloader.ParallelDownloadCount(), 3);

    for (const QString path : {"/sized", "/unsized", "/empty"}) {
        const std::optional<WFile> file = Settle(downloader.GetObjectAsync(server.Url(path), {})).Value();
        ASSERT_TRUE(file.has_value());
        EXPECT_TRUE(file->FilePath().startsWith("Temp\\tmp")) << path.toStdString();
        EXPECT_EQ(Content(file), path == "/empty" ? QByteArray() : body) << path.toStdString();
        // An address is listed as an operation only while its download runs, so after Settle the
        // lookup gives null.
        EXPECT_EQ(downloader.GetOperationInfo(server.Url(path)), nullptr);
    }
    // The files belong to the caller from here on: all three are still there after their tasks
    // have ended.
    EXPECT_EQ(TempFiles().size(), 3);
}

TEST(FileDownloader, FailuresLeaveNoFileBehind)
{
    LocalHttpServer server;
    LocalHttpServer::Route shortBody = Answer(Pattern(3000));
    // Only 3000 of the 5000 announced bytes arrive, which must count as a failure and not as a
    // shorter file.
    shortBody.announcedLength = 5000;
    server.Serve("/short", shortBody);
    server.Serve("/stall", Stalling(Pattern(5000), 1000));
    server.Serve("/silent", Silent());
    FileDownloader downloader;
    downloader.SetTimeOut(300);
    struct Case {
        QString address;
        std::string ending;
    };
    // The second argument of Web is the HTTP status. The stalled body has 200 because its headers
    // came before the time-out; the silent route never answered, so its status is 0.
    const Case cases[] = {
        {server.Url("/short"), Web(WebExceptionStatus::UnknownError)},
        // A body that stops coming times out too, not only a missing answer: a stalled download would wait for ever.
        {server.Url("/stall"), Web(WebExceptionStatus::Timeout, 200)},
        {server.Url("/silent"), Web(WebExceptionStatus::Timeout)},
        {server.Url("/missing"), Web(WebExceptionStatus::ProtocolError, 404)},
        {QStringLiteral("ftp://127.0.0.1/file"), "not supported"},
        {QStringLiteral("file:///etc/hostname"), "not supported"},
    };
    for (const Case& c : cases) {
        auto download = downloader.GetObjectAsync(c.address, {});
        EXPECT_EQ(EndingOf(download), c.ending) << c.address.toStdString();
    }
    try {
        Settle(downloader.GetObjectAsync(server.Url("/short"), {})).Value();
        ADD_FAILURE() << "a short body was taken for a whole one";
    } catch (const WebException& error) {
        EXPECT_STREQ(error.what(), "filed download file");
    }
    // The ftp and file addresses are refused without a request, and /short stands twice because it
    // is fetched again after the loop. Each download is settled before the next starts, which
    // makes this order certain.
    EXPECT_EQ(server.Requests(), (QStringList{"/short", "/stall", "/silent", "/missing", "/short"}));
    // A failed download leaves no partial file in the temporary folder, where nothing would ever remove it.
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(", ").toStdString();
}

TEST(FileDownloader, ReportsProgressWhileItRuns)
{
    LocalHttpServer server;
    server.Serve("/stall", Stalling(Pattern(5000), 1000));
    FileDownloader downloader;
    downloader.SetTimeOut(400);
    const QString address = server.Url("/stall");
    auto download = downloader.GetObjectAsync(address, {});
    std::shared_ptr<FileDownloaderStatus> status;
    // The status is null until the operation is listed, so it is tested before its size is read.
    // The shared pointer is kept outside the lambda for the checks that follow.
    ASSERT_TRUE(PumpUntil([&] {
        status = downloader.GetOperationInfo(address);
        return status && status->DownloadedSize == 1000;
    }));
    // FileSize is the announced 5000, although only 1000 bytes have arrived at this point.
    EXPECT_EQ(status->FileSize, 5000);
    EXPECT_TRUE(status->CanBeCanceled());
    EXPECT_EQ(EndingOf(download), Web(WebExceptionStatus::Timeout, 200));
    EXPECT_EQ(downloader.GetOperationInfo(address), nullptr);
}

TEST(FileDownloader, LimitsTheDownloadsThatRunAtOnce)
{
    struct Case {
        std::int32_t parallel;
        int mostAtOnce;
    };
    // A limit of 0 means no limit, so all four downloads run together in that case.
    for (const Case c : {Case{3, 3}, Case{0, 4}, Case{1, 1}}) {
        LocalHttpServer server;
        FileDownloader downloader;
        downloader.SetParallelDownloadCount(c.parallel);
        std::vector<QCoro::Task<std::optional<WFile>>> downloads;
        for (const QString path : {"/a", "/b", "/c", "/d"}) {
            // The 400 ms delay must stay well above the 100 ms watched below. With a shorter one
            // the first downloads would end in that time, the next would start, and the count
            // would exceed the limit.
            server.Serve(path, Answer(path.toUtf8(), 400));
            downloads.push_back(downloader.GetObjectAsync(server.Url(path), {}));
        }
        // While the first ones run, the rest have not reached the server.
        ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() >= std::min(c.mostAtOnce, 4); }));
        // PumpUntil returns as soon as the expected number is reached, so the loop runs on for 100
        // ms to give a request beyond the limit time to show up.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(server.Requests().size(), c.mostAtOnce) << "limit " << c.parallel;
        for (auto& download : downloads)
            EXPECT_EQ(EndingOf(download), "ok") << "limit " << c.parallel;
        // This is the peak over the whole run, so it also covers the moments when a finished
        // download hands its slot to a waiting one. The next check shows that the waiting ones
        // start in the order they were asked for.
        EXPECT_EQ(server.MostAtOnce(), c.mostAtOnce) << "limit " << c.parallel;
        EXPECT_EQ(server.Requests(), (QStringList{"/a", "/b", "/c", "/d"})) << "limit " << c.parallel;
    }
}

TEST(FileDownloader, AStalledDownloadFreesItsSlot)
{
    LocalHttpServer server;
    server.Serve("/stall", Stalling(Pattern(5000), 10));
    server.Serve("/next", Answer("next"));
    FileDownloader downloader;
    downloader.SetParallelDownloadCount(1);
    downloader.SetTimeOut(300);
    auto stalled = downloader.GetObjectAsync(server.Url("/stall"), {});
    auto next = downloader.GetObjectAsync(server.Url("/next"), {});
    // With a single slot, /next can start only after /stall has timed out. It is settled first to
    // show that the slot is freed even though nobody has awaited the stalled task yet.
    EXPECT_EQ(EndingOf(next), "ok");
    EXPECT_EQ(EndingOf(stalled), Web(WebExceptionStatus::Timeout, 200));
    EXPECT_EQ(server.Requests(), (QStringList{"/stall", "/next"}));
}

TEST(FileDownloader, OneAddressIsFetchedOneRequestAfterTheOther)
{
    LocalHttpServer server;
    // The 150 ms delay keeps the first request open while the second is waiting; without it the
    // two might miss each other by chance and the peak of 1 would prove nothing.
    server.Serve("/same", Answer(Pattern(20000), 150));
    FileDownloader downloader;
    auto first = downloader.GetObjectAsync(server.Url("/same"), {});
    auto second = downloader.GetObjectAsync(server.Url("/same"), {});
    const std::optional<WFile> a = Settle(first).Value();
    const std::optional<WFile> b = Settle(second).Value();
    ASSERT_TRUE(a && b);
    // The requests are not merged: each caller gets a file of its own, so one may move or delete
    // its file without touching the other's.
    EXPECT_NE(a->FilePath(), b->FilePath());
    EXPECT_EQ(Content(a), Pattern(20000));
    EXPECT_EQ(Content(b), Pattern(20000));
    EXPECT_EQ(server.RequestCount("/same"), 2);
    EXPECT_EQ(server.MostAtOnce("/same"), 1);
}

TEST(FileDownloader, CancellationStopsWaitingAndRunningDownloads)
{
    LocalHttpServer server;
    server.Serve("/slow", Stalling(Pattern(5000), 100));
    server.Serve("/waiting", Answer("never asked"));
    FileDownloader downloader;
    downloader.SetParallelDownloadCount(1);
    // A time-out of 0 switches it off, so both downloads can end only through the token.
    downloader.SetTimeOut(0);
    CancellationTokenSource source;
    auto running = downloader.GetObjectAsync(server.Url("/slow"), source.Token());
    auto waiting = downloader.GetObjectAsync(server.Url("/waiting"), source.Token());
    // Cancelling waits for the first 100 bytes. By then one download is in the middle of its body
    // and the other is queued behind the single slot, so both situations are covered by one
    // Cancel.
    ASSERT_TRUE(PumpUntil([&] {
        const auto status = downloader.GetOperationInfo(server.Url("/slow"));
        return status && status->DownloadedSize == 100;
    }));
    QElapsedTimer clock;
    clock.start();
    source.Cancel();
    EXPECT_EQ(EndingOf(running), "cancelled");
    EXPECT_EQ(EndingOf(waiting), "cancelled");
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(server.RequestCount("/waiting"), 0);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST(FileDownloader, PackageAddressesStayInsideTheAssetsFolder)
{
    const QString assets = StorageFolders::PackageFolder().Path();
    PutFile(assets + "/Assets/jsons/list.json", "[1, 2, 3]");
    PutFile(assets + "/Assets/two words.txt", "spaced");
    // This file really exists, so the link to it is refused because it leads out of the Assets
    // folder and not because its target is missing.
    PutFile(Local("secret.txt"), "private");
    QDir().mkpath(assets + "/Assets/links");
    ASSERT_TRUE(QFile::link(Local("secret.txt"), assets + "/Assets/links/outside.txt"));
    FileDownloader downloader;

    EXPECT_EQ(Content(Settle(downloader.GetObjectAsync("ms-appx:///Assets/jsons/list.json", {})).Value()),
              "[1, 2, 3]");
    EXPECT_EQ(Content(Settle(downloader.GetObjectAsync("ms-appx:///Assets/two%20words.txt", {})).Value()),
              "spaced");
    struct Case {
        const char* address;
        std::string ending;
    };
    // The address with %2E%2E turns into parent folders once it is unescaped, and names are
    // unescaped, as the file with a space shows. The check therefore has to look at the decoded
    // path. A missing file inside Assets is "not found", which keeps it apart from the refused
    // addresses.
    const Case cases[] = {
        {"ms-appx:///Assets/nothing.png", "not found"},
        {"ms-appx:///../local/secret.txt", "not supported"},
        {"ms-appx:///Assets/%2E%2E/%2E%2E/local/secret.txt", "not supported"},
        {"ms-appx:////etc/hostname", "not supported"},
        {"ms-appx:///Assets/links/outside.txt", "not supported"},
        {"ms-appx:///Assets", "not supported"},
        {"ms-appx:///", "not supported"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndingOf(downloader.GetObjectAsync(c.address, {})), c.ending) << c.address;
    // Each of the two successful reads has its own file in the temporary folder, and the refused
    // ones add none.
    EXPECT_EQ(TempFiles().size(), 2);
}
