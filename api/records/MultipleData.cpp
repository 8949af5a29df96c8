/*
 * Builds a mixed-list item from a photo or a shop package, leaving the other pointer null.
 */
#include "api/records/MultipleData.h"

#include "api/records/Photo.h"
#include "api/records/ShopItem.h"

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
    // Without a photo on both sides only the same object is equal, even if two items share one
    // ShopItem.
    if (Photo && other.Photo)
        return *Photo == *other.Photo;
    return this == &other;
}

} // namespace Quorbel
