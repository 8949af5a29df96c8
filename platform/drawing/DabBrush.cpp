/*
 * Collects touches and turns the ones not yet painted into dabs at each PaintInto. Add and End
 * only record points and breaks; PaintPath feeds new points to the spacing, which calls back for
 * each dab centre, and the coverage stroke paints it. Both keep their state between draws, so a
 * stroke painted in pieces continues where it stopped.
 */
#include "platform/drawing/DabBrush.h"

#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>

namespace LumetraC {

DabBrush::DabBrush(std::weak_ptr<Layer> parent, Style style) : m_parent(std::move(parent)), m_style(style)
{
    if (!std::isfinite(m_style.width) || m_style.width < 0.f)
        m_style.width = 0.f;
    if (!std::isfinite(m_style.softness) || m_style.softness < 0.f)
        m_style.softness = 0.f;
    m_style.opacity = std::isfinite(m_style.opacity) ? std::clamp(m_style.opacity, 0.f, 1.f) : 1.f;
}

void DabBrush::Add(const Touch& touch)
{
    m_ended = false;
    m_path.points.push_back(touch);
    Recorded(touch);
}

void DabBrush::End()
{
    if (m_ended)
        return;
    m_ended = true;
    // The index the next touch will get, where PaintPath restarts spacing and coverage.
    m_path.breaks.push_back(m_path.points.size());
}

bool DabBrush::IsSpent() const
{
    return m_ended && m_painted >= m_path.points.size();
}

void DabBrush::DXDispose()
{
    m_coverage.Reset();
}

void DabBrush::PaintInto(Layer& owner)
{
    PaintPath(owner, m_path, m_painted);
    if (IsSpent())
        m_coverage.Reset(); // the stroke is complete; its bookkeeping is no longer needed
}

bool DabBrush::PaintPath(Layer& owner, const StrokePath& path, std::size_t& painted)
{
    if (painted >= path.points.size())
        return true;
    const std::shared_ptr<XUImage> target = TargetTexture(owner, m_parent);
    // The painted count stays as it was, so the touches wait for a later call.
    if (!target || target->Pixels().isNull())
        return false;
    if (m_lastTarget != target.get()) {
        m_coverage.Reset();
        m_spacing.Restart();
        m_lastTarget = target.get();
    }
    QImage& pixels = target->PixelsForWriting();
    const DabSource source = SourceFor(pixels);
    // Width 40 puts dabs 4 pixels apart; below width 10 the step stays 1, as the loop in Feed only
    // ends with a step above zero.
    const float spacing = std::max(1.f, m_style.width * 0.1f);
    QRect changed;
    for (; painted < path.points.size(); ++painted) {
        if (painted > 0 && path.BreakBefore(painted)) {
            m_coverage.Reset();
            m_spacing.Restart();
        }
        const Touch& touch = path.points[painted];
        m_spacing.Feed(touch.Point, touch.Pressure, spacing, [&](QPointF center, float pressure) {
            float radius = m_style.width * 0.5f;
            // Only pressures strictly between 0 and 1 shrink the dab: width 40 at 0.5 gives radius
            // 10, while 0 or 1 keeps 20.
            if (pressure > 0.f && pressure < 1.f)
                radius *= pressure;
            changed |= m_coverage.Dab(pixels, center, std::max(0.5f, radius), m_style.softness, m_style.opacity,
                                      source);
        });
    }
    if (!changed.isEmpty())
        target->MarkChanged(changed);
    return true;
}

} // namespace LumetraC
