/*
 * Holds a texture with its brushes and looks, and turns them into the pixels to be shown.
 * PaintBrushes lets the brushes write into the texture; EffectivePixels then derives the picture
 * with hue, tint, grey and blur, and ShadowPixels derives the shadow from that picture. The looks
 * setters store a value and bump counters: Changed marks a new appearance, while LooksChanged also
 * alters the shadow's cache key. Methods that write pixels directly finish with MarkChanged for
 * the touched area.
 */
#include "platform/drawing/Layer.h"

#include "platform/drawing/IBrush.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace LumetraC {

Layer::Layer(bool isSourceOverPrimitiveBlendNeeded) : m_sourceOverPrimitives(isSourceOverPrimitiveBlendNeeded) {}

Layer::~Layer() = default;

void Layer::SetTexture(std::shared_ptr<XUImage> texture)
{
    if (texture == m_texture)
        return;
    QObject::disconnect(m_textureConnection);
    m_texture = std::move(texture);
    if (m_texture)
        m_textureConnection = connect(m_texture.get(), &XUImage::Loaded, this, &Layer::TextureLoaded);
    // The cache must go with the old texture: the shadow key holds only revision numbers, so a new
    // texture with the same count could otherwise get the old shadow.
    m_cache.Release();
    Changed();
    MatrixChanged(); // the default size follows the texture
}

float Layer::TexturePixelWidth() const
{
    return m_texture ? m_texture->PixelWidth() : 0.f;
}

float Layer::TexturePixelHeight() const
{
    return m_texture ? m_texture->PixelHeight() : 0.f;
}

QSizeF Layer::DefaultSize() const
{
    return {TexturePixelWidth(), TexturePixelHeight()};
}

void Layer::AddBrush(std::shared_ptr<IBrush> brush)
{
    if (!brush)
        return;
    if (std::find(m_brushes.begin(), m_brushes.end(), brush) != m_brushes.end()) {
        brush->Readded();
        return;
    }
    m_brushes.push_back(std::move(brush));
}

void Layer::ClearAllBrushes()
{
    m_brushes.clear();
}

void Layer::PaintBrushes()
{
    // A brush may add brushes or textures while it paints; work on a copy.
    const std::vector<std::shared_ptr<IBrush>> brushes = m_brushes;
    // The copy also keeps each brush alive if the list is cleared meanwhile; a brush added during
    // this loop waits for the next call.
    for (const auto& brush : brushes)
        brush->PaintInto(*this);
    m_brushes.erase(std::remove_if(m_brushes.begin(), m_brushes.end(),
                                   [](const std::shared_ptr<IBrush>& b) { return b->IsSpent(); }),
                    m_brushes.end());
}

void Layer::Clear(const DrawingContext& context, const QColor& color)
{
    if (m_texture)
        m_texture->Clear(context, color);
}

void Layer::InvertLayerBitmap(const DrawingContext&, const std::shared_ptr<XUImage>& image)
{
    if (!m_texture || m_texture->Pixels().isNull())
        return;
    QImage& pixels = m_texture->PixelsForWriting();
    QImage source;
    // With no image the source stays null and the loop writes 0 to every pixel, clearing the
    // texture.
    if (image && !image->Pixels().isNull())
        source = image->Pixels().size() == pixels.size()
                     ? image->Pixels()
                     : image->Pixels().scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        const auto* src = source.isNull() ? nullptr : reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // All four channels scale alike, and adding 127 rounds to nearest: alpha 55 leaves
            // keep at 200, so a channel of 100 becomes 20127 / 255 = 78.
            const int keep = 255 - qAlpha(row[x]);
            const QRgb s = src ? src[x] : 0;
            row[x] = qRgba((qRed(s) * keep + 127) / 255, (qGreen(s) * keep + 127) / 255,
                           (qBlue(s) * keep + 127) / 255, (qAlpha(s) * keep + 127) / 255);
        }
    }
    m_texture->MarkChanged(pixels.rect());
}

void Layer::MergeWithLayer(const DrawingContext&, const std::shared_ptr<Layer>& other)
{
    Merge(other, std::nullopt);
}

void Layer::MergeWithLayer(const DrawingContext&, const std::shared_ptr<Layer>& other, const QRect& otherArea)
{
    Merge(other, otherArea);
}

