/*
 * Keeps the hues picked from a picture in slots and paints the picture through ColorSplash with
 * them. The setters only change state and call Invalidate; the rendering is left to Render, which
 * maps the picture's hues again when the kept map does not belong to the current pixels. Slots are
 * addressed by slot number or by property index, and SlotFor settles which one counts.
 */
#include "platform/drawing/TintoraBrush.h"

#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>

namespace LumetraC {

namespace {

// Values that round to 1 mean sepia, so 0.5 and 1.4 do while 1.5 rounds to 2 and gives grey, as
// does a non-finite mode.
ColorSplash::Rendition RenditionOf(float mode)
{
    return std::isfinite(mode) && std::lround(mode) == 1 ? ColorSplash::Rendition::Sepia
                                                           : ColorSplash::Rendition::Gray;
}

float Fraction(float v)
{
    // The fallback for a non-finite value is a ninth of a turn, 40 degrees of hue.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f / 9;
}

} // namespace

TintoraBrush::TintoraBrush(const DrawingContext&, std::shared_ptr<DrawBrushInfo> info) : m_info(std::move(info)) {}

void TintoraBrush::SetTexture(std::shared_ptr<XUImage> picture, const DrawingContext&)
{
    m_picture = std::move(picture);
    Invalidate();
}

void TintoraBrush::SetValues(float min1, float max1, float min2, float max2, float min3, float max3, float mode)
{
    // Only the ranges change here; a slot's picked hue and active flag stay.
    const float values[6] = {min1, max1, min2, max2, min3, max3};
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].below = Fraction(values[2 * i]);
        m_slots[i].above = Fraction(values[2 * i + 1]);
    }
    m_rendition = RenditionOf(mode);
    Invalidate();
}

void TintoraBrush::GrayScaleOrSepia(const DrawingContext& context, const std::shared_ptr<XUImage>& output,
                                    float mode)
{
    if (!output || !m_picture || m_picture->Pixels().isNull())
        return;
    output->SetSource(context, ColorSplash::RenderPicture(m_picture->Pixels(), RenditionOf(mode)));
}

void TintoraBrush::ColorPixelCoordinate(const DrawingContext&, float x, float y)
{
    if (!m_picture || m_picture->Pixels().isNull())
        return;
    const QImage& pixels = m_picture->Pixels();
    // Fractions are cut off and positions outside use the border pixel: x = 250.7 in a picture 100
    // wide reads column 99.
    const int px = std::clamp(std::isfinite(x) ? static_cast<int>(x) : 0, 0, pixels.width() - 1);
    const int py = std::clamp(std::isfinite(y) ? static_cast<int>(y) : 0, 0, pixels.height() - 1);
    // Undoes the premultiplication, so a half-transparent red stored as 128 is reported as 255.
    const QRgb straight = qUnpremultiply(pixels.pixel(px, py));
    m_r = qRed(straight);
    m_g = qGreen(straight);
    m_b = qBlue(straight);
}

void TintoraBrush::ColorPixelCoordinate(const DrawingContext& context, float x, float y, int slot)
{
    ColorPixelCoordinate(context, x, y);
    ColorSplash::Slot* target = SlotFor(-1, slot);
    // Without a picture the sample above kept its old values, which must not be picked into the
    // slot.
    if (target == nullptr || !m_picture)
        return;
    target->active = true;
    target->hue = ColorMath::ToHsv({m_r / 255.f, m_g / 255.f, m_b / 255.f}).h;
    Invalidate();
}

// A valid slot number wins; otherwise the property index decides. Index 5 with slot -1 gives slot
// 2, and an index past the last slot gives null, which callers treat as nothing to do.
ColorSplash::Slot* TintoraBrush::SlotFor(int index, int slot)
{
    int i = slot;
    if (i < 0 || i >= static_cast<int>(m_slots.size()))
        i = index >= 0 ? index / 2 : -1;
    if (i < 0 || i >= static_cast<int>(m_slots.size()))
        return nullptr;
    return &m_slots[static_cast<std::size_t>(i)];
}

void TintoraBrush::SetEffectMinProps(int index, float value, int slot)
{
    if (ColorSplash::Slot* s = SlotFor(index, slot)) {
        s->below = Fraction(value);
        Invalidate();
    }
}

void TintoraBrush::SetEffectMaxProps(int index, float value, int slot)
{
    if (ColorSplash::Slot* s = SlotFor(index, slot)) {
        s->above = Fraction(value);
        Invalidate();
    }
}

void TintoraBrush::SetEffectSplashProp(float mode)
{
    m_rendition = RenditionOf(mode);
    Invalidate();
}

void TintoraBrush::EffectStateOnScreen(bool on)
{
    m_effectOn = on;
    Invalidate();
}

void TintoraBrush::ResetColor(int index, const DrawingContext&)
{
    // Clears the slot's range along with its hue.
    if (ColorSplash::Slot* s = SlotFor(index, -1)) {
        *s = ColorSplash::Slot{};
        Invalidate();
    }
}

void TintoraBrush::DXDispose()
{
    m_picture.reset();
    // The slots survive, but Render paints nothing until SetTexture supplies a picture again.
    m_hues = {};
}

void TintoraBrush::Render(Layer&, XUImage& target)
{
    if (!m_picture || m_picture->Pixels().isNull())
        return;
    // The map is not needed while the effect is off, so it is left until the effect is shown.
    if (m_effectOn && !m_hues.IsFor(m_picture->Pixels()))
        m_hues = ColorSplash::MapHues(m_picture->Pixels());
    QImage out = m_effectOn ? ColorSplash::Splash(m_hues, m_slots, m_rendition) : m_picture->Pixels().copy();
    if (!target.Pixels().isNull() && out.size() != target.Pixels().size())
        out = out.scaled(target.Pixels().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
