// The face previews go through the effect page's pipeline with their own
// level runner: a newer preview interrupts the older one's engine run and
// gives back exactly the identifier that run held, so identifiers never run
// out however often the user changes the effect.
#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/Mipmap.h"
#include "effects/page/EffectPreviewPipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Quorbel::Editor::FaceTool {
namespace {

using Effects::EffectPreviewPipeline;
using Effects::IEffectInstanceTable;
using Effects::Mipmap;
using Effects::MyImage;

// Hands out 1, 2, 3 ... and records what is done with them.
class RecordingTable final : public IEffectInstanceTable {
public:
    int32_t Obtain() override
    {
        const std::lock_guard lock(m_lock);
        m_calls.push_back("obtain " + std::to_string(m_next));
        return m_next++;
    }
    void Release(int32_t id) override { Record("release " + std::to_string(id)); }
    void Interrupt(int32_t id) override { Record("interrupt " + std::to_string(id)); }
    std::vector<std::string> Calls()
    {
        const std::lock_guard lock(m_lock);
        return m_calls;
    }

private:
    void Record(std::string call)
    {
        const std::lock_guard lock(m_lock);
        m_calls.push_back(std::move(call));
    }
    std::mutex m_lock;
    std::vector<std::string> m_calls;
    int32_t m_next = 1;
};

// A level runner that stays in its "engine call" until its run is
// cancelled, as a long engine run does until it is interrupted.
struct Blocking {
    std::shared_ptr<std::atomic<int>> entered = std::make_shared<std::atomic<int>>(0);
    EffectPreviewPipeline::LevelRunner Runner() const
    {
        return [entered = entered](const MyImage&, MyImage&, Parametrs&, const CancellationToken& token, int32_t) {
            ++*entered;
            while (!token.IsCancellationRequested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
    }
};

EffectPreviewPipeline::Request RequestOver(const Mipmap& mipmap, EffectPreviewPipeline::LevelRunner runner)
{
    EffectPreviewPipeline::Request request;
    request.sources = mipmap.BufersList;
    request.results = Mipmap::CopyListBuffers(mipmap.BufersList);
    request.runLevel = std::move(runner);
    return request;
}

TEST(FacePreviewRuns, ANewerPreviewInterruptsAndReleasesExactlyTheOlderOnesIdentifier)
{
    RecordingTable table;
    auto pipeline = std::make_shared<EffectPreviewPipeline>();
    pipeline->SetInstanceTable(table);
    const Mipmap mipmap(std::make_shared<MyImage>(64, 48));
    ASSERT_EQ(mipmap.countBmpList, 1);

    const Blocking slow;
    auto older = pipeline->RunAsync(RequestOver(mipmap, slow.Runner()));
    ASSERT_TRUE(Testing::PumpUntil([&] { return *slow.entered == 1; }));
    int newerLevels = 0;
    auto newer = pipeline->RunAsync(RequestOver(
        mipmap, [&newerLevels](const MyImage&, MyImage&, Parametrs&, const CancellationToken&, int32_t) {
            ++newerLevels;
        }));
    EXPECT_FALSE(Testing::Settle(older).Value());
    EXPECT_TRUE(Testing::Settle(newer).Value());
    EXPECT_EQ(newerLevels, 1);
    EXPECT_EQ(table.Calls(), (std::vector<std::string>{"obtain 1", "interrupt 1", "release 1", "obtain 2",
                                                       "interrupt 2", "release 2"}));
}

TEST(FacePreviewRuns, IdentifiersAreStillGivenAfterTwoThousandCancelledPreviews)
{
    // The engine's own table: 1024 identifiers, so a leak per cancel would
    // leave none long before the end.
    auto pipeline = std::make_shared<EffectPreviewPipeline>();
    const Mipmap mipmap(std::make_shared<MyImage>(8, 8));
    std::vector<int32_t> held;
    for (int i = 0; i < 2000; ++i) {
        const Blocking slow;
        auto run = pipeline->RunAsync(RequestOver(
            mipmap, [&held, inner = slow.Runner()](const MyImage& s, MyImage& r, Parametrs& p,
                                                   const CancellationToken& token, int32_t id) {
                held.push_back(id);
                inner(s, r, p, token, id);
            }));
        ASSERT_TRUE(Testing::PumpUntil([&] { return *slow.entered == 1; })) << "run " << i;
        pipeline->Cancel();
        ASSERT_FALSE(Testing::Settle(run).Value()) << "run " << i;
    }
    ASSERT_EQ(held.size(), 2000u);
    EXPECT_GE(held.back(), 0) << "the last cancelled run still had an identifier";
    const int32_t next = Effects::EffectsEngine::obtainEffectInstanceID();
    EXPECT_GE(next, 0);
    Effects::EffectsEngine::releaseEffectInstanceID(next);
}

}  // namespace
}  // namespace Quorbel::Editor::FaceTool
