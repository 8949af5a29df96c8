#include "effects-engine/src/art/Painterly.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/src/statics/SourceRowsFrame.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/warp/Warps.h"

namespace Filterwerk {

namespace {

struct Vec {
    int32_t x, y;
};

// The stroke direction field of the pencil: of the eight signed sums of the
// four cell gradients around a pixel the longest wins, weighted by how well
// the cells agree with it.
void orientation(const ImageView& g, int32_t x, int32_t y, float& tx, float& ty)
{
    const int32_t l = std::max(x - 1, 0), r = std::min(x + 1, g.width - 1);
    const uint8_t* up = g.row(std::max(y - 1, 0));
    const uint8_t* mid = g.row(y);
    const uint8_t* down = g.row(std::min(y + 1, g.height - 1));
    const int32_t C = mid[x], U = up[x], D = down[x], L = mid[l], R = mid[r];
    const int32_t UL = up[l], UR = up[r], DL = down[l], DR = down[r];
    const Vec v[4] = {{(C + U) - (L + UL), (C + L) - (U + UL)},
                      {(R + UR) - (C + U), (R + C) - (UR + U)},
                      {(D + C) - (DL + L), (D + DL) - (C + L)},
                      {(DR + R) - (D + C), (DR + D) - (R + C)}};
    static constexpr int kSigns[8][3] = {{1, 1, 1},  {1, 1, -1},  {1, -1, -1}, {1, -1, 1},
                                         {-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}};
    int64_t best = -1;
    Vec sum{0, 0};
    for (const auto& s : kSigns) {
        const Vec t{v[0].x + s[0] * v[1].x + s[1] * v[2].x + s[2] * v[3].x,
                    v[0].y + s[0] * v[1].y + s[1] * v[2].y + s[2] * v[3].y};
        const int64_t len = int64_t{t.x} * t.x + int64_t{t.y} * t.y;
        if (len > best) {
            best = len;
            sum = t;
        }
    }
    if (best == 0) {
        tx = ty = 0.0f;
        return;
    }
    const float P = std::sqrt(static_cast<float>(best));
    const float q = static_cast<float>(sum.x) / P, rr = static_cast<float>(sum.y) / P;
    float spread = 0.0f;
    for (const Vec& c : v) {
        spread += std::fabs(-rr * static_cast<float>(c.x) + q * static_cast<float>(c.y));
    }
    const float weight = P - spread;
    tx = (q * q - rr * rr) * weight;
    ty = 2.0f * rr * q * weight;
}

// One node of the colour octree, in a pool; children are a block of eight
// consecutive nodes.
struct OctreeNode {
    int32_t children = -1;
    int32_t count = 0;
    int32_t present_children = 0;
    int32_t level = 0;
    int32_t depth = 0;
    int64_t sum[3] = {0, 0, 0};
    bool present = false;
};

class Octree {
public:
    Octree()
    {
        nodes_.push_back(OctreeNode{});
        nodes_[0].present = true;
        nodes_[0].depth = 4;
    }

    void insert(const std::array<int32_t, 3>& colour) { insert(0, colour); }
    void reduce(int32_t budget) { reduce(0, budget); }
    bool neighbour_search = false;

    // The mean colour of the node a pixel descends to.
    std::array<int32_t, 3> map(const uint8_t* rgb) const
    {
        int32_t node = 0;
        const OctreeNode& root = nodes_[0];
        if (root.children >= 0) {
            const int32_t first = child_index(rgb, 0);
            int32_t start = -1;
            if (nodes_[root.children + first].present) {
                start = first;
            } else if (neighbour_search) {
                for (const int32_t c : kNeighbours[first]) {
                    if (nodes_[root.children + c].present) {
                        start = c;
                        break;
                    }
                }
            }
            if (start >= 0) {
                node = root.children + start;
                while (nodes_[node].children >= 0) {
                    const int32_t next = nodes_[node].children + child_index(rgb, nodes_[node].level);
                    if (!nodes_[next].present) {
                        break;
                    }
                    node = next;
                }
            }
        }
        const OctreeNode& n = nodes_[node];
        std::array<int32_t, 3> out{};
        for (int k = 0; k < 3; ++k) {
            out[k] = n.count > 0 ? clamp_int(static_cast<int32_t>(n.sum[k] / n.count), 0, 255) : 0;
        }
        return out;
    }

private:
    static constexpr int32_t kNeighbours[8][7] = {{1, 2, 4, 3, 5, 6, 7}, {2, 3, 5, 0, 7, 6, 4}, {3, 1, 6, 0, 7, 4, 5},
                                                  {2, 1, 5, 0, 7, 4, 6}, {1, 5, 6, 0, 7, 2, 3}, {4, 1, 3, 0, 7, 6, 2},
                                                  {2, 4, 3, 7, 0, 5, 1}, {6, 5, 3, 4, 2, 1, 0}};

    template <class C>
    static int32_t child_index(const C& rgb, int32_t level)
    {
        const int32_t bit = 7 - level;
        return ((rgb[0] >> bit) & 1) | (((rgb[1] >> bit) & 1) << 1) | (((rgb[2] >> bit) & 1) << 2);
    }

