#pragma once

#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace LumetraC::Testing {

// A texture holding a copy of `image`.
inline std::shared_ptr<XUImage> TextureOf(const QImage& image)
{
    DrawingContext context;
    auto texture = std::make_shared<XUImage>();
    texture->SetSource(context, image);
    return texture;
}

// A texture of the given size filled with one colour.
inline std::shared_ptr<XUImage> FilledTexture(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return TextureOf(image);
}

// A picture with a different colour in every pixel, so that a shifted or
// mirrored copy never equals the original.
inline QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                                      ((x + y) * 7) & 0xff));
    return image;
}

inline std::shared_ptr<Layer> LayerOf(std::shared_ptr<XUImage> texture)
{
    auto layer = std::make_shared<Layer>();
    layer->SetTexture(std::move(texture));
    return layer;
}

// Draws the engine off-screen at the given size and returns the frame.
inline QImage RenderOffscreen(const std::shared_ptr<DrawingContext>& context, DrawEngine& engine, QSize size)
{
    auto target = std::make_shared<XUImage>();
    context->Bind(std::make_shared<ImagePresenter>(target, QSizeF(size)));
    engine.Draw();
    return target->Pixels().copy();
}

// The largest difference of any channel between two images of one size.
inline int MaxChannelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage ca = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage cb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int y = 0; y < ca.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(ca.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(cb.constScanLine(y));
        for (int x = 0; x < ca.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                              std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
        }
    }
    return worst;
}

} // namespace LumetraC::Testing
