// Speed of a lens flare from the program's own packages: Load, which makes
// one engine layer per component (vector drawings rasterised, pictures
// decoded), and Update, which lays every layer out again on each step of a
// handle drag. The package is read once, before the timing, into a
// temporary QUORBEL_HOME.
//
//   lens_flare_bench
#include "bench/support/RunToEnd.h"
#include "resources/LensFlareDetail.h"
#include "effects/lensflare/LensFlare.h"
#include "effects/lensflare/LensFlareManager.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace Quorbel;
using Quorbel::Editor::Effects::LensFlare;
using Quorbel::Editor::Effects::LensFlareManager;

namespace {

std::shared_ptr<Resources::LensFlareDetailData> s_flare;

// The first four components of the program's first flare package (its
// packages hold five or six), vector and picture ones as they come.
std::shared_ptr<Resources::LensFlareDetailData> FourComponentFlare()
{
    const QString url = QStringLiteral("ms-appx:///Assets/lensflares/flare_1.pack");
    auto item = std::make_shared<Resources::LensFlareDetail>();
    item->resource_url = url;
    auto reading =
        LensFlareManager::Instance().GetLensFlareDetailAsync({item, IO::WFile(url)}, CancellationToken::None());
    const auto detail = Bench::RunToEnd(std::move(reading));
    auto data = detail->Data;
    if (!data || data->components.size() < 4)
        return nullptr;
    data->components.resize(4);
    data->ComponentnsFile.resize(4);
    for (const auto& component : data->components)
        std::printf("component: %s\n", qPrintable(component.type));
    return data;
}

void BM_LensFlareLoad(benchmark::State& state)
{
    const auto context = std::make_shared<LumetraC::DrawingContext>();
    for (auto _ : state) {
        LensFlare flare(*s_flare);
        Bench::RunToEnd(flare.Load(context));
        if (flare.FlaresCount() != 4)
            state.SkipWithError("the flare did not load four layers");
        benchmark::DoNotOptimize(flare.Lenses().data());
    }
}
BENCHMARK(BM_LensFlareLoad)->Unit(benchmark::kMillisecond);

void BM_LensFlareUpdate(benchmark::State& state)
{
    const auto context = std::make_shared<LumetraC::DrawingContext>();
    LensFlare flare(*s_flare);
    Bench::RunToEnd(flare.Load(context));
    flare.set_DestiantionPoint({1000, 2000});
    double x = 0;
    for (auto _ : state) {
        // One drag step of the source handle: the setter lays every layer out.
        x = x > 3000 ? 0 : x + 1;
        flare.set_SourcePoint({x, 1000});
        benchmark::DoNotOptimize(flare.Lenses().back()->TranslationX());
    }
}
BENCHMARK(BM_LensFlareUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toUtf8());
    if (!qEnvironmentVariableIsSet("QUORBEL_ASSETS"))
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    QApplication app(argc, argv);
    s_flare = FourComponentFlare();
    if (!s_flare) {
        std::fprintf(stderr, "no flare package with four components\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
