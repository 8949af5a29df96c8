/*
 * Draws a sample brush stroke with the same dab and spacing classes for one line or three. Both
 * setters store checked values and choose where the width comes from, a given size or the height
 * of the strip; the later call wins. Render reads that state and feeds points of a sine curve to
 * the spacing, which calls back for each dab.
 */
#include "platform/drawing/BrushSettingsPreview.h"

#include "platform/drawing/CoverageStroke.h"
#include "platform/drawing/DabSpacing.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>

namespace LumetraC {

namespace {

float Valid(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

} // namespace

void BrushSettingsPreview::SetParameters(float size, float opacity, float hardness)
{
    // NaN or infinity falls back to 20; anything under half a pixel is raised to 0.5.
    m_size = std::max(0.5f, Valid(size, 20));
    m_sizeFromStrip = false;
    m_opacity = std::clamp(Valid(opacity, 1), 0.f, 1.f);
    m_hardness = std::max(0.f, Valid(hardness, 0));
    m_multibrush = false;
    Invalidate();
}

void BrushSettingsPreview::SetMultibrushParameters(float opacity, float hardness, bool multibrush)
{
    m_sizeFromStrip = true;
    m_opacity = std::clamp(Valid(opacity, 1), 0.f, 1.f);
    m_hardness = std::max(0.f, Valid(hardness, 0));
    m_multibrush = multibrush;
    Invalidate();
}

void BrushSettingsPreview::Render(Layer&, XUImage& target)
{
    if (target.Pixels().isNull())
        return;
    QImage& pixels = target.PixelsForWriting();
    const double w = pixels.width();
    const double h = pixels.height();
    const float size = m_sizeFromStrip ? static_cast<float>(h / 2) : m_size;
    const int strokes = m_multibrush ? 3 : 1;
    const float width = size / static_cast<float>(strokes);
    const QRgb white = qRgba(255, 255, 255, 255);
    DabSource source;
    source.kind = DabSource::Kind::Color;
    source.color = white;
    for (int s = 0; s < strokes; ++s) {
        const double offset = (s - (strokes - 1) / 2.0) * width * 1.2;
        // Fresh objects for each line, so no state runs from the end of one to the start of the
        // next.
        CoverageStroke stroke;
        DabSpacing spacing;
        const int steps = 64;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            // One full sine period between 10 % and 90 % of the width, swinging by 20 % of the
            // height.
            const QPointF p(w * (0.1 + 0.8 * t), h / 2 + offset + std::sin(t * 2 * 3.14159265358979323846) * h * 0.2);
            spacing.Feed(p, 0.f, std::max(1.f, width * 0.1f), [&](QPointF center, float) {
                stroke.Dab(pixels, center, width / 2, m_hardness, m_opacity, source);
            });
        }
    }
    target.MarkChanged(pixels.rect());
}

} // namespace LumetraC
