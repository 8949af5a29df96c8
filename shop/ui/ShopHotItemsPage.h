#pragma once

#include "api/records/shop/HotShopCard.h"
#include "shop/ui/ShopItemGridPage.h"

#include <memory>

namespace Quorbel::Shop {

// Every item of one hot card of the shop's home page (its view-more tile).
//
// Navigation parameter "PageData": the name of the pipe that holds the card
// (ShopPageDataPipe).
class ShopHotItemsPage final : public ShopItemGridPage {
    Q_OBJECT

public:
    static inline const char* PageType = "ShopHotItemsPage";
    static inline const QString PageDataKey = QStringLiteral("PageData");
    static constexpr double avgShopItemWidth = 300;
    static constexpr double sizeMetric = 0.8;
    static void RegisterPageType();

    explicit ShopHotItemsPage(QWidget* parent = nullptr);

    const std::shared_ptr<HotShopCard>& PageData() const { return m_pageData; }
    void SetPageData(std::shared_ptr<HotShopCard> card);
    void ShopCategoryPage_Loaded();

protected:
    ShopGridSizing::ItemGridSizing Sizing(double w, double h, bool isPhone) const override;
    void LoadState(LoadStateEventArgs& e) override;

private:
    std::shared_ptr<HotShopCard> m_pageData;
};

} // namespace Quorbel::Shop
