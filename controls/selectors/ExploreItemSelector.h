/*
 * Gives the shop look only to a MultipleData whose ShopItem is set. Every other record, null
 * included, gets the photo look rather than the base's empty template.
 */
#pragma once

#include "api/records/community/MultipleData.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// Explore results mix photos and shop items.
class ExploreItemSelector : public RecordTemplateSelector {
public:
    DataTemplate PhotoTemplate;
    DataTemplate ShopItemTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        const auto* multiple = dynamic_cast<const MultipleData*>(item);
        return multiple && multiple->ShopItem ? ShopItemTemplate : PhotoTemplate;
    }
};

} // namespace Quorbel
