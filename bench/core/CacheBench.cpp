// Loading a disk cache of 10,000 entries, reads through a disk cache, and
// 100,000 reads of a warm memory cache. Everything lies in a temporary
// QUORBEL_HOME that is removed at the end.
//
//   core_cache_bench [Google Benchmark flags]
#include "core/cache/DiskCache.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/cache/RecentlyUsedMemoryCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using namespace Quorbel;
using namespace Quorbel::IO;

// main fills a folder with entries, opens a disk cache on it and finishes one load before the
// benchmarks run. The two disk benchmarks share that cache through BenchCache, while the memory
// benchmark builds its own. Cache calls return QCoro tasks, and Wait turns them into blocking
// calls by running the event loop, so a QCoreApplication must exist first. The ids written by
// WriteEntries and the keys asked for by the read benchmark must keep the same format, or the
// reads would ask for keys that were not written.
constexpr int EntryCount = 10000;
const QString Folder = QStringLiteral("Cache\\Bench");

// Awaits the task and stores its result before raising the flag, so a caller that sees done finds
// value filled. The arguments are references to the locals of Wait, which must outlive this
// coroutine.
template<typename T>
QCoro::Task<void> Keep(QCoro::Task<T>& task, std::optional<T>& value, bool& done)
{
    value.emplace(co_await task);
    done = true;
}

QCoro::Task<void> KeepVoid(QCoro::Task<void>& task, bool& done)
{
    co_await task;
    done = true;
}

// Runs the event loop until the task has ended; its failure ends the program.
template<typename T>
T Wait(QCoro::Task<T> task)
{
    bool done = false;
    if constexpr (std::is_void_v<T>) {
        auto waiting = KeepVoid(task, done);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        // The optional lets T lack a default constructor.
        std::optional<T> value;
        auto waiting = Keep(task, value, done);
        // The flag is tested before blocking, so a task that has already finished costs no wait
        // for an event.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return std::move(*value);
    }
}

// EntryCount entries written as the cache writes them: a data file and a
// compact JSON meta file each.
void WriteEntries(const QString& diskFolder)
{
    QDir().mkpath(diskFolder);
    for (int i = 0; i < EntryCount; ++i) {
        // Padded to eight digits: 42 gives 00000042, in both file names and in the key.
        const QString id = QStringLiteral("%1").arg(i, 8, 10, QChar(u'0'));
        QFile data(diskFolder + "/data-" + id + ".chxx");
        QFile meta(diskFolder + "/meta-" + id + ".c76xt");
        if (!data.open(QIODevice::WriteOnly) || !meta.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the benchmark's cache folder");
        data.write(QByteArray(256, 'x'));
        meta.write(QStringLiteral(R"({"CachedFilePath":"Cache\\Bench\\data-%1.chxx","Key":"https://example.org/images/%1.jpg","OriginSources":""})")
                       .arg(id)
                       .toUtf8());
    }
}

std::shared_ptr<DiskCache>& BenchCache()
{
    static std::shared_ptr<DiskCache> cache;
    return cache;
}

void BM_DiskCacheLoad10000(benchmark::State& state)
{
    const auto& cache = BenchCache();
    for (auto _ : state)
        Wait(cache->ReloadAsync());
    // Checked once after the timed loop, so listing the keys does not count towards the load.
    if (Wait(cache->AllKeysAsync()).size() != EntryCount)
        state.SkipWithError("the load lost entries");
    state.SetItemsProcessed(state.iterations() * EntryCount);
}
BENCHMARK(BM_DiskCacheLoad10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiskCacheReads(benchmark::State& state)
{
    const auto& cache = BenchCache();
    int i = 0;
    for (auto _ : state) {
        // The index wraps, so read 10,000 asks for entry 00000000 again. Building the key is part
        // of the timed work.
        const auto file = Wait(cache->GetObjectAsync(QStringLiteral("https://example.org/images/%1.jpg")
                                                         .arg(i++ % EntryCount, 8, 10, QChar(u'0')),
                                                     {}));
        benchmark::DoNotOptimize(file);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DiskCacheReads)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 100,000 reads of a warm memory cache of 1,000 live values per iteration.
void BM_MemoryCache100000Reads(benchmark::State& state)
{
    RecentlyUsedMemoryCache<QString, QByteArray> cache;
    // Holds an owner of each value for the whole run, so no value dies while it is being read.
    std::vector<std::shared_ptr<QByteArray>> live;
    std::vector<QString> keys;
    for (int i = 0; i < 1000; ++i) {
        keys.push_back(QStringLiteral("https://example.org/images/%1.jpg").arg(i));
        live.push_back(std::make_shared<QByteArray>(64, 'x'));
        cache.SetObject(keys.back(), live.back());
    }
    const bool async = state.range(0) != 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            const QString& key = keys[static_cast<std::size_t>(i % 1000)];
            if (async) {
                // The task is not awaited: the cost measured is that of the call and of creating
                // and destroying its task.
                auto task = cache.GetObjectAsync(key, {});
                benchmark::DoNotOptimize(task);
            } else {
                benchmark::DoNotOptimize(cache.GetObject(key));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.SetLabel(async ? "GetObjectAsync" : "GetObject");
}
BENCHMARK(BM_MemoryCache100000Reads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QTemporaryDir home(QDir::tempPath() + "/quorbel-bench-XXXXXX");
    if (!home.isValid())
        return 1;
    // Set before the cache is requested below.
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    WriteEntries(home.path() + "/temp/Cache/Bench");
    BenchCache() = DiskCacheRegistry::GetDiskCache(Folder, EntryCount);
    Wait(BenchCache()->AllKeysAsync()); // the first load

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Drops the static's reference while the application and the temporary folder still exist; a
    // static would otherwise be destroyed after main returns.
    BenchCache().reset();
    return 0;
}
