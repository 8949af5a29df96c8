#pragma once

#include "platform/drawing/DabBrush.h"
#include "platform/drawing/MaskBrushInfo.h"

#include <memory>

namespace LumetraC {

// Paints the pixels of the settings' MaskImage into the parent layer under
// the stroke (IsDraw), or clears the parent layer there. The settings are
// taken when the brush is made; later changes apply to the next brush.
class MaskBrush : public DabBrush {
public:
    explicit MaskBrush(std::shared_ptr<MaskBrushInfo> info);

    void Add(const Touch& touch) override;
    void End() override;
    void PaintInto(Layer& owner) override;
    bool IsSpent() const override;

protected:
    DabSource SourceFor(const QImage& target) const override;
    void Recorded(const Touch& touch) override;

private:
    std::shared_ptr<MaskBrushInfo> m_info;
    std::shared_ptr<XUImage> m_maskImage;
    bool m_isDraw;
    bool m_replay;
    bool m_replayRequested = false;
    StrokePath m_replayPath;
    std::size_t m_replayPainted = 0;
};

} // namespace LumetraC
