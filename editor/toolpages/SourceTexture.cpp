/*
 * Loads a picture file into a texture and builds a tappable sprite from it for a page.
 * LoadSourceItem waits for LoadSourceTexture, then checks that the page still exists before it
 * touches the scene.
 */
#include "editor/toolpages/SourceTexture.h"

#include "editor/sprites/Sprite.h"
#include "lumetra/UImage.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"

#include <stdexcept>

namespace Quorbel::Editor {

// The texture is held by reference across the wait, so the caller must keep it alive until the
// task ends.
QCoro::Task<void> LoadSourceTexture(Lumetra::UImage& texture, IO::WFile file,
                                    std::shared_ptr<LumetraC::DrawingContext> context)
{
    auto loading = texture.LoadAsync(std::move(file), *context);
    co_await loading;
    if (!texture.IsLoaded())
        throw std::runtime_error("The picture could not be read.");
}

// If the page goes away during loading the result is an empty SourceItem, and holder is not used.
QCoro::Task<SourceItem> LoadSourceItem(QPointer<QObject> page, IO::WFile file,
                                       std::shared_ptr<LumetraC::DrawingContext> context, QGraphicsItem* holder,
                                       std::shared_ptr<LumetraC::DrawEngine> engine,
                                       std::shared_ptr<LumetraC::DrawingContext> layerContext,
                                       std::function<void()> tapped)
{
    Lumetra::UImage texture;
    auto loading = LoadSourceTexture(texture, std::move(file), std::move(context));
    co_await loading;
    // The holder goes with the page.
    if (!page)
        co_return SourceItem{};
    SourceItem source{Sprite::Still(texture, holder), texture.InnerUImage()->PixelWidth(),
                      texture.InnerUImage()->PixelHeight()};
    // With the page as context, the connection ends when the page is destroyed, so tapped is not
    // called after that.
    QObject::connect(source.item, &SpriteBase::Tapped, page, std::move(tapped));
    source.item->AddLayerToDrawEngine(engine, layerContext);
    co_return source;
}

} // namespace Quorbel::Editor
