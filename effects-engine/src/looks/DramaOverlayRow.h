#pragma once
// The drama look's stages after its black-and-white grey: each colour byte
// in overlay with the pixel's grey, then through the tone table; alpha 255.
#include <cstdint>

namespace Filterwerk {

// n pixels from in to out (the same row or not overlapping), grey holding
// one byte a pixel: channel byte v with grey h becomes tone[overlay], the
// overlay 2 v h / 255 for v < 128 and 255 - 2 (255 - v) (255 - h) / 255
// from 128 on. Takes the AVX-512 VBMI path where the processor has it, else
// the passes with the look-up's own dispatch (ByteLookup.h); all give the
// same bytes.
void overlay_tone_row(const uint8_t* in, const uint8_t* grey, const uint8_t* tone, uint8_t* out, int32_t n);
// The plain passes, whatever the processor (tests compare both paths).
void overlay_tone_row_plain(const uint8_t* in, const uint8_t* grey, const uint8_t* tone, uint8_t* out, int32_t n);

}  // namespace Filterwerk
