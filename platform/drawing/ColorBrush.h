#pragma once

#include "platform/drawing/ColorBrushInfo.h"
#include "platform/drawing/PictureBrush.h"

#include <memory>

namespace LumetraC {

// Paints the settings' source picture with its tonal values applied
// (ToneAdjustment) over the whole layer, reading the values when it paints:
// however many colour brushes a layer holds, the last one painted decides.
class ColorBrush : public PictureBrush {
public:
    explicit ColorBrush(std::shared_ptr<ColorBrushInfo> info);

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    std::shared_ptr<ColorBrushInfo> m_info;
};

} // namespace LumetraC
