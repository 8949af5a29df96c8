#pragma once

#include "resources/Detail.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// A category's items; anything that is not an item is a shop package's icon.
class ResourceDetailViewDataSelector : public RecordTemplateSelector {
public:
    DataTemplate LocalDetailTemplate;
    DataTemplate ShopDetailTemplate;
    DataTemplate ShoItemIconTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        const auto* detail = dynamic_cast<const Resources::Detail*>(item);
        if (!detail)
            return ShoItemIconTemplate;
        return detail->IsFromShop() || detail->IsFromRecent ? ShopDetailTemplate : LocalDetailTemplate;
    }
};

} // namespace Quorbel
