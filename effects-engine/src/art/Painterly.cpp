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

int32_t apply_effect_pencil(const ImageView* source, const ImageView* destination, float amount, float length,
                            float details, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    auto finite = [](float v, float low, float high) { return std::isfinite(v) ? std::clamp(v, low, high) : low; };
    amount = finite(amount, 0.0f, 1000.0f);
    length = finite(length, 0.0f, 100.0f);
    details = finite(details, -100.0f, 100.0f);
    const int32_t w = source->width, h = source->height;
    PixelBuffer canvas = gray_plane(source);
    PixelBuffer tx_raw(w, h, 4), ty_raw(w, h, 4), tx(w, h, 4), ty(w, h, 4);
    if (canvas.empty() || tx_raw.empty() || ty_raw.empty() || tx.empty() || ty.empty()) {
        return ERR_NO_MEMORY;
    }
    for (int32_t y = 0; y < h; ++y) {
        float* ox = tx_raw->float_row(y);
        float* oy = ty_raw->float_row(y);
        for (int32_t x = 0; x < w; ++x) {
            orientation(canvas.view(), x, y, ox[x], oy[x]);
        }
    }
    const std::vector<float> kernel = gaussian_kernel_2d(7, 7);
    if (const int32_t code = convolve_float(tx_raw.get(), tx.get(), 0, 0, kernel.data(), 7, 7); code != OK) {
        return code;
    }
    if (const int32_t code = convolve_float(ty_raw.get(), ty.get(), 0, 0, kernel.data(), 7, 7); code != OK) {
        return code;
    }
    double energy = 0.0;
    for (int32_t y = 0; y < h; ++y) {
        const float* a = tx->float_row(y);
        const float* b = ty->float_row(y);
        for (int32_t x = 0; x < w; ++x) {
            energy += static_cast<double>(a[x]) * a[x] + static_cast<double>(b[x]) * b[x];
        }
    }
    const float rms = static_cast<float>(std::sqrt(energy / (static_cast<double>(w) * h)));
    if (rms > 0.0f) {
        for (int32_t y = 0; y < h; ++y) {
            float* a = tx->float_row(y);
            float* b = ty->float_row(y);
            for (int32_t x = 0; x < w; ++x) {
                a[x] /= rms;
                b[x] /= rms;
            }
        }
    }
    fill_plane8(255, canvas.get());
    uint8_t lut[256];
    const float darken = 1.0f / (amount / 10.0f + 1.0f);
    for (int v = 0; v < 256; ++v) {
        lut[v] = static_cast<uint8_t>(static_cast<float>(v) * darken);
    }
    const float e = 1.0f - details * 7.0f * 0.125f;
    float sines[360], cosines[360];
    for (int k = 0; k < 360; ++k) {
        sines[k] = static_cast<float>(std::sin(k * 3.141592653589793 / 180.0));
        cosines[k] = static_cast<float>(std::cos(k * 3.141592653589793 / 180.0));
    }
    // A stroke never needs to be longer than the picture.
    const float longest = static_cast<float>(std::max(w, h));
    for (int32_t j = 0; j < h; ++j) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const float* a = tx->float_row(j);
        const float* b = ty->float_row(j);
        for (int32_t k = 0; k < w; ++k) {
            const float mag = a[k] * a[k] + b[k] * b[k];
            float l = static_cast<float>(w) * length / 10.0f * std::pow(mag, e);
            l = std::isfinite(l) ? std::clamp(l, 0.0f, longest) : 0.0f;
            const int32_t deg = std::clamp(static_cast<int32_t>((std::atan2(b[k], a[k]) * 0.5f + 1.5707963705062866f)
                                                                * 57.2957763671875f),
                                           0, 359);
            const int32_t dr = static_cast<int32_t>(cosines[deg] * l);
            const int32_t dc = static_cast<int32_t>(sines[deg] * l);
            bresenham_line(j + dr, k + dc, j - dr, k - dc, [&](int32_t row, int32_t col) {
                if (row >= 0 && row < h && col >= 0 && col < w) {
                    uint8_t* p = canvas->row(row) + col;
                    *p = lut[*p];
                }
            });
        }
    }
    if (const int32_t code = merge_planes_argb(255, canvas.get(), canvas.get(), canvas.get(), destination);
        code != OK) {
        return code;
    }
    return fade_tail(source, destination, fade);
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
