#pragma once

#include "api/records/community/BannerData.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// Banner strips mix banners and ads: only a banner not marked as an ad gets
// the banner look.
class BannerAdTemplateSelector : public RecordTemplateSelector {
public:
    DataTemplate StandartTemplate;
    DataTemplate AdTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        const auto* banner = dynamic_cast<const BannerData*>(item);
        return banner && !banner->isAd ? StandartTemplate : AdTemplate;
    }
};

} // namespace Quorbel
