#pragma once

#include "api/records/shop/ShopMiniItem.h"
#include "shop/ui/ShopItemGridPage.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel::Shop {

// The items of one catalogue category, or, in promoted mode (the Promoted tab
// of the shop's home page), the packages the service's settings promote.
// Off a phone an ad cell follows every ninth item.
//
// Navigation parameter "PageData": the name of the pipe that holds the
// category (ShopPageDataPipe).
class ShopCategoryPage final : public ShopItemGridPage {
    Q_OBJECT

public:
    static inline const char* PageType = "ShopCategoryPage";
    static inline const QString PageDataKey = QStringLiteral("PageData");
    static constexpr double avgShopItemWidth = 180;
    static constexpr double sizeMetric = 1.2;
    static constexpr int ItemsPerAd = 9;
    static void RegisterPageType();

    explicit ShopCategoryPage(QWidget* parent = nullptr);

    const std::shared_ptr<ShopMiniItem::CategoryData>& PageData() const { return m_pageData; }
    void SetPageData(std::shared_ptr<ShopMiniItem::CategoryData> data);
    bool IsPromotingShopItemsPage = false;

    // Fills the list from the page data; in promoted mode without page data
    // it first resolves the promoted uids through the item store.
    void ShopCategoryPage_Loaded();
    void InitData();
    // In promoted mode: resolves the promoted items again, from the current
    // controller (ReloadPromoted) or from a fresh one (Retry). Without the
    // service's settings, which name the promoted items, the list shows its
    // error; Retry asks for the settings again, and settings that arrive
    // later fill the list.
    void ReloadPromoted(bool askSettings = false);
    void Retry() override;

    // The entries of a category's items as the grid shows them: an ad entry
    // (null) after every ninth item, none on a phone.
    static QList<std::shared_ptr<ShopItem>> Entries(const std::shared_ptr<ShopMiniItem::CategoryData>& data,
                                                    bool isPhone);

signals:
    // The list was filled.
    void ItemsShown();

protected:
    ShopGridSizing::ItemGridSizing Sizing(double w, double h, bool isPhone) const override;
    void LoadState(LoadStateEventArgs& e) override;

private:
    // askSettings: settings that never came are asked for first (a retry).
    static QCoro::Task<void> LoadPromotedAsync(QPointer<ShopCategoryPage> self, bool askSettings = false);

    std::shared_ptr<ShopMiniItem::CategoryData> m_pageData;
};

} // namespace Quorbel::Shop
