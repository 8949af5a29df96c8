/*
 * Turns a memory limit and a picture size into the size to work at. WorkingSize asks Side for the
 * square the table allows, then fits the picture's aspect into that pixel budget; an empty answer
 * means that the picture stays as it is. The tables are built once and never changed.
 */
#include "effects-core/MemoryTiers.h"

#include "foundation/info/QuorbelConst.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

const MemoryTierTable& MemoryTiers::EffectPage()
{
    static const MemoryTierTable table{{{185, 512}, {390, 1024}, {900, 1536}}, std::nullopt, false};
    return table;
}

const MemoryTierTable& MemoryTiers::ShapeMask()
{
    static const MemoryTierTable table{{{185, 512}, {390, 1024}, {900, 1536}}, 2048, true};
    return table;
}

const MemoryTierTable& MemoryTiers::CutOut()
{
    static const MemoryTierTable table{{{390, 512}}, 1024, false};
    return table;
}

int64_t MemoryTiers::AppMemoryMiB()
{
    return static_cast<int64_t>(QuorbelConst::MaxMemory() >> 20);
}

std::optional<int32_t> MemoryTiers::Side(const MemoryTierTable& table, int64_t memoryMiB)
{
    // The first match wins, so the tiers must ascend. With EffectPage's table, 390 MiB gives 1024,
    // 391 gives 1536 and 901 finds no tier.
    const auto tier = std::find_if(table.tiers.begin(), table.tiers.end(),
                                   [memoryMiB](const MemoryTier& t) { return memoryMiB <= t.upToMiB; });
    if (tier != table.tiers.end()) {
        return tier->side;
    }
    return table.sideAbove;
}

std::optional<QSize> MemoryTiers::WorkingSize(const MemoryTierTable& table, int64_t memoryMiB, int32_t width,
                                              int32_t height)
{
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " has no working size");
    }
    const std::optional<int32_t> side = Side(table, memoryMiB);
    if (!side) {
        return std::nullopt;
    }
    const float budget = static_cast<float>(*side) * static_cast<float>(*side);
    const float pixels = static_cast<float>(width) * static_cast<float>(height);
    if (!table.enlargeSmall && pixels <= budget) {
        return std::nullopt;
    }
    // The new width comes from the height before it is truncated.
    const float newHeight = std::sqrt(budget * static_cast<float>(height) / static_cast<float>(width));
    // Dividing the budget keeps the product at side x side: for side 1024, 4000 x 3000 gives
    // 1182.4 x 886.8, truncated to 1182 x 886.
    const float newWidth = budget / newHeight;
    // At side 512, a 1 x 1000000 picture gets a width of 0.512, which max lifts to 1.
    return QSize(std::max(1, static_cast<int32_t>(newWidth)), std::max(1, static_cast<int32_t>(newHeight)));
}

}  // namespace Quorbel::Editor::Effects
