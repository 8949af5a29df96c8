/*
 * Tests how a painted mask is turned into a trimap, first as a whole and then in its two steps.
 * Masks drawn as text go through build_trimap and are compared as rows of digits. For the steps,
 * mark_regions sorts the pixels into regions and stamp_band then marks the band along the outline,
 * in that order. The band is compared with two slower references, one stamping discs at each
 * outline pixel and one following the outline as a path.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cutout-engine/mask/Trimap.h"

namespace Maskwright {
namespace {

using Filterwerk::ImageView;

// A plane drawn as text: one string a row.
struct Plane {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;
  // The rows lie without padding, so the width is also the stride. The view points into bytes and
  // holds only while that vector is not resized.
  ImageView view() { return ImageView{bytes.data(), height, width, width}; }
};

// '#' painted (255), '.' unpainted.
Plane paint(const std::vector<std::string>& rows) {
  // The width is taken from the first row, so there must be at least one row and all must be of
  // equal length.
  Plane p{static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), {}};
  for (const auto& row : rows) {
    for (char c : row) p.bytes.push_back(c == '#' ? 255 : 0);
  }
  return p;
}

std::vector<std::string> labels_as_text(const Plane& p) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < p.height; ++y) {
    std::string row;
    // Labels 0 to 3 become the digits the fixtures are drawn with.
    for (int32_t x = 0; x < p.width; ++x) row += static_cast<char>('0' + p.bytes[y * p.width + x]);
    rows.push_back(row);
  }
  return rows;
}

Plane trimap_of(Plane& mask, int32_t radius) {
  // The fill 0xEE is no label, so a pixel that build_trimap failed to write shows up as a
  // mismatch.
  Plane t{mask.width, mask.height, std::vector<uint8_t>(mask.bytes.size(), 0xEE)};
  build_trimap(mask.view(), t.view(), radius);
  return t;
}

struct Fixture {
  const char* name;
  int32_t radius;
  std::vector<std::string> mask;
  std::vector<std::string> labels;
};

TEST(TrimapTest, FixturesGiveTheirLabels) {
  // In the drawings 0 is outside the paint, 1 an enclosed hole, 2 the band and 3 the paint beyond
  // the band. If the band would use up the paint, as in the thin stroke, the whole stroke is 3
  // instead.
  const std::vector<Fixture> fixtures = {
      {"radius 0: no band", 0,
       {".....",
        ".###.",
        ".###.",
        "....."},
       {"00000",
        "03330",
        "03330",
        "00000"}},
      {"disc: a ring of band inside its edge", 2,
       {"...........",
        "....###....",
        "...#####...",
        "..#######..",
        "..#######..",
        "..#######..",
        "...#####...",
        "....###....",
        "..........."},
       {"00000000000",
        "00002220000",
        "00022222000",
        "00222322200",
        "00223332200",
        "00222322200",
        "00022222000",
        "00002220000",
        "00000000000"}},
      {"ring: hole kept, band only along the outer edge", 1,
       {"........",
        ".######.",
        ".######.",
        ".##..##.",
        ".##..##.",
        ".######.",
        ".######.",
        "........"},
       {"00000000",
        "02222220",
        "02333320",
        "02311320",
        "02311320",
        "02333320",
        "02222220",
        "00000000"}},
      {"paint touching the border: band along the picture's edge", 1,
       {"###..",
        "###..",
        "###..",
        "....."},
       {"22200",
        "23200",
        "22200",
        "00000"}},
      {"thin stroke swallowed by the band: all paint probable foreground", 2,
       {".......",
        ".#####.",
        "......."},
       {"0000000",
        "0333330",
        "0000000"}},
      {"two blobs: both outlines get a band", 1,
       {"..........",
        ".####.....",
        ".####..###",
        ".####..###",
        ".####..###",
        ".........."},
       {"0000000000",
        "0222200000",
        "0233200222",
        "0233200232",
        "0222200222",
        "0000000000"}},
  };
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    Plane mask = paint(f.mask);
    EXPECT_EQ(labels_as_text(trimap_of(mask, f.radius)), f.labels);
  }
}

// The band by stamping every disc of the definition, one outline pixel at a
// time.
std::vector<uint8_t> stamped_band(Plane marked, int32_t r) {
  // The marks are read from this copy and the band is written to a separate vector, so a pixel
  // already stamped still counts as painted for later discs. The order of the outline pixels
  // therefore does not matter.
  const ImageView t = marked.view();
  std::vector<uint8_t> band(marked.bytes.size(), 0);
  for (int32_t y = 0; y < t.height; ++y) {
    for (int32_t x = 0; x < t.width; ++x) {
      if (t.row(y)[x] != kPainted || !is_outline_pixel(t, x, y)) continue;
      // Stopping at r - 1 loses nothing, because an offset of r in either direction fails the
      // strict test on distance anyway. With r = 0 the loop is empty and there is no band.
      for (int32_t dy = -r; dy <= r - 1; ++dy) {
        for (int32_t dx = -r; dx <= r - 1; ++dx) {
          const int32_t qx = x + dx;
          const int32_t qy = y + dy;
          // With r = 1 only the centre passes. With r = 2 the eight neighbours pass too, since 1 +
          // 1 = 2 is below 4, while an offset of 2 gives 4 and fails.
          if (dx * dx + dy * dy >= r * r || qx < 0 || qy < 0 || qx >= t.width || qy >= t.height) continue;
          // The band stays inside the paint: a disc reaching over the outline leaves holes and
          // outside pixels alone.
          if (t.row(qy)[qx] == kPainted) band[qy * t.width + qx] = 1;
        }
      }
    }
  }
  return band;
}

Plane marked_regions(Plane& mask) {
  Plane t{mask.width, mask.height, std::vector<uint8_t>(mask.bytes.size(), 0)};
  mark_regions(mask.view(), t.view());
  return t;
}

// stamp_band changes the plane it works on. Taking the plane by value keeps the caller's marks
// intact for the reference.
std::vector<uint8_t> band_of(Plane marked, int32_t r) {
  stamp_band(marked.view(), r);
  std::vector<uint8_t> band(marked.bytes.size());
  for (size_t i = 0; i < band.size(); ++i) band[i] = marked.bytes[i] == kBand ? 1 : 0;
  return band;
}

TEST(TrimapTest, BandIsTheUnionOfTheDiscsOnRandomMasks) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    Plane mask{1 + static_cast<int32_t>(rng() % 24), 1 + static_cast<int32_t>(rng() % 24), {}};
    // Each round draws its own density from 0 to 99 percent, so the masks range from empty or
    // scattered dots to nearly solid paint with small holes.
    const int density = static_cast<int>(rng() % 100);
    for (int i = 0; i < mask.width * mask.height; ++i) {
      mask.bytes.push_back(static_cast<int>(rng() % 100) < density ? 255 : 0);
    }
    // The radius runs from 0 to 8 on planes as small as one pixel, so discs often reach past the
    // border.
    const auto r = static_cast<int32_t>(rng() % 9);
    const Plane marked = marked_regions(mask);
    ASSERT_EQ(band_of(marked, r), stamped_band(marked, r))
        << "round " << round << " " << mask.width << "x" << mask.height << " r " << r;
  }
}

// The outline walk from the first painted pixel in raster order, recording
// each point it steps on, as a single blob's band was first traced.
std::vector<uint8_t> walked_band(Plane marked, int32_t r) {
  const ImageView t = marked.view();
  int32_t sx = 0;
  int32_t sy = 0;
  // If nothing is painted, the start stays at 0,0.
  for (int32_t i = 0; i < t.width * t.height; ++i) {
    if (marked.bytes[i] != kOutside) {
      sx = i % t.width;
      sy = i / t.width;
      break;
    }
  }
  struct P {
    int32_t x, y;
    bool operator==(const P&) const = default;
  };
  // The start is entered twice so that the two points before the current one can be looked up from
  // the first step on.
  std::vector<P> path = {{sx, sy}, {sx, sy}};
  P c{sx, sy};
  // Neighbours are tried clockwise from the upper left, and the first that fits is taken. The
  // order decides which way the walk goes round and which corners it cuts.
  const P steps[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}};
  // Ends the walk in case it circles without coming back to its start.
  for (int guard = 0; guard < 4 * t.width * t.height; ++guard) {
    path.push_back(c);
    const P before1 = path[path.size() - 2];
    const P before2 = path[path.size() - 3];
    for (const P& s : steps) {
      const P n{c.x + s.x, c.y + s.y};
      if (n.x < 0 || n.y < 0 || n.x >= t.width || n.y >= t.height) continue;
      // The two points before the current one are barred so the walk does not turn round. At a
      // dead end c stays and is recorded again, which pushes those points out of the comparison,
      // and the walk can then go back.
      if (t.row(n.y)[n.x] != kPainted || !is_outline_pixel(t, n.x, n.y) || n == before1 || n == before2) continue;
      c = n;
      break;
    }
    if (c == P{sx, sy}) break;
  }
  std::vector<uint8_t> band(marked.bytes.size(), 0);
  // The discs are the same as in stamped_band, only their centres come from the path, so a
  // difference lies in which outline pixels were visited.
  for (const P& p : path) {
    for (int32_t dy = -r; dy <= r - 1; ++dy) {
      for (int32_t dx = -r; dx <= r - 1; ++dx) {
        const int32_t qx = p.x + dx;
        const int32_t qy = p.y + dy;
        if (dx * dx + dy * dy >= r * r || qx < 0 || qy < 0 || qx >= t.width || qy >= t.height) continue;
        if (t.row(qy)[qx] == kPainted) band[qy * t.width + qx] = 1;
      }
    }
  }
  return band;
}

TEST(TrimapTest, BandMatchesTheOutlineWalkOnSingleBlobs) {
  struct Blob {
    const char* name;
    int32_t width, height;
    // A plain function pointer suffices because the lambdas below capture nothing.
    bool (*inside)(int32_t x, int32_t y);
  };
  const Blob blobs[] = {
      {"disc", 40, 40, [](int32_t x, int32_t y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 15 * 15; }},
      {"rectangle", 30, 20, [](int32_t x, int32_t y) { return x >= 4 && x < 25 && y >= 3 && y < 17; }},
      {"ellipse", 50, 30,
       [](int32_t x, int32_t y) { return (x - 25) * (x - 25) * 4 + (y - 15) * (y - 15) * 9 < 20 * 20 * 4; }},
  };
  for (const Blob& b : blobs) {
    for (int32_t r : {1, 2, 3, 6}) {
      SCOPED_TRACE(std::string(b.name) + " r " + std::to_string(r));
      Plane mask{b.width, b.height, {}};
      for (int32_t y = 0; y < b.height; ++y) {
        for (int32_t x = 0; x < b.width; ++x) mask.bytes.push_back(b.inside(x, y) ? 255 : 0);
      }
      const Plane marked = marked_regions(mask);
      const auto band = band_of(marked, r);
      const auto walked = walked_band(marked, r);
      // From r = 2 a disc takes in the eight neighbours of its centre, so a corner pixel next to
      // the path is still covered and the two bands must agree exactly.
      if (r >= 2) {
        EXPECT_EQ(band, walked);
        continue;
      }
      // With r = 1 the band is the outline itself, and the walk cuts the
      // corners of its staircase: it misses only pixels next to its path.
      for (int32_t y = 0; y < b.height; ++y) {
        for (int32_t x = 0; x < b.width; ++x) {
          const int32_t i = y * b.width + x;
          // The walk must not mark anything that the band lacks; the reverse is allowed within the
          // limits checked below.
          EXPECT_TRUE(band[i] || !walked[i]) << x << "," << y;
          if (!band[i] || walked[i]) continue;
          bool next_to_path = false;
          for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
              const int32_t qx = x + dx;
              const int32_t qy = y + dy;
              // Looks for a walked pixel among the eight neighbours. The centre itself is not
              // walked at this point, so it cannot satisfy the check.
              next_to_path |= qx >= 0 && qy >= 0 && qx < b.width && qy < b.height && walked[qy * b.width + qx];
            }
          }
          EXPECT_TRUE(next_to_path) << x << "," << y;
        }
      }
    }
  }
}

// A corridor winding through the whole picture, open to the border at one
// end only: the fill that marks it as background needs a long stack, and
// none of it may be taken for an enclosed hole.
TEST(TrimapTest, WindingBackgroundIsFilledWhole) {
  const int32_t w = 301;
  const int32_t h = 301;
  Plane mask{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0)};
  // Walls stand on the odd rows and corridors on the even ones between them.
  for (int32_t y = 1; y < h - 1; y += 2) {
    for (int32_t x = 0; x < w; ++x) mask.bytes[y * w + x] = 255;
    // Row 1 has its gap at column 299, row 3 at column 1, row 5 at 299 again, so the way down has
    // to run the length of nearly each corridor.
    mask.bytes[y * w + ((y / 2) % 2 == 0 ? w - 2 : 1)] = 0;  // the gap alternates sides
  }
  // Frame the picture, leaving one opening on the left into the first corridor.
  for (int32_t x = 0; x < w; ++x) mask.bytes[x] = mask.bytes[(h - 1) * w + x] = 255;
  for (int32_t y = 0; y < h; ++y) {
    // The frame comes after the walls and closes the corridors' ends. Row 2 keeps the one opening;
    // without it the winding area would be an enclosed hole and not background.
    mask.bytes[y * w] = y == 2 ? 0 : 255;
    mask.bytes[y * w + w - 1] = 255;
  }
  const Plane marked = marked_regions(mask);
  for (size_t i = 0; i < marked.bytes.size(); ++i) {
    // The 149 corridors of 299 pixels, 150 gaps and the opening make 44702 unpainted pixels, and
    // each must be reached from the border.
    if (mask.bytes[i] == 0) {
      ASSERT_EQ(marked.bytes[i], kOutside) << "pixel " << i;
    }
  }
}

TEST(TrimapTest, FallbackTreatsEveryPaintedValueAsPaint) {
  // The bytes are given directly because paint() produces only 0 and 255. A threshold at half
  // would lose the 7.
  Plane mask{5, 1, {0, 7, 128, 255, 0}};
  const Plane t = trimap_of(mask, 4);  // the band covers the whole stroke
  EXPECT_EQ(labels_as_text(t), std::vector<std::string>{"03330"});
}

}  // namespace
}  // namespace Maskwright
