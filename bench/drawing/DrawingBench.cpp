// Speed of the drawing layer on a page-sized surface: painting frames
// (brush dabs plus the composite of what they touched), full composites of a
// five-layer page, and each blend mode over a whole surface beside QPainter's
// own composition mode where Qt has one.
//
//   drawing_bench --benchmark_filter=Stroke
#include "platform/drawing/Blending.h"
#include "bench/drawing/BenchPhoto.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <memory>

using namespace LumetraC;
using LumetraC::Bench::Photo;

namespace {

std::shared_ptr<XUImage> Texture(const QImage& image)
{
    // The context serves only the SetSource call and is gone on return, while the texture lives on
    // with the page.
    DrawingContext context;
    auto texture = std::make_shared<XUImage>();
    texture->SetSource(context, image);
    return texture;
}

std::shared_ptr<XUImage> Filled(QSize size, QColor color)
{
    // A new QImage holds uninitialised pixels, so the fill is needed even when the colour is
    // Qt::transparent.
    QImage image(size, PixelMath::kTextureFormat);
    image.fill(color);
    return Texture(image);
}

// A page as the editor builds one: the photo, three items over it (one
// turned, one multiplied) and the layer the user paints on.
struct Page {
    explicit Page(QSize size) : size(size), context(std::make_shared<DrawingContext>())
    {
        engine = std::make_shared<DrawEngine>(context);
        presenter = std::make_shared<SwapChainPresenter>(nullptr, QSizeF(size));
        // The presenter is bound before the first Draw at the end of this constructor, which needs
        // somewhere to put the frame.
        context->Bind(presenter);
        auto photo = std::make_shared<Layer>();
        photo->SetTexture(Texture(Photo(size)));
        engine->AddLayer(photo);
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_shared<Layer>();
            // Each item is a quarter of the page on a side and partly transparent (alpha 200). At
            // 1920 x 1080 they are 480 x 270, with translations of 192, 672 and 1152 across and
            // 216 down.
            item->SetTexture(Filled(QSize(size.width() / 4, size.height() / 4), QColor(40 + 60 * i, 120, 200, 200)));
            item->SetTranslationX(size.width() * (0.1f + 0.25f * i));
            item->SetTranslationY(size.height() * 0.2f);
            if (i == 1)
                item->SetRotation(15);
            if (i == 2)
                item->SetBlendMode(BlendModes::Multiply);
            engine->AddLayer(item);
        }
        paint = std::make_shared<Layer>();
        paint->SetTexture(Filled(size, Qt::transparent));
        engine->AddLayer(paint);
        // The brushes of both stroke benchmarks share this one info. Its ParentLayer has to be the
        // layer they are added to, and its MaskImage covers the whole page, so a stroke finds
        // colour wherever it goes.
        info = std::make_shared<MaskBrushInfo>();
        info->BrushWidth = 40;
        info->BrushHardness = 10;
        info->BrushOpacity = 0.8f;
        info->MaskImage = Filled(size, QColor(255, 200, 0));
        info->ParentLayer = paint;
        // Composes the whole page once outside the timed loops; otherwise the first stroke frame
        // would also pay for drawing every layer.
        engine->Draw();
    }

    QSize size;
    std::shared_ptr<DrawingContext> context;
    std::shared_ptr<DrawEngine> engine;
    std::shared_ptr<SwapChainPresenter> presenter;
    std::shared_ptr<Layer> paint;
    std::shared_ptr<MaskBrushInfo> info;
};

// Argument 0 is the full HD page of 2,073,600 pixels, so the two sizes differ by a factor of about
// two.
QSize SizeOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? QSize(1920, 1080) : QSize(2048, 2048); // 4,194,304 pixels
}

