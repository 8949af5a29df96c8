/*
 * Derives a layer's recoloured or blurred picture and its shadow, keeping the latest result of
 * each. Apply compares the texture's address, its revision and the settings before reusing its
 * picture; Shadow relies on the caller's key and the blur. Both return references into this object
 * or the texture, so a later recomputation or Release changes what an earlier caller sees.
 */
#include "platform/drawing/LayerEffects.h"

#include "platform/drawing/ColorMath.h"
#include "platform/drawing/GaussianBlur.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

namespace LumetraC {

const QImage& LayerEffects::Apply(const XUImage& texture, const Settings& settings)
{
    if (!settings.Any())
        return texture.Pixels();
    if (m_texture == &texture && m_revision == texture.Revision() && m_settings == settings &&
        !m_effective.isNull())
        return m_effective;

    // The blurred image or deep copy is needed because the colour mapping below edits in place and
    // must not reach the texture.
    QImage image = settings.blur > 0.f ? GaussianBlur(texture.Pixels(), settings.blur) : texture.Pixels().copy();
    const bool perPixel = settings.gray || settings.hue != 0.f || settings.fill.alpha() > 0;
    if (perPixel && !image.isNull()) {
        const ColorMath::ColorMatrix hue = ColorMath::HueRotation(settings.hue);
        const float fillAmount = settings.fill.alphaF();
        const ColorMath::Rgb fill{static_cast<float>(settings.fill.redF()), static_cast<float>(settings.fill.greenF()),
                                  static_cast<float>(settings.fill.blueF())};
        PixelMath::MapStraightColors<ColorMath::Rgb>(image, [&](ColorMath::Rgb c) {
            if (settings.gray) {
                const float l = PixelMath::Luma(c.r, c.g, c.b);
                c = {l, l, l};
            }
            if (settings.hue != 0.f)
                c = ColorMath::Apply(hue, c);
            // With red 0.2, fill red 1 and an amount of 0.25 the result is 0.2 + 0.8 × 0.25 = 0.4.
            if (fillAmount > 0.f)
                c = {c.r + (fill.r - c.r) * fillAmount, c.g + (fill.g - c.g) * fillAmount,
                     c.b + (fill.b - c.b) * fillAmount};
            return c;
        });
    }
    m_effective = std::move(image);
    m_texture = &texture;
    m_revision = texture.Revision();
    m_settings = settings;
    return m_effective;
}

const QImage& LayerEffects::Shadow(const QImage& image, std::uint64_t key, float blur)
{
    // The null test makes the first call, and the one after Release, compute a shadow even for key
    // 0.
    if (m_shadowKey == key && m_shadowBlur == blur && !m_shadow.isNull())
        return m_shadow;
    QImage shadow(image.size(), PixelMath::kTextureFormat);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        // The factor 153 / 255 is the 60 %: alpha 100 becomes 15427 / 255 = 60.
        for (int x = 0; x < image.width(); ++x)
            out[x] = qRgba(0, 0, 0, (qAlpha(in[x]) * 153 + 127) / 255);
    }
    m_shadow = blur > 0.f ? GaussianBlur(shadow, blur) : shadow;
    m_shadowKey = key;
    m_shadowBlur = blur;
    return m_shadow;
}

void LayerEffects::Release()
{
    m_effective = QImage();
    m_shadow = QImage();
    m_texture = nullptr;
    m_shadowKey = 0;
}

} // namespace LumetraC
