#pragma once

#include "controls/selectors/DataTemplateSelector.h"
#include "import/chooser/ChoosePicRecentItem.h"

namespace Quorbel::Controls {

// The photo chooser's recent row: the camera and background tiles, pictures
// of the library, and stored recents.
class ChoosePicRecentDataSelector : public DataTemplateSelector<ChoosePicRecentItem> {
public:
    DataTemplate CameraTemplate;
    DataTemplate BackgroundTemplate;
    DataTemplate WFileTemplate;
    DataTemplate PhotoFileTemplate;

    DataTemplate SelectTemplateCore(const ChoosePicRecentItem* item) const override
    {
        if (item && item->IsCamera)
            return CameraTemplate;
        if (item && item->IsBackground)
            return BackgroundTemplate;
        if (item && item->IsFile)
            return PhotoFileTemplate;
        return WFileTemplate;
    }
};

} // namespace Quorbel::Controls
