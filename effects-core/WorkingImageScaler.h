#pragma once
// Brings the effect page's working image to the size the memory tiers allow
// and back to the picture's own size, resampled by the effects engine.
#include "effects-core/MemoryTiers.h"
#include "effects-core/MyImage.h"

#include <QPointF>

#include <cstdint>
#include <memory>
#include <span>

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
    // The same on bare BGRA pixels of the given sizes.
    static void ResampleInto(std::span<const uint8_t> source, int32_t sourceWidth, int32_t sourceHeight,
                             std::span<uint8_t> destination, int32_t destinationWidth, int32_t destinationHeight);
};

}  // namespace Quorbel::Editor::Effects
