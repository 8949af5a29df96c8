#pragma once

#include "api/records/community/BannerData.h"
#include "api/records/common/RecordJson.h"

namespace Quorbel::Records {

// The banners of a card, section or hashtag page: each source item made into
// a banner with its position as IndexOfPhoto. A null item gives a banner of
// nothing, so that positions stay those of the source.
template <typename Item>
SharedList<BannerData> BannerList(const QList<std::shared_ptr<Item>>& items)
{
    auto banners = std::make_shared<QList<std::shared_ptr<BannerData>>>();
    banners->reserve(items.size());
    int position = 0;
    for (const auto& item : items) {
        auto banner = item ? BannerData::From(*item) : std::make_shared<BannerData>();
        banner->IndexOfPhoto = position++;
        banners->append(std::move(banner));
    }
    return banners;
}

} // namespace Quorbel::Records
