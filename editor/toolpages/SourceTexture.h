#pragma once

#include "core/files/WFile.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

class QGraphicsItem;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
}

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Editor {

// Decodes the picture a drawing tool page works on, upright, into texture,
// on the page's drawing context, which the load keeps alive. A picture that
// cannot be read throws std::runtime_error.
QCoro::Task<void> LoadSourceTexture(Lumetra::UImage& texture, IO::WFile file,
                                    std::shared_ptr<LumetraC::DrawingContext> context);

class Sprite;

// The picture of a page that lays items over it, as the page's own item.
struct SourceItem {
    Sprite* item = nullptr;
    float pixelWidth = 0;
    float pixelHeight = 0;
};

// Loads the picture as LoadSourceTexture does and makes it a still item over
// holder, drawn by engine (with layerContext, none for the engine's own),
// whose taps call tapped; no item once page is gone, which then owns
// nothing of it. Throws as LoadSourceTexture.
QCoro::Task<SourceItem> LoadSourceItem(QPointer<QObject> page, IO::WFile file,
                                       std::shared_ptr<LumetraC::DrawingContext> context, QGraphicsItem* holder,
                                       std::shared_ptr<LumetraC::DrawEngine> engine,
                                       std::shared_ptr<LumetraC::DrawingContext> layerContext,
                                       std::function<void()> tapped);

} // namespace Quorbel::Editor
