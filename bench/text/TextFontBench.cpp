// Speed of the font list and of a font change. The list: all 30 packaged
// previews built (each "Abc" laid out, fitted to 50 high and drawn). A font
// change on a text item over a large picture: the item's
// SetFont (the brush takes the face, the item is re-measured and gets a new
// texture) and the engine's draw of the result, on a surface of the picture's
// pixel size. The fonts are the packaged ones, read from QUORBEL_ASSETS (or
// the source tree's assets/ when run from the project folder).
//
//   QUORBEL_ASSETS=$PWD/assets text_font_bench
#include "bench/drawing/BenchPhoto.h"
#include "resources/FontManager.h"
#include "composition/text/FontsListView.h"
#include "composition/text/TextSprite.h"
#include "core/files/WFile.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/XUImage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <memory>

using namespace LumetraC;
using Quorbel::FontManager;
using Quorbel::Editor::SpriteBase;
using Quorbel::Text::TextSprite;

namespace {

QString FontFile(const QString& entry)
{
    return Quorbel::IO::WFile(QString::fromLatin1(FontManager::FolderUri) + FontManager::FileName(entry)).FileFullPath();
}

// A 4000 × 3000 picture shown 1000 display units wide (ScaleK 0.25) with a
// two-line text item over it, as the add page sets one up.
struct TextPage {
    TextPage() : context(std::make_shared<DrawingContext>())
    {
        SpriteBase::ScaleK = 0.25;
        engine = std::make_shared<DrawEngine>(context);
        presenter = std::make_shared<SwapChainPresenter>(nullptr, QSizeF(picture));
        context->Bind(presenter);
        auto photo = std::make_shared<Layer>();
        auto texture = std::make_shared<XUImage>();
        texture->SetSource(*context, LumetraC::Bench::Photo(picture));
        photo->SetTexture(texture);
        engine->AddLayer(photo);

        parent = new QGraphicsRectItem(0, 0, 1000, 750);
        scene.addItem(parent);
        sprite = new TextSprite(context);
        sprite->setParentItem(parent);
        sprite->AddLayerToDrawEngine(engine, context);
        auto blank = std::make_shared<XUImage>();
        blank->SetSource(*context, BitmapInfo(4000, 3000));
        sprite->SetTexture(blank);
        auto brush = std::make_shared<TextBrush>();
        brush->SetLayoutSize(static_cast<float>(sprite->Width() / SpriteBase::ScaleK),
                             static_cast<float>(sprite->Height() / SpriteBase::ScaleK));
        sprite->AddBrushToLayer(brush);
        sprite->SetText(QStringLiteral("Summer evening\nby the sea"));
        const QString first = FontManager::FontsName.front();
        brush->SetResources(0, FontManager::FamilyName(first), FontFile(first), static_cast<float>(40 / SpriteBase::ScaleK),
                            sprite->Text());
        brush->SimpleFill(true, 0xFFFFFF);
        sprite->AddBrushToLayer(brush);
        sprite->Layer()->SetTranslationX(2000);
        sprite->Layer()->SetTranslationY(1500);
        sprite->EditText();
        engine->Draw();
    }

    const QSize picture{4000, 3000};
    std::shared_ptr<DrawingContext> context;
    std::shared_ptr<DrawEngine> engine;
    std::shared_ptr<SwapChainPresenter> presenter;
    QGraphicsScene scene;
    QGraphicsRectItem* parent = nullptr;
    TextSprite* sprite = nullptr;
};

// One font change: the next packaged font set on the item, and the frame drawn.
void BM_TextFontChange(benchmark::State& state)
{
    TextPage page;
    std::size_t next = 1;
    for (auto _ : state) {
        const QString& entry = FontManager::FontsName[next];
        page.sprite->SetFont(FontManager::FamilyName(entry), FontFile(entry));
        page.engine->Draw();
        next = (next + 1) % FontManager::FontsName.size();
    }
    state.counters["layer_w"] = page.sprite->Layer()->Width();
    state.counters["layer_h"] = page.sprite->Layer()->Height();
}
BENCHMARK(BM_TextFontChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// All packaged previews, as the list builds them when the text tools open.
void BM_FontPreviews(benchmark::State& state)
{
    // The first list of the process also registers the font files.
    QElapsedTimer first;
    first.start();
    Quorbel::Text::FontsListView list;
    state.counters["construct_ms"] = static_cast<double>(first.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        list.GetSwapChainPanel();
        benchmark::DoNotOptimize(list.Panels.data());
    }
    state.counters["previews"] = static_cast<double>(list.Panels.size());
}
BENCHMARK(BM_FontPreviews)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QUORBEL_ASSETS"))
        qputenv("QUORBEL_ASSETS", "assets");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
