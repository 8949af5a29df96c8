/*
 * Wraps a photo or a shop package as one entry of a mixed list and compares entries. Two photo
 * entries compare by the photos' own equality; in all other pairings an entry equals only the very
 * same object.
 */
#include "api/records/community/MultipleData.h"

#include "api/records/community/Photo.h"
#include "api/records/shop/ShopItem.h"

namespace Quorbel {

MultipleData::MultipleData(std::shared_ptr<Quorbel::Photo> photo) : Photo(std::move(photo))
{
    SetDefaultValues();
}

MultipleData::MultipleData(std::shared_ptr<Quorbel::ShopItem> shopItem) : ShopItem(std::move(shopItem))
{
    SetDefaultValues();
}

bool MultipleData::operator==(const MultipleData& other) const
{
    if (Photo && other.Photo)
        return *Photo == *other.Photo;
    return this == &other;
}

} // namespace Quorbel
