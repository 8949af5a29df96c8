#include "effects-engine/primitives/StreamingStores.h"

#include <emmintrin.h>

#include <fstream>
#include <string>

namespace Filterwerk {

namespace {

// The size of the last-level cache of the first processor, from the
// system's cache description ("32768K"); 0 when it has none.
size_t last_level_cache_bytes()
{
    for (int index = 3; index >= 2; --index) {
        std::ifstream in("/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/size");
        std::string size;
        if (in >> size && !size.empty()) {
            size_t value = 0;
            size_t i = 0;
            for (; i < size.size() && size[i] >= '0' && size[i] <= '9'; ++i) {
                value = value * 10 + static_cast<size_t>(size[i] - '0');
            }
            const char unit = i < size.size() ? size[i] : ' ';
            return unit == 'K' ? value << 10 : unit == 'M' ? value << 20 : value;
        }
    }
    return 0;
}

}  // namespace

bool streams(size_t bytes)
{
    static const size_t threshold = [] {
        const size_t cache = last_level_cache_bytes();
        return cache != 0 ? cache : size_t{32} << 20;
    }();
    return bytes > threshold;
}

void stream_fence() { _mm_sfence(); }

}  // namespace Filterwerk
