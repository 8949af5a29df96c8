/*
 * Supplies mask pixels, white or erasure to the dab painting of DabBrush, in one of two modes
 * fixed at construction. A live brush passes touches to the base class and records them in the
 * shared settings; in replay, Add only raises a flag and PaintInto then paints the path copied at
 * construction.
 */
#include "platform/drawing/MaskBrush.h"

#include "platform/drawing/XUImage.h"

namespace LumetraC {

MaskBrush::MaskBrush(std::shared_ptr<MaskBrushInfo> info)
    : DabBrush(SettingsOf(info).ParentLayer,
               Style{SettingsOf(info).BrushWidth, SettingsOf(info).BrushHardness, SettingsOf(info).BrushOpacity}),
      m_info(std::move(info)), m_maskImage(m_info ? m_info->MaskImage : nullptr), m_isDraw(m_info ? m_info->IsDraw : true),
      m_replay(m_info && m_info->IsUndo)
{
    // The replay path is a copy, so later recording cannot alter it. A live brush clears the
    // record instead, so an earlier stroke has to be saved with CopyPath before the next brush is
    // made.
    if (m_replay)
        m_replayPath = m_info->Path();
    else if (m_info)
        m_info->StartPath();
}

void MaskBrush::Add(const Touch& touch)
{
    if (m_replay) {
        // The touch only starts the replay; its point is not painted.
        m_replayRequested = true;
        return;
    }
    DabBrush::Add(touch);
}

void MaskBrush::End()
{
    if (m_replay) {
        m_ended = true;
        return;
    }
    // Read before the base class ends the stroke, so that a repeated End adds no second break.
    const bool wasEnded = m_ended;
    DabBrush::End();
    if (!wasEnded && m_info)
        m_info->RecordBreak();
}

void MaskBrush::PaintInto(Layer& owner)
{
    if (!m_replay) {
        DabBrush::PaintInto(owner);
        return;
    }
    if (m_replayRequested)
        PaintPath(owner, m_replayPath, m_replayPainted);
}

bool MaskBrush::IsSpent() const
{
    if (m_replay)
        return m_ended && (!m_replayRequested || m_replayPainted >= m_replayPath.points.size());
    return DabBrush::IsSpent();
}

DabSource MaskBrush::SourceFor(const QImage&) const
{
    DabSource source;
    if (!m_isDraw) {
        source.kind = DabSource::Kind::Transparent;
    } else if (m_maskImage && !m_maskImage->Pixels().isNull()) {
        source.kind = DabSource::Kind::Image;
        // Points into m_maskImage, which this brush's shared_ptr keeps alive.
        source.image = &m_maskImage->Pixels();
    } else {
        source.kind = DabSource::Kind::Color;
        source.color = qRgba(255, 255, 255, 255);
    }
    return source;
}

void MaskBrush::Recorded(const Touch& touch)
{
    if (m_info)
        m_info->Record(touch);
}

} // namespace LumetraC
