/*
 * Tests a per-type singleton that stores records as JSON files in a disk cache folder, with reads
 * and writes as coroutine tasks. Await drives such a task to its end, while Keys and DataFiles
 * look at the folder from outside to confirm what was written. Instances for different types share
 * the folder, so their keys must differ.
 */
#include "foundation/storage/StorageManager.h"

#include "core/files/StorageFolders.h"
#include "core/json/QStringJson.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>

#include <vector>

using namespace Quorbel;
using Testing::Settle;

namespace {

struct RecentSearches {
    std::vector<QString> words;
    int version = 0;
    bool operator==(const RecentSearches&) const = default;
};

void to_json(nlohmann::json& json, const RecentSearches& r) { json = {{"words", r.words}, {"version", r.version}}; }
void from_json(const nlohmann::json& json, RecentSearches& r)
{
    json.at("words").get_to(r.words);
    json.at("version").get_to(r.version);
}

// Takes the task over and runs it until it settles, turning a failure into a failed expectation.
// The if constexpr lets the same helper serve tasks without a value.
template <typename T>
T Await(QCoro::Task<T>&& task)
{
    const auto outcome = Settle(task);
    EXPECT_TRUE(outcome.IsCompletedSuccessfully());
    if constexpr (!std::is_void_v<T>)
        return outcome.Value();
}

// The keys of the shared cache folder, in order.
std::vector<QString> Keys()
{
    // Goes to the cache by its folder key and not through a StorageManager, so it sees the entries
    // of different record types together.
    auto listing = IO::DiskCacheRegistry::GetDiskCache(LocalStorageKey::CacheStorageKey, 200)->AllKeysAsync();
    std::vector<QString> keys = Await(std::move(listing));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Searches subfolders too, so the caller need not know where below the local folder the cache
// keeps its files.
QStringList DataFiles()
{
    QStringList files;
    QDirIterator it(IO::StorageFolders::LocalFolder().Path(), {"*.chxx"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

TEST(StorageManager, StoreReplaceAndReadBack)
{
    auto& manager = StorageManager<RecentSearches>::Instance();
    EXPECT_EQ(&manager, &StorageManager<RecentSearches>::Instance());
    EXPECT_EQ(Await(manager.GetValue("recentSearch")), RecentSearches{});
    EXPECT_FALSE(Await(manager.ContainsKey("recentSearch")));
    // The singleton outlives the test, so this holds only if no earlier test in the process has
    // left a completion source in it. A write sets one, which yields true.
    EXPECT_FALSE(manager.taskCompletionSource.has_value());

    const RecentSearches first{{"sunset", QString::fromUtf8("写真")}, 1};
    Await(manager.SetValue("recentSearch", first));
    ASSERT_TRUE(manager.taskCompletionSource.has_value());
    EXPECT_TRUE(Await(manager.taskCompletionSource->Task()));
    EXPECT_TRUE(Await(manager.ContainsKey("recentSearch")));
    EXPECT_EQ(Await(manager.GetValue("recentSearch")), first);

    // Two writes started one after the other: the later one wins, one entry per key.
    const RecentSearches second{{"beach"}, 2};
    const RecentSearches third{{"forest", "lake"}, 3};
    // Both writes are started before either is awaited, so they may overlap; the result must
    // follow the order of the calls.
    auto writingSecond = manager.SetValue("recentSearch", second);
    auto writingThird = manager.SetValue("recentSearch", third);
    Await(std::move(writingSecond));
    Await(std::move(writingThird));
    EXPECT_EQ(Await(manager.GetValue("recentSearch")), third);
    EXPECT_EQ(Keys(), std::vector<QString>{"recentSearch"});

    // Another record type shares the folder under keys of its own.
    auto& colours = StorageManager<std::vector<int>>::Instance();
    Await(colours.SetValue("recentColors", {0xFF8800, 0x112233}));
    EXPECT_EQ(Await(colours.GetValue("recentColors")), (std::vector<int>{0xFF8800, 0x112233}));
    EXPECT_EQ(Await(manager.GetValue("recentSearch")), third);
    EXPECT_EQ(Keys(), (std::vector<QString>{"recentColors", "recentSearch"}));
}

TEST(StorageManager, DamagedEntryReadsAsDefaultAndStays)
{
    auto& manager = StorageManager<RecentSearches>::Instance();
    Await(manager.SetValue("recentSearch", RecentSearches{{"a"}, 1}));
    const QStringList files = DataFiles();
    // One write makes one file, so the folder has to be empty when the test starts.
    ASSERT_EQ(files.size(), 1);
    for (const QByteArray& damage : {QByteArray("{\"words\": 5}"), QByteArray("\x01\x02 not json")}) {
        QFile file(files.first());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damage);
        file.close();
        // The read goes back to the damaged file; the good value written before is not served from
        // memory.
        EXPECT_EQ(Await(manager.GetValue("recentSearch")), RecentSearches{});
        // ContainsKey goes by the presence of the entry, not by whether it can be read.
        EXPECT_TRUE(Await(manager.ContainsKey("recentSearch")));
    }
    // A record of the wrong shape from another type's key is no record either.
    Await(StorageManager<int>::Instance().SetValue("count", 7));
    // The stored 7 is valid JSON, but a number has no "words" member, so reading it as
    // RecentSearches falls back to the default.
    EXPECT_EQ(Await(manager.GetValue("count")), RecentSearches{});
}
