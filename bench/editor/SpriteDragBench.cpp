// Speed of an item being dragged over the picture: per frame one drag step of
// the item's own manipulation handler (which runs its render pass) and the
// engine's draw of what changed, on a surface of the picture's pixel size.
//
//   sprite_drag_bench
#include "bench/drawing/BenchPhoto.h"
#include "editor/sprites/Sprite.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

using namespace LumetraC;
using Quorbel::Editor::Sprite;
using Quorbel::Editor::SpriteBase;

namespace {

std::shared_ptr<XUImage> Texture(const QImage& image)
{
    auto texture = std::make_shared<XUImage>();
    texture->SetSource(DrawingContext(), image);
    return texture;
}

// A 4000 × 3000 picture shown 1000 display units wide (ScaleK 0.25), with
// one 1000 × 1000 picture-pixel item over it.
struct DragPage {
    DragPage() : context(std::make_shared<DrawingContext>())
    {
        SpriteBase::ScaleK = 0.25;
        engine = std::make_shared<DrawEngine>(context);
        presenter = std::make_shared<SwapChainPresenter>(nullptr, QSizeF(picture));
        context->Bind(presenter);
        auto photo = std::make_shared<Layer>();
        photo->SetTexture(Texture(LumetraC::Bench::Photo(picture)));
        engine->AddLayer(photo);

        QImage art(1000, 1000, PixelMath::kTextureFormat);
        art.fill(QColor(200, 80, 40, 220));
        sprite = std::make_unique<Sprite>(false, true);
        sprite->SetWidth(1000 * SpriteBase::ScaleK);
        sprite->SetHeight(1000 * SpriteBase::ScaleK);
        sprite->SetTexture(Texture(art));
        sprite->AddLayerToDrawEngine(engine, context);
        sprite->SetRotation(10);
        sprite->SpriteRender();
        engine->Draw();
    }

    const QSize picture{4000, 3000};
    std::shared_ptr<DrawingContext> context;
    std::shared_ptr<DrawEngine> engine;
    std::shared_ptr<SwapChainPresenter> presenter;
    std::unique_ptr<Sprite> sprite;
};

// One frame of a drag: the item moves 6 display units (24 picture pixels)
// and the engine draws the item's old and new places.
void BM_SpriteDragFrame(benchmark::State& state)
{
    DragPage page;
    double dx = 6;
    for (auto _ : state) {
        const double x = page.sprite->TranslationX();
        if (x > 600 || x < 0)
            dx = -dx;
        Quorbel::Platform::ManipulationDeltaRoutedEventArgs e;
        e.Position = page.sprite->mapToScene(QPointF(125, 125));
        e.Delta.Translation = QPointF(dx, dx / 3);
        page.sprite->UserControl_ManipulationDelta(page.sprite.get(), e);
        page.engine->Draw();
    }
    const QRect redrawn = page.engine->LastRedrawnRegion().boundingRect();
    state.counters["redrawn_px"] = redrawn.width() * redrawn.height();
}
BENCHMARK(BM_SpriteDragFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The render pass alone, for scale.
void BM_SpriteRenderPass(benchmark::State& state)
{
    DragPage page;
    for (auto _ : state) {
        page.sprite->SpriteRender();
        benchmark::DoNotOptimize(page.sprite->Layer()->TranslationX());
    }
}
BENCHMARK(BM_SpriteRenderPass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
