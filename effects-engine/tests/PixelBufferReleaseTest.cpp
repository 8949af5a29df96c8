// A call's pictures go back to the system when it returns, on whatever
// thread it ran, and no static's output depends on what its memory held
// before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/statics/SlotTable.h"
#include "support/StaticInvoker.h"

namespace Filterwerk {
namespace {

// Runs f on a thread of its own.
template <class F>
void on_fresh_thread(F&& f)
{
    std::thread thread(std::forward<F>(f));
    thread.join();
}

size_t resident_bytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Fifteen threads each run one 12-megapixel sepia in turn and stay alive:
// afterwards the process holds hardly more than before, not a picture per
// thread.
TEST(PixelBufferRelease, CallingThreadsKeepNoPicturesAfterTheirCalls)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory in its quarantine";
#endif
    constexpr int32_t kWidth = 4000, kHeight = 3000, kThreads = 15;
    constexpr size_t kBound = size_t{128} << 20;
    const SlotEntry* sepia = nullptr;
    for (const SlotEntry& entry : slot_table()) {
        if (std::string(entry.name) == "effect_sepia") {
            sepia = &entry;
        }
    }
    ASSERT_NE(sepia, nullptr);
    Filterwerk::Test::CallPlan plan = Filterwerk::Test::default_plan(*sepia, kWidth, kHeight, 3);
    const size_t before = resident_bytes();
    std::mutex mutex;
    std::condition_variable changed;
    int32_t turn = 0;
    bool finished = false;
    std::vector<int32_t> codes(kThreads, -1);
    std::vector<std::thread> threads;
    for (int32_t i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return turn == i; });
            codes[i] = Filterwerk::Test::invoke(*sepia, plan);
            ++turn;
            changed.notify_all();
            changed.wait(lock, [&] { return finished; });
        });
    }
    size_t after = 0;
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return turn == kThreads; });
        after = resident_bytes();
        finished = true;
        changed.notify_all();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(codes, std::vector<int32_t>(kThreads, 0));
    EXPECT_LE(after, before + kBound) << "grew by " << (after - before) / (1 << 20) << " MiB";
}

// Every static gives the same bytes on fresh memory and after buffers of its
// sizes were filled with another pattern and freed.
TEST(PixelBufferRelease, OutputDoesNotDependOnEarlierContents)
{
    constexpr int32_t kWidth = 768, kHeight = 700;  // just over 2 MB a picture
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run == nullptr) {
            continue;
        }
        auto run = [&](bool poisoned, std::vector<uint8_t>& out, int32_t& code) {
            on_fresh_thread([&] {
                if (poisoned) {
                    PixelBuffer blocks[2] = {PixelBuffer(kWidth, 2 * kHeight, 4), PixelBuffer(kWidth, 2 * kHeight, 4)};
                    for (const PixelBuffer& b : blocks) {
                        std::memset(b->data, 0xA5, static_cast<size_t>(b->stride_bytes) * b->height);
                    }
                }
                Filterwerk::Test::CallPlan plan = Filterwerk::Test::default_plan(entry, kWidth, kHeight, 3);
                code = Filterwerk::Test::invoke(entry, plan);
                out = std::move(plan.dst);
            });
        };
        std::vector<uint8_t> fresh, reused;
        int32_t fresh_code = 0, reused_code = 0;
        run(false, fresh, fresh_code);
        run(true, reused, reused_code);
        EXPECT_EQ(fresh_code, reused_code) << entry.name;
        EXPECT_TRUE(fresh == reused) << entry.name;
    }
}

}  // namespace
}  // namespace Filterwerk
