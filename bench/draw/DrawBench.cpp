// Speed of the drawing page's layer stack at 1920 x 1080: the checkerboard,
// the photo, two drawing layers and the stroke layer at 80 %, as the page
// builds them. One stroke frame (200 dabs of a 50-pixel stamp, then the
// composite of what they touched), the end of a stroke (the stroke layer
// merged into the selected layer, the stroke layer cleared, the frame drawn,
// the layer's list picture redrawn), and Save (the stack drawn off-screen at
// the canvas size without the checkerboard, then encoded as PNG).
//
//   draw_bench
#include "bench/drawing/BenchPhoto.h"
#include "composition/draw/DrawLayer.h"
#include "resources/DrawConstants.h"
#include "platform/drawing/BitmapBrush.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/PatterFillBrush.h"
#include "platform/drawing/PngEncoder.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"

#include "bench/support/OffscreenBenchMain.h"

#include <benchmark/benchmark.h>


#include <cmath>
#include <memory>
#include <stdexcept>

using namespace LumetraC;
using Quorbel::Draw::DrawLayer;

namespace {

const QSize kCanvas(1920, 1080);

std::shared_ptr<XUImage> Packaged(const DrawingContext& context, const char* relative)
{
    auto texture = std::make_shared<XUImage>();
    texture->SetSource(context, QStringLiteral(QUORBEL_SOURCE_ASSETS "/Assets/") + QString::fromLatin1(relative));
    if (!texture->IsLoaded())
        throw std::runtime_error(std::string("cannot read ") + relative);
    return texture;
}

struct DrawingStack {
    DrawingStack() : context(std::make_shared<DrawingContext>())
    {
        Quorbel::Resources::DrawConstants::CanvasSize = QSizeF(kCanvas);
        presenter = std::make_shared<SwapChainPresenter>(nullptr, QSizeF(kCanvas));
        context->Bind(presenter);
        engine = std::make_shared<DrawEngine>(context);

        background = std::make_shared<Layer>();
        auto blank = std::make_shared<XUImage>();
        blank->SetSource(*context, BitmapInfo(kCanvas.width(), kCanvas.height()));
        background->SetTexture(blank);
        auto pattern = std::make_shared<PatterFillBrush>();
        pattern->SetTexture(Packaged(*context, "checkerboard_pattern_new@2x.png"), QSizeF(kCanvas));
        background->AddBrush(pattern);
        engine->AddLayer(background);
        pattern->End();

        photo = std::make_shared<DrawLayer>(*context);
        photo->Layer()->GetTexture()->ReplacePixels(LumetraC::Bench::Photo(kCanvas));
        engine->AddLayer(photo->Layer());
        for (auto* layer : {&lower, &selected}) {
            *layer = std::make_shared<DrawLayer>(*context);
            (*layer)->Layer()->Clear(*context, Qt::transparent);
            engine->AddLayer((*layer)->Layer());
        }
        stroke = std::make_shared<DrawLayer>(*context);
        stroke->Layer()->Clear(*context, Qt::transparent);
        stroke->Layer()->SetAlpha(0.8f);
        engine->AddLayer(stroke->Layer());
        stamp = Packaged(*context, "Brushes/1.png");
        engine->Draw();
    }

    // 200 dabs 4 pixels apart along a gentle wave, on one row of the canvas.
    void Stroke(int row)
    {
        auto brush = std::make_shared<BitmapBrush>();
        brush->SetTexture(stamp);
        brush->SetSize(50);
        brush->SetSpacing(4);
        brush->SetColor(QColor(200, 30, 60));
        stroke->Layer()->AddBrush(brush);
        const double y = 120 + (row % 8) * 110;
        for (int i = 0; i <= 40; ++i)
            brush->Add({QPointF(300 + i * 19.95, y + 25 * std::sin(i * 0.2)), -1});
        brush->End();
    }

    std::shared_ptr<DrawingContext> context;
    std::shared_ptr<SwapChainPresenter> presenter;
    std::shared_ptr<DrawEngine> engine;
    std::shared_ptr<Layer> background;
    std::shared_ptr<DrawLayer> photo, lower, selected, stroke;
    std::shared_ptr<XUImage> stamp;
};

void BM_StrokeFrame(benchmark::State& state)
{
    DrawingStack stack;
    int row = 0;
    for (auto _ : state) {
        stack.Stroke(row++);
        stack.engine->Draw();
    }
    const QRect redrawn = stack.engine->LastRedrawnRegion().boundingRect();
    state.counters["redrawn_px"] = redrawn.width() * redrawn.height();
}
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMillisecond);

// The merge alone (of the stroke's area, as the page merges it), then the
// whole end of a stroke as the page runs it.
void BM_MergeAtStrokeEnd(benchmark::State& state)
{
    DrawingStack stack;
    const bool whole = state.range(0) == 1;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::uint64_t start = stack.stroke->Layer()->GetTexture()->Revision();
        stack.Stroke(row++);
        stack.engine->Draw();
        const QRect area = stack.stroke->Layer()->GetTexture()->ChangedSince(start);
        state.ResumeTiming();
        stack.selected->MergeWith(*stack.context, *stack.stroke, area);
        if (whole) {
            stack.stroke->Layer()->Clear(*stack.context, Qt::transparent, area);
            stack.engine->Draw();
            stack.selected->Invalidate(*stack.context);
        } else {
            state.PauseTiming();
            stack.stroke->Layer()->Clear(*stack.context, Qt::transparent, area);
            stack.engine->Draw();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MergeAtStrokeEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    DrawingStack stack;
    for (int row = 0; row < 8; ++row) {
        stack.Stroke(row);
        stack.engine->Draw();
        stack.selected->MergeWith(*stack.context, *stack.stroke);
        stack.stroke->Layer()->Clear(*stack.context, Qt::transparent);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        stack.engine->RemoveLayerFromEngine(stack.background);
        auto target = std::make_shared<XUImage>();
        target->SetSource(*stack.context, BitmapInfo(kCanvas.width(), kCanvas.height()));
        stack.context->Bind(std::make_shared<ImagePresenter>(target, QSizeF(kCanvas)));
        stack.engine->SetScreenBackgroundColor(Qt::transparent);
        stack.engine->Draw();
        bytes = static_cast<std::size_t>(PngEncoder::Encode(target->Pixels()).size());
        state.PauseTiming();
        stack.engine->AddLayerAt(0, stack.background);
        stack.context->Bind(stack.presenter);
        state.ResumeTiming();
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
