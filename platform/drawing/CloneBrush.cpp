/*
 * Supplies the dab painting of DabBrush with a picture to copy from, using settings stored at
 * construction.
 */
#include "platform/drawing/CloneBrush.h"

#include "platform/drawing/XUImage.h"

#include <cmath>

namespace LumetraC {

namespace {

int RoundOffset(float v)
{
    return std::isfinite(v) ? static_cast<int>(std::lround(v)) : 0;
}

} // namespace

// The base is built before m_settings, so its arguments have to come from info and cannot read the
// member.
CloneBrush::CloneBrush(std::shared_ptr<CloneBrushInfo> info)
    : DabBrush(SettingsOf(info).ParentLayer,
               Style{SettingsOf(info).BrushWidth, SettingsOf(info).BrushHardness, SettingsOf(info).BrushOpacity}),
      m_settings(SettingsOf(info))
{
}

DabSource CloneBrush::SourceFor(const QImage&) const
{
    DabSource source;
    source.kind = DabSource::Kind::Image;
    if (!m_settings.SourceImage || m_settings.SourceImage->Pixels().isNull())
        return source; // an image source without an image: the dabs paint nothing
    // A borrowed pointer: m_settings holds the shared picture that owns these pixels.
    source.image = &m_settings.SourceImage->Pixels();
    if (m_settings.IsDraw) {
        // Offsets are whole pixels, so 12.6 shifts by 13; NaN or infinity means no shift.
        source.offsetX = RoundOffset(m_settings.TranslateX);
        source.offsetY = RoundOffset(m_settings.TranslateY);
    }
    return source;
}

} // namespace LumetraC
