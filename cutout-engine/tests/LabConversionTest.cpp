/*
 * Checks the conversion of pixels to Lab bytes at three levels: the formula for one colour, a
 * whole image through the engine's interface, and a row converted through a colour cache. The
 * first two share one table of expected bytes, and the last takes the single-colour formula as its
 * reference.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cutout-engine/color/LabConversion.h"
#include "cutout-engine/tests/support/EngineCalls.h"

namespace Maskwright {
namespace {

struct Colour {
  const char* name;
  uint8_t red, green, blue;
  uint8_t l, a, b;
};

// The results are cut to whole bytes, not rounded: pure red has a lightness of about 53.24, and
// 53.24 x 2.55 = 135.8 becomes 135. The image test below uses this table as one row of pixels, so
// its width must match the number of entries.
const Colour kColours[] = {
    {"black", 0, 0, 0, 0, 127, 127},
    {"white (b just under 127, cut to 126)", 255, 255, 255, 255, 127, 126},
    {"mid grey", 128, 128, 128, 136, 127, 126},
    {"pure red", 255, 0, 0, 135, 207, 194},
};

TEST(LabConversionTest, ExampleColoursGiveTheirBytes) {
  for (const Colour& c : kColours) {
    SCOPED_TRACE(c.name);
    const LabBytes lab = lab_bytes(c.red, c.green, c.blue);
    EXPECT_EQ(lab.l, c.l);
    EXPECT_EQ(lab.a, c.a);
    EXPECT_EQ(lab.b, c.b);
  }
}

// Through the interface: the Lab image comes back with every group of four
// bytes reversed; in engine order each row holds the triples first and the
// source pixel bytes after them, whatever the alpha.
TEST(LabConversionTest, ReadFromImageWritesTriplesThenTheSourceTail) {
  const int32_t w = 4;
  const int32_t h = 2;
  std::vector<uint8_t> bgra;
  for (int y = 0; y < h; ++y) {
    // Alpha is 0 in the first row and 90 in the second, while the same triples are expected in
    // both.
    for (const Colour& c : kColours) bgra.insert(bgra.end(), {c.blue, c.green, c.red, static_cast<uint8_t>(y * 90)});
  }
  // The fill value 0xAB occurs nowhere among the expected bytes, so a byte left unwritten fails
  // the checks.
  std::vector<uint8_t> lab(bgra.size(), 0xAB);
  ASSERT_EQ(Testing::engine().readFromImage(static_cast<uint32_t>(bgra.size()), bgra.data(), w, h,
                                            static_cast<uint32_t>(lab.size()), lab.data(), w, h),
            OK);

  auto engine_order = [](const std::vector<uint8_t>& v) {
    std::vector<uint8_t> out(v.size());
    // Mirrors the index within its group of four: 4 reads 7 and 5 reads 6. BGRA thus becomes
    // alpha, red, green, blue.
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[(i & ~size_t{3}) + 3 - (i & 3)];
    return out;
  };
  const std::vector<uint8_t> seen = engine_order(lab);
  const std::vector<uint8_t> source = engine_order(bgra);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = seen.data() + y * w * 4;
    for (int x = 0; x < w; ++x) {
      SCOPED_TRACE(kColours[x].name);
      EXPECT_EQ(row[3 * x], kColours[x].l);
      EXPECT_EQ(row[3 * x + 1], kColours[x].a);
      EXPECT_EQ(row[3 * x + 2], kColours[x].b);
    }
    // With w = 4 the triples fill bytes 0 to 11 of a 16-byte row, so the tail is bytes 12 to 15,
    // the last source pixel.
    for (int i = 3 * w; i < 4 * w; ++i) EXPECT_EQ(row[i], source[y * w * 4 + i]) << "tail byte " << i;
  }
}

// The colour memo must never hand one colour's bytes to another.
TEST(LabConversionTest, RowsOfManyColoursMatchThePerPixelFormula) {
  std::mt19937 rng(3);
  const int32_t w = 4096;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * 4);
  for (auto& b : pixels) b = static_cast<uint8_t>(rng());
  std::vector<uint8_t> out(pixels.size(), 0);
  const Filterwerk::ImageView in{pixels.data(), 1, w, w * 4};
  const Filterwerk::ImageView dst{out.data(), 1, w, w * 4};
  // Thousands of random colours compete for a deliberately small cache, so a lookup that failed to
  // compare the full colour would show up as wrong bytes.
  ColourCache<LabBytes> tiny_cache(4);
  lab_row(in, dst, 0, tiny_cache);
  for (int32_t x = 0; x < w; ++x) {
    const uint8_t* p = pixels.data() + 4 * x;
    // Rows are in engine order, so byte 0 is alpha and red, green and blue follow it.
    const LabBytes want = lab_bytes(p[1], p[2], p[3]);
    ASSERT_EQ(out[3 * x], want.l) << x;
    ASSERT_EQ(out[3 * x + 1], want.a) << x;
    ASSERT_EQ(out[3 * x + 2], want.b) << x;
  }
}

}  // namespace
}  // namespace Maskwright
