#include "api/records/shop/ShopStickerItem.h"

#include "api/records/community/CardItem.h"

namespace Quorbel {

std::shared_ptr<ShopStickerItem> ShopStickerItem::From(const CardItem& item)
{
    auto sticker = std::make_shared<ShopStickerItem>();
    sticker->id = item.id;
    sticker->title = item.title;
    sticker->license = item.license;
    sticker->type = item.type;
    sticker->package_uid = item.package_uid;
    sticker->extension = item.extension;
    sticker->data_url = item.url();
    sticker->url = item.uri();
    return sticker;
}

} // namespace Quorbel
