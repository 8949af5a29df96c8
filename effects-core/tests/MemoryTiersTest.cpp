// The working size of a picture by memory tier: each tool's own thresholds,
// and the one size rule they share.
#include <gtest/gtest.h>

#include "effects-core/MemoryTiers.h"
#include "effects-core/WorkingImageScaler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {
namespace {

// The rows sit on both sides of each step, since a limit belongs to the lower tier: 185 MiB still
// gives 512 and 186 gives 1024. An empty side means no limit, which the effect page reaches at 901
// MiB while the shape mask goes on to 2048 and the cut-out stays at 1024.
TEST(MemoryTiers, EachToolHasItsOwnThresholds)
{
    struct Case {
        const char* tool;
        const MemoryTierTable& table;
        int64_t memoryMiB;
        std::optional<int32_t> side;
    };
    const Case cases[] = {
        {"effect page", MemoryTiers::EffectPage(), 0, 512},
        {"effect page", MemoryTiers::EffectPage(), 185, 512},
        {"effect page", MemoryTiers::EffectPage(), 186, 1024},
        {"effect page", MemoryTiers::EffectPage(), 390, 1024},
        {"effect page", MemoryTiers::EffectPage(), 391, 1536},
        {"effect page", MemoryTiers::EffectPage(), 900, 1536},
        {"effect page", MemoryTiers::EffectPage(), 901, std::nullopt},
        {"effect page", MemoryTiers::EffectPage(), 2047, std::nullopt},
        {"shape mask", MemoryTiers::ShapeMask(), 185, 512},
        {"shape mask", MemoryTiers::ShapeMask(), 900, 1536},
        {"shape mask", MemoryTiers::ShapeMask(), 901, 2048},
        {"cut-out", MemoryTiers::CutOut(), 185, 512},
        {"cut-out", MemoryTiers::CutOut(), 390, 512},
        {"cut-out", MemoryTiers::CutOut(), 391, 1024},
        {"cut-out", MemoryTiers::CutOut(), 2047, 1024},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemoryTiers::Side(c.table, c.memoryMiB), c.side) << c.tool << " at " << c.memoryMiB << " MiB";
    }
}

// The side stands for an area, not a bounding box: 1182 is longer than 1024, yet 1182 x 886 stays
// below 1024 x 1024 pixels. Both sides lose their fraction, which keeps the product under the
// limit.
TEST(MemoryTiers, WorkingSizeKeepsTheAspectWithinTheSquare)
{
    struct Case {
        const char* tool;
        const MemoryTierTable& table;
        int64_t memoryMiB;
        QSize picture;
        std::optional<QSize> working;
    };
    // An empty result means the picture is used as it is, either because the tier has no limit or
    // because its area already fits; an equal area, 1024 x 1024, counts as fitting. At 390 MiB the
    // cut-out's side is 512, so 800 x 600 is reduced: sqrt(262144 x 600 / 800) = 443.4 and 262144
    // / 443.4 = 591.2.
    const Case cases[] = {
        // sqrt(1048576 x 3000 / 4000) = 886.8, 1048576 / 886.8 = 1182.4.
        {"effect page", MemoryTiers::EffectPage(), 300, {4000, 3000}, QSize(1182, 886)},
        {"effect page", MemoryTiers::EffectPage(), 300, {3000, 4000}, QSize(886, 1182)},
        {"effect page", MemoryTiers::EffectPage(), 300, {1000, 1000}, std::nullopt},
        {"effect page", MemoryTiers::EffectPage(), 300, {1024, 1024}, std::nullopt},
        {"effect page", MemoryTiers::EffectPage(), 901, {12000, 9000}, std::nullopt},
        // Small pictures are enlarged for the shape mask only.
        {"shape mask", MemoryTiers::ShapeMask(), 300, {800, 600}, QSize(1182, 886)},
        {"shape mask", MemoryTiers::ShapeMask(), 1000, {4000, 3000}, QSize(2364, 1773)},
        {"cut-out", MemoryTiers::CutOut(), 391, {2000, 1500}, QSize(1182, 886)},
        {"cut-out", MemoryTiers::CutOut(), 390, {2000, 1500}, QSize(591, 443)},
        {"cut-out", MemoryTiers::CutOut(), 391, {800, 600}, std::nullopt},
        {"cut-out", MemoryTiers::CutOut(), 390, {800, 600}, QSize(591, 443)},
    };
    for (const auto& c : cases) {
        // The failing line is the same for every row, so the trace names the tool and the memory.
        SCOPED_TRACE(std::string(c.tool) + " at " + std::to_string(c.memoryMiB) + " MiB");
        EXPECT_EQ(MemoryTiers::WorkingSize(c.table, c.memoryMiB, c.picture.width(), c.picture.height()), c.working);
    }
    // A zero or negative side has no aspect to keep and is refused, whichever of the two it is.
    EXPECT_THROW(MemoryTiers::WorkingSize(MemoryTiers::EffectPage(), 100, 0, 10), std::invalid_argument);
    EXPECT_THROW(MemoryTiers::WorkingSize(MemoryTiers::CutOut(), 100, 10, -1), std::invalid_argument);
}

