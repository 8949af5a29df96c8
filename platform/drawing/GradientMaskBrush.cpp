/*
 * Fades a source picture by a gradient into a layer's texture. Painting and opacity queries each
 * build a new GradientMaskFill from the shared settings, so an edit takes effect at the next call.
 */
#include "platform/drawing/GradientMaskBrush.h"

#include "platform/drawing/GradientMaskFill.h"
#include "platform/drawing/XUImage.h"

namespace LumetraC {

GradientMaskBrush::GradientMaskBrush(std::shared_ptr<GradientInfo> info) : m_info(std::move(info)) {}

float GradientMaskBrush::OpacityAt(QPointF point, QSizeF size) const
{
    if (!m_info || size.isEmpty())
        return 0.f;
    return GradientMaskFill(*m_info, size).OpacityAt(point);
}

void GradientMaskBrush::Render(Layer&, XUImage& target)
{
    // With anything missing, the texture keeps its pixels and is not marked changed.
    if (!m_info || !m_info->SourceImage || m_info->SourceImage->Pixels().isNull() || target.Pixels().isNull())
        return;
    // Into the texture's own buffer: a slider drag fills once per change.
    if (GradientMaskFill(*m_info, target.Pixels().size())
            .ApplyInto(m_info->SourceImage->Pixels(), target.PixelsForWriting()))
        target.MarkChanged(target.Pixels().rect());
}

} // namespace LumetraC
