/*
 * Turns an openness share into a height limit and visibility: at 0.5, a size hint 200 high gives a
 * limit of 100.
 */
#include "editor/toolpages/SlidingPart.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor {

void SlidingPart::SetOpenness(double value)
{
    m_openness = std::clamp(value, 0.0, 1.0);
    setMaximumHeight(m_openness >= 1 ? QWIDGETSIZE_MAX
                                     : static_cast<int>(std::lround(m_openness * sizeHint().height())));
    setVisible(m_openness > 0);
}

} // namespace Quorbel::Editor
