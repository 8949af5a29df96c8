#include "platform/drawing/ParallelRows.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <latch>

namespace LumetraC {

void ParallelRows(int count, const std::function<void(int first, int last)>& body, int minimumBand)
{
    if (count <= 0)
        return;
    // A pool of its own, made once: a slider step that runs several passes
    // starts no threads, and work that waits on the program's pool (previews,
    // thumbnails calling into the drawing layer from there) never waits for
    // bands queued behind itself. Bands never wait, so the pool always drains.
    static QThreadPool& pool = []() -> QThreadPool& {
        static QThreadPool bandsPool;
        bandsPool.setMaxThreadCount(QThread::idealThreadCount());
        bandsPool.setExpiryTimeout(-1);
        return bandsPool;
    }();
    const int cores = std::max(1, pool.maxThreadCount());
    const int bands = std::clamp(count / std::max(1, minimumBand), 1, cores);
    if (bands == 1) {
        body(0, count);
        return;
    }
    const auto bandStart = [count, bands](int band) {
        return static_cast<int>(static_cast<long long>(count) * band / bands);
    };
    std::latch done(bands - 1);
    for (int band = 1; band < bands; ++band) {
        pool.start([&body, &done, first = bandStart(band), last = bandStart(band + 1)] {
            body(first, last);
            done.count_down();
        });
    }
    body(0, bandStart(1));
    done.wait();
}

} // namespace LumetraC
