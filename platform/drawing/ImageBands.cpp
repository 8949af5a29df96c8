#include "platform/drawing/ImageBands.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace LumetraC {

namespace {

constexpr qsizetype SingleBandPixels = 250000;
constexpr unsigned MaxBands = 8;

} // namespace

void PaintInBands(QImage& image, const QRect& rect,
                  const std::function<void(QImage& band, int top, const QRect& part)>& paint)
{
    const QRect area = rect.intersected(image.rect());
    if (area.isEmpty())
        return;
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const int bands = qsizetype(area.width()) * area.height() < SingleBandPixels
                          ? 1
                          : static_cast<int>(std::min({MaxBands, hardware, unsigned(area.height())}));
    if (bands == 1) {
        paint(image, 0, area);
        return;
    }
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int rows = (area.height() + bands - 1) / bands;
    const auto run = [&](int first) {
        const int last = std::min(area.bottom() + 1, first + rows);
        QImage band(bits + first * stride, image.width(), last - first, stride, image.format());
        paint(band, first, QRect(area.left(), first, area.width(), last - first));
    };
    std::vector<std::thread> threads;
    for (int first = area.top() + rows; first <= area.bottom(); first += rows)
        threads.emplace_back(run, first);
    run(area.top());
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace LumetraC
