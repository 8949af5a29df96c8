#pragma once

#include "platform/drawing/GradientInfo.h"
#include "platform/drawing/PictureBrush.h"

#include <QSizeF>

#include <memory>

namespace LumetraC {

// Fills its layer with the settings' source picture faded by the gradient
// (see GradientInfo), reading the settings when it paints.
class GradientMaskBrush : public PictureBrush {
public:
    explicit GradientMaskBrush(std::shared_ptr<GradientInfo> info);

    // The gradient's opacity at a position of a layer of the given size, 0..1.
    float OpacityAt(QPointF point, QSizeF size) const;

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    std::shared_ptr<GradientInfo> m_info;
};

} // namespace LumetraC