// One frame with a whole stroke of 200 dabs (a 40-pixel brush, dabs 4 pixels
// apart, 800 pixels of path) and the composite of the part it touched.
void BM_StrokeFrame200Dabs(benchmark::State& state)
{
    Page page(SizeOf(state));
    int row = 0;
    for (auto _ : state) {
        // Each iteration is a complete stroke: a new brush is added to the layer, fed and ended
        // before the frame is drawn. The paint layer isn't cleared in between, so strokes build up
        // on it.
        auto brush = std::make_shared<MaskBrush>(page.info);
        page.paint->AddBrush(brush);
        // The rows run from y = 100 to 800 and then start again. With 30 pixels of wave and half a
        // brush width of 20, the dabs stay between 50 and 850, inside both page sizes.
        const double y = 100 + (row++ % 8) * 100;
        for (int i = 0; i <= 20; ++i)
            brush->Add({QPointF(400 + i * 39.8, y + 30 * std::sin(i * 0.3)), -1});
        brush->End();
        page.engine->Draw();
    }
    // Read after the loop, so the counter describes the last frame alone, as the bounding box of
    // what it redrew.
    const QRect redrawn = page.engine->LastRedrawnRegion().boundingRect();
    state.counters["redrawn_px"] = redrawn.width() * redrawn.height();
}
BENCHMARK(BM_StrokeFrame200Dabs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frames of a stroke being drawn: each frame adds the touches of one
// 60 Hz frame of a fast drag (8 dabs) and composes what they touched.
void BM_StrokeFrameWhileDragging(benchmark::State& state)
{
    Page page(SizeOf(state));
    // One brush stays open for the whole run, with no End, so the loop times the middle of a
    // stroke and not its start or finish.
    auto brush = std::make_shared<MaskBrush>(page.info);
    page.paint->AddBrush(brush);
    double x = 100;
    double y = 300;
    for (auto _ : state) {
        brush->Add({QPointF(x, y), -1});
        brush->Add({QPointF(x + 32, y + 4), -1});
        x += 32;
        y += 4;
        // Keeps the drag on the page. At 1920 wide, x passes 1820 after 54 frames, when y has gone
        // from 300 to 516; the next pass starts at x = 100, y = 716. The fmod holds each new start
        // between 200 and 800.
        if (x > page.size.width() - 100) {
            x = 100;
            y = 200 + std::fmod(y, 600.0);
        }
        page.engine->Draw();
    }
}
BENCHMARK(BM_StrokeFrameWhileDragging)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// All five layers composed anew over the whole surface.
void BM_FullComposite5Layers(benchmark::State& state)
{
    Page page(SizeOf(state));
    bool dark = false;
    for (auto _ : state) {
        // No layer changes between iterations, so the alternating background colour is what gives
        // Draw a whole surface to compose.
        page.engine->SetScreenBackgroundColor(dark ? QColor(Qt::black) : QColor(Qt::transparent));
        dark = !dark;
        page.engine->Draw();
    }
}
BENCHMARK(BM_FullComposite5Layers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// qtMode is a plain int so that it can hold -1; it is cast back to the enum only after that value
// has been ruled out.
struct ModePair {
    BlendModes mode;
    int qtMode; // QPainter::CompositionMode, or -1 when Qt has none
};

// The position in this table is the benchmark's argument: /1 is Multiply in both benchmarks.
// Inserting a row renumbers those after it, which matters when results are compared by name.
const ModePair kModes[] = {
    {BlendModes::Normal, QPainter::CompositionMode_SourceOver},
    {BlendModes::Multiply, QPainter::CompositionMode_Multiply},
    {BlendModes::Screen, QPainter::CompositionMode_Screen},
    {BlendModes::Darken, QPainter::CompositionMode_Darken},
    {BlendModes::Lighten, QPainter::CompositionMode_Lighten},
    {BlendModes::Dissolve, -1},
    {BlendModes::ColorBurn, QPainter::CompositionMode_ColorBurn},
    {BlendModes::LinearBurn, -1},
    {BlendModes::DarkenColor, -1},
    {BlendModes::LighterColor, -1},
    {BlendModes::ColorDodge, QPainter::CompositionMode_ColorDodge},
    {BlendModes::LinearDodge, QPainter::CompositionMode_Plus},
    {BlendModes::Overlay, QPainter::CompositionMode_Overlay},
    {BlendModes::SoftLight, QPainter::CompositionMode_SoftLight},
    {BlendModes::HardLight, QPainter::CompositionMode_HardLight},
    {BlendModes::VivifLight, -1},
    {BlendModes::LinearLight, -1},
    {BlendModes::PinLight, -1},
    {BlendModes::HardMix, -1},
    {BlendModes::Difference, QPainter::CompositionMode_Difference},
    {BlendModes::Exclusion, QPainter::CompositionMode_Exclusion},
    {BlendModes::Hue, -1},
    {BlendModes::Saturation, -1},
    {BlendModes::Color, -1},
    {BlendModes::Luminosity, -1},
    {BlendModes::Subtract, -1},
    {BlendModes::Division, -1},
    {BlendModes::CutImage, QPainter::CompositionMode_DestinationIn},
};

// A half-see-through layer to blend: red ramps down the picture, blue across it, and alpha is 200
// throughout. The pixels are written raw, with no conversion by QImage, so they are premultiplied
// here; the green of 90 is stored as 71.
QImage Overlay(QSize size)
{
    QImage image(size, PixelMath::kTextureFormat);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qPremultiply(qRgba((y * 255) / size.height(), 90, (x * 255) / size.width(), 200));
    }
    return image;
}

void BM_BlendModeEngine(benchmark::State& state)
{
    const ModePair pair = kModes[state.range(0)];
    state.SetLabel(BlendModeName(pair.mode));
    const QSize size(1920, 1080);
    const QImage backdrop = Photo(size);
    const QImage layer = Overlay(size);
    // A deep copy, so the backdrop stays as it was. The target isn't restored between iterations:
    // each pass blends onto the result of the one before.
    QImage target = backdrop.copy();
    for (auto _ : state) {
        Blending::CompositeImage(pair.mode, layer, target, QPoint(0, 0), 1.f);
        // constBits reads the pointer without detaching the image, so no pixel copy slips into the
        // timing.
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_BlendModeQPainter(benchmark::State& state)
{
    const ModePair pair = kModes[state.range(0)];
    state.SetLabel(BlendModeName(pair.mode));
    if (pair.qtMode < 0) {
        // Once skipped, the state runs the loop below zero times. The mode still appears in the
        // report with this message, which keeps the numbering equal to the engine's benchmark.
        state.SkipWithError("Qt has no such composition mode");
        for (auto _ : state) {
        }
        return;
    }
    const QSize size(1920, 1080);
    const QImage layer = Overlay(size);
    QImage target = Photo(size);
    for (auto _ : state) {
        // Opening and ending the painter is part of the measured time; end() finishes the drawing
        // before the pixels are looked at.
        QPainter painter(&target);
        painter.setCompositionMode(static_cast<QPainter::CompositionMode>(pair.qtMode));
        painter.drawImage(0, 0, layer);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

// Registers one run per table row; a mode added to the table is picked up by both benchmarks
// without a change here.
void AllModes(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i)
        b->Arg(i);
}

BENCHMARK(BM_BlendModeEngine)->Apply(AllModes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendModeQPainter)->Apply(AllModes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin when constructed.
    // A platform set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Takes the benchmark flags out of argv, as the application object has done with Qt's own, so
    // whatever is left is an unknown argument and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
