#include "effects-engine/primitives/ChannelOps.h"

#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

namespace {

uint32_t load_pixel(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void store_pixel(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

uint32_t channel_mask(uint32_t channel_flags)
{
    uint8_t bytes[4] = {
        static_cast<uint8_t>((channel_flags & 8u) ? 0xFF : 0),
        static_cast<uint8_t>((channel_flags & 4u) ? 0xFF : 0),
        static_cast<uint8_t>((channel_flags & 2u) ? 0xFF : 0),
        static_cast<uint8_t>((channel_flags & 1u) ? 0xFF : 0),
    };
    return load_pixel(bytes);
}

int32_t reorder_channels(const ImageView* source, const ImageView* destination, const uint8_t* order)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (order[0] == 3 && order[1] == 2 && order[2] == 1 && order[3] == 0) {
        reverse_pixel_bytes(*source, *destination);
        return OK;
    }
    const uint8_t o0 = order[0] & 3, o1 = order[1] & 3, o2 = order[2] & 3, o3 = order[3] & 3;
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            const uint8_t p[4] = {in[4 * x], in[4 * x + 1], in[4 * x + 2], in[4 * x + 3]};
            out[4 * x] = p[o0];
            out[4 * x + 1] = p[o1];
            out[4 * x + 2] = p[o2];
            out[4 * x + 3] = p[o3];
        }
    });
    return OK;
}

int32_t mask_or_and(const uint32_t* colour, const ImageView* source, const ImageView* destination,
                    uint32_t channel_flags)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const uint32_t mask = channel_mask(channel_flags);
    const uint32_t fixed = *colour & mask;
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            store_pixel(out + 4 * x, fixed | (load_pixel(in + 4 * x) & ~mask));
        }
    });
    return OK;
}

int32_t merge_plane_masked(const ImageView* plane, const ImageView* source, const ImageView* destination,
                           uint32_t channel_flags)
{
    if (const int32_t code = check_same_size(plane, source); code != OK) {
        return code;
    }
    if (const int32_t code = check_same_size(plane, destination); code != OK) {
        return code;
    }
    const uint32_t mask = channel_mask(channel_flags);
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* values = plane->row(y);
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            const uint32_t spread = values[x] * 0x01010101u;
            store_pixel(out + 4 * x, (load_pixel(in + 4 * x) & ~mask) | (mask & spread));
        }
    });
    return OK;
}

int32_t merge_planes_argb(uint8_t alpha, const ImageView* red, const ImageView* green, const ImageView* blue,
                          const ImageView* destination)
{
    for (const ImageView* plane : {red, green, blue}) {
        if (const int32_t code = check_same_size(destination, plane); code != OK) {
            return code;
        }
    }
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* r = red->row(y);
        const uint8_t* g = green->row(y);
        const uint8_t* b = blue->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            out[4 * x + kAlpha] = alpha;
            out[4 * x + kRed] = r[x];
            out[4 * x + kGreen] = g[x];
            out[4 * x + kBlue] = b[x];
        }
    });
    return OK;
}

int32_t pack_rgb24(const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            out[3 * x] = in[4 * x + kRed];
            out[3 * x + 1] = in[4 * x + kGreen];
            out[3 * x + 2] = in[4 * x + kBlue];
        }
    });
    return OK;
}

int32_t mirror_horizontal(const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width;
    for_each_row(source->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = w; x < x_end; ++x) {
            std::memcpy(out + 4 * x, in + 4 * (w - 1 - x), 4);
        }
    });
    return OK;
}

int32_t fill_plane8(uint8_t value, const ImageView* plane)
{
    if (const int32_t code = check_image(plane); code != OK) {
        return code;
    }
    for_each_row(plane->height, [&](int32_t y) { std::memset(plane->row(y), value, plane->width); });
    return OK;
}

int32_t fill_image32(uint32_t value, const ImageView* image)
{
    if (const int32_t code = check_image(image); code != OK) {
        return code;
    }
    for_each_row(image->height, [&](int32_t y) {
        uint8_t* out = image->row(y);
        for (int32_t x = 0, x_end = image->width; x < x_end; ++x) {
            store_pixel(out + 4 * x, value);
        }
    });
    return OK;
}

}  // namespace Filterwerk
