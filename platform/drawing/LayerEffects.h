#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

namespace LumetraC {

class XUImage;

// The per-layer looks applied to a texture before it is composited, cached
// until the texture or the settings change.
//
// In this order: a Gaussian blur of `blur` pixels, grey (Rec. 601 luma), a
// hue rotation of `hue` degrees (luma-preserving matrix), and a tint that
// mixes the colour towards `fill` by the fill colour's own alpha, keeping
// the texture's alpha (so a sticker takes the colour and keeps its shape).
class LayerEffects {
public:
    struct Settings {
        float hue = 0;
        QColor fill = QColor(0, 0, 0, 0);
        float blur = 0;
        bool gray = false;

        bool Any() const { return hue != 0.f || fill.alpha() > 0 || blur > 0.f || gray; }
        bool operator==(const Settings& other) const
        {
            return hue == other.hue && fill == other.fill && blur == other.blur && gray == other.gray;
        }
    };

    // The texture's pixels with the settings applied; the texture's own
    // pixels when nothing applies.
    const QImage& Apply(const XUImage& texture, const Settings& settings);

    // The drop shadow of `image`: black, 60 % opaque where the image is,
    // blurred by `blur` pixels. Cached by `key` (the caller's identity of `image`).
    const QImage& Shadow(const QImage& image, std::uint64_t key, float blur);

    void Release();

private:
    QImage m_effective;
    const XUImage* m_texture = nullptr;
    std::uint64_t m_revision = 0;
    Settings m_settings;

    QImage m_shadow;
    std::uint64_t m_shadowKey = 0;
    float m_shadowBlur = -1;
};

} // namespace LumetraC
