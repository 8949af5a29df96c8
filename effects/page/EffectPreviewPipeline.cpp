#include "effects/page/EffectPreviewPipeline.h"

#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/RunOnPool.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/NativeTaskIDProvider.h"
#include "effects-core/PreviewLevelFit.h"

#include <QElapsedTimer>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcEffectPreviewPipelineCaught, "quorbel.effects.page")
} // namespace

namespace Quorbel::Editor::Effects {

// What one run keeps between its levels: the request and its clock.
struct EffectPreviewPipeline::Run {
    Request request;
    std::shared_ptr<EffectDispatcher> dispatcher;
    std::shared_ptr<Timing> timing;
    IEffectInstanceTable* table = nullptr;
    QElapsedTimer clock;
    bool firstShown = false;
};

EffectPreviewPipeline::Engine::Engine() : dispatcher(*EffectsEngine::Statics(), overlays) {}

EffectPreviewPipeline::EffectPreviewPipeline() : m_table(&EffectsEngine::InstanceTable())
{
    auto engine = std::make_shared<Engine>();
    m_dispatcher = std::shared_ptr<EffectDispatcher>(engine, &engine->dispatcher);
    operetionQueue.GetRule(0).CancelWaiting = {0};
    operetionQueue.GetRule(0).CancelRuning = {0};
}

EffectPreviewPipeline::EffectPreviewPipeline(std::shared_ptr<EffectDispatcher> dispatcher)
    : m_dispatcher(std::move(dispatcher)), m_table(&EffectsEngine::InstanceTable())
{
    if (!m_dispatcher) {
        throw std::invalid_argument("a preview needs a dispatcher");
    }
    operetionQueue.GetRule(0).CancelWaiting = {0};
    operetionQueue.GetRule(0).CancelRuning = {0};
}

EffectPreviewPipeline::~EffectPreviewPipeline() = default;

void EffectPreviewPipeline::Cancel()
{
    // Copies first: a cancellation may end an operation and change the
    // queue's lists.
    std::vector<CancellationTokenSource> sources;
    for (const auto* list : {&operetionQueue.RuningOperations(), &operetionQueue.WaitingOperations()}) {
        for (const auto& operation : *list) {
            if (operation->CancellationSource()) {
                sources.push_back(*operation->CancellationSource());
            }
        }
    }
    for (CancellationTokenSource& source : sources) {
        source.Cancel();
    }
}

bool EffectPreviewPipeline::IsIdle() const
{
    return operetionQueue.RuningOperations().empty() && operetionQueue.WaitingOperations().empty();
}

QCoro::Task<void> EffectPreviewPipeline::SettleAsync()
{
    if (IsIdle()) {
        co_return;
    }
    const std::shared_ptr<EffectPreviewPipeline> keep = weak_from_this().lock();
    // An empty run of the preview's kind: it cancels the others like any
    // newer run and starts only once they have gone.
    auto settled = operetionQueue.AddAsync(0, CancellationToken::None(),
                                           [](CancellationToken) -> QCoro::Task<void> { co_return; });
    co_await settled;
}

QCoro::Task<bool> EffectPreviewPipeline::RunAsync(Request request)
{
    if (request.sources.empty() || request.sources.size() != request.results.size()) {
        throw std::invalid_argument("a preview needs one result buffer per level");
    }
    for (std::size_t i = 0; i < request.sources.size(); ++i) {
        const auto& source = request.sources[i];
        const auto& result = request.results[i];
        if (!source || !result || source->PixelWidth() != result->PixelWidth() ||
            source->PixelHeight() != result->PixelHeight()) {
            throw std::invalid_argument("a result buffer differs in size from its level");
        }
    }
    auto run = std::make_shared<Run>();
    run->request = std::move(request);
    run->dispatcher = m_dispatcher;
    run->timing = m_timing;
    run->table = m_table;
    run->clock.start();
    // The queue finishes its bookkeeping after the run's end: it must be
    // there then.
    const std::shared_ptr<EffectPreviewPipeline> keep = weak_from_this().lock();
    auto queued = operetionQueue.AddAsync(0, CancellationToken::None(), [run](CancellationToken token) {
        return RunLevels(run, std::move(token));
    });
    try {
        co_await queued;
    } catch (const OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> EffectPreviewPipeline::RunLevels(std::shared_ptr<Run> run, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    const Request& request = run->request;
    const std::size_t count = request.sources.size();
    const bool onlyLast = request.parametrs.mipmapMode && count > 1;
    const std::size_t first = onlyLast ? 1 : 0;
    // The level's engine call on the thread pool; it starts at once.
    const auto start = [&](std::size_t level) {
        const std::shared_ptr<MyImage> source = request.sources[level];
        const std::shared_ptr<MyImage> result = request.results[level];
        const std::shared_ptr<EffectDispatcher> dispatcher = run->dispatcher;
        IEffectInstanceTable* table = run->table;
        // The worker's own parameter copy: overlays are loaded into it.
        return IO::Detail::RunOnPoolAsync(
            [dispatcher, table, source, result, token, parametrs = request.parametrs.Clone(),
             runLevel = request.runLevel, menu = request.menuIndex, item = request.itemIndex,
             finalWidth = request.sources.back()->PixelWidth()]() mutable {
                token.ThrowIfCancellationRequested();
                NativeTaskIDProvider provider(token, *table);
                const int32_t instanceId = provider.start();
                if (runLevel) {
                    runLevel(*source, *result, parametrs, token, instanceId);
                } else {
                    // A reduced level shows the look the full picture gets.
                    PreviewLevelFit::FitToLevel(EfectCategoris::Entry(menu, item).Key, parametrs,
                                                source->PixelWidth(), finalWidth);
                    dispatcher->ApplyEffectParalel(item, menu, QPointF(source->PixelWidth(), source->PixelHeight()),
                                                   source->ImageBuffer(), result->ImageBuffer(), parametrs, token,
                                                   true, instanceId);
                }
                provider.stop();
            });
    };
    std::optional<QCoro::Task<void>> working;
    if (first < count) {
        auto starting = start(first);
        working.emplace(std::move(starting));
    }
    for (std::size_t level = first; level < count; ++level) {
        co_await *working;
        // A run cancelled while its engine call ran holds a partial level:
        // it is never shown.
        token.ThrowIfCancellationRequested();
        // The next level is worked out while this one is shown (drawing it
        // takes the UI thread for tens of milliseconds at 12 MP); it writes
        // a result buffer of its own.
        std::optional<QCoro::Task<void>> next;
        if (level + 1 < count) {
            auto starting = start(level + 1);
            next.emplace(std::move(starting));
        }
        std::exception_ptr failed;
        try {
            if (!(onlyLast && level + 1 != count) && request.shown) {
                request.shown(level, request.results[level]);
            }
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed) {
            // The next level's call is not left running past the run's end.
            if (next) {
                try {
                    co_await *next;
                } catch (...) {
                    qCInfo(lcEffectPreviewPipelineCaught) << "EffectPreviewPipeline::RunLevels carried on after"
                                                          << Quorbel::Diagnostics::ExceptionText(std::current_exception());
                }
            }
            std::rethrow_exception(failed);
        }
        if (!(onlyLast && level + 1 != count) && !run->firstShown) {
            run->firstShown = true;
            run->timing->firstLevelMs = run->clock.nsecsElapsed() / 1e6;
        }
        working = std::move(next);
    }
    run->timing->totalMs = run->clock.nsecsElapsed() / 1e6;
}

}  // namespace Quorbel::Editor::Effects
