/*
 * Maps Enabled and Disabled onto each other and the rest to Auto, so converting twice restores
 * each mode.
 */
#include "editor/core/ScrollViewInvertModeConverter.h"

namespace Quorbel::Editor {

ScrollMode ScrollViewInvertModeConverter::Convert(ScrollMode value)
{
    switch (value) {
    case ScrollMode::Disabled:
        return ScrollMode::Enabled;
    case ScrollMode::Enabled:
        return ScrollMode::Disabled;
    default:
        return ScrollMode::Auto;
    }
}

} // namespace Quorbel::Editor
