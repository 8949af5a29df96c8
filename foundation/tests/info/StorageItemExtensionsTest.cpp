/*
 * Checks how byte counts become text or fractional KB and MB, and that free space can be asked for
 * a folder that does not exist. The second test runs the asynchronous query to its end and
 * compares it with what Qt reports for the volume.
 */
#include "foundation/info/StorageItemExtensions.h"

#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <gtest/gtest.h>

#include <QStorageInfo>

using namespace Quorbel;

TEST(StorageItemExtensions, SizeTexts)
{
    // Below 10 a scaled value shows one decimal, from 10 on none: 1536 / 1024 gives 1.5 KB, 10 *
    // 1024 gives 10 KB. TB is the last unit, so 2048 TB is not scaled further.
    const struct {
        quint64 bytes;
        const char* expected;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {10 * 1024, "10 KB"},
        {1023 * 1024, "1023 KB"},
        {1024 * 1024, "1.0 MB"},
        {quint64(52.4 * 1024 * 1024), "52 MB"},
        {quint64(3.25 * 1024 * 1024 * 1024), "3.3 GB"},
        {quint64(2048) * 1024 * 1024 * 1024 * 1024, "2048 TB"},
    };
    QLocale::setDefault(QLocale::c());
    for (const auto& c : cases)
        EXPECT_EQ(StorageItemExtensions::GetSizeString(c.bytes, 1024, 10, " "), c.expected) << c.bytes;
    EXPECT_EQ(StorageItemExtensions::GetSizeString(2048, 1024, 10, ""), "2.0KB");
    EXPECT_DOUBLE_EQ(StorageItemExtensions::GetFreeSizeInMB(52'428'800), 50.0);
    EXPECT_DOUBLE_EQ(StorageItemExtensions::GetFreeSizeInKB(1536), 1.5);
}

TEST(StorageItemExtensions, FreeSpaceOfTheLocalFolder)
{
    // The local folder need not exist yet: its volume answers.
    const QString local = IO::StorageFolders::LocalFolder().Path();
    auto measuring = StorageItemExtensions::GetFreeSpace(local + "/not/made/yet");
    const auto outcome = Testing::Settle(measuring);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    const qint64 expected = QStorageInfo(Testing::CurrentQuorbelHome()).bytesAvailable();
    // Other processes may write between the two measurements, hence the 64 MiB of slack.
    EXPECT_NEAR(double(outcome.Value()), double(expected), 64.0 * 1024 * 1024);
}
