#pragma once

#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "resources/ShopCategory.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// The strip of chosen items: shop items (and recent ones, which came from
// the shop) are shown with the shop's look.
class MultiSelectionPreviewDataSelector : public RecordTemplateSelector {
public:
    DataTemplate LocalDetailTemplate;
    DataTemplate ShopDetailTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        const auto* args = dynamic_cast<const Resources::DetailArgs*>(item);
        const bool fromShop = args && (std::dynamic_pointer_cast<const Resources::ShopCategory>(args->ParentCategory)
                                       || (args->Item && args->Item->IsFromRecent));
        return fromShop ? ShopDetailTemplate : LocalDetailTemplate;
    }
};

} // namespace Quorbel
