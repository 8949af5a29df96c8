#pragma once
// Row passes of Warming_Amber's stages: the first colour matrix with kept
// luma and its tables; after its unsharp mask, the mask's row and the push,
// then (after the levels' tables) the shift, the second colour matrix with
// kept luma and the hue turn, apart or in one pass.
#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// The first matrix's weights in thousandths: the float weights 0.6902736,
// 0.3108398, 0.1817802; 0.1275287, 0.81725, 0.002383852; 0.1613428,
// 0.1327136, 0.4914772 times 1000, rounded.
inline constexpr std::array<std::array<int32_t, 3>, 3> kAmberWarm{{{690, 311, 182}, {128, 817, 2}, {161, 133, 491}}};

// The second matrix's weights in thousandths: the float weights 0.8978955,
// 0.05072874, 0.1292816; 0.04905615, 0.9839892, -0.03334523; 0.01564136,
// -0.05293298, 0.8270896 times 1000, rounded.
inline constexpr std::array<std::array<int32_t, 3>, 3> kAmberSettle{{{898, 51, 129}, {49, 984, -33}, {16, -53, 827}}};

// KeptLumaMatrix<kAmberWarm>, then each colour byte through its channel's
// table (red, green, blue), over n pixels from in to out (which must not
// overlap), alpha copied: in the plain build with AVX2 one pass of
// registers, otherwise kept_luma_row and lookup_row4 through a buffer in the
// cache; both give the same bytes. In the caller's order in's pixels are
// turned as they are read (out is in the engine's).
void amber_warm_row(RowBuild build, const uint8_t* in, const uint8_t* const (&tables)[3], uint8_t* out, int32_t n,
                    PixelOrder order = PixelOrder::engine);

// The unsharp row of factor d (|d| <= 128) with the blurred row (or none,
// the pixels as they are) and then AmberPush, over n pixels from in to out
// (which must not overlap), alpha copied: in the x86-64-v4 build a
// hand-written AVX-512BW loop, in the plain build unsharp_row and the stage's
// own loop (an AVX2 one where the processor has AVX2); all give the same
// bytes.
void amber_push_row(RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d, uint8_t* out, int32_t n);

// AmberShift, KeptLumaMatrix<kAmberSettle> and AmberTurn over n pixels from
// in to out (which must not overlap), alpha copied: in the x86-64-v4 build a
// hand-written AVX-512BW loop, 32 pixels a step through all three in
// registers, in the plain build an AVX2 loop of 16 pixels a step where the
// processor has AVX2 and the stages' own loop otherwise; all give the
// stages' bytes.
void amber_tone_row(RowBuild build, const uint8_t* in, uint8_t* out, int32_t n);

// amber_push_row, each colour byte through its channel's levels table (red,
// green, blue) and amber_tone_row over n pixels from in to out (which must
// not overlap), alpha copied: in the plain build with AVX2 the unsharp row,
// the push, the tables and the tone in one pass of registers, otherwise the
// three rows one after another; all give the same bytes. In the caller's
// order out's pixels are turned as they are written (in and blurred are in
// the engine's).
void amber_push_tone_row(RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d,
                         const uint8_t* const (&levels)[3], uint8_t* out, int32_t n,
                         PixelOrder order = PixelOrder::engine);

}  // namespace Filterwerk
