#pragma once

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shop/ui/ShopPopupOpener.h"

#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Quorbel {
class ShopCard;
class ShopItem;
namespace Network::DataModel {
class IDataModel;
}
} // namespace Quorbel

namespace Quorbel::Shop {

class ShopCardDataModel;
class ShopDataModel;
class ShopItemsControl;

// Finding shop items by text. Before anything is typed it shows the featured
// items and the search cards; a card opens the items of its kind; typing
// searches at once, each text with a model of its own (the one it replaces
// is cancelled, and whatever it still reports is ignored).
//
// The home page embeds one instance off a phone and passes its own search
// box's text on; a host that listens to OpenShopItem_Clicked opens the
// tapped items itself.
class ShopSearchPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "ShopSearchPage";
    static constexpr double minShopItemWidth = 100;
    static void RegisterPageType();

    explicit ShopSearchPage(QWidget* parent = nullptr);

    double ShopItemWidth() const { return m_shopItemWidth; }
    double ShopIconSize() const { return m_shopIconSize; }
    double ShopItemHeight() const { return m_shopItemHeight; }
    ShopCardDataModel* CardDataModel() const;
    ShopDataModel* CardItemDataModel() const;
    ShopDataModel* FeaturedDataModel() const;
    ShopDataModel* SearchShopDataModel() const;
    // The list model whose states the page shows.
    Network::DataModel::IDataModel* PageModel() const { return m_pageModel; }
    const QString& SearchingText() const { return searchingText; }
    ShopItemPopup* OpenPopup() const { return m_popups.Popup(); }
    // Whether a host listens to OpenShopItem_Clicked.
    bool HasItemListener() const;

    void ShopSearchPage_Loaded();
    void SearchTextBox_TextChanged(const QString& text);
    void SearchItemsLoaded();
    void OpenCard(const std::shared_ptr<ShopCard>& card);
    void CloseCardView_Tapped();
    void AllShop_OnItemClick(std::shared_ptr<ShopItem> item);
    void GoBack(BackKeyPressedEventArgs& e) override;
    void Grid_SizeChanged(QSizeF size);
    // The card buttons of the default view, in card order.
    QList<QPushButton*> CardButtons() const;

    QWidget* MainSearchGrid;
    QWidget* SearchBoxBlock;
    QLineEdit* SearchTextBox;
    QWidget* SearchDefaultGrid;
    ShopItemsControl* FeaturedView;
    QWidget* ShopSearchCardsView;
    QWidget* SearchGrid;
    QWidget* SearchResultView;
    ShopItemsControl* SearchGridView;
    QWidget* SearchNoResultView;
    QLabel* SearchResBlock;
    ShopItemsControl* NoResultFeaturedView;
    QWidget* CardView;
    QLabel* CardViewHeader;
    QPushButton* CloseCardViewButton;
    ShopItemsControl* CardItemsGridView;

signals:
    void OpenShopItem_Clicked(QObject* sender, std::shared_ptr<Quorbel::ShopItem> item);

protected:
    void SaveState(SaveStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void SetPageModel(Network::DataModel::IDataModel* model);
    void ShowCards();

    ShopPopupOpener m_popups;
    QPointer<ShopCardDataModel> m_cardDataModel;
    QPointer<ShopDataModel> m_cardItemDataModel;
    QPointer<ShopDataModel> m_featuredDataModel;
    QPointer<ShopDataModel> m_searchShopDataModel;
    Network::DataModel::IDataModel* m_pageModel = nullptr;
    QVBoxLayout* m_cardList = nullptr;
    QString searchingText;
    double m_shopItemWidth = 0;
    double m_shopIconSize = 0;
    double m_shopItemHeight = 0;
    double pageWidth = 0;
    double pageHeight = 0;
};

} // namespace Quorbel::Shop
