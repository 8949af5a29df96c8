#pragma once

#include "api/records/shop/HotShopCard.h"
#include "api/records/common/RecordJson.h"
#include "api/records/shop/ShopMiniItem.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shop/ui/ShopPopupOpener.h"

#include <QCoro/QCoroTask>

#include <QPointer>

#include <memory>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QLabel;
class QVBoxLayout;

namespace Quorbel {
class LoadingControl;
class MainBannerControl;
class NetworkErrorControl;
class SingleRequestState;
class ShopBoundleMini;
class ShopItem;
namespace Network::DataModel {
class DataModelCollection;
}
} // namespace Quorbel

namespace Quorbel::Shop {

class ShopAdColumns;
class ShopBundleDataModel;
class ShopCategoryPage;
class ShopSearchPage;

// The shop's home page: the banner carousel, the Promoted, New and Free tabs
// (the promoted packages; the hot cards; the bundles above the browse
// categories), a search entry whose results drop down over the page, and ad
// columns on wide screens. Every tap on an item opens the item popup here.
// A tab whose list could not be had says so under the tabs, with a retry
// that asks the service for the home's lists anew.
//
// It takes no navigation parameters; what an opener passes (the editor's
// picture and pipe) is ignored, and the shop writes nothing back, so the
// opener keeps what it had.
class ShopPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "ShopPage";
    static void RegisterPageType();

    explicit ShopPage(QWidget* parent = nullptr);
    ~ShopPage() override;

    double CategoryItemsWidth() const { return categoryItemsWidth; }
    ShopCategoryPage* PromotingItemsPage() const { return promotingItemsPage; }
    ShopSearchPage* SearchPage() const { return searchPage; }
    ShopItemPopup* OpenPopup() const { return m_popups.Popup(); }
    ShopBundleDataModel* BundleModel() const { return m_bundles; }

    // The tiles of hot card `card`, in its showing order (items, then the
    // view-more tile of a long card).
    QList<QPushButton*> HotTiles(int card) const;
    QList<QPushButton*> BrowseButtons() const;
    QList<QPushButton*> BundleButtons() const;

    void OpenShopItem(std::shared_ptr<ShopItem> item, bool isSimialr, const QString& shopUid = {});
    void NavigateToBundlePage(const ShopBoundleMini& bundle);
    void ShopBundle_ItemClick(const std::shared_ptr<ShopBoundleMini>& bundle);
    void BrowseViwe_ItemClick(int index);
    void ViewMore_Tapped(const std::shared_ptr<HotShopCard>& card);
    void BannerCtrl_BannerItemClicked(QObject* sender);
    void CheckSizes(QSizeF newSize);
    void GoBack(BackKeyPressedEventArgs& e) override;

    void PromotedBtn_Checked();
    void NewBtn_Checked();
    void FreeBtn_Checked();
    void SearchBorder_Tapped();
    void TextBox_GotFocus();
    void TextBox_TextChanged(const QString& text);
    void CloseSearch_Tapped();

    QWidget* MainBannerGrid;
    MainBannerControl* BannerCtrl;
    QLabel* HeaderTextBlock;
    QWidget* SearchBoxBlock;
    QLineEdit* SearchTextBox;
    QPushButton* CanSearchBorder;
    QPushButton* PromotedBtn;
    QPushButton* NewBtn;
    QPushButton* FreeBtn;
    QWidget* PromotingItemsView;
    QWidget* HotView;
    QWidget* BrowseView;
    LoadingControl* ProgressRingCtrl;
    QWidget* HotCtrl;
    QWidget* BundleList;
    QWidget* BrowseViwe;
    QWidget* SearchPageGrid;
    QWidget* SearchFrame;
    QPushButton* CloseSearchButton;
    QWidget* adSectionLeft;
    QWidget* adSectionRight;
    // The error bars of the New and Free tabs.
    NetworkErrorControl* HotError;
    NetworkErrorControl* BrowseError;
    // The Free tab's ring while its lists load (the New tab's is
    // ProgressRingCtrl).
    LoadingControl* BrowseLoading;

    // Drops the catalogue controller and asks for every list of the page
    // again: the Retry of its error bars.
    void Retry();

signals:
    // The browse and hot lists were shown after a load.
    void BrowseItemsShown();
    void HotItemsShown();

protected:
    void OnActivate() override;
    // The tab the user had chosen: back from a bundle or a category opened
    // from it, the shop shows that tab again.
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void ShowTab(QWidget* view);
    void ShopPage_Loaded();
    void ShowHotItems();
    // The side of the page's square tiles for its width.
    int TileSide() const;
    void ShowBrowseItems();
    void ShowBundles();
    void PlaceSearchOverlay();
    void Navigate(const QString& pageType, const QVariantMap& parameter);

    static QCoro::Task<void> BrowseItems(QPointer<ShopPage> self);
    static QCoro::Task<void> BrowseHotItems(QPointer<ShopPage> self);
    static QCoro::Task<void> GetBanners(QPointer<ShopPage> self);
    static QCoro::Task<void> OpenBannerItem(QPointer<ShopPage> self, QString uid);

    ShopPopupOpener m_popups;
    ShopAdColumns* m_ads;
    Network::DataModel::DataModelCollection* m_model;
    ShopBundleDataModel* m_bundles;
    SingleRequestState* m_hotState;
    SingleRequestState* m_browseState;
    ShopCategoryPage* promotingItemsPage;
    ShopSearchPage* searchPage = nullptr;
    Records::SharedList<ShopMiniItem::CategoryData> BrowsItems;
    Records::SharedList<HotShopCard> HotItems;
    QVBoxLayout* m_hotLayout = nullptr;
    QGridLayout* m_browseLayout = nullptr;
    QHBoxLayout* m_bundleLayout = nullptr;
    QWidget* m_content = nullptr;
    double categoryItemsWidth = 0;
    double pageWidth = 0;
    double pageHeight = 0;
};

} // namespace Quorbel::Shop
