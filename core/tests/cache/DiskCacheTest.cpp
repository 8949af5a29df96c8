/*
 * Runs the disk cache on real files below the temporary folder and checks both what it answers and
 * which files it leaves behind. An entry is a pair: a data file, and a .c76xt meta file whose JSON
 * names the data file and the key. A load rebuilds the table of entries from the meta files. The
 * tests get their cache from the registry, wait for its tasks with Settle, and compare the keys
 * and contents it reports with the files in the folder. Where a task is kept in a variable and
 * settled later, the operations are meant to overlap, and the order of those calls is what is
 * tested.
 */
#include "core/cache/DiskCache.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/files/IOException.h"
#include "core/files/WFileJson.h"
#include "core/json/QStringJson.h"
#include "core/tests/cache/CacheTestSupport.h"
#include "core/tests/files/TestDevices.h"

#include <QBuffer>
#include <QDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Testing;

namespace {

// While a cache for the folder is alive, the registry hands out that same object again, so a test
// that needs a new one has to let go of the old one first.
std::shared_ptr<DiskCache> OpenCache(int maxItemCount = 10)
{
    return DiskCacheRegistry::GetDiskCache(CacheFolder, maxItemCount);
}

// A set, because the tests do not depend on the order of the keys. It would also hide a key listed
// twice.
std::set<QString> Keys(const std::shared_ptr<DiskCache>& cache)
{
    const auto keys = Settle(cache->AllKeysAsync()).Value();
    return {keys.begin(), keys.end()};
}

// Names are relative to the folder, and files in the way of the expected set show up as a
// difference, so comparing with it also proves that nothing else was left.
std::set<QString> FilesIn(const QString& folder)
{
    const QStringList files = FilesBelow(folder);
    return {files.begin(), files.end()};
}

// The data files of the folder, by the key whose entry names them.
QString DataFileOf(const std::shared_ptr<DiskCache>& cache, const QString& key)
{
    // Reads the meta files from disk instead of asking the cache, since a lookup there would count
    // as a use and change the order of eviction.
    for (const QString& name : FilesBelow(CacheDisk())) {
        if (!name.endsWith(".c76xt"))
            continue;
        const auto record = MetaFile::ReadMetaFile(WFile(CacheFolder + "\\" + name));
        if (record && record->Key == key)
            return WFile(record->CachedFilePath).FileFullPath();
    }
    // The failure is recorded but does not stop the test; the caller goes on with an empty path.
    ADD_FAILURE() << "no entry for " << key.toStdString() << " in " << cache->CacheDirectory().toStdString();
    return {};
}

// The defaulted comparison covers all three fields, so a field lost on the way through the JSON
// makes the objects unequal.
struct Profile {
    QString name;
    int age = 0;
    std::vector<QString> tags;
    bool operator==(const Profile&) const = default;
};
void to_json(nlohmann::json& json, const Profile& p) { json = {{"name", p.name}, {"age", p.age}, {"tags", p.tags}}; }
// The JSON library finds this pair of functions by argument-dependent lookup, so they have to stay
// in the namespace of Profile.
void from_json(const nlohmann::json& json, Profile& p)
{
    // at() throws when a field is absent, so an incomplete text gives an error and not a Profile
    // with default values.
    json.at("name").get_to(p.name);
    json.at("age").get_to(p.age);
    json.at("tags").get_to(p.tags);
}

} // namespace