    void add(int32_t node, const std::array<int64_t, 3>& sums, int32_t count)
    {
        for (int k = 0; k < 3; ++k) {
            nodes_[node].sum[k] += sums[k];
        }
        nodes_[node].count += count;
    }

    // Marks the child present; returns its index.
    int32_t open_child(int32_t node, int32_t c)
    {
        const int32_t child = nodes_[node].children + c;
        if (!nodes_[child].present) {
            nodes_[child].present = true;
            nodes_[child].level = nodes_[node].level + 1;
            nodes_[child].depth = nodes_[node].depth - 1;
            ++nodes_[node].present_children;
        }
        return child;
    }

    void insert(int32_t node, const std::array<int32_t, 3>& colour)
    {
        const std::array<int64_t, 3> c64{colour[0], colour[1], colour[2]};
        while (true) {
            if (nodes_[node].children < 0 && nodes_[node].depth > 1 && nodes_[node].count == 1) {
                // The node's one colour moves down into a child of its own.
                const int32_t block = static_cast<int32_t>(nodes_.size());
                nodes_.resize(nodes_.size() + 8);
                nodes_[node].children = block;
                const std::array<int64_t, 3> held{nodes_[node].sum[0], nodes_[node].sum[1], nodes_[node].sum[2]};
                const int32_t child = open_child(node, child_index(held, nodes_[node].level));
                add(child, held, 1);
            }
            if (nodes_[node].children < 0) {
                add(node, c64, 1);
                return;
            }
            const int32_t child = open_child(node, child_index(colour, nodes_[node].level));
            add(node, c64, 1);
            node = child;
        }
    }

    void drop_children(int32_t node)
    {
        const int32_t block = nodes_[node].children;
        if (block < 0) {
            return;
        }
        for (int32_t c = 0; c < 8; ++c) {
            drop_children(block + c);
            nodes_[block + c] = OctreeNode{};
        }
        nodes_[node].children = -1;
        nodes_[node].present_children = 0;
    }

    void reduce(int32_t node, int32_t budget)
    {
        if (nodes_[node].children < 0) {
            return;
        }
        if (budget <= 1) {
            drop_children(node);
            return;
        }
        int32_t f = nodes_[node].present_children;
        nodes_[node].sum[0] = nodes_[node].sum[1] = nodes_[node].sum[2] = 0;
        nodes_[node].count = 0;
        for (const int32_t c : {3, 1, 2, 5, 4, 6, 0, 7}) {
            const int32_t child = nodes_[node].children + c;
            if (!nodes_[child].present) {
                continue;
            }
            const int32_t g = budget / f;
            if (g >= 1) {
                reduce(child, g);
                budget -= g;
            }
            const std::array<int64_t, 3> sums{nodes_[child].sum[0], nodes_[child].sum[1], nodes_[child].sum[2]};
            add(node, sums, nodes_[child].count);
            if (g == 0) {
                drop_children(child);
                nodes_[child] = OctreeNode{};
                --nodes_[node].present_children;
            }
            --f;
        }
    }

    std::vector<OctreeNode> nodes_;
};

// Set bits of a window row's hit mask (10 bits at most).
constexpr auto kBitCounts = [] {
    std::array<uint8_t, 1024> counts{};
    for (size_t i = 1; i < counts.size(); ++i) {
        counts[i] = static_cast<uint8_t>(counts[i / 2] + (i & 1));
    }
    return counts;
}();

// The oil painting at a sampling step of 1: every pixel of the 10 x 10
// window (5 before the pixel, 4 after, clipped to the picture) is a sample.
// The samples' grey values are counted in a histogram that slides along the
// row (a column out, a column in); one pass over the counts, 16 at a time,
// gives the highest count M and the values held M times. The scan of the
// window row by row picks the value that reaches M first, and its M-th
// sample: for each value held M times that is where its M-th sample lies,
// found from the window's rows compared 16 bytes at a time.
class OilWindow {
public:
    explicit OilWindow(const ImageView& grey) : grey_(grey) {}

    // Starts a row: rows [top, bottom), no columns.
    void start(int32_t top, int32_t bottom)
    {
        rows_ = bottom - top;
        for (int32_t i = 0; i < rows_; ++i) {
            lines_[i] = grey_.row(top + i);
        }
        top_ = top;
        for (auto& part : parts_) {
            part.fill(0);
        }
    }

    void add_column(int32_t x) { count_column(x, 0); }
    void remove_column(int32_t x) { count_column(x, 2); }

