#include "platform/drawing/PatterFillBrush.h"

#include "platform/drawing/XUImage.h"

#include <QPainter>

#include <cmath>

namespace LumetraC {

void PatterFillBrush::SetTexture(std::shared_ptr<XUImage> tile, const QSizeF& area)
{
    m_tile = std::move(tile);
    m_area = area;
    Invalidate();
}

void PatterFillBrush::Render(Layer&, XUImage& target)
{
    if (!m_tile || m_tile->Pixels().isNull() || target.Pixels().isNull())
        return;
    QImage out = target.Pixels();
    const QRect area = QRect(0, 0, static_cast<int>(std::ceil(m_area.width())),
                             static_cast<int>(std::ceil(m_area.height())))
                           .intersected(out.rect());
    if (area.isEmpty())
        return;
    {
        QPainter painter(&out);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, QBrush(m_tile->Pixels()));
    }
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
