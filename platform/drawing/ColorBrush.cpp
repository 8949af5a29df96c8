/*
 * Renders a tone-adjusted version of the settings' picture into the target, and leaves the target
 * alone when there is no picture.
 */
#include "platform/drawing/ColorBrush.h"

#include "platform/drawing/ToneAdjustment.h"
#include "platform/drawing/XUImage.h"

namespace LumetraC {

ColorBrush::ColorBrush(std::shared_ptr<ColorBrushInfo> info) : m_info(std::move(info)) {}

void ColorBrush::Render(Layer&, XUImage& target)
{
    if (!m_info || !m_info->SourceImage || m_info->SourceImage->Pixels().isNull())
        return;
    QImage out = ToneAdjustment::Apply(m_info->SourceImage->Pixels(), *m_info);
    // Adjusted at source size, then stretched; a null target simply takes the result's size.
    if (!target.Pixels().isNull() && out.size() != target.Pixels().size())
        out = out.scaled(target.Pixels().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