TEST(DiskCache, LoadKeepsOnlyUsableEntriesAndNothingElse)
{
    struct Crafted {
        const char* name;
        QByteArray content;
    };
    // Four entries are usable: m01, m04, m11 (forward slashes and an unknown field) and m13 (an
    // empty key). The others fail for one reason each: no valid JSON or a bare null, a data file
    // that does not exist, a key already taken by m04, an extension in capitals, a key that is a
    // number, or a path that leads out of the cache folder, directly or through "..".
    const Crafted files[] = {
        {"Cache/T/m01.c76xt", R"({"CachedFilePath":"Cache\\T\\valid.chxx","Key":"valid","OriginSources":"camera"})"},
        {"Cache/T/valid.chxx", "V"},
        {"Cache/T/m02.c76xt", "not json {"},
        {"Cache/T/m03.c76xt", R"({"CachedFilePath":"deleted","Key":"gone"})"},
        {"Cache/T/gone.chxx", "orphan"},
        {"Cache/T/m04.c76xt", R"({"CachedFilePath":"Cache\\T\\dup1.chxx","Key":"dup"})"},
        {"Cache/T/dup1.chxx", "first"},
        {"Cache/T/m05.c76xt", R"({"CachedFilePath":"Cache\\T\\dup2.chxx","Key":"dup"})"},
        {"Cache/T/dup2.chxx", "second"},
        {"Cache/T/m06.c76xt", R"({"CachedFilePath":"Cache\\T\\missing.chxx","Key":"missing"})"},
        {"Cache/T/m07.C76XT", R"({"CachedFilePath":"Cache\\T\\upper.chxx","Key":"upper"})"},
        {"Cache/T/upper.chxx", "U"},
        {"Cache/T/m08.c76xt", R"({"CachedFilePath":"Cache\\Other\\outside.chxx","Key":"outside"})"},
        {"Cache/Other/outside.chxx", "not the cache's"},
        {"Cache/T/m09.c76xt", R"({"CachedFilePath":"Cache\\T\\..\\..\\escape.chxx","Key":"escape"})"},
        {"escape.chxx", "not the cache's either"},
        {"Cache/T/m10.c76xt", "null"},
        {"Cache/T/m11.c76xt", R"({"Extra":[1],"Key":"slashes","CachedFilePath":"Cache/T/slash.chxx"})"},
        {"Cache/T/slash.chxx", "S"},
        {"Cache/T/m12.c76xt", R"({"CachedFilePath":"Cache\\T\\number.chxx","Key":5})"},
        {"Cache/T/number.chxx", "N"},
        {"Cache/T/m13.c76xt", R"({"CachedFilePath":"Cache\\T\\empty.chxx","Key":""})"},
        {"Cache/T/empty.chxx", "E"},
        {"Cache/T/stray.txt", "x"},
        {"Cache/T/old.chxx.del", "x"},
    };
    for (const Crafted& file : files)
        PutFile(Temporary(file.name), file.content);
    // Built apart from the table because the absolute path is known only at run time.
    PutFile(Temporary("Cache/T/abs.c76xt"),
            QString(R"({"CachedFilePath":"%1","Key":"absolute"})").arg(Temporary("Cache/Other/abs.chxx")).toUtf8());
    PutFile(Temporary("Cache/Other/abs.chxx"), "outside, by an absolute path");

    const auto cache = OpenCache();
    // Asked before the load has ended, answered from the loaded table.
    auto early = cache->GetObjectAsync("valid", {});
    // The lookup was queued behind the load. Had it been answered from the table as it stood at
    // the call, it would have found nothing.
    const auto valid = Settle(early).Value();
    ASSERT_TRUE(valid);
    EXPECT_EQ(valid->OriginSources, "camera");
    EXPECT_EQ(ReadFile(valid->FileFullPath()), "V");

    EXPECT_EQ(Keys(cache), (std::set<QString>{"valid", "dup", "slashes", ""}));
    // m04 and m05 both claim "dup"; the first one keeps it, and m05 goes together with its data
    // file dup2.
    EXPECT_EQ(Content(cache, "dup"), "first");
    EXPECT_EQ(Content(cache, "slashes"), "S");
    // Four pairs make eight files. Data files without a usable entry go too, as do stray.txt and
    // the .del file.
    EXPECT_EQ(FilesIn(CacheDisk()), (std::set<QString>{"m01.c76xt", "valid.chxx", "m04.c76xt", "dup1.chxx", "m11.c76xt",
                                                       "slash.chxx", "m13.c76xt", "empty.chxx"}));
    // Entries that point outside lose their meta file, but the file they point to is not the
    // cache's to delete.
    EXPECT_EQ(FilesIn(Temporary("Cache/Other")), (std::set<QString>{"outside.chxx", "abs.chxx"}));
    EXPECT_TRUE(QFileInfo::exists(Temporary("escape.chxx")));

    // A reload of the unchanged folder changes nothing.
    ASSERT_TRUE(Settle(cache->ReloadAsync()).IsCompletedSuccessfully());
    EXPECT_EQ(Keys(cache), (std::set<QString>{"valid", "dup", "slashes", ""}));
    EXPECT_EQ(FilesIn(CacheDisk()).size(), 8u);

    // Files that vanish from outside take their entries with them.
    QFile::remove(CacheDisk("valid.chxx"));
    ASSERT_TRUE(Settle(cache->ReloadAsync()).IsCompletedSuccessfully());
    EXPECT_FALSE(Settle(cache->GetObjectAsync("valid", {})).Value());
    EXPECT_FALSE(QFileInfo::exists(CacheDisk("m01.c76xt")));
    // Even the folder itself may be gone: the load then succeeds with an empty table.
    QDir(CacheDisk()).removeRecursively();
    ASSERT_TRUE(Settle(cache->ReloadAsync()).IsCompletedSuccessfully());
    EXPECT_TRUE(Keys(cache).empty());
}

