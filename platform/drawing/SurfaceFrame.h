#pragma once

#include <QImage>

namespace LumetraC {

// The pixels of an on-screen surface, shared by its presenter (which draws
// into them) and its panel (which shows them), so that a panel keeps showing
// the last frame after its presenter is gone.
struct SurfaceFrame {
    QImage image;
};

} // namespace LumetraC
