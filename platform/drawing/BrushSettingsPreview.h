#pragma once

#include "platform/drawing/PictureBrush.h"

namespace LumetraC {

// Paints one sample stroke, a gentle S across the middle of its layer, in
// white, so that a settings panel can show what the brush will do.
// SetParameters takes the stroke's width, opacity (0..1, larger values
// count as 1) and soft-edge width in pixels. SetMultibrushParameters takes
// opacity and softness for the free-crop panel, whose preview strip shows no
// size: the stroke is as wide as half the strip, and with `multibrush` it is
// drawn as three thinner parallel strokes.
class BrushSettingsPreview : public PictureBrush {
public:
    BrushSettingsPreview() = default;

    void SetParameters(float size, float opacity, float hardness);
    void SetMultibrushParameters(float opacity, float hardness, bool multibrush);

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    float m_size = 20;
    bool m_sizeFromStrip = false;
    float m_opacity = 1;
    float m_hardness = 0;
    bool m_multibrush = false;
};

} // namespace LumetraC
