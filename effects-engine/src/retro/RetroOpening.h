#pragma once
// The opening of retro's chain: each channel through its curve, the warm
// matrix (red and green kept, blue (14 r + 14 g + 72 b) / 100 of the curved
// bytes), then each channel through its hard light's table. Where the
// processor has AVX-512 VBMI, 64 pixels a step are split into channel
// planes, so that each look-up serves 64 bytes of one channel rather than
// 64 bytes of four; elsewhere, with AVX2, 32 pixels a step as planes
// likewise. The plain passes are the fallback and give the same bytes (a
// test compares them on every colour).
#include <cstdint>

namespace Filterwerk {

struct RetroOpeningTables {
    uint8_t curve[3][256], hard[3][256];
};

// n pixels from in to out (the same row, or rows that do not overlap);
// alpha kept. plain forces the fallback.
void retro_opening_row(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& tables,
                       bool plain = false);

}  // namespace Filterwerk
