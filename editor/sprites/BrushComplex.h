#pragma once

#include "editor/sprites/BrushType.h"
#include "platform/drawing/IBrush.h"

#include <memory>
#include <utility>

namespace Quorbel::Editor {

// The brush that paints an item's layer, with the kind of content it paints:
// a sticker's vector art or a text.
struct BrushComplex {
    std::shared_ptr<LumetraC::IBrush> CompBrush;
    BrushType Type = BrushType::None;

    BrushComplex() = default;
    BrushComplex(std::shared_ptr<LumetraC::IBrush> brush, BrushType type) : CompBrush(std::move(brush)), Type(type) {}
};

} // namespace Quorbel::Editor
