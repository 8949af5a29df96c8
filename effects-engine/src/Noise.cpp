// The engine's pseudo-random generators and film grain.
#include <random>
#include <thread>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

int32_t lcg_next(uint32_t& state)
{
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

int32_t EngineRandom::next() { return lcg_next(state_); }

EngineRandom& EngineRandom::thread_generator()
{
    thread_local EngineRandom generator([] {
        std::random_device entropy;
        return static_cast<uint32_t>(entropy()) ^
               static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    }());
    return generator;
}

void add_noise(const ImageView* source, const ImageView* destination, int32_t low, int32_t high,
               EngineRandom* random)
{
    EngineRandom& generator = random != nullptr ? *random : EngineRandom::thread_generator();
    const int32_t span = high >= low ? high - low + 1 : 1;
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            const int32_t f = low + generator.next() % span;
            for (int c = kRed; c <= kBlue; ++c) {
                out[4 * x + c] = clamp_byte(in[4 * x + c] * f / 255);
            }
        }
    });
}

}  // namespace Filterwerk
