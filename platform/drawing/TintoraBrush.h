#pragma once

#include "platform/drawing/ColorSplash.h"
#include "platform/drawing/DrawBrushInfo.h"
#include "platform/drawing/PictureBrush.h"

#include <memory>

namespace LumetraC {

class DrawingContext;

// The colour-splash brush: paints its picture with up to three picked
// colours kept and the rest grey or sepia (ColorSplash) over the whole layer.
//
// Slot i's hue range is set by the properties 2i (below the picked hue) and
// 2i + 1 (above it), fractions of a full turn. Sampling a point with a slot
// index picks that point's colour into the slot.
class TintoraBrush : public PictureBrush {
public:
    TintoraBrush(const DrawingContext& context, std::shared_ptr<DrawBrushInfo> info);

    void SetTexture(std::shared_ptr<XUImage> picture, const DrawingContext& context);
    // The hue ranges of the three slots and the rendition (0 grey, 1 sepia).
    void SetValues(float min1, float max1, float min2, float max2, float min3, float max3, float mode);
    // Renders the whole picture grey (mode 0) or sepia (1) into `output`.
    void GrayScaleOrSepia(const DrawingContext& context, const std::shared_ptr<XUImage>& output, float mode);

    // Samples the picture's colour at (x, y), clamped to the picture; GetR,
    // GetG and GetB then report it. With a slot index the colour is also
    // picked into that slot.
    void ColorPixelCoordinate(const DrawingContext& context, float x, float y);
    void ColorPixelCoordinate(const DrawingContext& context, float x, float y, int slot);
    int GetR() const { return m_r; }
    int GetG() const { return m_g; }
    int GetB() const { return m_b; }

    void SetEffectMinProps(int index, float value, int slot);
    void SetEffectMaxProps(int index, float value, int slot);
    // 0 grey, 1 sepia.
    void SetEffectSplashProp(float mode);
    // false shows the picture without the effect.
    void EffectStateOnScreen(bool on);
    // Empties the slot of property `index` (2i or 2i + 1 for slot i).
    void ResetColor(int index, const DrawingContext& context);

    const ColorSplash::Slots& Slots() const { return m_slots; }
    void DXDispose() override;

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    ColorSplash::Slot* SlotFor(int index, int slot);

    std::shared_ptr<DrawBrushInfo> m_info;
    std::shared_ptr<XUImage> m_picture;
    ColorSplash::Slots m_slots;
    // The picture's hues, found at the first draw after the picture changed.
    ColorSplash::HueMap m_hues;
    ColorSplash::Rendition m_rendition = ColorSplash::Rendition::Gray;
    bool m_effectOn = true;
    int m_r = 0;
    int m_g = 0;
    int m_b = 0;
};

} // namespace LumetraC
