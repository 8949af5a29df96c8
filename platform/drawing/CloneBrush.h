#pragma once

#include "platform/drawing/CloneBrushInfo.h"
#include "platform/drawing/DabBrush.h"

namespace LumetraC {

// Copies the source image, shifted by the settings' offset, under the
// stroke. Where the shifted source falls outside the picture the target keeps
// its pixels. The settings are taken when the brush is made.
class CloneBrush : public DabBrush {
public:
    explicit CloneBrush(std::shared_ptr<CloneBrushInfo> info);

protected:
    DabSource SourceFor(const QImage& target) const override;

private:
    CloneBrushInfo m_settings;
};

} // namespace LumetraC
