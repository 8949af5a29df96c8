#pragma once
// A factor f in 0 .. 1 that multiplies bytes, trunc(c * f) with a double
// product, as a 16-bit code that gives the same bytes by integer arithmetic:
// (c * code) >> 16, or c itself for kKeepBytes (f = 1).
//
// The bytes of f step up only where f passes k / c for bytes k < c <= 255
// (within an ulp, where the rounded product reaches k). Two such fractions
// lie at least 1 / (255 x 254) > 2^-16 apart, so each window
// (W / 2^16, (W + 1) / 2^16] holds the points of at most one fraction: a
// factor below them has the bytes of W / 2^16, one above them those of
// (W + 1) / 2^16, both exact products of bytes and codes. Between the points
// of one fraction written as k / c and m k / m c, the bytes of no code fit.
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

constexpr uint16_t kKeepBytes = 0xFFFF;

// Where no code fits.
constexpr int32_t kNoScaleCode = -1;

inline uint32_t scaled_byte(uint32_t c, uint32_t code) { return code == kKeepBytes ? c : c * code >> 16; }

// The code of every factor in lo .. hi (0 <= lo <= hi), when one code holds
// for all of them and the interval keeps clear of the fractions' points by a
// margin, else kNoScaleCode.
int32_t scale_code_within(double lo, double hi);

// The code of f itself, tried on every byte where f lies near a fraction;
// kNoScaleCode where none fits.
int32_t exact_scale_code(double f);

// code[d] of estimate[d] with an error of at most kScaleEstimateError for
// d in 0 .. n - 1; where the estimate does not settle the code, code[d] = 0
// and unsure[d] = 1 (else 0). True when every code is settled. Both builds
// settle the same codes bar those of intervals that reach 1 (the plain
// build takes an AVX2 form where the processor has it, which does the same).
constexpr double kScaleEstimateError = 0x1p-40;
bool estimated_scale_codes(const double* estimate, uint16_t* code, uint8_t* unsure, int32_t n, RowBuild build);
// The plain loop, whatever the processor (tests compare the forms).
bool estimated_scale_codes_plain(const double* estimate, uint16_t* code, uint8_t* unsure, int32_t n);

}  // namespace Filterwerk
