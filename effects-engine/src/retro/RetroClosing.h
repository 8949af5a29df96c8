#pragma once
// The closing of retro's chain: each channel through its balance table, then
// seven fiftieths of a brown chosen by the balanced pixel's luma (luma_of)
// mixed in: (7 brown + 43 v) / 50 for each channel byte v.
#include <cstdint>

namespace Filterwerk {

struct RetroClosingTables {
    // The balance of each channel; the brown's channel bytes by luma.
    uint8_t balance[3][256], brown[3][256];
    // Whether each channel's brown byte is the luma plus brown_offset[c]
    // (modulo 256) at every luma of kBrownOffsetFrom..kBrownOffsetTo, as a
    // brown moved to the luma is away from the ends where it clips: the
    // AVX2 closing then looks up the other lumas' bytes alone. Set by
    // find_brown_offsets.
    bool brown_offsets_hold = false;
    uint8_t brown_offset[3] = {};
};

// The lumas of the brown's offsets: all but the first two and the last of
// the tables' 16-entry slices.
constexpr int32_t kBrownOffsetFrom = 32, kBrownOffsetTo = 239;

// Sets brown_offsets_hold and brown_offset from the brown's bytes.
void find_brown_offsets(RetroClosingTables& tables);

// The closing over the whole steps of n in place, on channel planes: of 64
// pixels where the processor has AVX-512 VBMI, else of 32 where
// isa_available(InstructionSet::avx2); returns how many pixels it did (0
// elsewhere), the caller does the rest. Alpha is kept.
int32_t retro_closing_planes(uint8_t* pixels, int32_t n, const RetroClosingTables& tables);

}  // namespace Filterwerk
