#pragma once

#include "platform/drawing/IBlendable.h"
#include "platform/drawing/LayerEffects.h"
#include "platform/drawing/Matrix.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LumetraC {

class DrawingContext;
class IBrush;
class XUImage;

// One layer of a DrawEngine: a texture placed on the surface (Matrix), the
// brushes that paint into it, its blend mode and its looks (alpha, hue, tint,
// grey, blur, drop shadow).
class Layer : public QObject, public Matrix, public IBlendable {
    Q_OBJECT

public:
    // With `isSourceOverPrimitiveBlendNeeded` the shape brushes (SVG, text)
    // paint over what the texture holds; without it they replace it.
    explicit Layer(bool isSourceOverPrimitiveBlendNeeded = false);
    ~Layer() override;

    void SetTexture(std::shared_ptr<XUImage> texture);
    const std::shared_ptr<XUImage>& GetTexture() const { return m_texture; }
    float TexturePixelWidth() const;
    float TexturePixelHeight() const;

    // Adds a brush; earlier brushes stay. Adding a brush the layer already
    // holds makes it paint again with its current settings, never twice.
    void AddBrush(std::shared_ptr<IBrush> brush);
    void ClearAllBrushes();
    const std::vector<std::shared_ptr<IBrush>>& Brushes() const { return m_brushes; }

    // Fills the texture with the colour; everything painted on it is gone.
    void Clear(const DrawingContext& context, const QColor& color);
    // Where the texture is opaque it becomes clear, and where it is clear it
    // shows `image` (stretched to the texture): out = image × (1 − α).
    void InvertLayerBitmap(const DrawingContext& context, const std::shared_ptr<XUImage>& image);
    // Draws the texture of `other`, placed where `other` is and at its alpha,
    // into this layer's texture. `other` does not change.
    void MergeWithLayer(const DrawingContext& context, const std::shared_ptr<Layer>& other);
    // The same for the pixels within `otherArea` of `other`'s texture only,
    // so a merge touches, and later redraws, no more than that area.
    void MergeWithLayer(const DrawingContext& context, const std::shared_ptr<Layer>& other, const QRect& otherArea);
    // Fills `area` of the texture with the colour; the rest stays as it is.
    void Clear(const DrawingContext& context, const QColor& color, const QRect& area);

    // A drop shadow: black, blurred by `blur` pixels, moved by (x, y).
    void SetShadowParams(float blur, float translationX, float translationY, bool hasShadow);
    QColor FillColor() const { return m_effects.fill; }
    void SetFillColor(const QColor& color);
    float HueValue() const { return m_effects.hue; }
    void SetHueValue(float degrees);
    float BlurValue() const { return m_effects.blur; }
    void SetBlurValue(float pixels);
    bool IsGray() const { return m_effects.gray; }
    void SetIsGray(bool gray);
    // Marks the layer as a mask picture; kept for the pages, it does not
    // change how the layer is drawn.
    bool IsMask() const { return m_isMask; }
    void SetIsMask(bool mask) { m_isMask = mask; }
    // Asks for the layer to be drawn anew at the next draw.
    bool IsDrawNeeded() const { return m_isDrawNeeded; }
    void SetIsDrawNeeded(bool needed);

    BlendModes BlendMode() const override { return m_blendMode; }
    void SetBlendMode(BlendModes mode) override;

    bool IsSourceOverPrimitiveBlendNeeded() const { return m_sourceOverPrimitives; }

    // Releases the texture and brushes.
    void Dispose();
    void Destroy() { Dispose(); }

    // --- used by the engine ---

    // Runs the brushes' pending painting.
    void PaintBrushes();
    // The texture's pixels with the layer's looks applied.
    const QImage& EffectivePixels();
    // The shadow image and its offset, or a null image when there is none.
    const QImage& ShadowPixels();
    QPointF ShadowOffset() const { return {m_shadowX, m_shadowY}; }
    float ShadowBlur() const { return m_hasShadow ? m_shadowBlur : 0.f; }
    bool HasShadow() const { return m_hasShadow; }
    // Bumps with every change that alters how the layer looks on the surface
    // (placement, blend, looks); texture pixel changes are tracked by the texture.
    std::uint64_t Revision() const { return MatrixRevision() + m_revision; }
    void ConsumeDrawNeeded() { m_isDrawNeeded = false; }

signals:
    // The layer's texture received its pixels.
    void TextureLoaded();

protected:
    QSizeF DefaultSize() const override;

private:
    void Merge(const std::shared_ptr<Layer>& other, const std::optional<QRect>& otherArea);
    void Changed() { ++m_revision; }
    void LooksChanged()
    {
        ++m_looksRevision;
        Changed();
    }

    std::shared_ptr<XUImage> m_texture;
    QMetaObject::Connection m_textureConnection;
    std::vector<std::shared_ptr<IBrush>> m_brushes;
    BlendModes m_blendMode = BlendModes::Normal;
    LayerEffects::Settings m_effects;
    LayerEffects m_cache;
    bool m_hasShadow = false;
    float m_shadowBlur = 0;
    float m_shadowX = 0;
    float m_shadowY = 0;
    bool m_isMask = false;
    bool m_isDrawNeeded = false;
    bool m_sourceOverPrimitives = false;
    std::uint64_t m_revision = 0;
    std::uint64_t m_looksRevision = 0;
};

} // namespace LumetraC
