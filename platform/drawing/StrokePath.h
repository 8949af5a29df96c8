#pragma once

#include "platform/drawing/Touch.h"

#include <cstddef>
#include <vector>

namespace LumetraC {

// The samples of a stroke in the order they came. A break before sample i
// (i in `breaks`) means an End came between samples i − 1 and i: the stroke
// starts again there.
struct StrokePath {
    std::vector<Touch> points;
    std::vector<std::size_t> breaks;

    bool BreakBefore(std::size_t index) const
    {
        for (std::size_t b : breaks) {
            if (b == index)
                return true;
        }
        return false;
    }
    void Clear()
    {
        points.clear();
        breaks.clear();
    }
};

} // namespace LumetraC
