/*
 * Turns free-crop settings into a dab brush that paints the selection colour or clears it. Width
 * and mode are copied at construction, so later changes to the settings reach only brushes built
 * afterwards.
 */
#include "platform/drawing/FreeCropBrush.h"

#include "platform/drawing/PixelMath.h"

namespace LumetraC {

FreeCropBrush::FreeCropBrush(std::shared_ptr<FreeCropBrushInfo> info)
    : DabBrush(SettingsOf(info).ParentLayer, Style{SettingsOf(info).BrushWidth, 1.f, 1.f}),
      m_isDraw(SettingsOf(info).IsDraw)
{
}

QColor FreeCropBrush::SelectionColor()
{
    return QColor(0x3d, 0x8b, 0xff);
}

DabSource FreeCropBrush::SourceFor(const QImage&) const
{
    DabSource source;
    if (m_isDraw) {
        source.kind = DabSource::Kind::Color;
        source.color = PixelMath::Premultiplied(SelectionColor());
    }
    return source;
}

} // namespace LumetraC
