#pragma once

#include <QRect>

#include <functional>
#include <utility>

class QImage;

namespace Quorbel::Testing {

// Whether a pixel of that grey (qGray) holds ink.
using IsInk = std::function<bool(int grey)>;

// Ink that differs from the ground's grey by more than 80, whichever way.
IsInk StandsOutFrom(int groundGrey);

// The first and the last column of box in image with a pixel that holds ink,
// or -1 and -1 when none has one: where a painted text or picture begins and
// ends, to compare with the box's edges.
std::pair<int, int> InkColumns(const QImage& image, const QRect& box, const IsInk& isInk);

} // namespace Quorbel::Testing
