#pragma once

#include <QtGlobal>

namespace Quorbel::Editor {

enum class ScrollMode { Disabled, Enabled, Auto };

// Swaps the scroll modes Enabled and Disabled, both ways; Auto stays.
class ScrollViewInvertModeConverter {
public:
    static ScrollMode Convert(ScrollMode value);
    static ScrollMode ConvertBack(ScrollMode value) { return Convert(value); }
};

} // namespace Quorbel::Editor
