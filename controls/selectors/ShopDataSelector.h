#pragma once

#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// The shop lists show items and bundles alike in the list's own look; the
// two templates are kept for the pages that set them.
class ShopDataSelector : public RecordTemplateSelector {
public:
    DataTemplate ShopItemTemplate;
    DataTemplate ShopBundleTemplate;
};

} // namespace Quorbel
