#pragma once

#include "resources/Category.h"
#include "resources/ColorCategory.h"
#include "resources/ShopCategory.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// The category strip: installed shop packages and the recent category look
// like shop categories, packages still to install like shop items.
class ResourceCategoryViewDataSelector : public RecordTemplateSelector {
public:
    DataTemplate LocalCategoryTemplate;
    DataTemplate ShopCategoryTemplate;
    DataTemplate ShopItemTemplate;
    DataTemplate ColorCategoryTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        if (const auto* shop = dynamic_cast<const Resources::ShopCategory*>(item))
            return shop->IsInstalled() ? ShopCategoryTemplate : ShopItemTemplate;
        if (dynamic_cast<const Resources::ColorCategory*>(item))
            return ColorCategoryTemplate;
        if (const auto* category = dynamic_cast<const Resources::Category*>(item);
            category && category->category == QLatin1String("recent_category"))
            return ShopCategoryTemplate;
        return LocalCategoryTemplate;
    }
};

} // namespace Quorbel
