// The looks over the cores, each beside its one-thread reference in the same
// run (threads:1 is one call on the whole picture, as before the bands):
//   Memcpy          a copy of the 12-megapixel picture's bytes, on one thread
//                   and on bands over every thread: the machine's copy rate;
//   Resample        the 12-megapixel picture resampled to the working copy's
//                   size (up:0) and back (up:1), on one thread and on bands;
//   PerPixel        each per-pixel look on the 12-megapixel picture, with its
//                   share of the one-thread copy rate (copy_share: the copy's
//                   time over the look's) and of the copy on the same bands
//                   (banded_copy_share), both copies timed beside it;
//   Preview12MP     every look's whole preview of a 12-megapixel photo: its
//                   three levels (500 x 375, 800 x 600, 4000 x 3000) in turn;
//   Working4MP      every look on the 4-megapixel working copy (2368 x 1776)
//                   and its levels, as the effect page applies it.
// Every run goes through the effect dispatcher with the look's default
// parameters and its overlays, as the program runs it. Run with
// --benchmark_repetitions=5 (or more) for medians; threads:N caps the bands
// as QUORBEL_EFFECT_THREADS does.
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectBands.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectOperationTable.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/Mipmap.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/WorkingImage.h"
#include "effects-core/WorkingImageScaler.h"
#include "effects-core/tests/EffectTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Quorbel::EffectBands;
using Quorbel::EffectFootprint;
using Quorbel::Parametrs;
using Quorbel::Editor::Effects::Mipmap;
using Quorbel::Editor::Effects::MyImage;

struct Levels {
    Mipmap::Levels sources;
    Mipmap::Levels results;
};

Levels LevelsOf(int32_t width, int32_t height)
{
    QFile file(QStringLiteral(QUORBEL_BENCH_PHOTO));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the bench photo is missing");
    }
    const auto photo = Quorbel::Editor::Effects::WorkingImage::Decode(file.readAll());
    const auto large = Quorbel::Editor::Effects::WorkingImageScaler::Resample(*photo, width, height);
    const Mipmap mipmap(large);
    return Levels{mipmap.BufersList, Mipmap::CopyListBuffers(mipmap.BufersList)};
}

const Levels& TwelveMegapixels()
{
    static const Levels levels = LevelsOf(4000, 3000);
    return levels;
}

const Levels& WorkingCopy()
{
    static const Levels levels = LevelsOf(2368, 1776);
    return levels;
}

struct Effects {
    Quorbel::PackageOverlayTextureLoader overlays;
    // What the parameter table asks of the page, with the look's centre in the middle.
    Quorbel::Tests::TestPage page = [] {
        Quorbel::Tests::TestPage centred;
        centred.centre = {50, 50};
        return centred;
    }();
    Quorbel::EffectParameterTable table{page, overlays};
    Quorbel::EffectDispatcher dispatcher{*Quorbel::Editor::Effects::EffectsEngine::Statics(), overlays};
};

Effects& TheEffects()
{
    static Effects effects;
    return effects;
}

Parametrs DefaultsOf(const QString& title, const Levels& levels)
{
    Effects& effects = TheEffects();
    effects.page.source = levels.sources.back();
    Parametrs param;
    effects.table.InitializeEffectsParamsOfTitle(title, param);
    return param;
}

void RunLevel(const QString& title, const Parametrs& defaults, const Levels& levels, std::size_t level)
{
    const MyImage& source = *levels.sources[level];
    MyImage& result = *levels.results[level];
    Parametrs run = defaults.Clone();
    const int32_t id = Quorbel::Editor::Effects::EffectsEngine::obtainEffectInstanceID();
    TheEffects().dispatcher.ApplyEffectOfTitle(title, QPointF(source.PixelWidth(), source.PixelHeight()),
                                               source.ImageBuffer(), result.ImageBuffer(), run, true, id);
    Quorbel::Editor::Effects::EffectsEngine::releaseEffectInstanceID(id);
    benchmark::DoNotOptimize(result.ImageBuffer().data());
}

