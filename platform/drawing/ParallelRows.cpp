#include "platform/drawing/ParallelRows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace LumetraC {

void ParallelRows(int count, const std::function<void(int first, int last)>& body, int minimumBand)
{
    if (count <= 0)
        return;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int bands = std::clamp(count / std::max(1, minimumBand), 1, cores);
    if (bands == 1) {
        body(0, count);
        return;
    }
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(bands - 1));
    const auto bandStart = [count, bands](int band) {
        return static_cast<int>(static_cast<long long>(count) * band / bands);
    };
    for (int band = 1; band < bands; ++band)
        workers.emplace_back([&body, first = bandStart(band), last = bandStart(band + 1)] { body(first, last); });
    body(0, bandStart(1));
}

} // namespace LumetraC
