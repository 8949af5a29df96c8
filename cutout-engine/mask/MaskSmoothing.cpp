/*
 * Derives an odd box side from an amount and averages a plane over that box in two passes.
 * Horizontal sums of the whole plane go to a scratch buffer first, then column sums slide down
 * that buffer and are divided by k x k.
 */
#include "cutout-engine/mask/MaskSmoothing.h"

#include <algorithm>
#include <vector>

namespace Maskwright {
namespace {

// How many of the indices first .. first + k - 1, clamped to 0 .. n - 1,
// land on index i.
int64_t clamped_hits(int64_t first, int64_t k, int64_t n, int64_t i) {
  const int64_t last = first + k - 1;
  // The edge indices also collect everything clamped onto them: with first = -2, k = 5 and n = 10,
  // index 0 is hit by -2, -1 and 0, so 3 times. With n = 1 the single index takes all k.
  const int64_t lo = i == 0 ? first : i;
  const int64_t hi = i == n - 1 ? last : i;
  return std::max<int64_t>(0, std::min(hi, last) - std::max(lo, first) + 1);
}

int64_t clamp_index(int64_t i, int64_t n) { return std::clamp<int64_t>(i, 0, n - 1); }

}  // namespace

int64_t smoothing_kernel_size(uint32_t amount) {
  // 30 gives 5.1, cut to 5; 40 gives 6.8, cut to 6 and lowered to 5. 0 becomes -1 and so returns
  // 0.
  int64_t k = static_cast<int64_t>(static_cast<float>(amount) / 100.0f * 17.0f);
  if (k % 2 == 0) --k;
  return k < 1 ? 0 : k;
}

void box_filter_u8(const Filterwerk::ImageView& source, const Filterwerk::ImageView& destination, int32_t k) {
  const int32_t w = source.width;
  const int32_t h = source.height;
  const int64_t half = k / 2;

  // Horizontal sums: at most 255 x k, so they fit in 32 bits.
  std::vector<int32_t> sums(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* in = source.row(y);
    int32_t* out = sums.data() + static_cast<size_t>(y) * w;
    int64_t sum = 0;
    for (int64_t i = 0; i < std::min<int64_t>(w, half + 1); ++i) sum += clamped_hits(-half, k, w, i) * in[i];
    out[0] = static_cast<int32_t>(sum);
    for (int64_t x = 1; x < w; ++x) {
      // Clamping both ends lets the repeated border pixel enter or leave the sum as often as the
      // window covers it.
      sum += in[clamp_index(x + half, w)] - in[clamp_index(x - half - 1, w)];
      out[x] = static_cast<int32_t>(sum);
    }
  }

  // Vertical sums of the horizontal sums, a row at a time.
  const auto divisor = static_cast<int64_t>(k) * k;
  // 64 bits are needed: 255 x k x k passes the 32-bit range long before the largest allowed k.
  std::vector<int64_t> column(static_cast<size_t>(w), 0);
  for (int64_t i = 0; i < std::min<int64_t>(h, half + 1); ++i) {
    const int64_t hits = clamped_hits(-half, k, h, i);
    const int32_t* row = sums.data() + static_cast<size_t>(i) * w;
    for (int32_t x = 0; x < w; ++x) column[x] += hits * row[x];
  }
  for (int64_t y = 0; y < h; ++y) {
    if (y > 0) {
      const int32_t* enter = sums.data() + static_cast<size_t>(clamp_index(y + half, h)) * w;
      const int32_t* leave = sums.data() + static_cast<size_t>(clamp_index(y - half - 1, h)) * w;
      for (int32_t x = 0; x < w; ++x) column[x] += enter[x] - leave[x];
    }
    uint8_t* out = destination.row(static_cast<int32_t>(y));
    for (int32_t x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(std::min<int64_t>(column[x] / divisor, 255));
  }
}

}  // namespace Maskwright
