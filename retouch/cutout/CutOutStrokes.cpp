#include "retouch/cutout/CutOutStrokes.h"

#include <algorithm>
#include <numeric>

namespace Quorbel::Editor {

void CutOutStrokes::Add(QPointF start, QPointF end, double length, float brushSize)
{
    pointTouch.push_back(start);
    pointTouch.push_back(end);
    pathsLenghts.push_back(length);
    brushSizeList.push_back(brushSize);
}

void CutOutStrokes::Clear()
{
    pointTouch.clear();
    pathsLenghts.clear();
    brushSizeList.clear();
}

float CutOutStrokes::MedianBrushSize() const
{
    if (brushSizeList.empty())
        return 0;
    std::vector<float> sorted = brushSizeList;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

std::vector<QLineF> CutOutStrokes::CloseOutlines(double joinDistance, double closeRatio)
{
    const std::size_t strokes = std::min(pointTouch.size() / 2, pathsLenghts.size());
    const std::size_t count = strokes * 2;
    // Which outline each stroke belongs to, and which ends are still open.
    // Strokes are tracked by index, so that equal lengths never mix up.
    std::vector<std::size_t> outline(strokes);
    std::iota(outline.begin(), outline.end(), std::size_t{0});
    const auto root = [&](std::size_t s) {
        while (outline[s] != s)
            s = outline[s] = outline[outline[s]];
        return s;
    };
    std::vector<double> length(pathsLenghts.begin(), pathsLenghts.begin() + static_cast<long>(strokes));
    std::vector<bool> open(count, true);
    std::vector<QLineF> lines;

    for (std::size_t i = 0; i < count; ++i) {
        if (!open[i])
            continue;
        // A start is not joined to its own stroke's end: that is closing.
        for (std::size_t k = i % 2 == 0 ? i + 2 : i + 1; k < count; ++k) {
            if (!open[k] || QLineF(pointTouch[i], pointTouch[k]).length() > joinDistance)
                continue;
            lines.emplace_back(pointTouch[i], pointTouch[k]);
            open[i] = open[k] = false;
            const std::size_t a = root(i / 2);
            const std::size_t b = root(k / 2);
            if (a != b) {
                outline[b] = a;
                length[a] += length[b];
            }
            break;
        }
    }

    // Each outline is a chain of strokes with two open ends, or a ring that
    // the joins closed already.
    std::vector<std::vector<std::size_t>> ends(strokes);
    for (std::size_t i = 0; i < count; ++i) {
        if (open[i])
            ends[root(i / 2)].push_back(i);
    }
    std::vector<QPointF> points;
    std::vector<double> lengths;
    for (std::size_t s = 0; s < strokes; ++s) {
        if (root(s) != s || ends[s].size() != 2)
            continue;
        const QPointF p = pointTouch[ends[s][0]];
        const QPointF q = pointTouch[ends[s][1]];
        if (length[s] > 0 && QLineF(p, q).length() / length[s] <= closeRatio)
            lines.emplace_back(p, q);
        points.push_back(p);
        points.push_back(q);
        lengths.push_back(length[s]);
    }
    pointTouch = std::move(points);
    pathsLenghts = std::move(lengths);
    return lines;
}

} // namespace Quorbel::Editor