    // The sample the scan of columns [left, right) picks: its row and column.
    void pick(int32_t left, int32_t right, int32_t& row, int32_t& column) const
    {
        // The highest count (in the low byte after the folds).
        alignas(16) uint8_t counts[256];
        __m128i top = _mm_setzero_si128();
        for (int32_t block = 0; block < 256; block += 16) {
            const auto at = [&](int32_t part) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(parts_[part].data() + block));
            };
            const __m128i c = _mm_sub_epi8(_mm_add_epi8(at(0), at(1)), _mm_add_epi8(at(2), at(3)));
            _mm_store_si128(reinterpret_cast<__m128i*>(counts + block), c);
            top = _mm_max_epu8(top, c);
        }
        top = _mm_max_epu8(top, _mm_shuffle_epi32(top, 0x4E));
        top = _mm_max_epu8(top, _mm_shuffle_epi32(top, 0xB1));
        top = _mm_max_epu8(top, _mm_shufflelo_epi16(top, 0xB1));
        top = _mm_max_epu8(top, _mm_srli_epi16(top, 8));
        const int32_t m = _mm_cvtsi128_si32(top) & 255;
        if (m == 1) {
            // Every value once: the first sample reaches 1 first.
            row = top_;
            column = left;
            return;
        }
        const int32_t width = right - left;
        const int32_t rows = rows_;
        // The window's rows, 16 bytes each (beyond `right` masked off).
        __m128i lines[10];
        for (int32_t i = 0; i < rows; ++i) {
            const uint8_t* g = lines_[i] + left;
            if (left + 16 <= grey_.width) {
                lines[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g));
            } else {
                alignas(16) uint8_t tail[16] = {};
                std::memcpy(tail, g, static_cast<size_t>(width));
                lines[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
            }
        }
        const uint32_t columns = (1u << width) - 1u;
        int32_t best = INT32_MAX;  // (row - top) * 16 + column - left
        const __m128i target = _mm_set1_epi8(static_cast<char>(m));
        // The values held m times, as four words of 64 bits.
        uint64_t held[4];
        for (int32_t word = 0; word < 4; ++word) {
            uint64_t bits = 0;
            for (int32_t part = 0; part < 4; ++part) {
                const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(counts + 64 * word + 16 * part));
                bits |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, target))))
                        << (16 * part);
            }
            held[word] = bits;
        }
        for (int32_t word = 0; word < 4; ++word) {
            for (uint64_t values = held[word]; values != 0; values &= values - 1) {
                const __m128i v = _mm_set1_epi8(static_cast<char>(64 * word + __builtin_ctzll(values)));
                int32_t seen = 0;
                for (int32_t i = 0; i < rows && i * 16 < best; ++i) {
                    uint32_t hits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lines[i], v))) & columns;
                    const int32_t n = kBitCounts[hits];
                    if (seen + n >= m) {
                        for (int32_t skip = m - seen - 1; skip > 0; --skip) {
                            hits &= hits - 1;
                        }
                        best = std::min(best, i * 16 + __builtin_ctz(hits));
                        break;
                    }
                    seen += n;
                }
            }
        }
        row = top_ + best / 16;
        column = left + best % 16;
    }

private:
    // Counts column x's samples into parts first (even rows) and first + 1.
    void count_column(int32_t x, size_t first)
    {
        // Locals, so that the byte stores into the counts do not reload them.
        uint8_t* even = parts_[first].data();
        uint8_t* odd = parts_[first + 1].data();
        const int32_t rows = rows_;
        const uint8_t* const* lines = lines_;
        for (int32_t i = 0; i + 1 < rows; i += 2) {
            ++even[lines[i][x]];
            ++odd[lines[i + 1][x]];
        }
        if (rows % 2 != 0) {
            ++even[lines[rows - 1][x]];
        }
    }

    const ImageView& grey_;
    const uint8_t* lines_[10] = {};
    int32_t top_ = 0, rows_ = 0;
    // The counts of the window's grey values, in four parts so that
    // repeated values do not wait on each other's stores: the columns that
    // came in (even and odd rows) less those that went out, modulo 256,
    // which is exact as no value is counted more than 100 times.
    std::array<std::array<uint8_t, 256>, 4> parts_{};
};

// Returns false when interrupted.
bool oil_by_window(const ImageView* source, const ImageView* destination, const ImageView& grey,
                   InterruptFlag interrupt)
{
    const int32_t w = source->width, h = source->height;
    OilWindow window(grey);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        window.start(std::max(0, y - 5), std::min(h, y + 5));
        for (int32_t x = 0; x < std::min(w, 5); ++x) {
            window.add_column(x);
        }
        for (int32_t x = 0; x < w; ++x) {
            if (is_interrupted(interrupt)) {
                return false;
            }
            // Out first: the window never holds more than 100 samples.
            if (x > 0) {
                if (x - 6 >= 0) {
                    window.remove_column(x - 6);
                }
                if (x + 4 < w) {
                    window.add_column(x + 4);
                }
            }
            int32_t row = 0, column = 0;
            window.pick(std::max(0, x - 5), std::min(w, x + 5), row, column);
            const uint8_t* best = source->row(row) + 4 * column;
            out[4 * x + kAlpha] = in[4 * x + kAlpha];
            out[4 * x + kRed] = best[kRed];
            out[4 * x + kGreen] = best[kGreen];
            out[4 * x + kBlue] = best[kBlue];
        }
    }
    return true;
}

}  // namespace

