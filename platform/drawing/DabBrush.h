#pragma once

#include "platform/drawing/CoverageStroke.h"
#include "platform/drawing/DabSpacing.h"
#include "platform/drawing/IBrush.h"
#include "platform/drawing/StrokePath.h"

#include <cstddef>
#include <memory>

namespace LumetraC {

// The common part of the painting brushes: soft round dabs spaced along the
// touches (a tenth of the brush width apart), painted as coverage strokes
// (see CoverageStroke) into the parent layer's texture, or the texture of the
// layer the brush was added to. Each touch is painted once, at the first draw
// after it came.
// The settings a brush is made with: a copy of the shared record, or the
// defaults when there is none.
template <typename Settings>
Settings SettingsOf(const std::shared_ptr<Settings>& settings)
{
    return settings ? *settings : Settings();
}

class DabBrush : public IBrush {
public:
    void Add(const Touch& touch) override;
    void End() override;
    void PaintInto(Layer& owner) override;
    bool IsSpent() const override;
    void DXDispose() override;

protected:
    struct Style {
        float width = 1;    // dab diameter, texture pixels
        float softness = 0; // width of the fading edge, texture pixels
        float opacity = 1;  // 0..1
    };

    DabBrush(std::weak_ptr<Layer> parent, Style style);

    // What the dabs lay down into `target`.
    virtual DabSource SourceFor(const QImage& target) const = 0;
    // Called for every touch the brush is fed.
    virtual void Recorded(const Touch&) {}

    // Paints the points of `path` from `painted` on into the target and
    // advances `painted`. False when there is no target to paint into yet.
    bool PaintPath(Layer& owner, const StrokePath& path, std::size_t& painted);

    StrokePath m_path;
    std::size_t m_painted = 0;
    bool m_ended = false;

private:
    std::weak_ptr<Layer> m_parent;
    Style m_style;
    DabSpacing m_spacing;
    CoverageStroke m_coverage;
    const void* m_lastTarget = nullptr;
};

} // namespace LumetraC
