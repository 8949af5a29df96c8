/*
 * Tests the table that hands out identifiers and keeps an interrupt flag for each: its state
 * before init(), the order of obtain() and reuse after release(), how interrupt() shows in the
 * flags, and obtain() under contention. Each test has its own table, and init() must come before
 * obtain(), which otherwise finds no free slot.
 */
#include "effects-engine/src/statics/InterruptFlagTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace Filterwerk {
namespace {

TEST(InterruptFlagTable, LoadStateHasNoFreeIdentifier)
{
    InterruptFlagTable table;
    EXPECT_EQ(table.obtain(), -1);
    // At load every slot counts as running: a flag taken from it does not stop.
    EXPECT_FALSE(is_interrupted(table.flag_for(true, 0)));
}

TEST(InterruptFlagTable, ObtainsInOrderUntilFullAndReusesReleased)
{
    InterruptFlagTable table;
    table.init();
    for (int32_t i = 0; i < InterruptFlagTable::kSize; ++i) {
        ASSERT_EQ(table.obtain(), i);
    }
    EXPECT_EQ(table.obtain(), -1);
    // With all other slots taken, 5 is the only identifier obtain() can give back.
    table.release(5);
    EXPECT_EQ(table.obtain(), 5);
}

TEST(InterruptFlagTable, StatesAsSeenByIsInterrupted)
{
    InterruptFlagTable table;
    table.init();
    EXPECT_TRUE(table.is_interrupted(7));  // free
    table.interrupt(7);                    // a free slot stays free
    EXPECT_EQ(table.obtain(), 0);
    EXPECT_FALSE(table.is_interrupted(0));  // running
    table.interrupt(0);
    EXPECT_TRUE(table.is_interrupted(0));
    EXPECT_TRUE(is_interrupted(table.flag_for(true, 0)));
    EXPECT_EQ(table.flag_for(false, 0), nullptr);
    EXPECT_EQ(table.flag_for(true, -1), nullptr);
    EXPECT_EQ(table.flag_for(true, 1024), nullptr);
    // Out of range reads as not interrupted, the opposite of a free slot.
    EXPECT_FALSE(table.is_interrupted(-1));
    EXPECT_FALSE(table.is_interrupted(1024));
    table.release(0);
    EXPECT_EQ(table.obtain(), 0);  // released from the interrupted state
}

TEST(InterruptFlagTable, ConcurrentObtainsNeverShareAnIdentifier)
{
    InterruptFlagTable table;
    table.init();
    constexpr int kThreads = 8;
    std::vector<std::vector<int32_t>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread appends only to its own vector, so the table alone is contended.
                got[t].push_back(table.obtain());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::vector<int32_t> all;
    for (const auto& ids : got) {
        all.insert(all.end(), ids.begin(), ids.end());
    }
    // The 1600 - 1024 = 576 refused requests all hold -1 and would otherwise count as duplicates.
    std::erase(all, -1);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), 1024u);  // 1600 requests for 1024 slots
    // Sorting has put equal identifiers side by side.
    EXPECT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end());
}

}  // namespace
}  // namespace Filterwerk