namespace {

// A pencil row's record of the smoothed field: the x components, the y
// components, then the row's sum of their squares.
struct FieldRow {
    const float* x;
    const float* y;
    double energy;
};

FieldRow field_row(const ImageView& field, int32_t y, int32_t w)
{
    const float* x = field.float_row(y);
    double energy = 0.0;
    std::memcpy(&energy, x + 2 * w, sizeof energy);
    return {x, x + w, energy};
}

// A stroke through each pixel as its half vector (rows, columns), the line
// running from the pixel plus it to the pixel less it, both ends included.
struct StrokeRow {
    const int32_t* rows;     // of each pixel
    const int32_t* columns;  // of each pixel
    int32_t reach;           // the largest |rows| of the row
};

StrokeRow stroke_row(const ImageView& strokes, int32_t y, int32_t w)
{
    const auto* cells = reinterpret_cast<const int32_t*>(strokes.row(y));
    return {cells, cells + w, cells[2 * w]};
}

// The pixels x of a stroke row whose |rows| >= least, in order, through
// visit(x): four at a time, as most strokes of a row far from a band do not
// reach it.
template <class Visit>
void strokes_reaching(const int32_t* rows, int32_t w, int64_t least, Visit visit)
{
    if (least <= 0) {
        for (int32_t x = 0; x < w; ++x) {
            visit(x);
        }
        return;
    }
    if (least > INT32_MAX) {
        return;
    }
    const __m128i below = _mm_set1_epi32(static_cast<int32_t>(least - 1));
    int32_t x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + x));
        const __m128i sign = _mm_srai_epi32(r, 31);
        // |rows|, with INT32_MIN left negative: clamped later, it reaches.
        const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(r, sign), sign);
        const __m128i wrapped = _mm_cmplt_epi32(magnitude, _mm_setzero_si128());
        int mask = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(_mm_cmpgt_epi32(magnitude, below), wrapped)));
        while (mask != 0) {
            visit(x + __builtin_ctz(static_cast<unsigned>(mask)));
            mask &= mask - 1;
        }
    }
    for (; x < w; ++x) {
        const int64_t r = rows[x];
        if ((r < 0 ? -r : r) >= least) {
            visit(x);
        }
    }
}

// The picture rows a row form's band first .. end - 1 of a picture of
// height h reaches with a halo of `halo` rows, kept within the picture.
std::pair<int32_t, int32_t> with_halo(int32_t first, int32_t end, int32_t h, int32_t halo)
{
    return {std::max(0, first - halo), std::min(h, end + halo)};
}

// n / d and n % d for 0 <= n < 2^62, 0 < d < 2^33: from a division of
// doubles, within one of the quotient, put right; an integer division of
// this width costs several times as much, and each stroke a band meets takes
// a few.
std::pair<int64_t, int64_t> quotient(int64_t n, int64_t d)
{
    int64_t q = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(d));
    if (q * d > n) {
        --q;
    } else if ((q + 1) * d <= n) {
        ++q;
    }
    return {q, n - q * d};
}