class Threads {
public:
    explicit Threads(const benchmark::State& state) { EffectBands::SetThreadCount(int(state.range(0))); }
    ~Threads() { EffectBands::SetThreadCount(0); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;
};

// A copy of the 12-megapixel picture's bytes on the bands' threads (1: one
// memcpy), cut as a per-pixel look is.
void CopyOnBands(std::span<const uint8_t> from, std::span<uint8_t> to)
{
    const MyImage& top = *TwelveMegapixels().sources.back();
    EffectBands::Run(top.PixelWidth(), top.PixelHeight(), EffectFootprint::PerPixel(), from, to,
                     [](const EffectBands::Band& band) {
                         std::memcpy(band.dst.data(), band.src.data(), band.src.size());
                         return 0;
                     });
}

void BM_Memcpy(benchmark::State& state)
{
    const Threads threads(state);
    const MyImage& top = *TwelveMegapixels().sources.back();
    std::vector<uint8_t> out(top.ImageBuffer().size());
    for (auto _ : state) {
        CopyOnBands(top.ImageBuffer(), out);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(out.size()));
}

// The resampler on bands as the program calls it: the 12-megapixel picture
// to the working copy's size and back (the effect page's and the cut-out's
// reductions and enlargements).
void BM_Resample(benchmark::State& state)
{
    const Threads threads(state);
    const MyImage& top = *TwelveMegapixels().sources.back();
    const MyImage& working = *WorkingCopy().sources.back();
    const bool down = state.range(1) == 0;
    const MyImage& from = down ? top : working;
    MyImage to(down ? working.PixelWidth() : top.PixelWidth(), down ? working.PixelHeight() : top.PixelHeight());
    for (auto _ : state) {
        Quorbel::Editor::Effects::WorkingImageScaler::ResampleInto(from, to);
        benchmark::DoNotOptimize(to.ImageBuffer().data());
    }
}

// Each iteration also times, untimed for the row itself, a copy of the same
// bytes on one thread and one on the row's bands, so that the shares compare
// the look with copies made under the same load.
void BM_PerPixel(benchmark::State& state, QString title)
{
    const Threads threads(state);
    const Levels& levels = TwelveMegapixels();
    const Parametrs defaults = DefaultsOf(title, levels);
    const std::size_t top = levels.sources.size() - 1;
    const std::span<const uint8_t> from = levels.sources.back()->ImageBuffer();
    std::vector<uint8_t> copy(from.size(), 1);
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double look = 0, copyOne = 0, copyBanded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto start = Clock::now();
        CopyOnBands(from, copy);
        copyBanded += since(start);
        EffectBands::SetThreadCount(1);
        start = Clock::now();
        CopyOnBands(from, copy);
        copyOne += since(start);
        EffectBands::SetThreadCount(int(state.range(0)));
        state.ResumeTiming();
        start = Clock::now();
        RunLevel(title, defaults, levels, top);
        look += since(start);
    }
    state.counters["copy_share"] = copyOne / look;
    state.counters["banded_copy_share"] = copyBanded / look;
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}

void BM_WholePreview(benchmark::State& state, QString title, const Levels* levels)
{
    const Threads threads(state);
    const Parametrs defaults = DefaultsOf(title, *levels);
    for (auto _ : state) {
        for (std::size_t level = 0; level < levels->sources.size(); ++level) {
            RunLevel(title, defaults, *levels, level);
        }
    }
}

// The catalogue's looks, each title once, in catalogue order.
std::vector<QString> Looks()
{
    std::vector<QString> titles;
    for (const auto& category : Quorbel::EfectCategoris::Categories()) {
        for (const auto& entry : category) {
            if (Quorbel::EffectOperationTable::Find(entry.Key)
                && std::find(titles.begin(), titles.end(), entry.Key) == titles.end()) {
                titles.push_back(entry.Key);
            }
        }
    }
    return titles;
}

// The looks whose every engine call is per pixel: their one call at 12 MP.
bool PerPixel(const QString& title)
{
    static const std::vector<QString> titles = {
        "Sepia", "B&W", "Film", "Film B&W", "Light Cross", "Seafoam", "Drama", "Vintage", "Vintage Ivory",
        "Crossprocess", "Crossprocessing", "Colors 1", "Invert", "Negative", "B&W Vintage", "B&W Cross"};
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

void Register()
{
    const std::vector<int64_t> threads = {1, QThread::idealThreadCount()};
    benchmark::RegisterBenchmark("Memcpy/12MP", BM_Memcpy)
        ->ArgsProduct({threads})
        ->ArgNames({"threads"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark("Resample/12MP", BM_Resample)
        ->ArgsProduct({threads, {0, 1}})
        ->ArgNames({"threads", "up"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
    for (const QString& title : Looks()) {
        const std::string name = title.toStdString();
        if (PerPixel(title)) {
            benchmark::RegisterBenchmark(("PerPixel/" + name + "/12MP").c_str(), BM_PerPixel, title)
                ->ArgsProduct({threads})
                ->ArgNames({"threads"})
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
        }
        benchmark::RegisterBenchmark(("Preview12MP/" + name).c_str(), BM_WholePreview, title, &TwelveMegapixels())
            ->ArgsProduct({threads})
            ->ArgNames({"threads"})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("Working4MP/" + name).c_str(), BM_WholePreview, title, &WorkingCopy())
            ->ArgsProduct({threads})
            ->ArgNames({"threads"})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS, 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
