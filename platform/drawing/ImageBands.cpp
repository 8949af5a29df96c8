#include "platform/drawing/ImageBands.h"

#include "platform/drawing/ParallelRows.h"

#include <algorithm>
#include <thread>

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
    // The bands run on the drawing layer's pool: a frame composes a dozen
    // layers, and starting and joining threads for each of them cost more
    // than the painting, most of all on a loaded machine.
    const int rows = (area.height() + bands - 1) / bands;
    ParallelRows(
        area.height(),
        [&](int firstRow, int lastRow) {
            const int first = area.top() + firstRow;
            const int last = area.top() + lastRow;
            QImage band(bits + first * stride, image.width(), last - first, stride, image.format());
            paint(band, first, QRect(area.left(), first, area.width(), last - first));
        },
        rows);
}

} // namespace LumetraC