// Counts, for each pixel of rows first .. end - 1, the strokes that cross it
// as runs of pixels in difference planes: along rows into runs (end - first
// rows of w + 1: +1 where a run starts, -1 after it) and down columns into
// columns (end - first + 1 rows of w, alike), so that a stroke costs a step
// for each run, the fewer of its rows and its columns. The
// line of a stroke is Bresenham's from (row + dr, column + dc) to
// (row - dr, column - dc), both ends included; with a = 2|dr| and b = 2|dc|
// its pixel i steps along the longer axis from the first end, and the shorter
// axis has moved by floor((2 x shorter x i + longer) / (2 x longer)) there,
// which is where the stepping of the error term puts it (ties alike). So a
// band steps only the part of each line that lies within its rows, in any
// order (a count is a sum): a run down a column for each column step where
// the rows lead, a run along a row for each row step where the columns do.
void count_strokes(const ImageView& strokes, int32_t first, int32_t end, int32_t w, int32_t h, int32_t* runs,
                   int32_t* columns)
{
    const int64_t longest = std::max(w, h);
    const int64_t run_row = int64_t{w} + 1;
    for (int32_t y = 0; y < h; ++y) {
        const StrokeRow row = stroke_row(strokes, y, w);
        // The reach is a bound: each stroke is still clipped below.
        if (int64_t{y} + row.reach < first || int64_t{y} - row.reach >= end) {
            continue;
        }
        // The rows between y and the band.
        const int64_t least = y < first ? first - y : y >= end ? int64_t{y} - (end - 1) : 0;
        strokes_reaching(row.rows, w, least, [&](int32_t x) {
            // No stroke of the strokes stage is longer than the picture.
            const int64_t dr = std::clamp<int64_t>(row.rows[x], -longest, longest);
            const int64_t ar = dr < 0 ? -dr : dr;
            if (y + ar < first || y - ar >= end) {
                return;
            }
            const int64_t dc = std::clamp<int64_t>(row.columns[x], -longest, longest);
            const int64_t x0 = y + dr, y0 = x + dc;
            const int64_t sx = dr < 0 ? 1 : -1, sy = dc < 0 ? 1 : -1;
            const int64_t a = 2 * ar, b = 2 * (dc < 0 ? -dc : dc);
            // The steps i of the row axis that lie in the band.
            const int64_t i_from = std::max<int64_t>(0, sx > 0 ? first - x0 : x0 - (end - 1));
            const int64_t i_to = std::min<int64_t>(a, sx > 0 ? (end - 1) - x0 : x0 - first);
            if (a == 0) {
                // Along one row: the columns from y0 to y0 + sy b.
                const int64_t c_from = std::max<int64_t>(0, std::min(y0, y0 + sy * b));
                const int64_t c_to = std::min<int64_t>(w - 1, std::max(y0, y0 + sy * b));
                if (c_from <= c_to) {
                    int32_t* out = runs + (x0 - first) * run_row;
                    ++out[c_from];
                    --out[c_to + 1];
                }
                return;
            }
            const int64_t d = 2 * a;
            if (a >= b) {
                // Rows lead: row step i is at column step
                // floor((2 b i + a) / 2a), so column step j holds the row
                // steps up to floor((2 a j + a - 1) / 2b), and the next
                // column step starts after them: one run down a column each.
                int64_t j = i_from == 0 ? 0 : quotient(2 * b * i_from + a, d).first;
                const auto down = [&](int64_t from, int64_t to) {
                    const int64_t column = y0 + sy * j;
                    if (column < 0 || column >= w) {
                        return;
                    }
                    const int64_t r0 = x0 + sx * from - first, r1 = x0 + sx * to - first;
                    ++columns[std::min(r0, r1) * w + column];
                    --columns[(std::max(r0, r1) + 1) * w + column];
                };
                if (b == 0) {
                    down(i_from, i_to);
                    return;
                }
                const int64_t across = 2 * b;
                const int64_t last = 2 * a * j + a - 1;
                auto [i_last, rest] = quotient(last, across);
                const auto [whole, part] = quotient(d, across);
                for (int64_t i = i_from; i <= i_to;) {
                    const int64_t to = std::min(i_last, i_to);
                    down(i, to);
                    i = to + 1;
                    ++j;
                    i_last += whole;
                    rest += part;
                    if (rest >= across) {
                        rest -= across;
                        ++i_last;
                    }
                }
                return;
            }
            // Columns lead: row step i holds the column steps j with
            // 2 b i - b <= 2 a j < 2 b i + b, the last floor((2 b i + b - 1) / 2a),
            // and the next row step starts after it.
            const int64_t along = 2 * b;
            int64_t j_from = i_from == 0 ? 0 : quotient(along * i_from - b + d - 1, d).first;
            const int64_t last = along * i_from + b - 1;
            auto [j_to, rest] = quotient(last, d);
            const auto [whole, part] = quotient(along, d);
            int32_t* out = runs + (x0 + sx * i_from - first) * run_row;
            const int64_t step = sx * run_row;
            for (int64_t i = i_from; i <= i_to; ++i) {
                const int64_t to = std::min(j_to, b);
                const int64_t c0 = y0 + sy * j_from, c1 = y0 + sy * to;
                const int64_t c_from = std::max<int64_t>(0, std::min(c0, c1));
                const int64_t c_to = std::min<int64_t>(w - 1, std::max(c0, c1));
                if (c_from <= c_to) {
                    ++out[c_from];
                    --out[c_to + 1];
                }
                out += step;
                j_from = j_to + 1;
                j_to += whole;
                rest += part;
                if (rest >= d) {
                    rest -= d;
                    ++j_to;
                }
            }
        });
    }
}

}  // namespace

