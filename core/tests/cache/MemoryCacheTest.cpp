/*
 * Checks a cache that refers to its values without owning them, except for a limited number it may
 * hold strongly. The tests drop their own shared pointers and look at what the cache can still
 * find, so the point at which a pointer is reset matters in each of them. Lookups stamp an entry
 * with the time of access, and those stamps decide which values get the strong places.
 */
#include "core/async/CancellationToken.h"
#include "core/cache/RecentlyUsedMemoryCache.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Quorbel;
using Quorbel::IO::RecentlyUsedMemoryCache;
using Quorbel::Testing::Settle;

namespace {

using Cache = RecentlyUsedMemoryCache<QString, QString>;

std::shared_ptr<QString> Value(const char* text) { return std::make_shared<QString>(text); }

} // namespace

TEST(MemoryCache, FindsAValueExactlyWhileSomethingElseHoldsIt)
{
    Cache cache;
    auto held = Value("held");
    cache.SetObject("k", held);
    EXPECT_EQ(cache.GetObject("k"), held);
    EXPECT_EQ(cache.GetObject("k"), held);
    EXPECT_EQ(cache.AllKeys(), std::vector<QString>{"k"});

    // This was the last owner, so the value dies here and its key disappears with it.
    held.reset();
    EXPECT_EQ(cache.GetObject("k"), nullptr);
    EXPECT_TRUE(cache.AllKeys().empty());

    cache.SetObject("null", nullptr);
    EXPECT_TRUE(cache.AllKeys().empty());
    // A store with an empty key is ignored, but a lookup with one throws.
    cache.SetObject(QString(), Value("no key"));
    EXPECT_EQ(cache.TableSize(), 0u);
    EXPECT_THROW(cache.GetObject(QString()), std::invalid_argument);

    // A value stored again after the first one went is stored.
    auto again = Value("again");
    // The temporary dies at the end of this statement and leaves a dead entry under "k", which
    // must not block the next store.
    cache.SetObject("k", Value("gone at once"));
    cache.SetObject("k", again);
    EXPECT_EQ(cache.GetObject("k"), again);
}

TEST(MemoryCache, DeadEntriesDoNotPileUp)
{
    Cache cache;
    std::vector<std::shared_ptr<QString>> live;
    for (int i = 0; i < 10000; ++i) {
        auto value = std::make_shared<QString>(QString::number(i));
        cache.SetObject(QString::number(i), value);
        // Keeps 100 of the 10000 values alive; the others die at the end of their round.
        if (i % 100 == 0)
            live.push_back(value);
    }
    // With 100 live values the table may hold at most 216 entries, so dead ones have to be cleared
    // while storing.
    EXPECT_LE(cache.TableSize(), 2 * live.size() + 16);
    EXPECT_EQ(cache.AllKeys().size(), live.size());
    EXPECT_EQ(cache.GetObject("500"), live[5]);
}

TEST(MemoryCache, HitsStampTheirEntryAndNothingElseDoes)
{
    using Item = Cache::Item;
    // An item without a hit sorts before any item that has one.
    Item never;
    Item hit;
    hit.LastAccessTime = Item::Clock::now();
    EXPECT_LT(Cache::RecentComparer::Compare(never, hit), 0);
    EXPECT_GT(Cache::RecentComparer::Compare(hit, never), 0);
    EXPECT_EQ(Cache::RecentComparer::Compare(hit, hit), 0);

    // With two strong places the two most recently hit values survive alone.
    Cache cache;
    cache.MaxStrongObjectsCount = 2;
    auto a = Value("a");
    auto b = Value("b");
    auto c = Value("c");
    cache.SetObject("a", a);
    cache.SetObject("b", b);
    cache.SetObject("c", c);
    cache.GetObject("a");
    cache.GetObject("c");
    auto a2 = Value("a2");
    cache.SetObject("a", a2); // a store does not stamp, and keeps the item's stamp
    cache.GetObject("missing"); // a miss does not stamp; the access chooses the strong ones
    // From here on only the cache can keep the values alive. The strong places went to "a" and
    // "c", the two entries with a hit, so "b" dies.
    a.reset();
    a2.reset();
    b.reset();
    c.reset();
    EXPECT_EQ(*cache.GetObject("a"), "a2");
    EXPECT_EQ(*cache.GetObject("c"), "c");
    EXPECT_EQ(cache.GetObject("b"), nullptr);

    // With more strong places than entries, every value is held.
    Cache roomy;
    roomy.MaxStrongObjectsCount = 5;
    auto x = Value("x");
    auto y = Value("y");
    roomy.SetObject("x", x);
    roomy.SetObject("y", y);
    // y is not looked up at all, yet it survives, as there are five places for two entries.
    roomy.GetObject("x");
    x.reset();
    y.reset();
    EXPECT_EQ(roomy.AllKeys().size(), 2u);
}

TEST(MemoryCache, AsynchronousFormsHaveEndedWhenTheyReturn)
{
    Cache cache;
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto value = Value("v");
    // The token is cancelled already, and still the value is stored and found: the work is done
    // within the call.
    auto set = cache.SetObjectAsync("k", value, cancelled.Token());
    EXPECT_TRUE(set.isReady());
    auto get = cache.GetObjectAsync("k", cancelled.Token());
    EXPECT_TRUE(get.isReady());
    EXPECT_EQ(Settle(get).Value(), value);
    EXPECT_EQ(Settle(cache.AllKeysAsync()).Value(), std::vector<QString>{"k"});
    // The error for an empty key arrives in the task and is not thrown at the caller.
    EXPECT_TRUE(Settle(cache.GetObjectAsync(QString(), {})).IsFaulted());
}