TEST(DiskCache, EvictsByLastUseAtLoadAndWhenAStoreGoesPastTheLimit)
{
    const auto cache = OpenCache(5);
    for (const char* key : {"k1", "k2", "k3"})
        ASSERT_TRUE(Store(cache, key, key).IsCompletedSuccessfully());
    // By age on disk the order is k2 (30 days), k1 (20), k3 (10). The reload is needed to bring
    // these times into the table.
    SetLastUse(DataFileOf(cache, "k1"), 20);
    SetLastUse(DataFileOf(cache, "k2"), 30);
    SetLastUse(DataFileOf(cache, "k3"), 10);
    ASSERT_TRUE(Settle(cache->ReloadAsync()).IsCompletedSuccessfully());

    // A hit is a use: k2, the oldest on disk, becomes the newest.
    EXPECT_EQ(Content(cache, "k2"), "k2");
    // After the hit the order is k1, k3, k2, so reducing to two entries drops k1. The number
    // passed counts for this clean-up only, and the limit stays 5.
    ASSERT_TRUE(Settle(cache->CleanUpAsync(2)).IsCompletedSuccessfully());
    EXPECT_EQ(Keys(cache), (std::set<QString>{"k2", "k3"}));
    EXPECT_EQ(cache->MaxItemCount(), 5);
    EXPECT_EQ(FilesIn(CacheDisk()).size(), 4u);

    // Here the number passed does become the new limit, and the load itself evicts k3, the older
    // of the two entries left.
    ASSERT_TRUE(Settle(cache->ReloadAsync(1)).IsCompletedSuccessfully());
    EXPECT_EQ(Keys(cache), std::set<QString>{"k2"});
    EXPECT_EQ(cache->MaxItemCount(), 1);

    // A store past the limit evicts the least recently used entry at once,
    // its files included; the entry stored stays.
    ASSERT_TRUE(Store(cache, "k4", "k4").IsCompletedSuccessfully());
    EXPECT_EQ(Keys(cache), std::set<QString>{"k4"});
    EXPECT_EQ(FilesIn(CacheDisk()).size(), 2u);

    // Zero is a valid target and empties the folder, meta files included.
    ASSERT_TRUE(Settle(cache->CleanUpAsync(0)).IsCompletedSuccessfully());
    EXPECT_TRUE(FilesIn(CacheDisk()).empty());
}

TEST(DiskCache, TheLaterOfTwoQuickWritesWins)
{
    PutFile(Local("one.txt"), "one");
    PutFile(Local("two.txt"), "two");
    const auto cache = OpenCache();
    WaitForLoad(cache);
    // A store the test holds open keeps the next load waiting for it, so both
    // writes certainly queue while the cache loads (a load of its own may end
    // before the first write is queued); the second supersedes the first.
    DripDevice held({}, false);
    // The token is the test's handle on the held store: until it is cancelled, the reload and both
    // writes behind it stay queued.
    CancellationTokenSource release;
    auto holding = cache->CopyToCacheAsync("held", held, release.Token());
    auto loading = cache->ReloadAsync();
    auto first = cache->CopyToCacheAsync("k", WFile("one.txt"), {});
    auto second = cache->CopyToCacheAsync("k", WFile("two.txt"), {});
    // From here the queue runs in order: the held store ends as cancelled, the load runs, and then
    // the second write. The first has been replaced by then and ends as cancelled too, without an
    // error.
    release.Cancel();
    EXPECT_TRUE(Settle(holding).IsCanceled());
    EXPECT_TRUE(Settle(loading).IsCompletedSuccessfully());
    EXPECT_TRUE(Settle(first).IsCanceled());
    EXPECT_TRUE(Settle(second).IsCompletedSuccessfully());
    EXPECT_EQ(Content(cache, "k"), "two");
    EXPECT_EQ(ReadFile(Local("one.txt")), "one"); // copies leave their source alone
    // Neither the cancelled stores nor the finished one may leave a working file behind.
    EXPECT_TRUE(FilesBelow(Temporary("Temp")).isEmpty());

    // A move takes the caller's file into the cache.
    PutFile(Temporary("Temp/moved"), "moved");
    const WFile moved = Settle(cache->MoveToCacheAsync("m", WFile("Temp\\moved", "picker"), {})).Value();
    EXPECT_TRUE(moved.FilePath().startsWith("Cache\\T\\"));
    EXPECT_FALSE(QFileInfo::exists(Temporary("Temp/moved")));
    // The origin given with the source file travels into the entry and comes back with a lookup.
    EXPECT_EQ(Settle(cache->GetObjectAsync("m", {})).Value()->OriginSources, "picker");

    // A missing source fails loudly and stores nothing.
    EXPECT_THROW(Rethrow(Settle(cache->CopyToCacheAsync("x", WFile("absent.txt"), {}))), FileNotFoundException);
    EXPECT_EQ(Keys(cache), (std::set<QString>{"k", "m"}));
}

