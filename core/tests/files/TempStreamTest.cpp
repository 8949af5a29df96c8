/*
 * Checks how TempStream names temporary files, copies devices into other devices, files and
 * streams, and clears old files at start-up. Await runs the event loop until a copy ends, and the
 * content from Pattern makes lost or shifted bytes visible. TempFiles lists the whole temporary
 * folder, so the tests that compare that list count on finding the folder empty when they start.
 */
#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/IOException.h"
#include "core/files/TempStream.h"

#include "core/tests/files/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"
#include "core/tests/files/TestDevices.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <thread>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Testing;

namespace {

QStringList TempFiles() { return FilesBelow(StorageFolders::TemporaryFolder().Path()); }

} // namespace

TEST(TempStream, TempNamesAreFreshAndCreateNothing)
{
    const QString a = TempStream::GenerateTempFileName();
    const QString b = TempStream::GenerateTempFileName();
    EXPECT_NE(a, b);
    // "tmp" and 36 more characters.
    EXPECT_EQ(a.size(), 39);
    EXPECT_TRUE(a.startsWith("tmp"));
    EXPECT_FALSE(a.contains(u'.'));
    EXPECT_EQ(a, a.toLower());

    const WFile file = TempStream::GenerateTempFile();
    // The path is relative to the temporary folder and uses a backslash, whereas FilesBelow gives
    // slashes.
    EXPECT_TRUE(file.FilePath().startsWith("Temp\\tmp"));
    EXPECT_TRUE(file.FileExtention().isEmpty());
    EXPECT_EQ(file.BaseFolder(), StorageFolders::TemporaryFolder());
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST(TempStream, CopyHonoursLengthAndBuffer)
{
    struct Case {
        qsizetype sourceSize;
        qint64 length;
        qint64 bufferSize;
        qint64 copied;
    };
    // A length of -1 copies to the end, and a length beyond the end stops there, as with 300 of
    // 1000 bytes. The small buffers do not divide the total: 1000 bytes in blocks of 64 are 15
    // full blocks and 40 bytes, so the last block has to be cut short.
    const Case cases[] = {
        {5000, -1, 102400, 5000}, {5000, 1000, 102400, 1000}, {5000, 0, 102400, 0},
        {300, 1000, 102400, 300}, {5000, 1000, 64, 1000},     {5000, -1, 333, 5000},
        {0, -1, 102400, 0},
    };
    for (const auto& c : cases) {
        const QByteArray content = Pattern(c.sourceSize);
        QBuffer source;
        source.setData(content);
        source.open(QIODevice::ReadOnly);
        source.seek(0);
        QBuffer destination;
        destination.open(QIODevice::WriteOnly);
        QList<qint64> progress;
        const qint64 copied =
            Await(TempStream::CopyToAsync(source, destination, CancellationToken::None(),
                                          [&](qint64 total) { progress.append(total); }, c.length, c.bufferSize));
        const std::string label = std::to_string(c.sourceSize) + "/" + std::to_string(c.length) + "/"
                                  + std::to_string(c.bufferSize);
        EXPECT_EQ(copied, c.copied) << label;
        EXPECT_EQ(destination.data(), content.left(c.copied)) << label;
        // The source must not be read past the limit, so that a caller can go on from the first
        // byte not copied.
        EXPECT_EQ(source.pos(), c.copied) << label;
        // Byte totals: 0 first, then rising to the result.
        ASSERT_FALSE(progress.isEmpty()) << label;
        EXPECT_EQ(progress.first(), 0) << label;
        EXPECT_EQ(progress.last(), c.copied) << label;
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << label;
    }
}

TEST(TempStream, CopyRefusesDevicesItCannotUse)
{
    QBuffer source;
    source.setData("abc");
    source.open(QIODevice::ReadOnly);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // Call and Await stand together in the check, so it holds whether the exception comes from the
    // call or through the task.
    EXPECT_THROW(Await(TempStream::CopyToAsync(source, readOnly, -1)), IOException);
    QBuffer closed;
    QBuffer destination;
    destination.open(QIODevice::WriteOnly);
    EXPECT_THROW(Await(TempStream::CopyToAsync(closed, destination, -1)), IOException);
}

TEST(TempStream, SequentialSourceIsReadAsItsBytesArrive)
{
    // The empty piece signals readyRead with nothing to read. The copy must take the 0 as "wait"
    // and not as the end, or it would stop after 3 of the 8 bytes.
    DripDevice source({"abc", "", "defg", "h"});
    QBuffer destination;
    destination.open(QIODevice::WriteOnly);
    EXPECT_EQ(Await(TempStream::CopyToAsync(source, destination, CancellationToken::None())), 8);
    EXPECT_EQ(destination.data(), "abcdefgh");

    // Cancelled from another thread while it waits for bytes that never come.
    DripDevice stalled({"xy"}, false);
    CancellationTokenSource cancel;
    // After "xy" the device gives no further signal, so the cancellation itself has to wake the
    // waiting copy.
    auto copy = TempStream::CopyToTempFileAsync(stalled, cancel.Token());
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cancel.Cancel();
    });
    EXPECT_THROW(Await(std::move(copy)), OperationCanceledException);
    // Joined before cancel goes out of scope, as the thread uses it by reference; destroying a
    // thread not yet joined would also end the process.
    canceller.join();
    // The file begun for the cancelled copy is gone.
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST(TempStream, TempFileCopyWithLimitAndWithCancellationMidway)
{
    const QByteArray content = Pattern(400000);
    QBuffer source;
    source.setData(content);
    source.open(QIODevice::ReadOnly);
    const WFile limited = Await(TempStream::CopyToTempFileAsync(source, 1000));
    EXPECT_EQ(ReadFile(limited.FileFullPath()), content.left(1000));
    // The backslashes of FilePath are replaced to match the slashes that FilesBelow returns.
    EXPECT_EQ(TempFiles(), QStringList{QString(limited.FilePath()).replace(u'\\', u'/')});

    CancellationTokenSource cancel;
    // Cancels from inside a read once 150000 of the 400000 bytes are delivered, so the copy is
    // surely under way and needs no timing.
    TrippingBuffer tripping(content, 150000, [&] { cancel.Cancel(); });
    EXPECT_THROW(Await(TempStream::CopyToTempFileAsync(tripping, cancel.Token())), OperationCanceledException);
    EXPECT_GT(tripping.pos(), 0);
    // Only bounds are checked, since the exact stopping point depends on the size of the blocks
    // read.
    EXPECT_LT(tripping.pos(), content.size());
    EXPECT_EQ(TempFiles().size(), 1); // only the earlier, complete file
}

