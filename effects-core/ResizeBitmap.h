#pragma once
// Shrinks a bitmap towards the area that shows it: a bitmap more than twice
// the area's size on its limiting side is redrawn at about twice that size,
// which is all the display needs. This follows the layout, not the memory the
// program may use (see MemoryTiers for that).
#include "core/imaging/WriteableBitmap.h"

#include <QSize>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace Quorbel::Editor::Effects {

class ResizeBitmap {
public:
    // The size a width x height bitmap shrinks to for a layout of
    // leyoutWidth x leyoutHeight, or none when it stays: k is the larger of
    // the whole ratios of the sides; k <= 2 keeps it, otherwise each side
    // becomes side / k x 2. Throws std::domain_error for a layout side of 0.
    static std::optional<QSize> ShrunkSize(int32_t width, int32_t height, int32_t leyoutWidth, int32_t leyoutHeight);

    // wrtB itself, or a new smaller bitmap drawn from it (ShrunkSize). A
    // layout side of 0 fails the task with std::domain_error.
    QCoro::Task<std::shared_ptr<Imaging::WriteableBitmap>> ScalingWrtBitmap(
        std::shared_ptr<Imaging::WriteableBitmap> wrtB, int32_t leyoutWidth, int32_t leyoutHeight) const;

    // A new x x y bitmap with wrtbl drawn into it, smoothly scaled. Throws
    // std::invalid_argument for a null bitmap or a size below 1 x 1.
    QCoro::Task<std::shared_ptr<Imaging::WriteableBitmap>> CreatWBDisWH(std::shared_ptr<Imaging::WriteableBitmap> wrtbl,
                                                                        int32_t x, int32_t y) const;
};

}  // namespace Quorbel::Editor::Effects
