// Engine instance identifiers: each provider obtains at most once, gives back
// exactly what it holds, and a cancel stops the engine run under way.
#include <gtest/gtest.h>

#include "effects-core/EffectsEngine.h"
#include "effects-core/NativeTaskIDProvider.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

// Stands in for the engine's table and writes down each call as text, in order, so a test can
// compare the whole sequence. Obtain gives the same number every time; a second obtain therefore
// shows in the calls and not in the identifier.
class RecordingTable final : public IEffectInstanceTable {
public:
    explicit RecordingTable(int32_t next) : m_next(next) {}

    int32_t Obtain() override
    {
        Record("obtain");
        return m_next;
    }
    void Release(int32_t id) override { Record("release " + std::to_string(id)); }
    void Interrupt(int32_t id) override { Record("interrupt " + std::to_string(id)); }

    // Returns a copy taken under the lock, so the caller can read it while further calls are being
    // recorded.
    std::vector<std::string> Calls()
    {
        const std::lock_guard lock(m_lock);
        return m_calls;
    }

private:
    // All three overrides record through here, which keeps the list whole if calls come from
    // different threads.
    void Record(std::string call)
    {
        const std::lock_guard lock(m_lock);
        m_calls.push_back(std::move(call));
    }

    std::mutex m_lock;
    std::vector<std::string> m_calls;
    int32_t m_next;
};

using Steps = std::vector<std::string>;

// One scripted run: the steps are played in order, then the calls that reached the table and the
// values start() returned must match exactly.
struct ProviderCase {
    const char* name;
    int32_t engineAnswer;
    Steps steps;  // "start", "stop", "cancel", "destroy"
    Steps expectedCalls;
    std::vector<int32_t> expectedStarts;
};

TEST(NativeTaskIDProvider, ObtainsOnceAndGivesBackWhatItHolds)
{
    // Giving back is always interrupt first, then release, and happens once: after a cancel has
    // done it, stop adds nothing. A cancel that comes before start finds nothing to give back, and
    // start still obtains. The answer -1 is held and given back like any other identifier.
    const std::vector<ProviderCase> cases = {
        {"start twice", 7, {"start", "start"}, {"obtain"}, {7, 7}},
        {"stop unstarted", 7, {"stop", "stop"}, {}, {}},
        {"stop twice", 7, {"start", "stop", "stop"}, {"obtain", "interrupt 7", "release 7"}, {7}},
        {"restart after stop", 4, {"start", "stop", "start"}, {"obtain", "interrupt 4", "release 4", "obtain"}, {4, 4}},
        {"cancel while holding", 9, {"start", "cancel", "stop"}, {"obtain", "interrupt 9", "release 9"}, {9}},
        {"cancel after stop", 9, {"start", "stop", "cancel"}, {"obtain", "interrupt 9", "release 9"}, {9}},
        {"cancel before start", 2, {"cancel", "start", "stop"}, {"obtain", "interrupt 2", "release 2"}, {2}},
        {"no free slot", -1, {"start", "stop"}, {"obtain", "interrupt -1", "release -1"}, {-1}},
        {"destroyed while holding", 5, {"start", "destroy", "cancel"}, {"obtain", "interrupt 5", "release 5"}, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the provider, so it is destroyed after it: a provider still holding an
        // identifier gives it back to this table from its destructor.
        RecordingTable table(c.engineAnswer);
        CancellationTokenSource source;
        auto provider = std::make_unique<NativeTaskIDProvider>(source.Token(), table);
        std::vector<int32_t> starts;
        for (const auto& step : c.steps) {
            if (step == "start") {
                starts.push_back(provider->start());
            } else if (step == "stop") {
                provider->stop();
            } else if (step == "cancel") {
                source.Cancel();
            } else {
                // Destroys the provider early. Only a cancel may follow this step, since start and
                // stop would go through the empty pointer; that cancel must no longer reach the
                // table.
                provider.reset();
            }
        }
        // Read while the provider is still alive unless a step destroyed it. That is why "start
        // twice" expects a lone obtain: the giving back at the end of the loop body comes later.
        EXPECT_EQ(table.Calls(), c.expectedCalls);
        EXPECT_EQ(starts, c.expectedStarts);
    }
}

TEST(NativeTaskIDProvider, ConcurrentStartsGetDistinctEngineIdentifiers)
{
    constexpr int kThreads = 32;
    std::vector<std::unique_ptr<NativeTaskIDProvider>> providers;
    for (int i = 0; i < kThreads; ++i) {
        // No table is passed, so these providers share the default one, which is what makes
        // distinct identifiers a matter between them.
        providers.push_back(std::make_unique<NativeTaskIDProvider>(CancellationToken::None()));
    }
    // A gate: every thread waits on the shared future, so the starts happen as close together as
    // possible and compete for the table.
    std::promise<void> go;
    const std::shared_future<void> ready = go.get_future().share();
    std::vector<std::future<int32_t>> ids;
    for (auto& provider : providers) {
        // std::launch::async gives each start its own thread; a deferred call would run only at
        // get(), one after another. The raw pointer stays valid because providers is cleared only
        // after every future has been read.
        ids.push_back(std::async(std::launch::async, [ready, p = provider.get()] {
            ready.wait();
            return p->start();
        }));
    }
    go.set_value();
    std::set<int32_t> seen;
    for (auto& id : ids) {
        const int32_t value = id.get();
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1024);
        seen.insert(value);
    }
    // A set drops duplicates, so 32 entries mean that no identifier was handed out twice.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads));
    // Given back, every identifier is free again for the next provider.
    providers.clear();
    NativeTaskIDProvider next(CancellationToken::None());
    // The set is sorted, so this is the smallest identifier seen: the lowest free one is expected
    // to be handed out first.
    EXPECT_EQ(next.start(), *seen.begin());
}

