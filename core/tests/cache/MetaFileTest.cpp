/*
 * Checks the record behind a cache entry and the table that collects such records by key. A record
 * is saved as JSON in a meta file, while its last use is not part of that text: it is the
 * modification time of the data file. The table is rebuilt from a list of meta files and reports
 * those it could not use, and it can list its records by last use, oldest first.
 */
#include "core/cache/MetaFile.h"
#include "core/cache/MetaFileTable.h"
#include "core/tests/cache/CacheTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Testing;

TEST(MetaFile, SavesTheCompactRecordAndReadsItBack)
{
    PutFile(CacheDisk("data.chxx"), "bytes");
    MetaFile record;
    // The failed save must leave the record without a path, or a later save would take it for one
    // already on disk.
    EXPECT_THROW(Rethrow(Settle(record.SaveAsync(CacheFolder))), std::runtime_error); // no key yet
    EXPECT_TRUE(record.FilePath().isNull());
    record.Key = "https://example.org/a b?c=\"d\"";
    record.CachedFilePath = "Cache\\T\\data.chxx";
    // The time has to be loaded before it can be read; a new record has none.
    EXPECT_THROW(record.CachedFileLastAccsesTime(), std::runtime_error);
    ASSERT_TRUE(Settle(record.SaveAsync(CacheFolder)).IsCompletedSuccessfully());
    ASSERT_TRUE(record.FilePath().startsWith("Cache\\T\\"));
    EXPECT_TRUE(record.FilePath().endsWith(".c76xt"));
    EXPECT_EQ(ReadFile(WFile(record.FilePath()).FileFullPath()),
              R"({"CachedFilePath":"Cache\\T\\data.chxx","Key":"https://example.org/a b?c=\"d\"","OriginSources":""})");

    record.OriginSources = "camera";
    // The folder matters only for the first save. Afterwards the record keeps its path, so there
    // are still two files, data and meta.
    ASSERT_TRUE(Settle(record.SaveAsync("elsewhere")).IsCompletedSuccessfully()); // rewrites its own file
    EXPECT_EQ(FilesBelow(CacheDisk()).size(), 2);

    const auto back = Settle(MetaFile::OpenMetaFileAsync(WFile(record.FilePath()))).Value();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Key, record.Key);
    EXPECT_EQ(back->CachedFilePath, record.CachedFilePath);
    EXPECT_EQ(back->OriginSources, "camera");
    EXPECT_EQ(back->FilePath(), record.FilePath());
    // Opening a record also loads the time, which the record built by hand above did not have.
    EXPECT_TRUE(back->CachedFileLastAccsesTime().isValid());

    SetLastUse(CacheDisk("data.chxx"), 3);
    ASSERT_TRUE(Settle(back->LoadLastAccessTimeAsync()).IsCompletedSuccessfully());
    // Three days back, checked against two, so the test does not hang on the exact moment.
    EXPECT_LT(back->LastUse(), QDateTime::currentDateTime().addDays(-2));
    // Marking a use writes the current time to the data file itself, so it outlasts this object.
    back->MarkUsed();
    EXPECT_GT(QFileInfo(CacheDisk("data.chxx")).lastModified(), QDateTime::currentDateTime().addDays(-1));
}

TEST(MetaFileTable, RebuildsFromFilesFirstKeyWins)
{
    PutFile(CacheDisk("one.chxx"), "1");
    PutFile(CacheDisk("two.chxx"), "2");
    PutFile(CacheDisk("a.c76xt"), R"({"CachedFilePath":"Cache\\T\\one.chxx","Key":"k"})");
    PutFile(CacheDisk("b.c76xt"), R"({"CachedFilePath":"Cache\\T\\two.chxx","Key":"k"})");
    PutFile(CacheDisk("c.c76xt"), "null");

    MetaFileTable table;
    // Put in before the reset, to show that rebuilding drops what the table held.
    auto stale = std::make_shared<MetaFile>();
    EXPECT_TRUE(table.TryAddMetaFile("stale", stale));
    EXPECT_FALSE(table.TryAddMetaFile("stale", stale));
    const auto unusable = Settle(table.ResetMetaTable({WFile("Cache\\T\\a.c76xt"), WFile("Cache\\T\\b.c76xt"),
                                                       WFile("Cache\\T\\c.c76xt"), WFile("Cache\\T\\none.c76xt")}))
                              .Value();
    // b loses because a already has the key "k", c holds no record, and none does not exist. They
    // come back in the order given.
    EXPECT_EQ(unusable, (std::vector<WFile>{WFile("Cache\\T\\b.c76xt"), WFile("Cache\\T\\c.c76xt"),
                                            WFile("Cache\\T\\none.c76xt")}));
    EXPECT_EQ(table.GetTableKeys(), std::vector<QString>{"k"});
    EXPECT_EQ(table.GetMetaFile("k")->CachedFilePath, "Cache\\T\\one.chxx");
    EXPECT_FALSE(QFileInfo::exists(CacheDisk("none.c76xt"))); // reading creates nothing
    // A record without a known last use counts as the oldest.
    const auto unknown = std::make_shared<MetaFile>();
    unknown->Key = "unknown";
    table.TryAddMetaFile("unknown", unknown);
    EXPECT_EQ(table.GetMetaFilesByLastUse().front(), unknown);
    EXPECT_EQ(table.GetTableKeys(), (std::vector<QString>{"k", "unknown"}));

    // An empty key is simply not found when removing or looking up, but adding one throws.
    EXPECT_FALSE(table.Remove(QString()));
    EXPECT_EQ(table.GetMetaFile(QString()), nullptr);
    EXPECT_THROW(table.TryAddMetaFile(QString(), stale), std::invalid_argument);
}
