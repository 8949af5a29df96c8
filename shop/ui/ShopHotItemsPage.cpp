/*
 * Fills the base page's grid with the items of one card, looked up by the pipe name in the
 * navigation state. State and the Loaded signal can come in either order, so both lead to the same
 * fill: whichever comes second finds the card set and the page loaded.
 */
#include "shop/ui/ShopHotItemsPage.h"

#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "shop/ui/ShopItemsControl.h"
#include "shop/ui/ShopPageDataPipe.h"

namespace Quorbel::Shop {

void ShopHotItemsPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ShopHotItemsPage>(QString::fromLatin1(PageType));
}

ShopHotItemsPage::ShopHotItemsPage(QWidget* parent) : ShopItemGridPage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &ShopHotItemsPage::ShopCategoryPage_Loaded);
}

ShopGridSizing::ItemGridSizing ShopHotItemsPage::Sizing(double w, double h, bool isPhone) const
{
    return ShopGridSizing::ForHotItemsPage(w, h, isPhone);
}

void ShopHotItemsPage::LoadState(LoadStateEventArgs& e)
{
    SetPageData(ShopPageDataPipe<HotShopCard>::Find(GetStateDictionary(e).value(PageDataKey).toString()));
    // A page shown before its state came fills its list now.
    if (IsLoaded())
        ShopCategoryPage_Loaded();
}

void ShopHotItemsPage::SetPageData(std::shared_ptr<HotShopCard> card)
{
    m_pageData = std::move(card);
    // No card, or a card without a title, leaves the current page title standing.
    if (m_pageData && !m_pageData->title.isEmpty())
        SetPageTitle(m_pageData->title);
}

void ShopHotItemsPage::ShopCategoryPage_Loaded()
{
    // A missing card or item list empties the grid.
    const bool shown = m_pageData && m_pageData->ShopItems();
    ShopListView->SetDataModel(shown ? *m_pageData->ShopItems() : QList<std::shared_ptr<ShopItem>>());
}

} // namespace Quorbel::Shop
