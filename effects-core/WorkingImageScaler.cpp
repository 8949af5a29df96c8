/*
 * Resamples pictures through the effects engine and decides when the effect page's image needs it.
 * ScalingWrtBitmap picks the target size, from the memory tiers on the way down or from the
 * picture's own size on the way back, and hands it to Resample, which allocates the image. The
 * span form of ResampleInto then fills it, by one engine call or by bands of rows, and turns a
 * nonzero code into an exception. The class keeps no state between calls.
 */
#include "effects-core/WorkingImageScaler.h"

#include "effects-core/EffectBands.h"
#include "effects-core/EffectsEngine.h"
#include "platform/activation/ActivationFactory.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

namespace {

// The engine takes array lengths as 32-bit numbers, and a bare cast would wrap. An array of
// 4294967296 bytes, one more than fits, would be announced as 0 bytes, so it throws instead.
uint32_t EngineLength(std::span<const uint8_t> pixels)
{
    const std::size_t length = pixels.size();
    if (length > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("a picture of " + std::to_string(length) + " bytes is too large for the effects engine");
    }
    return static_cast<uint32_t>(length);
}

}  // namespace

void WorkingImageScaler::ResampleInto(const MyImage& source, MyImage& destination)
{
    ResampleInto(source.ImageBuffer(), source.PixelWidth(), source.PixelHeight(), destination.ImageBuffer(),
                 destination.PixelWidth(), destination.PixelHeight());
}

void WorkingImageScaler::ResampleInto(std::span<const uint8_t> source, int32_t sourceWidth, int32_t sourceHeight,
                                      std::span<uint8_t> destination, int32_t destinationWidth,
                                      int32_t destinationHeight)
{
    // Both ranges are half open, so arrays that only touch do not count as overlapping: with the
    // source at bytes 0 to 399 and the destination from 400, the second comparison is 400 < 400
    // and fails.
    const bool overlapping = source.data() < destination.data() + destination.size() &&
                             destination.data() < source.data() + source.size();
    // The sizes are tested first, so ByteLength is only asked about positive ones.
    const bool whole = destinationWidth > 0 && destinationHeight > 0 &&
                       destination.size() == MyImage::ByteLength(destinationWidth, destinationHeight);
    // Every destination row is made from the source alone: bands of rows
    // over the cores, each reading the whole source, give the one call's
    // bytes. Arrays that overlap go through the one call, which reads the
    // source before it writes, and so do arrays of the wrong size, which
    // the engine refuses.
    const int32_t code =
        overlapping || !whole
            ? Platform::Invoke(EffectsEngine::Statics(), &Filterwerk::IEffectsWrapperStatics::resizeImage_8888,
                               EngineLength(source), source.data(), sourceWidth, sourceHeight,
                               EngineLength(destination), destination.data(), destinationWidth, destinationHeight)
            : EffectBands::Run(destinationWidth, destinationHeight, EffectFootprint::WholeSourceRows(), source,
                               destination, [&](const EffectBands::Band& band) {
                                   // A band passes its own bytes and row count, but also the full
                                   // destination height and its first row, so the engine scales
                                   // against the whole picture and not against the band.
                                   return Platform::Invoke(
                                       EffectsEngine::Statics(),
                                       &Filterwerk::IEffectsWrapperStatics::resizeImage_8888_rows,
                                       EngineLength(source), source.data(), sourceWidth, sourceHeight,
                                       EngineLength(band.dst), band.dst.data(), destinationWidth, band.rows,
                                       destinationHeight, band.first);
                               });
    if (code != 0) {
        throw std::runtime_error("the effects engine could not resample the picture (code " + std::to_string(code) +
                                 ")");
    }
}

std::shared_ptr<MyImage> WorkingImageScaler::Resample(const MyImage& source, int32_t width, int32_t height)
{
    auto resampled = std::make_shared<MyImage>(width, height);
    ResampleInto(source, *resampled);
    return resampled;
}

std::shared_ptr<MyImage> WorkingImageScaler::ScalingWrtBitmap(std::shared_ptr<MyImage> source, bool smolOrBig,
                                                              QPointF originalWHBmp, int64_t memoryMiB,
                                                              const MemoryTierTable& tiers)
{
    if (!source) {
        throw std::invalid_argument("there is no picture to scale");
    }
    // This test precedes the use of originalWHBmp, so without a limit an unknown original size
    // does no harm.
    if (!MemoryTiers::Side(tiers, memoryMiB)) {
        return source;
    }
    if (smolOrBig) {
        const auto size = MemoryTiers::WorkingSize(tiers, memoryMiB, source->PixelWidth(), source->PixelHeight());
        return size ? Resample(*source, size->width(), size->height()) : source;
    }
    // The casts drop fractions: 1200.7 becomes 1200, and 0.9 becomes 0, which the check below
    // refuses.
    const auto width = static_cast<int32_t>(originalWHBmp.x());
    const auto height = static_cast<int32_t>(originalWHBmp.y());
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("the picture's own size is unknown");
    }
    return Resample(*source, width, height);
}

}  // namespace Quorbel::Editor::Effects
