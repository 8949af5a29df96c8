#pragma once

#include "platform/drawing/ToneSettings.h"

#include <memory>

namespace LumetraC {

class XUImage;

// The colour brush's settings: the thirteen tonal values and the picture
// they are applied to. Copies (the copy constructor, Copy) take the tonal
// values; the copy constructor also shares the source picture.
class ColorBrushInfo : public ToneSettings {
public:
    ColorBrushInfo() = default;
    ColorBrushInfo(const ColorBrushInfo&) = default;
    ColorBrushInfo& operator=(const ColorBrushInfo&) = default;

    // Takes the thirteen values of `other`; the source picture stays.
    void Copy(const ColorBrushInfo& other);
    void Copy(const std::shared_ptr<ColorBrushInfo>& other);

    std::shared_ptr<XUImage> SourceImage;
};

} // namespace LumetraC