int32_t pencil_field_rows(const ImageView* source, int32_t first, const ImageView* field, InterruptFlag interrupt,
                          PixelOrder order)
{
    const int32_t w = source->width, h = source->height, end = first + field->height;
    if (field->width != pencil_field_cells(w) || first < 0 || end > h || first >= end) {
        return ERR_SIZE_MISMATCH;
    }
    // The 7 x 7 smoothing reads three rows of the raw field each side, the
    // raw field one row of grey each side: the picture's edges clamp both.
    const auto [top, bottom] = with_halo(first, end, h, 3);
    const auto [grey_top, grey_bottom] = with_halo(top, bottom, h, 1);
    PixelBuffer copy;
    const ImageView rows = engine_order_rows(source, grey_top, grey_bottom, order, copy);
    if (rows.data == nullptr) {
        return ERR_NO_MEMORY;
    }
    const PixelBuffer grey = gray_plane(&rows);
    const int32_t region = bottom - top;
    PixelBuffer tx_raw(w, region, 4), ty_raw(w, region, 4), tx(w, region, 4), ty(w, region, 4);
    if (grey.empty() || tx_raw.empty() || ty_raw.empty() || tx.empty() || ty.empty()) {
        return ERR_NO_MEMORY;
    }
    for (int32_t y = top; y < bottom; ++y) {
        float* ox = tx_raw->float_row(y - top);
        float* oy = ty_raw->float_row(y - top);
        for (int32_t x = 0; x < w; ++x) {
            orientation(grey.view(), x, y - grey_top, ox[x], oy[x]);
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const std::vector<float> kernel = gaussian_kernel_2d(7, 7);
    if (const int32_t code = convolve_float(tx_raw.get(), tx.get(), 0, 0, kernel.data(), 7, 7); code != OK) {
        return code;
    }
    if (const int32_t code = convolve_float(ty_raw.get(), ty.get(), 0, 0, kernel.data(), 7, 7); code != OK) {
        return code;
    }
    for (int32_t y = first; y < end; ++y) {
        const float* a = tx->float_row(y - top);
        const float* b = ty->float_row(y - top);
        float* out = field->float_row(y - first);
        std::memcpy(out, a, sizeof(float) * static_cast<size_t>(w));
        std::memcpy(out + w, b, sizeof(float) * static_cast<size_t>(w));
        double energy = 0.0;
        for (int32_t x = 0; x < w; ++x) {
            energy += static_cast<double>(a[x]) * a[x] + static_cast<double>(b[x]) * b[x];
        }
        std::memcpy(out + 2 * w, &energy, sizeof energy);
    }
    return OK;
}

int32_t pencil_stroke_rows(const ImageView* field, int32_t first, const ImageView* strokes, float length,
                           float details, InterruptFlag interrupt)
{
    if (field->width < 4 || field->width % 2 != 0) {
        return ERR_SIZE_MISMATCH;
    }
    const int32_t w = (field->width - 2) / 2, h = field->height, end = first + strokes->height;
    if (strokes->width != pencil_stroke_cells(w) || first < 0 || end > h || first >= end) {
        return ERR_SIZE_MISMATCH;
    }
    auto finite = [](float v, float low, float high) { return std::isfinite(v) ? std::clamp(v, low, high) : low; };
    length = finite(length, 0.0f, 100.0f);
    details = finite(details, -100.0f, 100.0f);
    // The field is divided by its root mean square over the whole picture,
    // the rows' sums taken in row order.
    double energy = 0.0;
    for (int32_t y = 0; y < h; ++y) {
        energy += field_row(*field, y, w).energy;
    }
    const float rms = static_cast<float>(std::sqrt(energy / (static_cast<double>(w) * h)));
    const float e = 1.0f - details * 7.0f * 0.125f;
    float sines[360], cosines[360];
    for (int k = 0; k < 360; ++k) {
        sines[k] = static_cast<float>(std::sin(k * 3.141592653589793 / 180.0));
        cosines[k] = static_cast<float>(std::cos(k * 3.141592653589793 / 180.0));
    }
    // A stroke never needs to be longer than the picture.
    const float longest = static_cast<float>(std::max(w, h));
    for (int32_t j = first; j < end; ++j) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const FieldRow in = field_row(*field, j, w);
        auto* out = reinterpret_cast<int32_t*>(strokes->row(j - first));
        int32_t reach = 0;
        for (int32_t k = 0; k < w; ++k) {
            float a = in.x[k], b = in.y[k];
            if (rms > 0.0f) {
                a /= rms;
                b /= rms;
            }
            // A field the caller hands in may hold any bytes: one that is no
            // number draws no stroke's direction from it.
            if (std::isnan(a) || std::isnan(b)) {
                a = b = 0.0f;
            }
            const float mag = a * a + b * b;
            float l = static_cast<float>(w) * length / 10.0f * std::pow(mag, e);
            l = std::isfinite(l) ? std::clamp(l, 0.0f, longest) : 0.0f;
            const int32_t deg = std::clamp(
                static_cast<int32_t>((std::atan2(b, a) * 0.5f + 1.5707963705062866f) * 57.2957763671875f), 0, 359);
            const int32_t dr = static_cast<int32_t>(cosines[deg] * l);
            const int32_t dc = static_cast<int32_t>(sines[deg] * l);
            out[k] = dr;
            out[w + k] = dc;
            reach = std::max(reach, std::abs(dr));
        }
        out[2 * w] = reach;
        out[2 * w + 1] = 0;
    }
    return OK;
}

int32_t pencil_rows(const ImageView* source, const OutputRows& rows, const ImageView* strokes, float amount,
                    int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    const int32_t w = source->width, h = source->height, first = rows.first, end = rows.end();
    if (rows.image->width != w || first < 0 || end > h || first >= end || strokes->width != pencil_stroke_cells(w) ||
        strokes->height != h) {
        return ERR_SIZE_MISMATCH;
    }
    if (std::clamp(fade, 0, 100) == 100) {
        for (int32_t y = first; y < end; ++y) {
            std::memcpy(rows.row(y), source->row(y), 4 * static_cast<size_t>(w));
        }
        return OK;
    }
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1000.0f) : 0.0f;
    // Every stroke over a pixel takes its canvas byte v to lut[v], from 255:
    // after n strokes it is the table's n-th step, whatever their order.
    // lut[v] <= v, so the steps stop falling within 255 of them.
    uint8_t lut[256];
    const float darken = 1.0f / (amount / 10.0f + 1.0f);
    for (int v = 0; v < 256; ++v) {
        lut[v] = static_cast<uint8_t>(static_cast<float>(v) * darken);
    }
    uint8_t after[256];
    after[0] = 255;
    for (int n = 1; n < 256; ++n) {
        after[n] = lut[after[n - 1]];
    }
    const int32_t band = end - first;
    std::vector<int32_t> runs(static_cast<size_t>(band) * (static_cast<size_t>(w) + 1), 0);
    std::vector<int32_t> columns((static_cast<size_t>(band) + 1) * static_cast<size_t>(w), 0);
    count_strokes(*strokes, first, end, w, h, runs.data(), columns.data());
    if (is_interrupted(interrupt)) {
        // Stopped before a pixel is made: the rows keep the source's, as a
        // destination that started as its copy would.
        for (int32_t y = first; y < end; ++y) {
            std::memcpy(rows.row(y), source->row(y), 4 * static_cast<size_t>(w));
        }
        return OK;
    }
    PixelBuffer canvas(w, band, 1), copy, out;
    if (canvas.empty()) {
        return ERR_NO_MEMORY;
    }
    // The runs open down each column, summed row by row.
    std::vector<int32_t> down(static_cast<size_t>(w), 0);
    for (int32_t y = 0; y < band; ++y) {
        uint8_t* c = canvas->row(y);
        const int32_t* r = runs.data() + static_cast<size_t>(y) * (static_cast<size_t>(w) + 1);
        const int32_t* v = columns.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int32_t x = 0; x < w; ++x) {
            down[x] += v[x];
        }
        int32_t along = 0;
        for (int32_t x = 0; x < w; ++x) {
            along += r[x];
            c[x] = after[std::clamp(along + down[x], 0, 255)];
        }
    }
    const ImageView in = engine_order_rows(source, first, end, order, copy);
    if (in.data == nullptr) {
        return ERR_NO_MEMORY;
    }
    if (order == PixelOrder::caller) {
        out = PixelBuffer(w, band, 4);
        if (out.empty()) {
            return ERR_NO_MEMORY;
        }
    }
    const ImageView target = order == PixelOrder::caller ? out.view() : *rows.image;
    if (const int32_t code = merge_planes_argb(255, canvas.get(), canvas.get(), canvas.get(), &target); code != OK) {
        return code;
    }
    if (const int32_t code = fade_tail(&in, &target, fade); code != OK) {
        return code;
    }
    if (order == PixelOrder::caller) {
        reverse_pixel_bytes(out.view(), *rows.image);
    }
    return OK;
}

