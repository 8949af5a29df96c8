/*
 * Keeps the latest frame and paints it stretched over the item's area.
 */
#include "camera/CameraPreviewItem.h"

#include <QPainter>

namespace Quorbel::PhotoChooser {

void CameraPreviewItem::SetFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void CameraPreviewItem::SetArea(const QSizeF& size)
{
    if (size == m_size)
        return;
    // The scene must hear of this while boundingRect still gives the old size, or its index goes
    // stale.
    prepareGeometryChange();
    m_size = size;
}

void CameraPreviewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_frame.isNull() || m_size.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_frame);
}

} // namespace Quorbel::PhotoChooser
