/*
 * Scans a box of an image column by column, from the left, and reports the outermost columns where
 * the caller's grey test succeeds.
 */
#include "texts/tests/support/InkColumns.h"

#include <QImage>

#include <cstdlib>

namespace Quorbel::Testing {

IsInk StandsOutFrom(int groundGrey)
{
    return [groundGrey](int grey) { return std::abs(grey - groundGrey) > 80; };
}

std::pair<int, int> InkColumns(const QImage& image, const QRect& box, const IsInk& isInk)
{
    int first = -1;
    int last = -1;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (isInk(qGray(image.pixel(x, y)))) {
                first = first < 0 ? x : first;
                last = x;
                // One ink pixel settles a column, so its remaining rows are skipped.
                break;
            }
    return {first, last};
}

} // namespace Quorbel::Testing
