#pragma once

#include "platform/drawing/DabBrush.h"
#include "platform/drawing/FreeCropBrushInfo.h"

#include <QColor>

namespace LumetraC {

// Marks the area to keep: opaque round dabs with a one-pixel smooth edge in
// the selection colour, or, with IsDraw false, clears the mark.
class FreeCropBrush : public DabBrush {
public:
    explicit FreeCropBrush(std::shared_ptr<FreeCropBrushInfo> info);

    // The colour the marked area is painted in.
    static QColor SelectionColor();

protected:
    DabSource SourceFor(const QImage& target) const override;

private:
    bool m_isDraw;
};

} // namespace LumetraC
