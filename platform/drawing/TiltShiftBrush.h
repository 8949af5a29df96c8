#pragma once

#include "platform/drawing/GaussianBlur.h"
#include "platform/drawing/PictureBrush.h"
#include "platform/drawing/ShapeInfo.h"

#include <QImage>

#include <cstdint>
#include <memory>

namespace LumetraC {

// Paints the shape's picture, blurred (as BlurBrush with the shape's Blur),
// with an alpha that is 0 where the picture should stay sharp and 1 where it
// should be blurred, fading over BrushHardness pixels across the shape's
// edge. Laid over the sharp picture it gives the tilt-shift look. It reads
// the shape when it paints; the blurred picture is kept between paints (at
// the reduced size a wide blur is computed at, enlarged as it is weighted)
// while the picture and the blur amount stay the same. A paint writes into
// the target's own pixels when their size allows, on several threads.
class TiltShiftBrush : public PictureBrush {
public:
    explicit TiltShiftBrush(std::shared_ptr<ShapeInfo> shape);

    // How much of the blurred picture shows at a picture position, 0..1.
    float BlurWeightAt(QPointF point) const;

protected:
    std::weak_ptr<Layer> Parent() const override;
    void Render(Layer& owner, XUImage& target) override;

private:
    std::shared_ptr<ShapeInfo> m_shape;
    ReducedBlur m_blurred;
    const XUImage* m_blurredSource = nullptr;
    std::uint64_t m_blurredRevision = 0;
    float m_blurredAmount = -1;
};

} // namespace LumetraC