TEST(NativeTaskIDProvider, CancelInterruptsTheRunningEngineCall)
{
    auto* engine = EffectsEngine::Statics();
    // 2400 x 2400 x 4 is 23040000 bytes, which gives the blur enough work for a cancel to land
    // while it is still running.
    constexpr int kSide = 2400;
    std::vector<uint8_t> source(size_t(kSide) * kSide * 4);
    for (size_t i = 0; i < source.size(); ++i) {
        // A varied pattern computed from the index alone, so both runs blur identical input and
        // can differ only by being cut short.
        source[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    }
    const auto length = static_cast<uint32_t>(source.size());
    // Both runs go through here with the same settings; only the result buffer, the interruptable
    // flag and the identifier change.
    const auto run = [&](std::vector<uint8_t>& result, bool interruptable, int32_t id) {
        return engine->effect_lens_blur(length, source.data(), kSide, kSide, length, result.data(), kSide, kSide, 0,
                                        0, 255, 40, 0, 2, interruptable, id);
    };

    std::vector<uint8_t> full(source.size());
    // The complete result to compare with, made without an identifier and not open to
    // interruption.
    ASSERT_EQ(run(full, false, -1), 0);

    CancellationTokenSource cancel;
    NativeTaskIDProvider provider(cancel.Token());
    const int32_t id = provider.start();
    ASSERT_GE(id, 0);
    // Starts as zeros, so any other value in its first row shows that the run has begun writing.
    std::vector<uint8_t> partial(source.size());
    auto worker = std::async(std::launch::async, [&] { return run(partial, true, id); });
    // The run writes its rows from the top: once the first one is in, it is
    // under way, however the machine shares its cores out.
    const auto underWay = [&] {
        for (size_t i = 0; i < size_t(kSide) * 4; ++i)
            if (std::atomic_ref<uint8_t>(partial[i]).load(std::memory_order_relaxed) != 0)
                return true;
        return false;
    };
    // The zero wait only polls. It ends the loop if the run finishes before a written byte has
    // been seen, so the test cannot spin forever.
    while (!underWay() && worker.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        std::this_thread::yield();
    cancel.Cancel();
    // get() waits for the worker, so partial is no longer being written when it is compared below.
    // An interrupted run also returns 0, so only the pixels can tell that it stopped early.
    EXPECT_EQ(worker.get(), 0);
    // The run stopped early, and the identifier is free again.
    EXPECT_NE(partial, full);
    // The cancel has already given the identifier back, so this stop must not disturb the table
    // before the next provider asks.
    provider.stop();
    NativeTaskIDProvider next(CancellationToken::None());
    EXPECT_EQ(next.start(), id);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
