#include "effects-engine/primitives/LookupTables.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

namespace {

constexpr std::array<uint8_t, 256> make_identity()
{
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        t[i] = static_cast<uint8_t>(i);
    }
    return t;
}

constexpr std::array<uint8_t, 256> kIdentity = make_identity();

}  // namespace

const uint8_t* identity_table() { return kIdentity.data(); }

int32_t apply_luts4(const ImageView* source, const ImageView* destination, const uint8_t* alpha_table,
                    const uint8_t* red_table, const uint8_t* green_table, const uint8_t* blue_table)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    // A picture of 8 MB or more written to other memory is stored past the
    // caches: it would not stay in them for the next pass anyway, and the
    // stores then need not read the output's lines first.
    constexpr int64_t kStreamedBytes = int64_t{8} << 20;
    const bool streamed = source->data != destination->data &&
                          int64_t{destination->width} * destination->height * 4 >= kStreamedBytes;
    auto* const row_fn = streamed ? lookup_row4_streamed : lookup_row4;
    for_each_row(destination->height, [&](int32_t y) {
        row_fn(source->row(y), destination->row(y), destination->width, alpha_table, red_table, green_table,
               blue_table);
    });
    return OK;
}

int32_t apply_lut8(const ImageView* source, const ImageView* destination, const uint8_t* table)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    for_each_row(destination->height,
                 [&](int32_t y) { lookup_row1(source->row(y), destination->row(y), destination->width, table); });
    return OK;
}

void plane_range8(const ImageView* plane, uint8_t& lo, uint8_t& hi)
{
    // The range is kept in locals and handed out at the end: bytes of the
    // plane may alias the caller's lo and hi as far as the compiler knows,
    // and with them as the accumulators every byte was a store and a load,
    // and the loop was not vectorised.
    uint8_t low = 255, high = 0;
    for (int32_t y = 0; y < plane->height; ++y) {
        const uint8_t* in = plane->row(y);
        for (int32_t x = 0, x_end = plane->width; x < x_end; ++x) {
            low = std::min(low, in[x]);
            high = std::max(high, in[x]);
        }
    }
    lo = low;
    hi = high;
}

void stretch_table8(uint8_t lo, uint8_t hi, uint8_t* table)
{
    for (int v = 0; v < 256; ++v) {
        table[v] = static_cast<uint8_t>(lo >= hi ? v : (v < lo ? 0 : (v > hi ? 255 : (v - lo) * 255 / (hi - lo))));
    }
}

void stretch_levels8(const ImageView* source, const ImageView* destination)
{
    uint8_t lo, hi;
    plane_range8(source, lo, hi);
    if (lo >= hi) {
        if (source->data != destination->data) {
            for (int32_t y = 0; y < source->height; ++y) {
                std::memmove(destination->row(y), source->row(y), source->width);
            }
        }
        return;
    }
    uint8_t table[256];
    stretch_table8(lo, hi, table);
    for (int32_t y = 0; y < source->height; ++y) {
        lookup_row1(source->row(y), destination->row(y), source->width, table);
    }
}

void histogram256(const ImageView* plane, int32_t* counts)
{
    std::fill(counts, counts + 256, 0);
    for (int32_t y = 0; y < plane->height; ++y) {
        const uint8_t* in = plane->row(y);
        for (int32_t x = 0, x_end = plane->width; x < x_end; ++x) {
            ++counts[in[x]];
        }
    }
}

}  // namespace Filterwerk
