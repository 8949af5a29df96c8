/*
 * Carries a look's fade from the call's parameter to the pixels: it is clamped to 0..100, a value
 * of 100 ends the core at its opening with a copy of the source, and one in between is mixed in at
 * the end. open_core therefore belongs before a core's first write and fade_tail after its last.
 * The tail reads the source again, so a partial fade needs the source's pixels still intact by
 * then.
 */
#include "effects-engine/src/looks/LookSupport.h"

#include <algorithm>
#include <new>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

bool fade_is_full(const ImageView* source, const ImageView* destination, int32_t fade)
{
    if (fade != 100) {
        return false;
    }
    copy_image(source, destination);
    return true;
}

CoreOpening open_core(const ImageView* source, const ImageView* destination, int32_t fade,
                      std::initializer_list<Scratch> scratch)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return {code, true};
    }
    // Clamped here because fade_is_full compares with exactly 100: a fade of 130 becomes 100 and
    // copies. The size check comes first since fade_is_full makes none before it copies.
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return {OK, true};
    }
    for (const Scratch& s : scratch) {
        *s.buffer = PixelBuffer(source->width, source->height, s.bytes_per_pixel);
        if (s.buffer->empty()) {
            return {ERR_NO_MEMORY, true};
        }
    }
    return {};
}

PixelBuffer scratch_image(int32_t width, int32_t height, int32_t bytes_per_pixel)
{
    PixelBuffer buffer(width, height, bytes_per_pixel);
    if (buffer.empty()) {
        throw std::bad_alloc();
    }
    return buffer;
}

int32_t fade_tail(const ImageView* source, const ImageView* destination, int32_t fade)
{
    if (fade <= 0 || fade >= 100) {
        return OK;
    }
    return fade_mix(destination, fade_weight(fade), source, destination);
}

void mixed_tables(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint8_t weight,
                  uint8_t (&mixed)[3][256])
{
    const uint8_t* tables[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        for (uint32_t v = 0; v < 256; ++v) {
            // With weight 51, a table byte of 200 at v = 100 gives (200 * 51 + 100 * 204) / 255 =
            // 120; weight 0 gives the identity and 255 the table itself.
            mixed[c][v] = mixed_byte(tables[c][v], v, weight);
        }
    }
}

int32_t mix_through(const ImageView* image, const uint8_t* red, const uint8_t* green, const uint8_t* blue,
                    uint8_t weight)
{
    uint8_t mixed[3][256];
    mixed_tables(red, green, blue, weight, mixed);
    // The image is both input and output, as each result byte depends only on the byte it
    // replaces.
    return apply_luts4(image, image, nullptr, mixed[0], mixed[1], mixed[2]);
}

int32_t fade_param(const StaticCall& call, int32_t k) { return std::clamp(call.param<int32_t>(k), 0, 100); }

int32_t run_fade_only(StaticCall& call, FadeCore core)
{
    const int32_t fade = fade_param(call, 0);
    return run_effect(call, [&](FrameImages& im) { return core(im.src(), im.dst(), fade, im.interrupt); });
}

}  // namespace Filterwerk
