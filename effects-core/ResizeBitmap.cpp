/*
 * Works out a reduced size for a bitmap and redraws it with QPainter. The size rule runs first;
 * when it yields none, the caller gets back the very same bitmap object instead of a copy, so a
 * later change to the result also changes the source.
 */
#include "effects-core/ResizeBitmap.h"

#include <QPainter>

#include <stdexcept>

namespace Quorbel::Editor::Effects {

std::optional<QSize> ResizeBitmap::ShrunkSize(int32_t width, int32_t height, int32_t leyoutWidth,
                                              int32_t leyoutHeight)
{
    if (leyoutWidth == 0 || leyoutHeight == 0) {
        throw std::domain_error("a layout without width or height has no size to shrink to");
    }
    // Whole division drops fractions: 2399 pixels over a layout 800 wide count as 2, which alone
    // does not shrink, while 4000 x 3000 in 800 x 600 gives k = 5 and becomes 1600 x 1200.
    const int32_t rw = width / leyoutWidth;
    const int32_t rh = height / leyoutHeight;
    const int32_t k = rw >= rh ? rw : rh;
    if (k <= 2) {
        return std::nullopt;
    }
    const float w = static_cast<float>(width) / static_cast<float>(k) * 2.0f;
    const float h = static_cast<float>(height) / static_cast<float>(k) * 2.0f;
    return QSize(static_cast<int32_t>(w), static_cast<int32_t>(h));
}

QCoro::Task<std::shared_ptr<Imaging::WriteableBitmap>> ResizeBitmap::ScalingWrtBitmap(
    std::shared_ptr<Imaging::WriteableBitmap> wrtB, int32_t leyoutWidth, int32_t leyoutHeight) const
{
    if (!wrtB) {
        throw std::invalid_argument("there is no bitmap to shrink");
    }
    const std::optional<QSize> size = ShrunkSize(wrtB->PixelWidth(), wrtB->PixelHeight(), leyoutWidth, leyoutHeight);
    if (!size) {
        co_return wrtB;
    }
    auto drawing = CreatWBDisWH(wrtB, size->width(), size->height());
    co_return co_await drawing;
}

QCoro::Task<std::shared_ptr<Imaging::WriteableBitmap>> ResizeBitmap::CreatWBDisWH(
    std::shared_ptr<Imaging::WriteableBitmap> wrtbl, int32_t x, int32_t y) const
{
    if (!wrtbl || x < 1 || y < 1) {
        throw std::invalid_argument("a bitmap is drawn at 1 x 1 pixels or more");
    }
    QImage drawn(x, y, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, which would show through wherever the source is
    // transparent.
    drawn.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed on.
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, x, y), wrtbl->Picture());
    }
    co_return std::make_shared<Imaging::WriteableBitmap>(drawn);
}

}  // namespace Quorbel::Editor::Effects
