/*
 * Works out tile and panel sizes by plain arithmetic, touching no widget.
 */
#include "composition/choosers/ChooserSizing.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::Choosers {

double ChooserSizing::ItemSize(double width, double preferred)
{
    const double w = width - 4;
    const double n = std::trunc(w / (preferred + 4));
    if (n < 2)
        return w - 4;
    // Width 400, preferred 130: w is 396, n is 2, a tile 194.
    return (w - 4 * n) / n;
}

QSize ChooserSizing::BackgroundPanelSize(QSize window)
{
    return {std::min(480, window.width()), std::min(720, window.height())};
}

} // namespace Quorbel::Choosers
