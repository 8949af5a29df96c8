/*
 * Checks that ParallelRows hands out half-open row ranges that together cover 0 to count once,
 * with 64 rows as the point from which the work is split. Ranges may run at the same time, hence
 * the atomic counters and the lock round the list.
 */
#include "platform/drawing/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace LumetraC {
namespace {

TEST(ParallelRows, EveryRowRunsOnceWhateverTheBandsComeTo)
{
    for (const int count : {0, 1, 31, 63, 64, 65, 1000, 1001, 4099}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::mutex guard;
        std::vector<std::thread::id> threads;
        ParallelRows(count, [&](int first, int last) {
            ASSERT_LE(0, first);
            ASSERT_LE(first, last);
            ASSERT_LE(last, count);
            for (int y = first; y < last; ++y)
                ++runs[static_cast<std::size_t>(y)];
            const std::lock_guard lock(guard);
            threads.push_back(std::this_thread::get_id());
        });
        for (int y = 0; y < count; ++y)
            EXPECT_EQ(runs[static_cast<std::size_t>(y)], 1) << "row " << y << " of " << count;
        // Short ranges stay on the caller; long ones use more than one core
        // where there is more than one.
        if (count < 64) {
            // At most one rather than exactly one, since a count of 0 may run no range at all.
            EXPECT_LE(threads.size(), 1u) << count;
        } else if (std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(threads.size(), 1u) << count;
        }
    }
}

} // namespace
} // namespace LumetraC
