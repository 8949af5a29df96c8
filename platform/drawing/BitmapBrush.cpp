#include "platform/drawing/BitmapBrush.h"

#include "platform/drawing/Layer.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace LumetraC {

void BitmapBrush::SetTexture(std::shared_ptr<XUImage> stamp)
{
    m_stampTexture = std::move(stamp);
    m_stampValid = false;
}

void BitmapBrush::SetSize(float size)
{
    if (std::isfinite(size) && size > 0.f) {
        m_size = size;
        m_stampValid = false;
    }
}

void BitmapBrush::SetSpacing(float spacing)
{
    if (std::isfinite(spacing))
        m_spacing = std::max(1.f, spacing);
}

void BitmapBrush::SetColor(const QColor& color)
{
    m_color = color.isValid() ? color : QColor(Qt::black);
    m_stampValid = false;
}

void BitmapBrush::SetAngle(float degrees)
{
    if (std::isfinite(degrees)) {
        m_angle = degrees;
        m_stampValid = false;
    }
}

void BitmapBrush::Add(const Touch& touch)
{
    m_ended = false;
    m_path.points.push_back(touch);
}

void BitmapBrush::End()
{
    if (m_ended)
        return;
    m_ended = true;
    m_path.breaks.push_back(m_path.points.size());
}

bool BitmapBrush::IsSpent() const
{
    return m_ended && m_painted >= m_path.points.size();
}

void BitmapBrush::DXDispose()
{
    m_stamp = QImage();
    m_stampValid = false;
}

const QImage& BitmapBrush::Stamp()
{
    if (m_stampValid)
        return m_stamp;
    const int side = std::max(1, static_cast<int>(std::ceil(m_size)));
    // Coverage of the stamp, fitted into side × side.
    QImage coverage(side, side, QImage::Format_Alpha8);
    coverage.fill(0);
    if (m_stampTexture && !m_stampTexture->Pixels().isNull()) {
        const QImage& stamp = m_stampTexture->Pixels();
        bool transparent = false;
        for (int y = 0; y < stamp.height() && !transparent; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(stamp.constScanLine(y));
            for (int x = 0; x < stamp.width(); ++x) {
                if (qAlpha(row[x]) != 255) {
                    transparent = true;
                    break;
                }
            }
        }
        QImage mask(stamp.size(), QImage::Format_Alpha8);
        for (int y = 0; y < stamp.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(stamp.constScanLine(y));
            uchar* out = mask.scanLine(y);
            for (int x = 0; x < stamp.width(); ++x) {
                out[x] = static_cast<uchar>(
                    transparent ? qAlpha(row[x])
                                : 255 - PixelMath::ToByte(PixelMath::Luma(qRed(row[x]) / 255.f, qGreen(row[x]) / 255.f,
                                                                          qBlue(row[x]) / 255.f)));
            }
        }
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(m_angle);
        const QSizeF fitted = QSizeF(stamp.size()).scaled(side, side, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(-fitted.width() / 2, -fitted.height() / 2), fitted), mask);
    } else {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 255));
        painter.drawEllipse(QRectF(0, 0, side, side));
    }
    const QRgb color = PixelMath::Premultiplied(m_color);
    m_stamp = QImage(side, side, PixelMath::kTextureFormat);
    for (int y = 0; y < side; ++y) {
        const uchar* in = coverage.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(m_stamp.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int k = in[x];
            out[x] = qRgba((qRed(color) * k + 127) / 255, (qGreen(color) * k + 127) / 255,
                           (qBlue(color) * k + 127) / 255, (qAlpha(color) * k + 127) / 255);
        }
    }
    m_stampValid = true;
    return m_stamp;
}

void BitmapBrush::PaintInto(Layer& owner)
{
    if (m_painted >= m_path.points.size())
        return;
    const std::shared_ptr<XUImage> target = owner.GetTexture();
    if (!target || target->Pixels().isNull())
        return;
    const QImage& stamp = Stamp();
    QImage& pixels = target->PixelsForWriting();
    QRect changed;
    {
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_mode == BrushDrawMode::Clear)
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        const QPointF half(stamp.width() / 2.0, stamp.height() / 2.0);
        for (; m_painted < m_path.points.size(); ++m_painted) {
            if (m_painted > 0 && m_path.BreakBefore(m_painted))
                m_spacingState.Restart();
            const Touch& touch = m_path.points[m_painted];
            m_spacingState.Feed(touch.Point, touch.Pressure, m_spacing, [&](QPointF center, float) {
                const QPointF corner = center - half;
                painter.drawImage(corner, stamp);
                changed |= QRectF(corner, stamp.size()).toAlignedRect().adjusted(-1, -1, 1, 1);
            });
        }
    }
    if (!changed.isEmpty())
        target->MarkChanged(changed.intersected(pixels.rect()));
}

} // namespace LumetraC
