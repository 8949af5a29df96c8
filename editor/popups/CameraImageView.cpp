/*
 * Draws one picture centred on black, with a turn, a scale and a mirror that are applied only
 * while painting, so the stored image stays as it was set. Each setter stores its value and asks
 * for a repaint. The screen and Rendered both go through Paint and so show the same picture.
 */
#include "editor/popups/CameraImageView.h"

#include <QMouseEvent>
#include <QPainter>

namespace Quorbel::Editor {

CameraImageView::CameraImageView(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so Paint must fill the whole rectangle even when there
    // is no image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CameraImageView::SetImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void CameraImageView::SetMirrored(bool mirrored)
{
    m_mirrored = mirrored;
    update();
}

void CameraImageView::SetRotation(double degrees)
{
    m_rotation = degrees;
    update();
}

void CameraImageView::SetScale(double scale)
{
    m_scale = scale;
    update();
}

void CameraImageView::Paint(QPainter& painter) const
{
    painter.fillRect(rect(), Qt::black);
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 4000x3000 photo in a 300x400 widget is fitted to 300x225, before the turn and the scale.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_rotation);
    painter.scale(m_mirrored ? -m_scale : m_scale, m_scale);
    painter.drawImage(QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()), m_image);
}

void CameraImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

QImage CameraImageView::Rendered() const
{
    QImage out(size(), QImage::Format_RGB32);
    QPainter painter(&out);
    Paint(painter);
    return out;
}

void CameraImageView::mousePressEvent(QMouseEvent* event)
{
    emit Pressed();
    event->accept();
}

} // namespace Quorbel::Editor
