#pragma once

#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// The drawing page's start tiles: draw on a photo, a blank canvas, or one of
// the backgrounds. Over the tile type, which the drawing pages own.
template<typename BackgroundItem>
class ChoosePicDrawDataSelector : public DataTemplateSelector<BackgroundItem> {
public:
    using typename DataTemplateSelector<BackgroundItem>::DataTemplate;

    DataTemplate DrawOnPhotoTemplate;
    DataTemplate BlankTemplate;
    DataTemplate BackgroundTemplate;

    DataTemplate SelectTemplateCore(const BackgroundItem* item) const override
    {
        if (item && item->IsDrowOnPhoto)
            return DrawOnPhotoTemplate;
        if (item && item->IsBlankBackground)
            return BlankTemplate;
        return BackgroundTemplate;
    }
};

} // namespace Quorbel
