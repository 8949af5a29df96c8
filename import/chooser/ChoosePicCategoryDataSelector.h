#pragma once

#include "controls/selectors/DataTemplateSelector.h"
#include "import/chooser/ChoosePicCategoryItem.h"
#include "shell/window/AppModel.h"

namespace Quorbel::Controls {

// The photo chooser's source list: folders show their tile picture on the
// desktop (a phone lists them like the other sources), the other entries a
// bitmap or a vector icon.
class ChoosePicCategoryDataSelector : public DataTemplateSelector<ChoosePicCategoryItem> {
public:
    DataTemplate FolderIconTemplate;
    DataTemplate SVGTemplate;
    DataTemplate PNGTemplate;
    DataTemplate MoreTemplate;
    bool IsPhone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();

    DataTemplate SelectTemplateCore(const ChoosePicCategoryItem* item) const override
    {
        if (!item)
            return SVGTemplate;
        if (item->IsMore)
            return MoreTemplate;
        if (item->IsFolder && !IsPhone)
            return FolderIconTemplate;
        return item->IsPNGPath ? PNGTemplate : SVGTemplate;
    }
};

} // namespace Quorbel::Controls
