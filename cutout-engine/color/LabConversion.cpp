/*
 * Converts one row of 4-byte pixels into packed Lab byte triples. Each colour is first looked up
 * in the caller's cache, and only a miss runs the conversion. That goes from table-linearised
 * channels through XYZ relative to white to the cube-root curve.
 */
#include "cutout-engine/color/LabConversion.h"

#include <array>
#include <math.h>

#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {
namespace {

// The sRGB transfer curve x 100 depends on one byte only, so it is a table
// of exactly the values the per-pixel formula gives.
const std::array<float, 256>& linear_table() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int v = 0; v < 256; ++v) {
      float c = static_cast<float>(v) / 255.0f;
      c = c > 0.04045f ? powf((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f;
      t[v] = c * 100.0f;
    }
    return t;
  }();
  return table;
}

// The straight line near zero gives 0.13793103 at t = 0, which is 16/116, so black comes out with
// L at about 0.
float lab_f(float t) { return t > 0.008856f ? powf(t, 0.33333334f) : 0.13793103f + t * 7.787f; }

uint8_t to_byte(float v) {
  // Both clamps precede the cast, since converting an out-of-range float to uint8_t is undefined.
  if (v >= 255.0f) return 255;
  if (v <= 0.0f) return 0;
  return static_cast<uint8_t>(v);
}

}  // namespace

LabBytes lab_bytes(uint8_t red, uint8_t green, uint8_t blue) {
  const auto& lin = linear_table();
  const float r = lin[red];
  const float g = lin[green];
  const float b = lin[blue];
  const float x = (r * 0.4124f + g * 0.3576f + b * 0.1805f) / 95.047f;
  const float y = (r * 0.2126f + g * 0.7152f + b * 0.0722f) / 100.0f;
  const float z = (r * 0.0193f + g * 0.1192f + b * 0.9505f) / 108.883f;
  const float fx = lab_f(x);
  const float fy = lab_f(y);
  const float fz = lab_f(z);
  // For greys fx, fy and fz nearly coincide, so a and b land near 127.
  return {to_byte((116.0f * fy - 16.0f) * 2.55f), to_byte((fx - fy) * 500.0f + 127.0f),
          to_byte((fy - fz) * 200.0f + 127.0f)};
}

void lab_row(const Filterwerk::ImageView& source, const Filterwerk::ImageView& destination, int32_t row,
             ColourCache<LabBytes>& cache) {
  const uint8_t* in = source.row(row);
  uint8_t* out = destination.row(row);
  for (int32_t x = 0; x < source.width; ++x) {
    const uint8_t* p = in + 4 * static_cast<ptrdiff_t>(x);
    // Channels are copied before anything is written: in place, pixel 1 occupies bytes 4 to 7 and
    // its triple goes to 3 to 5.
    const uint8_t r = p[Filterwerk::kRed];
    const uint8_t g = p[Filterwerk::kGreen];
    const uint8_t b = p[Filterwerk::kBlue];
    const LabBytes lab = cache.get(r, g, b, [&] { return lab_bytes(r, g, b); });
    uint8_t* q = out + 3 * static_cast<ptrdiff_t>(x);
    q[0] = lab.l;
    q[1] = lab.a;
    q[2] = lab.b;
  }
}

}  // namespace Maskwright
