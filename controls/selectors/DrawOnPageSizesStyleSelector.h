#pragma once

#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// The canvas size tiles: the custom size is styled apart from the presets,
// which turn. Over the size type, which the drawing pages own.
template<typename CanvasSizeItem>
class DrawOnPageSizesStyleSelector : public StyleSelector<CanvasSizeItem> {
public:
    using typename StyleSelector<CanvasSizeItem>::Style;

    Style RotateStyle;
    Style CustomStyle;

    Style SelectStyleCore(const CanvasSizeItem* item) const override
    {
        return item && item->RatioText == QLatin1String("Custom") ? CustomStyle : RotateStyle;
    }
};

} // namespace Quorbel