// One colour throughout should survive any resampling unchanged, so a scaled copy can be checked
// exactly. The four bytes differ, so swapped channels show as well.
std::shared_ptr<MyImage> Flat(int32_t width, int32_t height)
{
    auto image = std::make_shared<MyImage>(width, height);
    auto bytes = image->ImageBuffer();
    const uint8_t colour[4] = {40, 120, 220, 255};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = colour[i % 4];
    }
    return image;
}

// Allows no rounding difference. It says nothing about the size, and an image with no bytes would
// pass, so callers check the dimensions first.
bool IsFlat(const MyImage& image)
{
    const auto bytes = image.ImageBuffer();
    const uint8_t colour[4] = {40, 120, 220, 255};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != colour[i % 4]) {
            return false;
        }
    }
    return true;
}

// The flag chooses the direction: true reduces to the working size, false enlarges to the size
// passed as the point. The results follow the effect page's tiers, where 300 MiB means a side of
// 1024 and 901 MiB no limit.
TEST(WorkingImageScaler, ReducesForProcessingAndScalesBack)
{
    const auto picture = Flat(4000, 3000);
    const QPointF own(4000, 3000);

    const auto reduced = WorkingImageScaler::ScalingWrtBitmap(picture, true, own, 300);
    // Pointers are compared here and below, because whether a call returns the same object or a
    // new one is part of what is tested.
    ASSERT_NE(reduced, picture);
    EXPECT_EQ(QSize(reduced->PixelWidth(), reduced->PixelHeight()), QSize(1182, 886));
    EXPECT_TRUE(IsFlat(*reduced));

    // The reduced picture does not carry its former size, so the caller has to keep it and pass it
    // in.
    const auto back = WorkingImageScaler::ScalingWrtBitmap(reduced, false, own, 300);
    EXPECT_EQ(QSize(back->PixelWidth(), back->PixelHeight()), QSize(4000, 3000));
    EXPECT_TRUE(IsFlat(*back));

    // Back to the own size is a new picture even when the size is already right.
    const auto same = WorkingImageScaler::ScalingWrtBitmap(back, false, own, 300);
    EXPECT_NE(same, back);

    // A picture that fits, and any picture without a memory limit, stays the same object.
    const auto small = Flat(1000, 1000);
    EXPECT_EQ(WorkingImageScaler::ScalingWrtBitmap(small, true, QPointF(1000, 1000), 300), small);
    EXPECT_EQ(WorkingImageScaler::ScalingWrtBitmap(picture, true, own, 901), picture);
    // Without a limit even the way back does nothing, and the picture stays at 1182 x 886. Both
    // calls of a round trip therefore need memory figures that have a limit, or a reduced picture
    // is never enlarged again.
    EXPECT_EQ(WorkingImageScaler::ScalingWrtBitmap(reduced, false, own, 901), reduced);

    // A default point is 0 x 0, which is no size to scale back to.
    EXPECT_THROW(WorkingImageScaler::ScalingWrtBitmap(reduced, false, QPointF(), 300), std::invalid_argument);
    EXPECT_THROW(WorkingImageScaler::ScalingWrtBitmap(nullptr, true, own, 300), std::invalid_argument);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
