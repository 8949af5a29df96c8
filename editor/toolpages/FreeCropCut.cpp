/*
 * Trims a render to the rectangle that holds its painted pixels: it scans each row for its first
 * and last nonzero pixel and copies the enclosing box out as straight ARGB.
 */
#include "editor/toolpages/FreeCropCut.h"

#include <algorithm>
#include <cstring>

namespace Quorbel::Editor {

std::optional<QImage> FreeCropCut::KeptArea(const QImage& rendered)
{
    const QImage source = rendered.format() == QImage::Format_ARGB32_Premultiplied
                              ? rendered
                              : rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width();
    const int h = source.height();
    // The extremes start inverted, so the first painted row sets them all; maxX still at -1 after
    // the scan means nothing was painted.
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(source.constScanLine(y));
        int first = 0;
        while (first < w && row[first] == 0)
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        // Needs no bound: row[first] is nonzero, so the walk stops there at the latest.
        while (row[last] == 0)
            --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0)
        return std::nullopt;
    // Both ends are inclusive, hence the + 1: columns 10 to 12 make 3, under MinSide, so nothing
    // is returned.
    const int bw = maxX - minX + 1;
    const int bh = maxY - minY + 1;
    if (bw < MinSide || bh < MinSide)
        return std::nullopt;
    // Premultiplied pixels that are clear are all zero already; the straight
    // copy keeps them so.
    QImage box = source.copy(minX, minY, bw, bh).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bh; ++y) {
        auto* row = reinterpret_cast<quint32*>(box.scanLine(y));
        for (int x = 0; x < bw; ++x)
            if (qAlpha(row[x]) == 0)
                row[x] = 0;
    }
    return box;
}

} // namespace Quorbel::Editor
