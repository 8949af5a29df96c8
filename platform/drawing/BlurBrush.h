#pragma once

#include "platform/drawing/PictureBrush.h"

#include <memory>

namespace LumetraC {

// Paints its source picture, Gaussian-blurred, over the whole layer
// (stretched to the layer's texture). The blur amount is relative to the
// picture: σ = amount × the longer side ÷ 1000 pixels, so an amount of 10 is
// the same look on a small and a large picture; 0 paints the picture sharp.
class BlurBrush : public PictureBrush {
public:
    explicit BlurBrush(std::shared_ptr<XUImage> source);

    void SetBlur(float amount);
    float Blur() const { return m_blur; }

    // σ in pixels for a blur amount on a picture whose longer side is `longSide`.
    static float Sigma(float amount, int longSide);

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    std::shared_ptr<XUImage> m_source;
    float m_blur = 0;
};

} // namespace LumetraC
