#pragma once
// The effect page's preview runs. A run takes the working image's levels,
// smallest first, and runs the chosen effect on each in turn on the thread
// pool, handing every finished level to the page on the UI thread, so that a
// coarse preview shows at once and a sharp one a moment later. A newer run
// cancels the one under way (its engine call is interrupted through its
// instance identifier) and starts only once it has ended; a cancelled run
// never hands over another level.
#include "core/async/CancellationToken.h"
#include "core/queues/OperationQueue.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/IEffectInstanceTable.h"
#include "effects-core/Mipmap.h"
#include "effects-core/MyImage.h"
#include "effects-core/Parametrs.h"
#include "effects-core/PackageOverlayTextureLoader.h"

#include <QCoro/QCoroTask>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Quorbel::Editor::Effects {

// Owned by a shared pointer, a pipeline stays alive until its last run has
// ended, so a page may drop it while a run is under way.
class EffectPreviewPipeline : public std::enable_shared_from_this<EffectPreviewPipeline> {
public:
    // A level is done: level is its index in the lists, result its filled
    // result buffer. Called on the UI thread.
    using LevelShown = std::function<void(std::size_t level, const std::shared_ptr<MyImage>& result)>;
    // Runs the effect on one level on a worker: fills result (the size of
    // source) from source with the run's own parameter copy, handing
    // instanceId to every engine call. Called on the thread pool, one level
    // at a time; it must keep no state of the page.
    using LevelRunner = std::function<void(const MyImage& source, MyImage& result, Parametrs& parametrs,
                                            const CancellationToken& token, int32_t instanceId)>;

    struct Request {
        // The catalogue position of the effect (category, item).
        int32_t menuIndex = 0;
        int32_t itemIndex = 0;
        Mipmap::Levels sources;
        // One blank buffer per level, of the sizes of sources; the engine
        // fills them in place.
        Mipmap::Levels results;
        // The run's own copy of the page's parameter set.
        Parametrs parametrs;
        LevelShown shown;
        // What runs each level; empty: the catalogue effect at (menuIndex,
        // itemIndex) through the pipeline's dispatcher.
        LevelRunner runLevel;
    };

    // Shared by every run and by the workers, which outlive neither it nor
    // their run; the engine is the process's own.
    struct Engine {
        Engine();
        PackageOverlayTextureLoader overlays;
        EffectDispatcher dispatcher;
    };

    EffectPreviewPipeline();
    // A pipeline over another dispatcher (a test's recording engine).
    explicit EffectPreviewPipeline(std::shared_ptr<EffectDispatcher> dispatcher);
    ~EffectPreviewPipeline();

    EffectPreviewPipeline(const EffectPreviewPipeline&) = delete;
    EffectPreviewPipeline& operator=(const EffectPreviewPipeline&) = delete;

    // Queues a run, cancelling the waiting and the running one. Ends true
    // once the last level was handed over, false when a newer run (or
    // Cancel) superseded it; fails with the engine's or the dispatcher's
    // error. Levels that differ in count or size from sources are refused
    // with std::invalid_argument before anything runs.
    //
    // Which levels run and are handed over: all, smallest first; with the
    // set's mipmapMode and more than one level the smallest is skipped and
    // only the last (full-size) level is handed over.
    QCoro::Task<bool> RunAsync(Request request);

    // The identifier table the workers' engine runs hold their identifiers
    // in; the engine's own unless a test gives its recording one, which must
    // outlive every run.
    void SetInstanceTable(IEffectInstanceTable& table) { m_table = &table; }

    // Cancels whatever runs or waits.
    void Cancel();
    // Cancels whatever runs or waits and ends once it has ended, so that the
    // caller may write the levels and result buffers. Ends at once, without
    // suspending, when nothing runs or waits.
    QCoro::Task<void> SettleAsync();
    // Nothing runs or waits.
    bool IsIdle() const;

    // Figures of the last run that ended, in milliseconds from the request:
    // to the first level handed over, and to its end.
    double LastFirstLevelMs() const { return m_timing->firstLevelMs; }
    double LastTotalMs() const { return m_timing->totalMs; }

private:
    struct Timing {
        double firstLevelMs = 0;
        double totalMs = 0;
    };
    struct Run;
    static QCoro::Task<void> RunLevels(std::shared_ptr<Run> run, CancellationToken token);

    // Held by every worker too, so a worker that ends after the page has
    // gone still finds it.
    std::shared_ptr<EffectDispatcher> m_dispatcher;
    std::shared_ptr<Timing> m_timing = std::make_shared<Timing>();
    IEffectInstanceTable* m_table;
    Operation::OperationQueue<int32_t> operetionQueue;
};

}  // namespace Quorbel::Editor::Effects
