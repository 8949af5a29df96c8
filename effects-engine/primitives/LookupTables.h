#pragma once
// Table lookups and plane statistics.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// Output byte k = tables[k][input byte k]; a null table is the identity.
int32_t apply_luts4(const ImageView* source, const ImageView* destination, const uint8_t* alpha_table,
                    const uint8_t* red_table, const uint8_t* green_table, const uint8_t* blue_table);
// 1-byte planes: output = table[input]; source and destination may be the same.
int32_t apply_lut8(const ImageView* source, const ImageView* destination, const uint8_t* table);

// Stretches the plane's values from [lo, hi] to [0, 255]; a constant plane is
// copied. No checks: the caller passes valid planes of equal size.
void stretch_levels8(const ImageView* source, const ImageView* destination);
// The plane's least and greatest values (255 and 0 for an empty plane).
void plane_range8(const ImageView* plane, uint8_t& lo, uint8_t& hi);
// The table of stretch_levels8 for a plane whose values span [lo, hi]: the
// identity where lo >= hi.
void stretch_table8(uint8_t lo, uint8_t hi, uint8_t* table);
// counts[v] = number of elements with value v. No checks.
void histogram256(const ImageView* plane, int32_t* counts);

// The identity table i -> i.
const uint8_t* identity_table();

}  // namespace Filterwerk