int32_t apply_effect_pencil(const ImageView* source, const ImageView* destination, float amount, float length,
                            float details, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    // The row forms over all rows.
    const int32_t w = source->width, h = source->height;
    PixelBuffer field(pencil_field_cells(w), h, 4), strokes(pencil_stroke_cells(w), h, 4);
    if (field.empty() || strokes.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = pencil_field_rows(source, 0, field.get(), interrupt, PixelOrder::engine); code != OK) {
        return code;
    }
    if (const int32_t code = pencil_stroke_rows(field.get(), 0, strokes.get(), length, details, interrupt);
        code != OK) {
        return code;
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return pencil_rows(source, OutputRows::all(destination), strokes.get(), amount, fade, interrupt,
                       PixelOrder::engine);
}

int32_t apply_effect_oil(const ImageView* source, const ImageView* destination, float scale, int32_t fade,
                         InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    fade = std::clamp(fade, 0, 100);
    const int32_t w = source->width, h = source->height;
    // A sampling step of 0 would never advance; the window cannot be wider
    // than the picture.
    if (!(scale > 0.0f)) {
        copy_image(source, destination);
        return OK;
    }
    scale = std::min(scale, static_cast<float>(std::max(w, h)));
    const PixelBuffer grey = gray_plane(source);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    if (scale == 1.0f) {
        if (!oil_by_window(source, destination, grey.view(), interrupt)) {
            return OK;
        }
        return fade == 100 ? fade_mix(destination, 0, source, destination) : fade_tail(source, destination, fade);
    }
    const int32_t k = static_cast<int32_t>(scale * 5.0f);
    int32_t counts[256] = {};
    std::vector<std::pair<const uint8_t*, int32_t>> samples;  // pixel, grey value
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        const float row_start = std::max(0.0f, static_cast<float>(y) - scale * 5.0f);
        const float row_end = static_cast<float>(std::min(h, y + k));
        for (int32_t x = 0; x < w; ++x) {
            if (is_interrupted(interrupt)) {
                return OK;
            }
            const float col_start = static_cast<float>(std::max(0, x - k));
            const float col_end = static_cast<float>(std::min(w, x + k));
            const uint8_t* best = in + 4 * x;
            int32_t best_count = 0;
            samples.clear();
            for (float fy = row_start; fy < row_end; fy += scale) {
                const int32_t sy = static_cast<int32_t>(fy);
                const uint8_t* srow = source->row(sy);
                const uint8_t* grow = grey->row(sy);
                for (float fx = col_start; fx < col_end; fx += scale) {
                    const int32_t sx = static_cast<int32_t>(fx);
                    const int32_t v = grow[sx];
                    counts[v] += 2;
                    samples.push_back({srow + 4 * sx, v});
                    if (counts[v] > best_count) {
                        best_count = counts[v];
                        best = srow + 4 * sx;
                    }
                }
            }
            for (const auto& s : samples) {
                counts[s.second] = 0;
            }
            out[4 * x + kAlpha] = in[4 * x + kAlpha];
            out[4 * x + kRed] = best[kRed];
            out[4 * x + kGreen] = best[kGreen];
            out[4 * x + kBlue] = best[kBlue];
        }
    }
    // No early copy at fade 100: the mix with weight 0 gives the source.
    return fade == 100 ? fade_mix(destination, 0, source, destination) : fade_tail(source, destination, fade);
}

