#pragma once

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shop/ui/ShopItemState.h"

#include <QPointer>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

namespace Quorbel {
class ImageControl;
class ShopBoundeFull;
class ShopBundleBase;
class ShopItem;
namespace Network::DataModel {
class DataModelCollection;
}
namespace Platform {
class DispatcherTimer;
}
} // namespace Quorbel

namespace Quorbel::Shop {

class ShopItemPopup;

// One bundle: a grid of its packages, each opening the item popup, and one
// button that installs them all at once. The page watches the package cache
// while the packages download and drops the button once every one is there.
//
// Navigation parameter "ShopBundle": the bundle's short record as a
// dictionary of plain values (BundleParameter); the page fetches the full
// bundle itself, so a restored session opens it again.
class ShopBundlePage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "ShopBundlePage";
    static inline const QString ShopBundleKey = QStringLiteral("ShopBundle");
    static constexpr double minShopItemWidth = 350.0;
    static void RegisterPageType();

    // What an opener passes under "ShopBundle" for a bundle.
    static QVariantMap BundleParameter(const ShopBundleBase& bundle);

    explicit ShopBundlePage(QWidget* parent = nullptr);
    ~ShopBundlePage() override;

    const std::shared_ptr<ShopBoundeFull>& ShopBundle() const { return m_shopBundle; }
    void SetShopBundle(std::shared_ptr<ShopBoundeFull> bundle);
    double ShopItemWidth() const { return m_shopItemWidth; }
    double ShopItemHeight() const { return m_shopItemHeight; }
    ShopItemState ItemState() const { return m_itemState; }
    // The item popup while one is open.
    ShopItemPopup* OpenPopup() const { return shopItemPopup; }
    // The cell of an item of the grid, in list order.
    QPushButton* Cell(int index) const;

    void StateButton_Click();
    void GridView_ItemClick(std::shared_ptr<ShopItem> item);
    void ShopBundlePage_SizeChanged(QSizeF size);

    Platform::DispatcherTimer* timer;
    QLabel* BundleNameTBlock;
    QLabel* BundleDescriptionTBlock;
    ImageControl* BundlePhoto;
    QWidget* BundleGridView;
    QPushButton* StateButton;
    LoadingControl* DownloadingControl;

signals:
    // A state was applied to the state button.
    void ItemStateShown(Quorbel::Shop::ShopItemState state);

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnNavigatedFrom(const Platform::NavigationEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ShowBundleInfo();
    void LayOutCells();
    void CheckStateButton();
    void SetButtonState(ShopItemState state);
    void HandleStateInstall();
    void OpenShopItem(std::shared_ptr<ShopItem> item, bool fromSimilar);
    void Timer_Tick();

    static QCoro::Task<void> UpdateBundleAsync(QPointer<ShopBundlePage> self, std::shared_ptr<ShopBoundeFull> bundle);
    // Brings every item's flag into line with the cache, one after another;
    // answers whether all of them are there.
    // Sets each item's flag from the cache; a package found damaged counts
    // as absent (and is discarded). The install watch's ticks leave damage
    // to the page's opening.
    static QCoro::Task<bool> InstalledFilterAsync(QList<std::shared_ptr<ShopItem>> items, bool lookForDamage);
    static QCoro::Task<void> DownloadAsync(QPointer<ShopBundlePage> self, std::shared_ptr<ShopItem> item);
    static QCoro::Task<void> TickAsync(QPointer<ShopBundlePage> self);

    std::shared_ptr<ShopBoundeFull> m_shopBundle;
    Network::DataModel::DataModelCollection* m_model;
    QGridLayout* m_cells = nullptr;
    QPointer<ShopItemPopup> shopItemPopup;
    ShopItemState m_itemState = ShopItemState::NoState;
    double m_shopItemWidth = 0;
    double m_shopItemHeight = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    bool isFirst = true;
    bool m_tickRunning = false;
};

} // namespace Quorbel::Shop