TEST(DiskCache, StoresOverAKeyKeepOneDataFile)
{
    const auto cache = OpenCache();
    for (const char* content : {"first", "second", "third"})
        ASSERT_TRUE(Store(cache, "k", content).IsCompletedSuccessfully());
    EXPECT_EQ(Content(cache, "k"), "third");
    // Each store replaces the data file of the one before, so three stores do not add up to three
    // pairs.
    EXPECT_EQ(FilesIn(CacheDisk()).size(), 2u); // one data file and one meta file
}

TEST(DiskCache, AFailedStoreLeavesTheOldEntryAndADeleteRemovesBothFiles)
{
    const auto cache = OpenCache();
    ASSERT_TRUE(Store(cache, "k", "old").IsCompletedSuccessfully());
    // The meta file's name taken by a folder: the next save of the record fails.
    const QString meta = CacheDisk(FilesBelow(CacheDisk()).filter(".c76xt").first());
    QFile::remove(meta);
    QDir().mkpath(meta);
    // The new data cannot become an entry without its meta file, so the store fails as a whole.
    EXPECT_TRUE(Store(cache, "k", "new").IsFaulted());
    // The old entry is still answered although its meta file is gone from disk, so the answer
    // comes from the table in memory.
    EXPECT_EQ(Content(cache, "k"), "old");
    // The data file of the failed store has been removed again; a leftover would make this 2.
    EXPECT_EQ(FilesIn(CacheDisk()).size(), 1u); // the old data file (and the folder in the way)
    EXPECT_TRUE(FilesBelow(Temporary("Temp")).isEmpty());
    QDir(meta).removeRecursively();

    ASSERT_TRUE(Store(cache, "d", "delete me").IsCompletedSuccessfully());
    const auto before = FilesIn(CacheDisk());
    ASSERT_TRUE(Settle(cache->DeleteAsync("d")).IsCompletedSuccessfully());
    // Counts the difference because the files of "k" are still in the folder.
    EXPECT_EQ(before.size() - FilesIn(CacheDisk()).size(), 2u);
    EXPECT_FALSE(Settle(cache->GetObjectAsync("d", {})).Value());
    // Setting an entry to no file amounts to deleting it.
    ASSERT_TRUE(Settle(cache->SetObjectAsync("k", std::nullopt, {})).IsCompletedSuccessfully());
    EXPECT_FALSE(Settle(cache->GetObjectAsync("k", {})).Value());
    // With an empty key a set completes without an error, while a lookup fails.
    EXPECT_TRUE(Settle(cache->SetObjectAsync(QString(), WFile("x"), {})).IsCompletedSuccessfully());
    EXPECT_TRUE(Settle(cache->GetObjectAsync(QString(), {})).IsFaulted());
}

TEST(DiskCache, AJsonObjectSurvivesTheCacheObject)
{
    const Profile profile{"Ada", 36, {"maths", "engines"}};
    {
        // The block ends the life of this cache object. If it were still alive below, the registry
        // would return it and nothing would be read back from disk.
        const auto cache = DiskCacheRegistry::GetDiskCache("cache\\storageFiles", 200);
        EXPECT_EQ(DiskCacheRegistry::GetDiskCache("cache\\storageFiles\\", 300), cache); // one object per folder
        // While the object is shared, a larger limit raises it (200 to 300) and a smaller one does
        // not lower it.
        EXPECT_EQ(DiskCacheRegistry::GetDiskCache("cache\\storageFiles", 100)->MaxItemCount(), 300);
        QByteArray text = QByteArray::fromStdString(nlohmann::json(profile).dump());
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        // The cache reads from buffer while the task runs, so buffer and text have to live until
        // Settle returns.
        ASSERT_TRUE(Settle(cache->CopyToCacheAsync("Profile:ada", buffer, {})).IsCompletedSuccessfully());
        PutFile(Local("avatar.png"), "png");
        ASSERT_TRUE(Settle(cache->CopyToCacheAsync("Avatar:ada", WFile("avatar.png", "camera"), {}))
                        .IsCompletedSuccessfully());
    }
    // A new object, as in the next run, reads what the last one wrote.
    const auto next = DiskCacheRegistry::GetDiskCache("cache\\storageFiles", 200);
    const auto file = Settle(next->GetObjectAsync("Profile:ada", {})).Value();
    ASSERT_TRUE(file);
    EXPECT_EQ(Settle(WFileJson::ReadAsJsonAsync<Profile>(*file)).Value(), profile);
    EXPECT_EQ(Settle(next->GetObjectAsync("Avatar:ada", {})).Value()->OriginSources, "camera");
    // Had the old object survived, its limit of 300 would show here.
    EXPECT_EQ(next->MaxItemCount(), 200);
}

