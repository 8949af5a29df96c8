#pragma once

namespace Quorbel::Draw::Brush {

// How a drawing brush paints: plain round dabs, or a stamp picture.
enum class BrushType : int { SimpleBrush = 0, BitmapBrush = 1 };

} // namespace Quorbel::Draw::Brush
