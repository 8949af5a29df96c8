#pragma once
// The per-pixel step of the invert look: each pixel's colour is the entry of
// a table over (max, min) of its channels after an exclusive or.
#include <cstdint>

namespace Filterwerk {

// out = alpha of in | table[256 max + min] of the channels of in ^ flip; the
// table holds red, green, blue in the bytes of a pixel word above alpha (its
// low byte 0). In and out must not overlap.
void invert_row_plain(const uint8_t* in, uint8_t* out, int32_t n, uint32_t flip, const uint32_t* table);
// The same, eight pixels at a time with AVX2 gathers; only where the
// processor has AVX2.
void invert_row_avx2(const uint8_t* in, uint8_t* out, int32_t n, uint32_t flip, const uint32_t* table);
bool invert_row_has_avx2();
// The fastest of the two the processor runs.
void invert_row(const uint8_t* in, uint8_t* out, int32_t n, uint32_t flip, const uint32_t* table);

}  // namespace Filterwerk
