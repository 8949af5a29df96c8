#pragma once

#include <QLineF>
#include <QPointF>

#include <vector>

namespace Quorbel::Editor {

// What the cut-out page records of the strokes painted since the last
// selection: per stroke its first and last point (layer pixels), its length
// and the brush size it was painted with. Before a refinement the strokes
// are closed into outlines: an open end near an end of a later stroke is
// joined to it, and an outline whose two open ends lie close compared with
// its length is closed.
class CutOutStrokes {
public:
    // Two entries a stroke (or an outline of joined strokes): start, end.
    std::vector<QPointF> pointTouch;
    // One entry a stroke or outline, aligned with the pairs of pointTouch.
    std::vector<double> pathsLenghts;
    // The panel's brush size at the start of every stroke ever recorded.
    std::vector<float> brushSizeList;

    void Add(QPointF start, QPointF end, double length, float brushSize);
    void Clear();
    bool IsEmpty() const { return pointTouch.empty(); }

    // The brush size the strokes were mostly painted with: the element at
    // Count / 2 of the sorted sizes (the upper median).
    float MedianBrushSize() const;

    // The straight lines that join and close the recorded strokes. Ends
    // within joinDistance of an end of a later stroke are joined (each end at
    // most once, its first match); an outline is closed when the distance
    // between its open ends is at most closeRatio times its length (a length
    // of 0 never closes). Afterwards the table holds one pair and one length
    // for each outline that is still open or was just closed, joined
    // outlines merged, ready for strokes painted later.
    std::vector<QLineF> CloseOutlines(double joinDistance, double closeRatio = 0.6);
};

} // namespace Quorbel::Editor
