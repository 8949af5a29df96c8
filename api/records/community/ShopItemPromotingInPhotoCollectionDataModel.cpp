/*
 * Builds a mixed list of photos and promoted shop items from pages of photos. RequestAsync fetches
 * a page, asks the promotion source for its list and catalogue, and puts an item before each photo
 * whose running number is a multiple of ten. NextPromotedItem picks that item, and its position,
 * like the photo counter, carries over from page to page. GetPhotos and GetPhotoIndex look at the
 * photos alone.
 */
#include "api/records/community/ShopItemPromotingInPhotoCollectionDataModel.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/records/community/Photo.h"

namespace Quorbel {

ShopItemPromotingInPhotoCollectionDataModel::ShopItemPromotingInPhotoCollectionDataModel(
    std::shared_ptr<BaseRequestController> controller, std::shared_ptr<IShopPromotionSource> promotion,
    QObject* parent)
    : NetworkDataModel<MultipleData>(parent), promotion(std::move(promotion))
{
    // The controller is set before Initialize. In this body, promotion names the parameter,
    // already moved from, not the member.
    SetController(std::move(controller));
    Initialize();
}

QList<std::shared_ptr<Photo>> ShopItemPromotingInPhotoCollectionDataModel::GetPhotos() const
{
    QList<std::shared_ptr<Photo>> photos;
    for (const auto& photo : GetPhotosCollection())
        photos.push_back(photo);
    return photos;
}

int ShopItemPromotingInPhotoCollectionDataModel::GetPhotoIndex(const MultipleData& item) const
{
    if (!item.Photo)
        return -1;
    // Counts photos only: in photo A, shop item, photo B, the index of B is 1. Photos match by
    // pointer, so an equal copy is not found.
    int index = 0;
    for (const auto& held : Items()) {
        if (!held->Photo)
            continue;
        if (held->Photo == item.Photo)
            return index;
        ++index;
    }
    return -1;
}

std::shared_ptr<ShopItem> ShopItemPromotingInPhotoCollectionDataModel::NextPromotedItem(
    QStringList& promoted, const IShopPromotionSource::Items& catalogue)
{
    while (!promoted.isEmpty()) {
        // The list may be shorter than at the last call, so the position is checked before use.
        if (insertingShopIndex >= promoted.size())
            insertingShopIndex = 0;
        const QString& uid = promoted.at(insertingShopIndex);
        const auto found = std::find_if(catalogue.cbegin(), catalogue.cend(), [&uid](const auto& item) {
            return item && item->data()->shop_item_uid == uid;
        });
        if (found == catalogue.cend()) {
            // The next entry moves into this place, so the position stays. With A, B, C at
            // position 1 and B not in the catalogue, B goes, C is returned and the position wraps
            // to 0. Each pass returns or shortens the list, so the loop ends.
            promoted.removeAt(insertingShopIndex);
            if (insertingShopIndex >= promoted.size())
                insertingShopIndex = 0;
            continue;
        }
        if (++insertingShopIndex >= promoted.size())
            insertingShopIndex = 0;
        return *found;
    }
    return nullptr;
}

QCoro::Task<std::optional<ShopItemPromotingInPhotoCollectionDataModel::Answer>>
ShopItemPromotingInPhotoCollectionDataModel::RequestAsync(CancellationToken token)
{
    const std::optional<int> asked = AskedCount();
    auto request = SendAsync(token);
    const HttpAnswer http = co_await request;
    const ResponceHandlerArray<Photo> page(http);
    if (page.Error())
        co_return std::nullopt;

    Answer answer;
    answer.HasResult = page.GetResult() != nullptr;
    answer.RequestedCount = asked;
    if (const auto next = page.NextPageUrl(); next && !next->isEmpty())
        answer.NextPageUrl = QUrl(*next);

    const std::shared_ptr<QStringList> promoted = promotion ? promotion->ShuffledPromotingShopItems() : nullptr;
    std::optional<IShopPromotionSource::Items> catalogue;
    if (promotion) {
        auto loading = promotion->GetShopItems();
        catalogue = co_await loading;
    }
    for (const auto& photo : page.Response()) {
        if (!photo)
            continue;
        // The counter starts at 1, so the first item comes before the 10th photo.
        const bool due = promotion && promotion->PromoteShopItemsInSocial() && shopPromotionCounter % 10 == 0
            && promoted && !promoted->isEmpty();
        if (due && catalogue)
            if (auto item = NextPromotedItem(*promoted, *catalogue))
                answer.Response.push_back(std::make_shared<MultipleData>(std::move(item)));
        // Goes up for each photo kept, whether or not an item was placed; null photos are skipped
        // above and do not count.
        ++shopPromotionCounter;
        answer.Response.push_back(std::make_shared<MultipleData>(photo));
    }
    co_return answer;
}

} // namespace Quorbel
