/*
 * Checks that FileLogger empties its file at the start, writes queued lines whole and in order,
 * and reports trouble through the futures that Write and Flush return.
 */
#include "core/diagnostics/FileLogger.h"
#include "core/files/IOException.h"

#include "core/tests/files/FileTestSupport.h"

#include <QFutureSynchronizer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Quorbel;
using namespace Quorbel::Testing;

TEST(FileLogger, EmptiesTheFileAndKeepsLinesWholeAndInOrder)
{
    PutFile(Local("logs/app.log"), "old session\n");
    std::vector<QFuture<void>> writes;
    {
        // The inner scope destroys the logger before the file is read back.
        FileLogger logger{IO::WFile("logs\\app.log")};
        for (int i = 0; i < 200; ++i)
            writes.push_back(logger.Write(QStringLiteral("line %1").arg(i)));
        // Writes from another thread join the same queue.
        std::thread([&] { logger.Write("from a worker").waitForFinished(); }).join();
        EXPECT_TRUE(logger.Flush().result());
    }
    // waitForFinished rethrows an exception stored in the future, so a failed line would show
    // here.
    for (auto& write : writes)
        EXPECT_NO_THROW(write.waitForFinished());
    const QStringList lines = QString::fromUtf8(ReadFile(Local("logs/app.log"))).split(u'\n');
    ASSERT_EQ(lines.size(), 202); // 201 lines, each ended by "\n"
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("line %1").arg(i));
    // The worker starts after the loop has queued its 200 lines, so its line comes last, at index
    // 200.
    EXPECT_EQ(lines[200], "from a worker");
}

TEST(FileLogger, AWriteFailsWhenTheLogCannotBeOpened)
{
    FileLogger logger{IO::WFile("ms-appx:///read-only.log")};
    auto write = logger.Write("lost");
    // The failure arrives in the future of the write, while Flush answers with false and does not
    // throw.
    EXPECT_THROW(write.waitForFinished(), IO::IOException);
    EXPECT_FALSE(logger.Flush().result());
}
