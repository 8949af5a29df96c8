#pragma once
// Row-level 256-entry byte-table look-ups, the inner loop of every table
// pass. Where the processor has AVX-512 VBMI a look-up takes the table as
// four 64-byte quarters held in registers (two two-register byte permutes and
// a select on bit 7 per 64 bytes) instead of one scalar load per byte; the
// plain loop is the fallback and gives the same bytes. Where it has AVX2 and
// not VBMI, 32 pixels at a time go apart into byte planes, and each plane
// takes its table as sixteen 16-entry slices (Avx2Lookup.h).
#include <cstdint>

namespace Filterwerk {

// n 4-byte pixels: output byte k = table k [input byte k] (alpha, red,
// green, blue). A null colour table is the identity; a null alpha table
// keeps the input's alpha byte. in and out are the same row or do not
// overlap.
void lookup_row4(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* alpha, const uint8_t* red,
                 const uint8_t* green, const uint8_t* blue);
// The same for a pass over a whole large picture into other memory: the
// stores go past the cache (the output is not read again soon and would
// only push other data out), which saves reading the output's lines first.
void lookup_row4_streamed(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* alpha, const uint8_t* red,
                          const uint8_t* green, const uint8_t* blue);
// n bytes: out[i] = table[in[i]]; in and out are the same or do not overlap.
void lookup_row1(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* table);

namespace byte_lookup_detail {
// True when the fast path runs on this processor.
bool fast_path_available();
// The plain loops, whatever the processor (tests compare both paths).
void plain_row4(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* alpha, const uint8_t* red,
                const uint8_t* green, const uint8_t* blue);
void plain_row1(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* table);
}  // namespace byte_lookup_detail

}  // namespace Filterwerk
