#pragma once
// The closing of retro's chain: each channel through its balance table, then
// seven fiftieths of a brown chosen by the balanced pixel's luma (luma_of)
// mixed in: (7 brown + 43 v) / 50 for each channel byte v.
#include <cstdint>

namespace Filterwerk {

struct RetroClosingTables {
    // The balance of each channel; the brown's channel bytes by luma.
    uint8_t balance[3][256], brown[3][256];
};

// The closing over the whole steps of n in place, on channel planes: of 64
// pixels where the processor has AVX-512 VBMI, else of 32 where
// isa_available(InstructionSet::avx2); returns how many pixels it did (0
// elsewhere), the caller does the rest. Alpha is kept.
int32_t retro_closing_planes(uint8_t* pixels, int32_t n, const RetroClosingTables& tables);

}  // namespace Filterwerk
