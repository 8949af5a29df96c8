#include "effects-core/EffectBands.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <latch>
#include <memory>
#include <vector>

namespace Quorbel {

namespace {

// A band should carry enough pixels that the call's own costs stay small
// beside its work, and enough rows that its halo is a small part of it.
constexpr int64_t kMinimumBandPixels = 64 * 1024;
constexpr int32_t kMinimumBandRows = 16;
constexpr int32_t kRowsPerHaloRow = 6;
// Bands per thread: the threads take the next band as each finishes one, so
// that a thread the machine holds back delays the call by a small band only.
constexpr int32_t kBandsPerThread = 3;

int DefaultThreadCount()
{
    if (const char* set = std::getenv("QUORBEL_EFFECT_THREADS")) {
        char* end = nullptr;
        const long count = std::strtol(set, &end, 10);
        if (end != set && *end == '\0' && count >= 1) {
            return static_cast<int>(std::min(count, 1024L));
        }
    }
    return std::max(1, QThread::idealThreadCount());
}

std::atomic<int>& ChosenThreadCount()
{
    static std::atomic<int> count{DefaultThreadCount()};
    return count;
}

// The bands' own pool, so that a band never waits behind the work that
// waits for it (the preview levels run on the global pool).
QThreadPool& BandPool()
{
    static QThreadPool pool;
    return pool;
}

std::size_t RowBytes(int32_t width)
{
    return std::size_t{static_cast<uint32_t>(width)} * 4;
}

}  // namespace

int EffectBands::ThreadCount()
{
    return ChosenThreadCount().load();
}

void EffectBands::SetThreadCount(int count)
{
    ChosenThreadCount().store(count >= 1 ? count : DefaultThreadCount());
}

int32_t EffectBands::BandCount(int32_t width, int32_t height, EffectFootprint footprint)
{
    if (footprint.kind == EffectFootprint::Kind::WholePicture || width <= 0 || height <= 0) {
        return 1;
    }
    const int64_t pixels = int64_t{width} * height;
    const int32_t rows = std::max(kMinimumBandRows, footprint.radius * kRowsPerHaloRow);
    const int64_t byPixels = pixels / std::max(kMinimumBandPixels, footprint.bandPixels);
    const int64_t byRows = height / rows;
    const int64_t threads = ThreadCount();
    if (threads <= 1) {
        return 1;
    }
    return static_cast<int32_t>(std::max<int64_t>(1, std::min<int64_t>({threads * kBandsPerThread, byPixels, byRows})));
}

int32_t EffectBands::Run(int32_t width, int32_t height, EffectFootprint footprint, std::span<const uint8_t> src,
                         std::span<uint8_t> dst, const Call& call)
{
    const int32_t count = BandCount(width, height, footprint);
    if (count <= 1) {
        return call({src, dst, height, 0});
    }
    const std::size_t rowBytes = RowBytes(width);
    const bool halo = footprint.kind == EffectFootprint::Kind::Neighbourhood && footprint.radius > 0;
    const bool wholeSource = footprint.kind == EffectFootprint::Kind::WholeSourceRows;
    // A neighbourhood operation, or one that reads the whole source, over its
    // destination would read rows that another band has already written: its
    // bands read a copy.
    std::vector<uint8_t> sourceCopy;
    const bool overlapping = src.data() < dst.data() + dst.size() && dst.data() < src.data() + src.size();
    if ((halo || wholeSource) && overlapping) {
        sourceCopy.assign(src.begin(), src.end());
        src = sourceCopy;
    }

    std::vector<int32_t> codes(static_cast<std::size_t>(count), 0);
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    const int32_t align = std::max(1, footprint.rowAlign);
    const auto bandStart = [&](int32_t band) {
        const int32_t row = static_cast<int32_t>(int64_t{height} * band / count);
        return band == count ? height : row - row % align;
    };
    const auto runBand = [&](int32_t band) {
        const int32_t first = bandStart(band);
        const int32_t last = bandStart(band + 1);
        try {
            if (!halo) {
                const std::size_t offset = std::size_t{static_cast<uint32_t>(first)} * rowBytes;
                const std::size_t bytes = std::size_t{static_cast<uint32_t>(last - first)} * rowBytes;
                codes[band] = call({wholeSource ? src : src.subspan(offset, bytes), dst.subspan(offset, bytes),
                                    last - first, first});
                return;
            }
            const int32_t top = std::max(0, first - footprint.radius);
            const int32_t bottom = std::min(height, last + footprint.radius);
            const std::size_t offset = std::size_t{static_cast<uint32_t>(top)} * rowBytes;
            const std::size_t bytes = std::size_t{static_cast<uint32_t>(bottom - top)} * rowBytes;
            // The band's destination starts as the picture's, for the
            // operations that read what it holds.
            std::vector<uint8_t> out(dst.begin() + static_cast<std::ptrdiff_t>(offset),
                                     dst.begin() + static_cast<std::ptrdiff_t>(offset + bytes));
            codes[band] = call({src.subspan(offset, bytes), out, bottom - top, top});
            const std::size_t kept = std::size_t{static_cast<uint32_t>(first - top)} * rowBytes;
            std::memcpy(dst.data() + std::size_t{static_cast<uint32_t>(first)} * rowBytes, out.data() + kept,
                        std::size_t{static_cast<uint32_t>(last - first)} * rowBytes);
        } catch (...) {
            failures[band] = std::current_exception();
        }
    };

    // The calling thread and up to ThreadCount() - 1 threads of the pool
    // each take the next band until none is left. A helper the machine
    // starts late finds none and leaves: the call waits for the bands, not
    // for the helpers, which hold the count they share.
    struct Shared {
        explicit Shared(int32_t count) : left(count) {}
        std::atomic<int32_t> next{0};
        std::latch left;
    };
    const auto shared = std::make_shared<Shared>(count);
    const auto takeBands = [count](Shared& state, const auto& run) {
        for (int32_t band = state.next++; band < count; band = state.next++) {
            run(band);
            state.left.count_down();
        }
    };
    QThreadPool& pool = BandPool();
    pool.setMaxThreadCount(std::max(1, ThreadCount() - 1));
    const int32_t helpers = std::min(count, ThreadCount()) - 1;
    for (int32_t helper = 0; helper < helpers; ++helper) {
        pool.start([shared, takeBands, run = &runBand] { takeBands(*shared, *run); });
    }
    takeBands(*shared, runBand);
    shared->left.wait();

    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    for (const int32_t code : codes) {
        if (code < 0) {
            return code;
        }
    }
    return codes.front();
}

}  // namespace Quorbel
