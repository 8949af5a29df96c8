#pragma once

#include "controls/popups/IShopItemPopup.h"
#include "controls/popups/PopupControl.h"
#include "core/async/CancellationToken.h"
#include "shop/ui/ShopItemStateMachine.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QTimer;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Quorbel {
class ImageControl;
namespace Platform {
class Storyboard;
}
} // namespace Quorbel

namespace Quorbel::Shop {

class ShopSpinner;

// The detail view of one shop package over the page that opened it: its
// previews, name and description, and the one state control that fits its
// install state: "Install" downloads the package into the package cache, a
// spinner turns while it downloads, "Installed" marks a package in the cache,
// and "More" beside it offers "Uninstall". While a download runs, the bytes
// received and the share of the package are shown under it, with a Cancel
// that stops a download this popup started.
//
// Every change of the item's installed flag is saved with the catalogue
// list, also when the popup only brings the flag into line with the cache.
// A download still running when the popup closes goes on, and its end still
// sets and saves the flag.
class ShopItemPopup final : public PopupControl, public IShopItemPopup {
    Q_OBJECT

public:
    using Items = QList<std::shared_ptr<ShopItem>>;

    ShopItemPopup();
    ~ShopItemPopup() override;

    void SetItem(std::shared_ptr<ShopItem> item) override;
    void SetShopItemUId(const QString& shopItemUId) override;
    void SetShopItemOpenSource(const QString& source) override;
    std::shared_ptr<ShopItem> SelectedSimilarItem() const override { return m_selectedSimilarItem; }
    void SetPopupSize(QSize size) override;
    void SetItemInstalledStateChange(std::function<void()> changed) override;
    void Show(std::function<void()> closed) override;

    const std::shared_ptr<ShopItem>& Item() const { return m_item; }
    double ItemSize() const { return m_itemSize; }
    bool IsSingleImg() const { return m_isSingleImg; }
    bool IsShowingSimilar() const { return m_isShowingSimilar; }
    const Items& SimilarItems() const { return m_similarItems; }
    // The preview addresses shown.
    const QStringList& ShopData() const { return m_shopData; }
    ShopItemState ItemState() const { return m_itemState; }
    // The "More" menu while it is open.
    QMenu* MoreMenu() const { return m_morePopup; }

    void ShopItemPopup_SizeChanged(double width);
    // The preview edge from the popup's width and the item's preview columns;
    // nothing without an item.
    void CheckSize();
    void button_Click();
    void MoreBtn_Clicked();
    void Simialar_Selected(std::shared_ptr<ShopItem> item);
    void CloseButton_Click();

    QLabel* ShopItemNameTBlock;
    QLabel* DescriptionTBlock;
    ImageControl* ShopBannerImg;
    QPushButton* InstallBtn;
    QWidget* StateInfoPanel;
    // The download icon before the state's word, inside StateInfoPanel.
    QLabel* InstallGlyph;
    QLabel* StateContentMainTextBlock;
    ShopSpinner* StateContentImg;
    Platform::Storyboard* SpinnerStoryboard;
    QPushButton* MoreBtn;
    QPushButton* CloseButton;
    QWidget* PreviewGrid;
    QWidget* SimilarPackagesGrid;
    QLabel* DownloadProgressBlock;
    QPushButton* CancelDownloadBtn;

signals:
    // The popup changed the item's installed flag to match the package cache.
    void StateChanged(Quorbel::Shop::ShopItemPopup* sender, std::shared_ptr<Quorbel::ShopItem> item);
    // A state was applied to the state control.
    void ItemStateShown(Quorbel::Shop::ShopItemState state);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void SetItemValue(std::shared_ptr<ShopItem> item);
    void SetButtonState(ShopItemState state);
    // Moves the state by an event, doing what the step asks.
    void Apply(ShopItemEvent event);
    void SetUpViewInfo();
    void HandleStateInstall();
    void HandleStateInstalled();
    void LoadShopIcons();
    void ShowItemInfo();
    void LayOutPreviews();
    // The previews in the item's columns, those that could not be had left out.
    void PlacePreviews();
    void DropPreview(ImageControl* preview);
    // As tall as the content needs at the popup's width, up to the size the
    // opener gave; the previews scroll only beyond that.
    void FitToContent();
    int ContentHeight(int width) const;
    void ShowSimilarItems(const Items& items);
    void ShopItemPopup_OnClose();
    void ShowDownloadProgress();
    void CancelDownload_Click();

    static QCoro::Task<void> LoadedAsync(QPointer<ShopItemPopup> self);
    static QCoro::Task<void> SetUpViewInfoAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item);
    static QCoro::Task<void> DownloadAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item,
                                           CancellationTokenSource cancel);
    static QCoro::Task<void> DeleteAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item);
    static QCoro::Task<void> ShowSimilarAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item);

    std::shared_ptr<ShopItem> m_item;
    std::shared_ptr<ShopItem> m_selectedSimilarItem;
    // The download this popup started, while it runs.
    std::optional<CancellationTokenSource> m_downloadCancel;
    // What the last download raised, for its error message.
    std::exception_ptr m_downloadFailure;
    QTimer* m_progressTimer = nullptr;
    Items m_similarItems;
    QString m_shopItemOpenSource;
    QString m_shopItemUId;
    QStringList m_shopData;
    std::function<void()> m_itemInstalledStateChange;
    std::function<void()> m_closed;
    ShopItemState m_itemState = ShopItemState::NoState;
    double m_oldSize = 0;
    double m_itemSize = 0;
    bool m_isSingleImg = false;
    bool m_isShowingSimilar = false;
    bool m_similarAsked = false;
    bool m_isFirst = true;
    QPointer<QMenu> m_morePopup;
    QGridLayout* m_previewLayout = nullptr;
    QScrollArea* m_previews = nullptr;
    QList<ImageControl*> m_previewControls;
    int m_previewsHeight = 0;
    // The size the opener gave: the largest the popup may be.
    QSize m_largest;
    QVBoxLayout* m_similarList = nullptr;
};

} // namespace Quorbel::Shop