int32_t apply_effect_posterize(const ImageView* source, const ImageView* destination, int32_t colors,
                               int32_t details, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    PixelBuffer probe(50, 50, 4);
    if (probe.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = resize_image(source, probe.get()); code != OK) {
        return code;
    }
    Octree tree;
    for (int32_t y = 0; y < 50; ++y) {
        const uint8_t* p = probe->row(y);
        for (int32_t x = 0; x < 50; ++x) {
            tree.insert({p[4 * x + kRed], p[4 * x + kGreen], p[4 * x + kBlue]});
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    int32_t budget = colors - 1;
    if (colors < 3) {
        budget = 2;
        tree.neighbour_search = true;
    }
    tree.reduce(budget);
    const int32_t w = source->width, h = source->height;
    if (details >= 100) {
        copy_image(source, destination);
    } else {
        const int64_t half = int64_t{std::min(w, h)} * (100 - int64_t{std::max(details, -100000)}) / 4000;
        const int32_t window = fit_window(static_cast<int32_t>(std::min<int64_t>(half, INT32_MAX / 4)) * 2 + 1, destination);
        if (const int32_t code = box_blur(source, destination, 0, 0, window, window, nullptr, 0, 2, interrupt);
            code != OK) {
            return code;
        }
    }
    // The tree is four levels deep, so a pixel's way down reads only the top
    // three bits of each channel: its 512 outcomes are tabled once.
    std::array<std::array<uint8_t, 3>, 512> table{};
    for (int32_t i = 0; i < 512; ++i) {
        const uint8_t rgb[3] = {static_cast<uint8_t>((i & 7) << 5), static_cast<uint8_t>(((i >> 3) & 7) << 5),
                                static_cast<uint8_t>((i >> 6) << 5)};
        const std::array<int32_t, 3> c = tree.map(rgb);
        table[i] = {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])};
    }
    for (int32_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = out + 4 * x;
            const std::array<uint8_t, 3>& c = table[(p[kRed] >> 5) | ((p[kGreen] >> 5) << 3) | ((p[kBlue] >> 5) << 6)];
            p[kRed] = c[0];
            p[kGreen] = c[1];
            p[kBlue] = c[2];
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_pencil(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_pencil(im.src(), im.dst(), call.param<float>(0), call.param<float>(1),
                                   call.param<float>(2), call.param<int32_t>(3), im.interrupt);
    });
}

int32_t run_effect_pencil_field(StaticCall& call)
{
    return run_source_rows(
        call, 0,
        [&](const ImageView* source, const OutputRows& rows, InterruptFlag interrupt, PixelOrder order) {
            return pencil_field_rows(source, rows.first, rows.image, interrupt, order);
        },
        pencil_field_cells(call.at<int32_t>(StaticCall::kSrcWidth)));
}

// Its source is the field, its destination as wide.
int32_t run_effect_pencil_strokes(StaticCall& call)
{
    return run_source_rows(call, 2, [&](const ImageView* field, const OutputRows& rows, InterruptFlag interrupt,
                                         PixelOrder) {
        return pencil_stroke_rows(field, rows.first, rows.image, call.param<float>(0), call.param<float>(1),
                                  interrupt);
    });
}

int32_t run_effect_pencil_rows(StaticCall& call)
{
    return run_source_rows(call, 6, [&](const ImageView* source, const OutputRows& rows, InterruptFlag interrupt,
                                         PixelOrder order) {
        const FrameArray strokes_array{call.param<const uint8_t*>(1), call.param<uint32_t>(0), call.param<int32_t>(2),
                                       call.param<int32_t>(3)};
        if (const int32_t code = check_array_present(strokes_array.data, strokes_array.length); code != OK) {
            return code;
        }
        if (const int32_t code = check_array_size(strokes_array.length, strokes_array.width, strokes_array.height);
            code != OK) {
            return code;
        }
        // Strokes over the rows being written are read from a copy.
        ImageView strokes = array_view(strokes_array.data, strokes_array.width, strokes_array.height);
        const FrameArray written{rows.image->data, static_cast<uint32_t>(4 * static_cast<size_t>(rows.image->width) *
                                                                          static_cast<size_t>(rows.image->height)),
                                 rows.image->width, rows.image->height};
        PixelBuffer copy;
        if (strokes_array.overlaps(written)) {
            copy = PixelBuffer(strokes.width, strokes.height, 4);
            if (copy.empty()) {
                return ERR_NO_MEMORY;
            }
            std::memcpy(copy->data, strokes.data,
                        4 * static_cast<size_t>(strokes.width) * static_cast<size_t>(strokes.height));
            strokes = copy.view();
        }
        return pencil_rows(source, rows, &strokes, call.param<float>(4), call.param<int32_t>(5), interrupt, order);
    });
}

int32_t run_effect_oil(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_oil(im.src(), im.dst(), call.param<float>(0), call.param<int32_t>(1), im.interrupt);
    });
}

int32_t run_effect_posterize(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_posterize(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                      call.param<int32_t>(2), im.interrupt);
    });
}

}  // namespace Filterwerk
