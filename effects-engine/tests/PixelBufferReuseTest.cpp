// Large pixel buffers are kept per thread for the next ones: the memory is
// reused within the caps, and no static's output depends on what a reused
// block held before.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/SlotTable.h"
#include "support/StaticInvoker.h"

namespace Filterwerk {
namespace {

// Runs f on a thread of its own, so that it starts without kept blocks.
template <class F>
void on_fresh_thread(F&& f)
{
    std::thread thread(std::forward<F>(f));
    thread.join();
}

TEST(PixelBufferReuse, KeepsFreedBlocksWithinTheCaps)
{
    on_fresh_thread([] {
        const uint8_t* first = nullptr;
        {
            const PixelBuffer a(2048, 1024, 4);
            first = a->data;
        }
        // A smaller picture takes the kept block, one of less than half its
        // size does not.
        {
            const PixelBuffer small(1024, 512, 4);
            EXPECT_NE(small->data, first);
            const PixelBuffer b(2000, 900, 4);
            EXPECT_EQ(b->data, first);
        }
        // A block over the cap is not kept, and a buffer too large for the
        // kept block leaves it for the next one that fits.
        {
            const PixelBuffer c(5000, 4000, 4);
            ASSERT_FALSE(c.empty());
        }
        const PixelBuffer d(5000, 4000, 4);
        EXPECT_NE(d->data, first);
        const PixelBuffer e(2048, 1024, 4);
        EXPECT_EQ(e->data, first);
    });
}

// Every static on a picture large enough for kept blocks gives the same
// bytes on fresh memory and on kept blocks full of another pattern.
TEST(PixelBufferReuse, OutputDoesNotDependOnKeptContents)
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
                EngineRandom::thread_generator() = EngineRandom(12345);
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
