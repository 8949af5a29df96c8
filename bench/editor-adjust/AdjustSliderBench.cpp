// The adjust page's slider on a 12-megapixel photo: one slider step (the value
// stored, a touch on the page's colour brush) up to the frame drawn into the
// page's on-screen surface, built the way the page builds its engine: the
// picture layer with the colour brush over a second copy of the picture, both
// at the page's preview size for the drawing area (the argument: 1280 x 800,
// or 2560 x 1600 for a large or high-density screen; 0 draws the picture at
// its full size, for comparison). Done's full-size render is timed apart.
//
//   adjust_slider_bench --benchmark_filter=Brightness
#include "bench/drawing/BenchPhoto.h"
#include "editor/toolpages/adjust/AdjustPage.h"
#include "editor/toolpages/adjust/AdjustTones.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/ColorBrush.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

using namespace LumetraC;

namespace {

constexpr QSize TwelveMegapixels(4000, 3000);

QSizeF Area(std::int64_t argument)
{
    return argument == 1 ? QSizeF(1280, 800) : argument == 2 ? QSizeF(2560, 1600) : QSizeF();
}

struct AdjustEngine {
    explicit AdjustEngine(QSizeF area) : context(std::make_shared<DrawingContext>())
    {
        const QSize size = area.isEmpty() ? TwelveMegapixels
                                          : Quorbel::Editor::AdjustPage::PreviewSize(TwelveMegapixels, area, 1);
        const QImage photo =
            Bench::Photo(TwelveMegapixels).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture = std::make_shared<XUImage>();
        picture->SetSource(*context, photo);
        brushSource = std::make_shared<XUImage>();
        brushSource->SetSource(*context, photo);
        info = std::make_shared<ColorBrushInfo>();
        static_cast<ToneSettings&>(*info) = Quorbel::Editor::AdjustTones::Initial({}, {});
        info->SourceImage = brushSource;
        presenter = std::make_shared<SwapChainPresenter>(&panel, QSizeF(size));
        context->Bind(presenter);
        engine = std::make_shared<DrawEngine>(context);
        layer = std::make_shared<Layer>();
        layer->SetTexture(picture);
        engine->AddLayer(layer);
        brush = std::make_shared<ColorBrush>(info);
        brush->Add(Touch{});
        layer->AddBrush(brush);
        engine->Draw();
    }

    SwapChainPanel panel;
    std::shared_ptr<DrawingContext> context;
    std::shared_ptr<XUImage> picture;
    std::shared_ptr<XUImage> brushSource;
    std::shared_ptr<ColorBrushInfo> info;
    std::shared_ptr<SwapChainPresenter> presenter;
    std::shared_ptr<DrawEngine> engine;
    std::shared_ptr<Layer> layer;
    std::shared_ptr<ColorBrush> brush;
};

// One movement: a new brush at its start, then one step per iteration, each
// drawn as the page's next frame draws it.
void SliderStep(benchmark::State& state, const char* tag, double from, double step,
                void (*prepare)(ToneSettings&) = nullptr)
{
    AdjustEngine page(Area(state.range(0)));
    if (prepare)
        prepare(*page.info);
    page.brush = std::make_shared<ColorBrush>(page.info);
    page.layer->AddBrush(page.brush);
    double v = from;
    for (auto _ : state) {
        v += step;
        Quorbel::Editor::AdjustTones::Store(*page.info, QString::fromLatin1(tag), v);
        page.brush->Add(Touch{});
        page.engine->Draw();
    }
}

void Brightness(benchmark::State& state) { SliderStep(state, "brightness", 0, 0.5); }
void Saturation(benchmark::State& state) { SliderStep(state, "saturation", -50, 0.5); }
void Temperature(benchmark::State& state) { SliderStep(state, "temperature", 0, 0.5); }
void Shadows(benchmark::State& state) { SliderStep(state, "shadows", 0, 0.5); }
void Hue(benchmark::State& state) { SliderStep(state, "hue", 0, 1); }
void Vignette(benchmark::State& state) { SliderStep(state, "vignette", 0, 0.5); }
void Sharpen(benchmark::State& state) { SliderStep(state, "sharpen", 0, 0.5); }
void Blur(benchmark::State& state) { SliderStep(state, "blur", 0, 0.5); }
// Every value away from neutral while one of them moves.
void BrightnessOverAll(benchmark::State& state)
{
    SliderStep(state, "brightness", 0, 0.5, [](ToneSettings& t) {
        t.ContrastValue = 0.2f;
        t.HighlightValue = -0.3f;
        t.ShadowValue = 0.3f;
        t.SaturationValue = 1.3f;
        t.HueValue = 20;
        t.TemperatureValue = 0.2f;
        t.TintValue = -0.1f;
        t.ColorizeValue = -1;
        t.SharpenValue = 30;
        t.BlurValue = 10;
        t.VignetteValue = 40;
    });
}

// Done: the full picture with the values, drawn off-screen at its size.
void FullSizeRender(benchmark::State& state)
{
    AdjustEngine page{QSizeF()};
    page.info->BrightnessValue = 0.3f;
    page.info->SaturationValue = 1.2f;
    auto target = std::make_shared<XUImage>();
    target->SetSource(*page.context, BitmapInfo(TwelveMegapixels.width(), TwelveMegapixels.height()));
    auto offscreen = std::make_shared<ImagePresenter>(target, QSizeF(TwelveMegapixels));
    page.context->Bind(offscreen);
    for (auto _ : state) {
        page.brush->Add(Touch{});
        page.engine->Draw();
    }
}

} // namespace

#define ADJUST_BENCH(name) BENCHMARK(name)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)
ADJUST_BENCH(Brightness);
ADJUST_BENCH(Saturation);
ADJUST_BENCH(Temperature);
ADJUST_BENCH(Shadows);
ADJUST_BENCH(Hue);
ADJUST_BENCH(Vignette);
ADJUST_BENCH(Sharpen);
ADJUST_BENCH(Blur);
ADJUST_BENCH(BrightnessOverAll);
BENCHMARK(FullSizeRender)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
