/*
 * Changes the list first and signals afterwards, so that listeners already see the new contents.
 */
#include "controls/banners/BannerCollection.h"

namespace Quorbel {

void BannerCollection::Insert(int index, Item item)
{
    m_items.insert(index, std::move(item));
    emit Inserted(index);
}

void BannerCollection::RemoveAt(int index)
{
    m_items.removeAt(index);
    emit Removed(index);
}

} // namespace Quorbel
