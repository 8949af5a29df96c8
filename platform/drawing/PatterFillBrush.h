#pragma once

#include "platform/drawing/PictureBrush.h"

#include <QSizeF>

#include <memory>

namespace LumetraC {

// Covers an area of the layer's texture, from its top-left corner, with
// copies of a tile picture at the tile's own pixel size, starting at the
// corner. The area takes the tile's pixels as they are (a translucent tile
// stays translucent); the texture outside the area is left alone.
class PatterFillBrush : public PictureBrush {
public:
    PatterFillBrush() = default;

    void SetTexture(std::shared_ptr<XUImage> tile, const QSizeF& area);

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    std::shared_ptr<XUImage> m_tile;
    QSizeF m_area;
};

} // namespace LumetraC
