#include "cutout-engine/mask/Trimap.h"

#include <algorithm>
#include <vector>

#include "cutout-engine/mask/FloodFill.h"

namespace Maskwright {
namespace {

using Filterwerk::ImageView;

int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void mark_regions(const ImageView& mask, const ImageView& trimap) {
  const int32_t w = trimap.width;
  const int32_t h = trimap.height;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* in = mask.row(y);
    uint8_t* out = trimap.row(y);
    for (int32_t x = 0; x < w; ++x) out[x] = in[x] != 0 ? kPainted : kUnclassified;
  }

  std::vector<int32_t> stack;
  auto fill_outside = [&](int32_t x, int32_t y) {
    if (trimap.row(y)[x] == kUnclassified) flood_fill(trimap, x, y, kOutside, kUnclassified, stack);
  };
  for (int32_t x = 0; x < w; ++x) fill_outside(x, 0);
  for (int32_t x = 0; x < w; ++x) fill_outside(x, h - 1);
  for (int32_t y = 0; y < h; ++y) fill_outside(0, y);
  for (int32_t y = 0; y < h; ++y) fill_outside(w - 1, y);

  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      if (trimap.row(y)[x] == kUnclassified) flood_fill(trimap, x, y, kHole, kUnclassified, stack);
    }
  }
}

bool is_outline_pixel(const ImageView& trimap, int32_t x, int32_t y) {
  if (x == 0 || y == 0 || x == trimap.width - 1 || y == trimap.height - 1) return true;
  const uint8_t* row = trimap.row(y);
  return row[x + 1] == kOutside || row[x - 1] == kOutside || trimap.row(y + 1)[x] == kOutside ||
         trimap.row(y - 1)[x] == kOutside;
}

// An exact squared Euclidean distance transform to the outline pixels
// (separable: vertical distances per column, then the lower envelope of the
// parabolas (x - i)² + g(i)² along each row), so the band costs the same
// whatever the radius and however ragged the paint.
void stamp_band(const ImageView& trimap, int32_t radius) {
  if (radius <= 0) return;
  const int32_t w = trimap.width;
  const int32_t h = trimap.height;
  // A vertical distance at or beyond the radius can never make a pixel part
  // of the band, and w + h exceeds every distance inside the picture, so the
  // smaller of the two stands for "no outline pixel in this column".
  const auto cap = static_cast<int32_t>(std::min<int64_t>(radius, int64_t{w} + h));
  const int64_t limit = int64_t{radius} * radius;

  std::vector<int32_t> g(static_cast<size_t>(w) * static_cast<size_t>(h));
  bool any_outline = false;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = trimap.row(y);
    int32_t* gy = g.data() + static_cast<size_t>(y) * w;
    const int32_t* above = y > 0 ? gy - w : nullptr;
    for (int32_t x = 0; x < w; ++x) {
      if (row[x] == kPainted && is_outline_pixel(trimap, x, y)) {
        gy[x] = 0;
        any_outline = true;
      } else {
        gy[x] = above ? std::min(above[x] + 1, cap) : cap;
      }
    }
  }
  if (!any_outline) return;
  for (int32_t y = h - 2; y >= 0; --y) {
    int32_t* gy = g.data() + static_cast<size_t>(y) * w;
    const int32_t* below = gy + w;
    for (int32_t x = 0; x < w; ++x) gy[x] = std::min(gy[x], below[x] + 1);
  }

  std::vector<int32_t> site(static_cast<size_t>(w));   // column of each parabola
  std::vector<int32_t> start(static_cast<size_t>(w));  // first x it is lowest at
  for (int32_t y = 0; y < h; ++y) {
    const int32_t* gy = g.data() + static_cast<size_t>(y) * w;
    auto f = [gy](int64_t x, int64_t i) {
      const int64_t d = x - i;
      const int64_t gi = gy[i];
      return d * d + gi * gi;
    };
    auto separation = [gy](int64_t i, int64_t u) {
      const int64_t gi = gy[i];
      const int64_t gu = gy[u];
      return floor_div(u * u - i * i + gu * gu - gi * gi, 2 * (u - i));
    };
    int32_t q = 0;
    site[0] = 0;
    start[0] = 0;
    for (int32_t u = 1; u < w; ++u) {
      while (q >= 0 && f(start[q], site[q]) > f(start[q], u)) --q;
      if (q < 0) {
        q = 0;
        site[0] = u;
      } else {
        const int64_t first = 1 + separation(site[q], u);
        if (first < w) {
          ++q;
          site[q] = u;
          start[q] = static_cast<int32_t>(first);
        }
      }
    }
    uint8_t* row = trimap.row(y);
    for (int32_t u = w - 1; u >= 0; --u) {
      if (row[u] == kPainted && f(u, site[q]) < limit) row[u] = kBand;
      if (u == start[q]) --q;
    }
  }
}

void finish_labels(const ImageView& mask, const ImageView& trimap) {
  int64_t foreground = 0;
  for (int32_t y = 0; y < trimap.height; ++y) {
    uint8_t* row = trimap.row(y);
    for (int32_t x = 0; x < trimap.width; ++x) {
      switch (row[x]) {
        case kPainted:
          row[x] = kProbableForeground;
          ++foreground;
          break;
        case kHole:
          row[x] = kSureForeground;
          ++foreground;
          break;
        case kOutside:
          row[x] = kSureBackground;
          break;
        case kBand:
          row[x] = kProbableBackground;
          break;
        default:
          break;
      }
    }
  }
  if (foreground != 0) return;
  // The band swallowed all paint and there is no hole: let the segmentation
  // decide over all of the paint instead.
  for (int32_t y = 0; y < trimap.height; ++y) {
    const uint8_t* in = mask.row(y);
    uint8_t* out = trimap.row(y);
    for (int32_t x = 0; x < trimap.width; ++x) out[x] = in[x] != 0 ? kProbableForeground : kSureBackground;
  }
}

void build_trimap(const ImageView& mask, const ImageView& trimap, int32_t radius) {
  mark_regions(mask, trimap);
  stamp_band(trimap, radius);
  finish_labels(mask, trimap);
}

}  // namespace Maskwright
