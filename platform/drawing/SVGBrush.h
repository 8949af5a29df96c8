#pragma once

#include "platform/drawing/PictureBrush.h"
#include "platform/drawing/SVGBean.h"

#include <QSizeF>

#include <memory>

namespace LumetraC {

// Paints a parsed SVG picture, stretched to SetSize (its own size until set),
// at the top-left of its layer's texture. The texture is cleared first unless
// the layer asks for source-over primitives. ClearBrush(true) paints the
// shapes as an opaque white mask.
class SVGBrush : public PictureBrush {
public:
    explicit SVGBrush(std::shared_ptr<SVGBean> bean);

    void SetSize(float width, float height);
    void ClearBrush(bool shapeMask);

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    std::shared_ptr<SVGBean> m_bean;
    QSizeF m_size;
    bool m_shapeMask = false;
};

} // namespace LumetraC
