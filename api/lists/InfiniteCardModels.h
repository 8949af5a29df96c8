#pragma once

#include "api/lists/InfiniteDataModel.h"
#include "api/records/community/CardData.h"
#include "api/records/community/CardItem.h"
#include "api/records/community/Photo.h"

namespace Quorbel::Network::DataModel {

namespace Detail {

struct CardItemToPhoto {
    std::shared_ptr<Photo> operator()(const std::shared_ptr<CardItem>& item) const { return item->ToPhoto(); }
};

} // namespace Detail

// The endless sticker stream of the editor's sticker chooser, as card items.
class InfiniteNetworkDataModel final : public InfiniteDataModel<CardData, CardItem> {
public:
    using InfiniteDataModel::InfiniteDataModel;
};

// The endless sticker stream of the search page, as photos.
class InfiniteCardDataModel final : public InfiniteDataModel<CardData, Photo, Detail::CardItemToPhoto> {
public:
    using InfiniteDataModel::InfiniteDataModel;
};

} // namespace Quorbel::Network::DataModel
