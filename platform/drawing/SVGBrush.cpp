#include "platform/drawing/SVGBrush.h"

#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"

#include <QPainter>

#include <cmath>

namespace LumetraC {

SVGBrush::SVGBrush(std::shared_ptr<SVGBean> bean) : m_bean(std::move(bean)) {}

void SVGBrush::SetSize(float width, float height)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    m_size = QSizeF(width, height);
    Invalidate();
}

void SVGBrush::ClearBrush(bool shapeMask)
{
    m_shapeMask = shapeMask;
    Invalidate();
}

void SVGBrush::Render(Layer& owner, XUImage& target)
{
    if (!m_bean || target.Pixels().isNull())
        return;
    QImage& pixels = target.PixelsForWriting();
    if (!owner.IsSourceOverPrimitiveBlendNeeded())
        pixels.fill(Qt::transparent);
    const QSizeF size = m_size.isValid() && !m_size.isEmpty() ? m_size : m_bean->ViewBox().size();
    {
        QPainter painter(&pixels);
        m_bean->Paint(painter, QRectF(QPointF(0, 0), size), m_shapeMask);
    }
    target.MarkChanged(pixels.rect());
}

} // namespace LumetraC
