/*
 * Checks that a file is written whole or not at all, and how often a series of write failures is
 * announced. The first two tests lower the permitted file size inside a block, let a write run
 * into it, and look at the folder after the limit is lifted. The last test feeds outcomes straight
 * into the shared WriteFailures instance, whose state outlives a test and so has to be reset
 * before and after.
 */
#include "core/files/WholeFile.h"
#include "core/files/WriteFailures.h"

#include "FileTestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace Quorbel::IO {
namespace {

TEST(WholeFile, AWriteCutShortLeavesTheOldFileAsItWasAndNoTemporaryBeside)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("state.xml");
    const QByteArray good(1000, 'g');
    // Under the write buffer the cut comes only when the buffer is flushed;
    // past it, during the write itself.
    for (const qsizetype size : {qsizetype(6000), qsizetype(100'000)}) {
        SCOPED_TRACE(size);
        // Each round starts again from the old 1000 bytes, so the second size is not judged on
        // what the first one left.
        Testing::PutFile(path, good);
        WriteOutcome outcome;
        {
            // The old file fits under 4096 bytes and both new sizes exceed it. The limit ends with
            // this block, because the full write further down needs it gone.
            const Testing::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.IsSet());
            outcome = WholeFile::Write(path, QByteArray(size, 'n'));
        }
        EXPECT_FALSE(outcome.Ok());
        EXPECT_FALSE(outcome.reason.isEmpty());
        EXPECT_EQ(Testing::ReadFile(path), good);
        EXPECT_EQ(Testing::FilesBelow(folder.path()), QStringList{"state.xml"});
    }
    // The same path and size succeed without the limit, so nothing else caused the failures above.
    const WriteOutcome written = WholeFile::Write(path, QByteArray(100'000, 'n'));
    EXPECT_TRUE(written.Ok()) << written.reason.toStdString();
    EXPECT_EQ(Testing::ReadFile(path), QByteArray(100'000, 'n'));
}

TEST(WholeFile, AStreamedFileIsCommittedOnlyWhole)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("copy.bin");
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    WriteOutcome outcome;
    {
        const Testing::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        // Each piece fits the buffer: every write answers in full.
        for (int piece = 0; piece < 3; ++piece)
            ASSERT_EQ(file.write(QByteArray(2000, 'p')), 2000);
        // The three pieces make 6000 bytes, over the limit of 4096, but they sit in the buffer
        // until now. A caller that checks the writes alone would take the file for complete; the
        // outcome of Commit is what counts.
        outcome = WholeFile::Commit(file);
    }
    EXPECT_FALSE(outcome.Ok());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(Testing::FilesBelow(folder.path()).isEmpty());

    // Missing parent folders are not created: the write fails as it opens the file and reports the
    // general kind.
    const WriteOutcome unopened = WholeFile::Write(folder.filePath("no/such/folder/file"), "x");
    EXPECT_EQ(unopened.failure, WriteFailure::Other);
}

TEST(WriteFailures, ARunOfFailuresIsSaidAtItsFirstAndAfterAWriteThatWentThrough)
{
    WriteFailures& failures = WriteFailures::Instance();
    // An empty outcome stands for a write that went through and ends any run of failures still
    // open.
    failures.Report({}); // whatever an earlier test left
    QList<WriteFailure> said;
    const QMetaObject::Connection listening = QObject::connect(
        &failures, &WriteFailures::Failed, [&said](WriteFailure failure, const QString&) { said << failure; });
    failures.Report({WriteFailure::DiskFull, "full"});
    failures.Report({WriteFailure::DiskFull, "full"});
    // A different reason does not start a new run, so this failure stays unannounced like the
    // repeated one before it.
    failures.Report({WriteFailure::ReadOnly, "read-only"});
    EXPECT_EQ(said, QList<WriteFailure>{WriteFailure::DiskFull}) << "said once within the run";
    failures.Report({});
    failures.Report({WriteFailure::Other, "other"});
    EXPECT_EQ(said, (QList<WriteFailure>{WriteFailure::DiskFull, WriteFailure::Other}));
    // The lambda holds a reference to the local list while the shared instance lives on, so the
    // connection must end before the test does. The success reported afterwards closes the run, so
    // that the next failure elsewhere is announced.
    QObject::disconnect(listening);
    failures.Report({});
}

} // namespace
} // namespace Quorbel::IO
