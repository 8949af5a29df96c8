/*
 * Copies files through WFile in both forms of the call: with a cancellation token, where the
 * destination text picks its own storage folder, and without one, where the copy lands in the
 * source's base folder. Each test puts a source on disk or leaves it missing, awaits the copy,
 * then checks the returned reference or the exception together with what lies on disk. Listing the
 * destination folder makes a leftover partial file show up as an extra name.
 */
#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/IOException.h"
#include "core/files/StorageFolders.h"
#include "core/files/WFile.h"

#include "core/tests/files/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Testing;

namespace {

// Opens the writing end of a FIFO once its reader is there; -1 after 5 s.
int OpenFifoForWriting(const QString& path)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // Without O_NONBLOCK this open would block until a reader comes, and the deadline would
        // never be looked at. With it, a FIFO that has no reader yet fails at once with ENXIO.
        const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            return fd;
        // Waiting cures a missing reader but no other error, so the loop gives up early on the
        // rest.
        if (errno != ENXIO)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

} // namespace

TEST(WFileCopy, StreamCopyReplacesTheDestinationAndKeepsTheOrigin)
{
    // At that chunk size 300000 bytes make seven full chunks and a last one of 13280, so a short
    // final read is covered too.
    const QByteArray content = Pattern(300000); // several 40960-byte chunks
    const WFile source("Temp\\tmpsource", "101,202");
    PutFile(source.FileFullPath(), content);
    PutFile(Local("copies/picture.png"), "older and longer content than nothing");

    const WFile copy = Await(source.CopyFileAsync("copies\\picture.png", CancellationToken::None()));
    EXPECT_EQ(copy.FilePath(), "copies\\picture.png");
    EXPECT_EQ(copy.OriginSources, "101,202");
    EXPECT_EQ(ReadFile(Local("copies/picture.png")), content);
    EXPECT_EQ(FilesBelow(Local("copies")), QStringList{"picture.png"});
}

TEST(WFileCopy, PlatformCopyGoesToTheRootOfTheSameFolder)
{
    const StorageFolder pictures = StorageFolders::PicturesLibrary();
    const WFile source("album\\a.jpg", pictures, "7");
    PutFile(source.FileFullPath(), "jpeg bytes");
    // The source lies in album, yet the copy is expected directly under Pictures: the new name is
    // joined to the base folder, not to the source's directory.
    const WFile copy = Await(source.CopyFileAsync("a_copy.chxx"));
    EXPECT_EQ(copy.BaseFolder(), pictures);
    EXPECT_EQ(copy.OriginSources, "7");
    EXPECT_EQ(ReadFile(pictures.Path() + "/a_copy.chxx"), "jpeg bytes");
}

TEST(WFileCopy, FailedCopiesLeaveTheDestinationAlone)
{
    PutFile(Local("dest.bin"), "keep me");
    EXPECT_THROW(Await(WFile("Temp\\missing").CopyFileAsync("dest.bin", CancellationToken::None())),
                 FileNotFoundException);
    // Here no earlier file exists, so a copy that opened its destination before finding the source
    // missing would leave an empty fresh.bin for the listing below to catch.
    EXPECT_THROW(Await(WFile("Temp\\missing").CopyFileAsync("fresh.bin", CancellationToken::None())),
                 FileNotFoundException);

    PutFile(Temporary("Temp/src"), "new");
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_THROW(Await(WFile("Temp\\src").CopyFileAsync("dest.bin", cancelled.Token())), OperationCanceledException);
    EXPECT_EQ(FilesBelow(StorageFolders::LocalFolder().Path()), QStringList{"dest.bin"});
    // The copy replaces the destination only when whole, so a failure keeps the earlier file instead of deleting it.
    EXPECT_EQ(ReadFile(Local("dest.bin")), "keep me");
}

TEST(WFileCopy, CancelledMidwayTheCopyLeavesNoPartialFile)
{
    // The source is a FIFO: the copy has received bytes and waits for more
    // when the token is cancelled, so it can only end cancelled.
    const QString fifo = Temporary("Temp/fifo");
    QDir().mkpath(QFileInfo(fifo).absolutePath());
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    PutFile(Local("out/dest.bin"), "previous");

    CancellationTokenSource source;
    // The copy has to be started before the writer opens, since it is the reader that
    // OpenFifoForWriting waits for.
    auto copy = WFile("Temp\\fifo").CopyFileAsync("out\\dest.bin", source.Token());
    const int writer = OpenFifoForWriting(fifo);
    ASSERT_GE(writer, 0);
    const QByteArray firstPart = Pattern(4096);
    // 4096 bytes fit into an empty pipe, so this non-blocking write takes them in full, however
    // slow the reader is.
    ASSERT_EQ(::write(writer, firstPart.constData(), firstPart.size()), firstPart.size());
    // Cancel comes before close: closing the last writer gives the reader an end of file, and the
    // copy could then finish normally with 4096 bytes.
    source.Cancel();
    ::close(writer);

    EXPECT_THROW(Await(std::move(copy)), OperationCanceledException);
    EXPECT_EQ(FilesBelow(Local("out")), QStringList{"dest.bin"});
    EXPECT_EQ(ReadFile(Local("out/dest.bin")), "previous");
}