TEST(DiskCache, LoadsRunOneAfterAnotherAndWaitForTheRunningOperations)
{
    // Enough entries that a load takes a while.
    for (int i = 0; i < 300; ++i) {
        // Zero-padded to three digits, from e000 to e299.
        const QString name = QString("e%1").arg(i, 3, 10, QChar('0'));
        PutFile(CacheDisk(name + ".chxx"), name.toUtf8());
        PutFile(CacheDisk(name + ".c76xt"),
                QString(R"({"CachedFilePath":"Cache\\T\\%1.chxx","Key":"%1"})").arg(name).toUtf8());
    }
    // The limit lies well above 300, so the load itself evicts nothing.
    const auto cache = OpenCache(1000);
    WaitForLoad(cache);
    ASSERT_EQ(Keys(cache).size(), 300u);
    // The reload starts once the clean-up has ended, so it sees what that left.
    auto cleaning = cache->CleanUpAsync(1);
    auto reloading = cache->ReloadAsync();
    EXPECT_TRUE(Settle(cleaning).IsCompletedSuccessfully());
    EXPECT_TRUE(Settle(reloading).IsCompletedSuccessfully());
    // A reload that ran beside the clean-up could have picked up entries whose files were about to
    // go. One entry left means one pair of files.
    EXPECT_EQ(Keys(cache).size(), 1u);
    EXPECT_EQ(FilesIn(CacheDisk()).size(), 2u);

    // A reload asked for while a write runs waits for the write.
    PutFile(Local("big.bin"), Pattern(4 << 20));
    // Four MiB, so that the copy is still running when the next lines ask about it.
    auto writing = cache->CopyToCacheAsync("big", WFile("big.bin"), {});
    // There is operation info for a key only while its operation runs; after the end the same call
    // returns null.
    const auto running = cache->GetOperationInfo("big");
    ASSERT_TRUE(running);
    EXPECT_TRUE(running->CanBeCanceled());
    auto reloadingAgain = cache->ReloadAsync();
    EXPECT_TRUE(Settle(writing).IsCompletedSuccessfully());
    EXPECT_TRUE(Settle(reloadingAgain).IsCompletedSuccessfully());
    EXPECT_EQ(Content(cache, "big"), Pattern(4 << 20));
    EXPECT_EQ(cache->GetOperationInfo("big"), nullptr);

    // The end of a running operation, whatever it is, is no failure of the load.
    CancellationTokenSource caller;
    auto cancelled = cache->CopyToCacheAsync("big2", WFile("big.bin"), caller.Token());
    auto reloadingOnceMore = cache->ReloadAsync();
    // Cancelled only after the reload was queued, so the reload is already waiting for this write
    // when it ends.
    caller.Cancel();
    EXPECT_TRUE(Settle(cancelled).IsCanceled());
    EXPECT_TRUE(Settle(reloadingOnceMore).IsCompletedSuccessfully());
}

TEST(DiskCache, AFailedLoadStillLetsTheOperationsRun)
{
    // The path climbs out of the root folder. The registry still hands out a cache, and the error
    // appears only when a task needs the folder.
    const auto cache = DiskCacheRegistry::GetDiskCache("Cache\\..\\..\\outside", 10);
    EXPECT_THROW(Rethrow(Settle(cache->ReloadAsync())), std::invalid_argument);
    // A lookup after the failed load finds an empty table and answers "no entry"; it does not hang
    // or repeat the error.
    EXPECT_FALSE(Settle(cache->GetObjectAsync("k", {})).Value());
    EXPECT_THROW(Rethrow(Store(cache, "k", "bytes")), std::invalid_argument);
    EXPECT_TRUE(FilesBelow(Temporary("Temp")).isEmpty());
    // A negative limit is refused by the call itself, before there is a cache.
    EXPECT_THROW(DiskCacheRegistry::GetDiskCache("Cache\\X", -1), std::invalid_argument);
}