TEST(TempStream, TempStreamChoosesMemoryBelowTheLimit)
{
    struct Case {
        qint64 length;
        bool inMemory;
    };
    const QByteArray content = Pattern(200000);
    // The limit itself already goes to a file: 102399 bytes stay in memory and 102400 do not. With
    // -1 the rest is copied, 200000 - 5 = 199995 bytes, also into a file.
    for (const Case c : {Case{102399, true}, Case{102400, false}, Case{-1, false}, Case{10, true}}) {
        QBuffer source;
        source.setData(content);
        source.open(QIODevice::ReadOnly);
        source.seek(5);
        // A start of -1 means the source's current position, here 5; the call further down gives
        // 1000 and starts there instead.
        auto copy = Await(TempStream::CopyToTempStreamAsync(source, -1, c.length));
        const qint64 expected = c.length == -1 ? content.size() - 5 : c.length;
        EXPECT_EQ(qobject_cast<QBuffer*>(copy.get()) != nullptr, c.inMemory) << c.length;
        // The stream comes back rewound, ready to be read from its start.
        EXPECT_EQ(copy->pos(), 0) << c.length;
        EXPECT_EQ(copy->readAll(), content.mid(5, expected)) << c.length;
        // A file behind the stream is already unlinked.
        EXPECT_TRUE(TempFiles().isEmpty()) << c.length;
    }

    QBuffer source;
    source.setData(content);
    source.open(QIODevice::ReadOnly);
    auto fromPosition = Await(TempStream::CopyToTempStreamAsync(source, 1000, 50));
    EXPECT_EQ(fromPosition->readAll(), content.mid(1000, 50));

    source.seek(3);
    auto memory = Await(TempStream::CopyToMemoryStreamAsync(source, 4));
    EXPECT_EQ(memory->pos(), 0);
    EXPECT_EQ(memory->readAll(), content.mid(3, 4));
}

TEST(TempStream, StartUpCleanUpKeepsNamedTempFilesAndCaches)
{
    PutFile(Temporary("Temp/tmpkept"), "k");
    PutFile(Temporary("Temp/tmpstale"), "s");
    PutFile(Temporary("Temp/tmpstale2.Ab12Cd"), "partial");
    PutFile(Temporary("Temp/sub/tmpnested"), "n");
    PutFile(Temporary("Cache/ImageQB/entry.chxx"), "c");
    PutFile(Local("Temp/local.bin"), "l");

    // Removed are tmpstale, the partial tmpstale2.Ab12Cd and the nested file. The emptied folder
    // "sub" goes too but is not counted, and the name to keep is given with a backslash, as
    // FilePath writes it.
    EXPECT_EQ(TempStream::RemoveStaleTempFiles({"Temp\\tmpkept"}), 3);
    EXPECT_EQ(TempFiles(), (QStringList{"Cache/ImageQB/entry.chxx", "Temp/tmpkept"}));
    EXPECT_FALSE(QFileInfo::exists(Temporary("Temp/sub")));
    EXPECT_TRUE(QFileInfo::exists(Local("Temp/local.bin")));
}
