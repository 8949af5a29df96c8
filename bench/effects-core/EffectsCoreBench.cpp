// A preview as the effect page runs it, on a 12-megapixel photo: opening the
// photo, the working image's levels (500 x 375, 800 x 600, 4000 x 3000),
// each level of an effect on its own, the first level alone (what the user
// sees first) and the whole preview, smallest level first. Every run goes through the effect
// dispatcher with the effect's default parameters, loads its overlays as a
// run does, and holds an engine identifier like a worker run.
//
// The photo is the core tests' rocket.jpg enlarged by the engine to
// 4000 x 3000; the overlays are the program's own assets.
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/IEffectPageHooks.h"
#include "effects-core/Mipmap.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/WorkingImage.h"
#include "effects-core/WorkingImageScaler.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using Quorbel::Parametrs;
using Quorbel::Editor::Effects::Mipmap;
using Quorbel::Editor::Effects::MyImage;

const char* const kTitles[] = {"Sepia", "Old Paper", "Orton"};

// What the parameter table asks of the page.
class BenchPage final : public Quorbel::IEffectPageHooks {
public:
    Parametrs& PageParametrs() override { return page; }
    void CollapseEffectCursor() override {}
    QPointF EffectCentre() const override { return {50, 50}; }
    void CursorInitTransform(const Parametrs&) override {}
    void ResetForNone() override {}
    void SetCurentBlendmode(int32_t) override {}
    std::shared_ptr<MyImage> LastSourceImage() override { return source; }

    Parametrs page;
    std::shared_ptr<MyImage> source;
};

struct Preview {
    Mipmap::Levels sources;
    Mipmap::Levels results;
};

const Preview& TwelveMegapixels()
{
    static const Preview preview = [] {
        QFile file(QStringLiteral(QUORBEL_BENCH_PHOTO));
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("the bench photo is missing");
        }
        const auto photo = Quorbel::Editor::Effects::WorkingImage::Decode(file.readAll());
        const auto large = Quorbel::Editor::Effects::WorkingImageScaler::Resample(*photo, 4000, 3000);
        const Mipmap mipmap(large);
        return Preview{mipmap.BufersList, Mipmap::CopyListBuffers(mipmap.BufersList)};
    }();
    return preview;
}

struct Effects {
    Quorbel::PackageOverlayTextureLoader overlays;
    BenchPage page;
    Quorbel::EffectParameterTable table{page, overlays};
    Quorbel::EffectDispatcher dispatcher{*Quorbel::Editor::Effects::EffectsEngine::Statics(), overlays};
};

Effects& TheEffects()
{
    static Effects effects;
    return effects;
}

Parametrs DefaultsOf(const char* title)
{
    Effects& effects = TheEffects();
    effects.page.source = TwelveMegapixels().sources.back();
    Parametrs param;
    effects.table.InitializeEffectsParamsOfTitle(QString::fromLatin1(title), param);
    return param;
}

// One worker run of title on one level.
void RunLevel(const char* title, const Parametrs& defaults, std::size_t level)
{
    const Preview& preview = TwelveMegapixels();
    const MyImage& source = *preview.sources[level];
    MyImage& result = *preview.results[level];
    Parametrs run = defaults.Clone();
    const int32_t id = Quorbel::Editor::Effects::EffectsEngine::obtainEffectInstanceID();
    TheEffects().dispatcher.ApplyEffectOfTitle(QString::fromLatin1(title),
                                               QPointF(source.PixelWidth(), source.PixelHeight()),
                                               source.ImageBuffer(), result.ImageBuffer(), run, true, id);
    Quorbel::Editor::Effects::EffectsEngine::releaseEffectInstanceID(id);
    benchmark::DoNotOptimize(result.ImageBuffer().data());
}

void BM_PreviewLevel(benchmark::State& state)
{
    const char* title = kTitles[state.range(0)];
    const auto level = static_cast<std::size_t>(state.range(1));
    const Parametrs defaults = DefaultsOf(title);
    const MyImage& source = *TwelveMegapixels().sources[level];
    state.SetLabel(std::string(title) + " " + std::to_string(source.PixelWidth()) + "x" +
                   std::to_string(source.PixelHeight()));
    for (auto _ : state) {
        RunLevel(title, defaults, level);
    }
}

void BM_FirstLevel(benchmark::State& state)
{
    const char* title = kTitles[state.range(0)];
    state.SetLabel(title);
    for (auto _ : state) {
        // The parameter set is filled when the effect is chosen, then the
        // smallest level runs.
        RunLevel(title, DefaultsOf(title), 0);
    }
}

void BM_FullPreview(benchmark::State& state)
{
    const char* title = kTitles[state.range(0)];
    state.SetLabel(title);
    for (auto _ : state) {
        const Parametrs defaults = DefaultsOf(title);
        for (std::size_t level = 0; level < TwelveMegapixels().sources.size(); ++level) {
            RunLevel(title, defaults, level);
        }
    }
}

void BM_WorkingLevels(benchmark::State& state)
{
    const auto large = TwelveMegapixels().sources.back();
    for (auto _ : state) {
        const Mipmap mipmap(large);
        benchmark::DoNotOptimize(mipmap.BufersList.front()->ImageBuffer().data());
    }
}

// Opening the photo: the 12-megapixel JPEG decoded into the working image,
// its levels and their blank result buffers, before any effect runs.
void BM_OpenPhoto(benchmark::State& state)
{
    const MyImage& large = *TwelveMegapixels().sources.back();
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(large.ImageBuffer().data(), large.PixelWidth(), large.PixelHeight(), large.PixelWidth() * 4,
               QImage::Format_ARGB32)
            .save(&buffer, "JPEG", 90);
    }
    for (auto _ : state) {
        const auto decoded = Quorbel::Editor::Effects::WorkingImage::Decode(jpeg);
        const Mipmap mipmap(decoded);
        const auto blanks = Mipmap::CopyListBuffers(mipmap.BufersList);
        benchmark::DoNotOptimize(blanks.front()->ImageBuffer().data());
    }
}

BENCHMARK(BM_OpenPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkingLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLevel)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPreview)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // The overlays come from the program's own package folder.
    setenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS, 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
