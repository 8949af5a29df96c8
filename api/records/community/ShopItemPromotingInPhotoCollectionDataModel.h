#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/shop/IShopPromotionSource.h"
#include "api/records/community/MultipleData.h"

#include <QList>

#include <memory>
#include <ranges>

namespace Quorbel {

class Photo;

// The explore page's photo list with promoted shop packages mixed in: one
// before the 10th, 20th, 30th … photo the model receives in its life (counted
// across pages and refreshes), the packages taking turns in the order of the
// promotion list. Without promotion, a promotion list or the catalogue, the
// list holds only photos.
class ShopItemPromotingInPhotoCollectionDataModel : public Network::DataModel::NetworkDataModel<MultipleData> {
    Q_OBJECT

public:
    ShopItemPromotingInPhotoCollectionDataModel(std::shared_ptr<BaseRequestController> controller,
                                                std::shared_ptr<IShopPromotionSource> promotion,
                                                QObject* parent = nullptr);

    // The photos of the list in order, shop items left out, read as the
    // sequence is walked.
    auto GetPhotosCollection() const
    {
        return std::views::all(Items())
            | std::views::filter([](const std::shared_ptr<MultipleData>& item) { return item->Photo != nullptr; })
            | std::views::transform([](const std::shared_ptr<MultipleData>& item) { return item->Photo; });
    }
    // The same as a new list.
    QList<std::shared_ptr<Photo>> GetPhotos() const;
    // The place of the item's photo among GetPhotos; -1 for an item without
    // a photo of the list.
    int GetPhotoIndex(const MultipleData& item) const;

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    std::shared_ptr<ShopItem> NextPromotedItem(QStringList& promoted, const IShopPromotionSource::Items& catalogue);

    std::shared_ptr<IShopPromotionSource> promotion;
    // The sequence number of the next photo; never reset.
    int shopPromotionCounter = 1;
    // Where in the promotion list the next package is; cycles, never reset.
    int insertingShopIndex = 0;
};

} // namespace Quorbel
