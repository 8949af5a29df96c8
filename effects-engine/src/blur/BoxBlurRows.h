#pragma once
// The row steps of the box blur: the sums of a window sliding along one row
// padded with its repeated edges, and the sums of the columns sliding down,
// with their means as bytes.
#include <cstdint>
#include <vector>

#include "effects-engine/src/blur/WindowMean.h"

namespace Filterwerk {

// The buffers of the row step for rows of n elements of c channels and
// windows of `taps` taps.
struct BoxRowScratch {
    BoxRowScratch(int32_t n, int32_t c, int32_t taps);
    std::vector<uint16_t> acc, a, b, short_prefix;
    std::vector<int32_t> prefix;
};

// Which code sums the row: the fastest the processor runs (AVX-512, AVX2 or
// the portable loops), at most AVX2, or the portable loops alone; the tests
// hold them equal.
enum class RowPath { Fastest, Avx2, Portable };

// out[e] = mean.of(padded[e] + padded[e + c] + ... + padded[e + (taps - 1) c])
// as a byte (its low 8 bits), for e < n; padded holds n + (taps - 1) c
// elements.
void box_row(const uint8_t* padded, int32_t n, int32_t c, int32_t taps, const WindowMean& mean,
             BoxRowScratch& scratch, uint8_t* out, RowPath path = RowPath::Fastest);

// The colour bytes (1..3) of w 4-byte pixels as w 3-byte pixels, and back
// with alpha 0: rows for blurs whose callers read no alpha.
void pack_colour(const uint8_t* pixels, int32_t w, uint8_t* colour, RowPath path = RowPath::Fastest);
void unpack_colour(const uint8_t* colour, int32_t w, uint8_t* pixels, RowPath path = RowPath::Fastest);

// One output row of the column step from the column sums, which then slide
// by one row: out[e] = mean.of(sum[e]) as a byte, then sum[e] += entering[e]
// - leaving[e]. 16-bit sums hold windows of up to 257 rows (wrapping on the
// way leaves the final sums exact), 32-bit ones any window.
void column_row(uint16_t* sum, const uint8_t* entering, const uint8_t* leaving, int32_t n, const WindowMean& mean,
                uint8_t* out, RowPath path = RowPath::Fastest);
void column_row(uint32_t* sum, const uint8_t* entering, const uint8_t* leaving, int32_t n, const WindowMean& mean,
                uint8_t* out);

}  // namespace Filterwerk
