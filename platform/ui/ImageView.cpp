#include "platform/ui/ImageView.h"

#include <QPainter>

namespace Quorbel::Platform {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
}

void ImageView::SetSource(const QImage& source)
{
    m_source = source;
    updateGeometry();
    update();
}

void ImageView::SetStretch(Platform::Stretch stretch)
{
    if (m_stretch == stretch)
        return;
    m_stretch = stretch;
    update();
}

QRectF ImageView::PictureRect() const
{
    return StretchInto(m_source.deviceIndependentSize(), QRectF(rect()), m_stretch);
}

QSize ImageView::sizeHint() const
{
    return m_source.isNull() ? QWidget::sizeHint() : m_source.deviceIndependentSize().toSize();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (m_source.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), m_source);
}

} // namespace Quorbel::Platform
