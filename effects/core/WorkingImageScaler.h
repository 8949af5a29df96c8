#pragma once
// Brings the effect page's working image to the size the memory tiers allow
// and back to the picture's own size, resampled by the effects engine.
#include "effects/core/MemoryTiers.h"
#include "effects/core/MyImage.h"

#include <QPointF>

#include <memory>

namespace Quorbel::Editor::Effects {

class WorkingImageScaler {
public:
    // With smolOrBig true: source itself when it fits the tier of memoryMiB
    // (or the table has no limit there), else a resampled copy of the
    // working size. With smolOrBig false: a copy resampled to
    // originalWHBmp, made even when source already has that size; source
    // itself when the table has no limit for memoryMiB, since the picture was
    // then never reduced. Throws when the engine cannot be loaded or refuses.
    static std::shared_ptr<MyImage> ScalingWrtBitmap(std::shared_ptr<MyImage> source, bool smolOrBig,
                                                     QPointF originalWHBmp, int64_t memoryMiB,
                                                     const MemoryTierTable& tiers = MemoryTiers::EffectPage());

    // A new image of width x height resampled from source.
    static std::shared_ptr<MyImage> Resample(const MyImage& source, int32_t width, int32_t height);
    // Fills destination, at its own size, with source resampled.
    static void ResampleInto(const MyImage& source, MyImage& destination);
};

}  // namespace Quorbel::Editor::Effects
