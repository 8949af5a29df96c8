#include "effects-engine/primitives/LookupTables.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Filterwerk/ResultCodes.h"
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
    const uint8_t* t1 = red_table != nullptr ? red_table : kIdentity.data();
    const uint8_t* t2 = green_table != nullptr ? green_table : kIdentity.data();
    const uint8_t* t3 = blue_table != nullptr ? blue_table : kIdentity.data();
    // A pixel is one 32-bit word: three or four lookups and one store. An
    // absent alpha table (the usual case) keeps the alpha byte as it is.
    const uint32_t keep_alpha = alpha_table == nullptr ? 0xFFu : 0u;
    const uint8_t* t0 = alpha_table != nullptr ? alpha_table : kIdentity.data();
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            uint32_t v;
            std::memcpy(&v, in + 4 * x, 4);
            const uint32_t a = keep_alpha != 0 ? (v & 0xFFu) : t0[v & 0xFFu];
            const uint32_t r = t1[(v >> 8) & 0xFFu], g = t2[(v >> 16) & 0xFFu], b = t3[v >> 24];
            const uint32_t result = a | (r << 8) | (g << 16) | (b << 24);
            std::memcpy(out + 4 * x, &result, 4);
        }
    });
    return OK;
}

int32_t apply_lut8(const ImageView* source, const ImageView* destination, const uint8_t* table)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            out[x] = table[in[x]];
        }
    });
    return OK;
}

void stretch_levels8(const ImageView* source, const ImageView* destination)
{
    uint8_t lo = 255, hi = 0;
    for (int32_t y = 0; y < source->height; ++y) {
        const uint8_t* in = source->row(y);
        for (int32_t x = 0, x_end = source->width; x < x_end; ++x) {
            lo = std::min(lo, in[x]);
            hi = std::max(hi, in[x]);
        }
    }
    if (lo >= hi) {
        if (source->data != destination->data) {
            for (int32_t y = 0; y < source->height; ++y) {
                std::memmove(destination->row(y), source->row(y), source->width);
            }
        }
        return;
    }
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        table[v] = static_cast<uint8_t>(v < lo ? 0 : (v > hi ? 255 : (v - lo) * 255 / (hi - lo)));
    }
    for (int32_t y = 0; y < source->height; ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = source->width; x < x_end; ++x) {
            out[x] = table[in[x]];
        }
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