void Layer::Merge(const std::shared_ptr<Layer>& other, const std::optional<QRect>& otherArea)
{
    if (!other || other.get() == this || !m_texture || m_texture->Pixels().isNull() || !other->GetTexture())
        return;
    const auto mine = TextureToSurface(m_texture->Pixels().size());
    const auto theirs = other->TextureToSurface(other->GetTexture()->Pixels().size());
    if (!mine || !theirs || !mine->isInvertible())
        return;
    const QImage& source = other->EffectivePixels();
    if (source.isNull())
        return;
    // Qt applies the left factor first: a pixel of `other` goes to the surface and then back into
    // this texture. With a shift of 30 for theirs and 10 for mine, pixel 0 lands at 20.
    const QTransform toMine = *theirs * mine->inverted();
    QImage& pixels = m_texture->PixelsForWriting();
    QRect changed = pixels.rect();
    if (otherArea) {
        // Smooth sampling reaches one pixel beyond the mapped area.
        changed &= toMine.mapRect(QRectF(*otherArea)).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (changed.isEmpty())
            return;
    }
    {
        QPainter painter(&pixels);
        // The clip is in this texture's pixels, so it has to be set before toMine becomes the
        // painter's transform.
        painter.setClipRect(changed);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(other->Alpha());
        painter.setTransform(toMine);
        painter.drawImage(0, 0, source);
    }
    m_texture->MarkChanged(changed);
}

void Layer::Clear(const DrawingContext&, const QColor& color, const QRect& area)
{
    if (!m_texture || m_texture->Pixels().isNull())
        return;
    QImage& pixels = m_texture->PixelsForWriting();
    const QRect part = area & pixels.rect();
    if (part.isEmpty())
        return;
    {
        QPainter painter(&pixels);
        // Source mode replaces pixels instead of blending, so a transparent colour erases the
        // area.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(part, color);
    }
    m_texture->MarkChanged(part);
}

void Layer::SetShadowParams(float blur, float translationX, float translationY, bool hasShadow)
{
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.f; };
    m_shadowBlur = std::max(0.f, finite(blur));
    m_shadowX = finite(translationX);
    m_shadowY = finite(translationY);
    m_hasShadow = hasShadow;
    // The looks revision stays as it is: the cache compares the shadow's blur separately, and the
    // offset is not baked into the shadow image.
    Changed();
}

void Layer::SetFillColor(const QColor& color)
{
    if (m_effects.fill == color)
        return;
    m_effects.fill = color.isValid() ? color : QColor(0, 0, 0, 0);
    LooksChanged();
}

void Layer::SetHueValue(float degrees)
{
    // A stored NaN would differ from itself in every comparison and defeat the cached picture, so
    // it is refused here.
    if (!std::isfinite(degrees) || m_effects.hue == degrees)
        return;
    m_effects.hue = degrees;
    LooksChanged();
}

void Layer::SetBlurValue(float pixels)
{
    if (!std::isfinite(pixels) || m_effects.blur == pixels)
        return;
    m_effects.blur = std::max(0.f, pixels);
    LooksChanged();
}

void Layer::SetIsGray(bool gray)
{
    if (m_effects.gray == gray)
        return;
    m_effects.gray = gray;
    LooksChanged();
}

void Layer::SetIsDrawNeeded(bool needed)
{
    m_isDrawNeeded = needed;
    if (needed)
        Changed();
}

void Layer::SetBlendMode(BlendModes mode)
{
    if (m_blendMode == mode)
        return;
    m_blendMode = mode;
    Changed();
}

const QImage& Layer::EffectivePixels()
{
    // Static, because the caller gets a reference that must outlive the call.
    static const QImage kNone;
    if (!m_texture)
        return kNone;
    return m_cache.Apply(*m_texture, m_effects);
}

const QImage& Layer::ShadowPixels()
{
    static const QImage kNone;
    if (!m_hasShadow || !m_texture)
        return kNone;
    const QImage& effective = EffectivePixels();
    if (effective.isNull())
        return kNone;
    // Shadow writes only its own image, so `effective`, which may refer into the same cache, stays
    // valid. Texture revision 3 with looks revision 5 gives the key 3145728 ^ 5 = 3145733.
    return m_cache.Shadow(effective, (m_texture->Revision() << 20) ^ m_looksRevision, m_shadowBlur);
}

void Layer::Dispose()
{
    // Without this, a texture still held elsewhere could go on raising TextureLoaded through this
    // layer.
    QObject::disconnect(m_textureConnection);
    m_texture.reset();
    m_brushes.clear();
    m_cache.Release();
    Changed();
}

} // namespace LumetraC
