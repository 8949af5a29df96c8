#pragma once

#include "api/records/shop/ShopItem.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// A shop strip ends with its "view more" tile.
class ShopTopViewSelector : public RecordTemplateSelector {
public:
    DataTemplate ShopItemTemplate;
    DataTemplate ShopViewMoreTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        return dynamic_cast<const ShopItem*>(item) ? ShopItemTemplate : ShopViewMoreTemplate;
    }
};

} // namespace Quorbel
