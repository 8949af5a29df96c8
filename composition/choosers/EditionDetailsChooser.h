#pragma once

#include "api/lists/InfiniteCardModels.h"
#include "composition/choosers/ResourceChooserPageType.h"
#include "resources/Category.h"
#include "resources/DetailArgs.h"
#include "resources/LocalResourceManager.h"
#include "resources/ShopCategory.h"
#include "core/async/CancellationToken.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Quorbel {
class CardData;
class CardItem;
class IShopItemPopup;
class LoadingControl;
class Photo;
class ShopItem;
class SimpleUser;
} // namespace Quorbel

namespace Quorbel::Choosers {

// The full-page chooser of stickers, frames and collage frames. Its strip of
// categories holds the packaged lists and the shop's packages of the kind; in
// sticker mode also the community's discover list and search, the recent
// stickers and, for a signed-in user, the user's own and saved stickers. A
// picked item is downloaded and answered through the opener's pipe; in
// sticker mode up to ten are collected and answered together; a package not
// yet installed installs from here.
//
// Navigation parameters (pipe names are text): "ChooserType" (or "MenuType")
// a ResourceChooserPageType; "ReturnValuePipe" (a DetailArgsPtr);
// "ReturnStickersValuePipe" (a DetailArgsCollection, sticker mode);
// "AddStickerAsCommentAction" (a pipe of text: the picked sticker's picture
// address).
class EditionDetailsChooser : public BasePage {
    Q_OBJECT

public:
    using StickerChoice = std::pair<std::shared_ptr<Photo>, QString>;

    static constexpr int MaxSelectedStickers = 10;
    static QString TooManyStickersText();
    static inline const QString StickerPageType = QStringLiteral("StickerPage");

    explicit EditionDetailsChooser(QWidget* parent = nullptr);
    ~EditionDetailsChooser() override;

    ResourceChooserPageType ChooserType = ResourceChooserPageType::Clipart;
    std::optional<QString> ReturnValuePipe;
    std::optional<QString> ReturnStickersValuePipe;
    std::optional<QString> AddStickerAsCommentAction;
    // A sticker picked on a community sticker page comes back here.
    const IO::Pipe<StickerChoice> StickerChosenPipe{QStringLiteral("StickerChosenPipe")};

    // Null until the first list is read.
    const std::optional<Resources::Categories>& Categories() const { return m_categories; }
    const std::shared_ptr<Resources::Category>& SelectedCategory() const { return m_selectedCategory; }
    void SetSelectedCategory(std::shared_ptr<Resources::Category> category);
    const std::shared_ptr<ShopItem>& CurrentShopItem() const { return m_currentShopItem; }
    // The items the grid shows now (the previews of a package not yet
    // installed are addresses, ShownPreviews).
    const QList<std::shared_ptr<Resources::Detail>>& ShownItems() const { return m_shownItems; }
    const QStringList& ShownPreviews() const { return m_shownPreviews; }
    // True once every loading step of the page has run.
    bool IsLoadFinished() const { return m_loadFinished; }

    double ItemSize() const { return m_itemSize; }
    double StickersPanelHeight() const { return m_itemSize + 24; }
    double avgItemSize = 130;
    double ItemPreviewSize = 85;
    int insertingIndex = 1;

    std::shared_ptr<Resources::Category> UserOwnStickerCategory;
    QList<std::shared_ptr<Resources::Detail>> UserSavedStickers;
    bool IsInOwnStickersRemovingMode = false;
    bool IsInMultiSelectingStickersRemovingMode = false;
    Resources::DetailArgsCollection MultiselectedStickersForDeleting;
    QList<std::shared_ptr<Resources::Detail>> OwnStickersForDeleting;
    Resources::DetailArgsCollection SelectedDetails;

    Network::DataModel::InfiniteNetworkDataModel* StickerDataModel() const { return m_stickerDataModel; }
    Network::DataModel::InfiniteNetworkDataModel* StickerSearchDataModel() const { return m_stickerSearchDataModel; }
    IShopItemPopup* ShopPopup() const { return shopItemPopup; }
    // The list model the page's loading and network states follow: the
    // search results while a search runs, else an empty collection.
    Network::DataModel::IDataModel* PageModel() const { return m_pageModel; }

    ItemType GetItemType() const;
    void ChangeCategory(std::shared_ptr<Resources::Category> category, bool isIgnoringSimilarity);
    void GetDiscoverStickers();
    // The corner button's label; shows or hides the button.
    QString UpCornerActionString();

    // The taps of the page.
    QCoro::Task<void> DetailBorder_Tapped(std::shared_ptr<Resources::Detail> detail);
    void DetailBorder_RightTapped(std::shared_ptr<Resources::Detail> detail);
    void SelectedDetails_Tapped(Resources::DetailArgsPtr args);
    void SelectedDetails_RightTapped(Resources::DetailArgsPtr args);
    QCoro::Task<void> StickersManipulatitionBtn_Click();
    QCoro::Task<void> InstallItem_Tapped();
    void ListView_ItemClick(int row);
    void StickersListview_ItemClick(std::shared_ptr<CardItem> item, bool inHeaderCard);
    void SeeAllBtn_Tapped(std::shared_ptr<CardData> card);
    void UserBtn_Click(std::shared_ptr<SimpleUser> user);
    void SearchTextBox_TextChanged(const QString& text);
    void LoadingControl_Tapped();
    void ClosePageBtn_Click();
    void GoBack(BackKeyPressedEventArgs& e) override;
    void MainGrid_SizeChanged(QSize size);

    // Downloads the item and answers, collects or hands it on.
    QCoro::Task<void> DownloadDetail(std::shared_ptr<Resources::Detail> detail, QString CategryName, bool IsRWK,
                                     QString discoverSource);
    QCoro::Task<void> DownloadPhotoDetail(std::shared_ptr<Photo> photo, QString CategoryName, QString discover_source);
    // Puts an installed package's category in the placeholder's place.
    QCoro::Task<void> Downloaded(std::optional<IO::WFile> file, std::shared_ptr<Resources::ShopCategory> placeholder);
    void OpenShopItem(const QString& uid);
    void OpenShopItem(std::shared_ptr<ShopItem> item);
    // Whether a see-all link may open: its address lies on the community
    // service's host and the sticker page is part of the build.
    static bool OffersSeeAll(const CardData& card);

    // The page's elements.
    QPushButton* ClosePageBtn = nullptr;
    QLabel* SelectedCategoryBlock = nullptr;
    QWidget* SearchBoxBlock = nullptr;
    QLineEdit* SearchTextBox = nullptr;
    QPushButton* StickersManipulatitionBtn = nullptr;
    QWidget* SelectedStickers = nullptr;
    QListWidget* SelectedStickersView = nullptr;
    QListWidget* CategoriesView = nullptr;
    QWidget* MainGrid = nullptr;
    QWidget* StickersSection = nullptr;
    QVBoxLayout* DiscoverHeaderCards = nullptr;
    QListWidget* StickersListview = nullptr;
    QWidget* StickersSearchSection = nullptr;
    QVBoxLayout* SearchStickerHeaderView = nullptr;
    QListWidget* StickersSearchListview = nullptr;
    QWidget* ShopInfoHeaderVisibility = nullptr;
    QLabel* ShopInfoTitle = nullptr;
    QPushButton* InstallButton = nullptr;
    // While the selected package downloads: how far it has come, and Cancel.
    QLabel* InstallProgressBlock = nullptr;
    QPushButton* CancelInstallButton = nullptr;
    QListWidget* ItemsList = nullptr;
    QWidget* SavedStickersBlock = nullptr;
    QListWidget* SavedStickersView = nullptr;
    QWidget* LoadingBorder = nullptr;
    LoadingControl* LoadingCtrl = nullptr;

signals:
    // The grid shows the items of a newly selected category.
    void ItemsShown();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadCategories();
    QCoro::Task<void> InitClipartChooser();
    QCoro::Task<void> InitFrameChooser(ItemType type);
    // The installed packages of the page's kind, read and prepared; a failure
    // ends the gathering with what was read.
    QCoro::Task<QList<std::shared_ptr<Resources::ShopCategory>>> ReadInstalledShopCategories();
    QCoro::Task<QList<std::shared_ptr<Resources::ShopCategory>>> NotInstalledShopCategories();
    void InsertCategory(int index, std::shared_ptr<Resources::Category> category);
    void RemoveCategory(const std::shared_ptr<Resources::Category>& category);
    void ShowCategories();
    void ShowItems(const QList<std::shared_ptr<Resources::Detail>>& items,
                   const std::shared_ptr<Resources::ShopCategory>& shopCategory);
    void ShowPreviews(const QStringList& addresses);
    void ShowSelectedStickers();
    void ShowCardList(QListWidget* list, QVBoxLayout* headers, Network::DataModel::InfiniteNetworkDataModel* model);
    void RefreshCorner();
    void SetPageModel(Network::DataModel::IDataModel* model);
    void ShowShopPopup(IShopItemPopup* popup);
    void SetLoadingVisibility(bool visible);
    bool ClosePage(Resources::DetailArgsPtr result);
    void LeavePage();
    void AddToListForRemoveing(const Resources::DetailArgsPtr& args);
    void AddToListForRemoveing(const std::shared_ptr<Resources::Detail>& detail);
    QCoro::Task<void> RemoveOwnStickers();
    void CheckShopPopupSize();
    std::shared_ptr<Resources::Detail> TileDetail(QListWidget* list, QPoint at) const;

    std::optional<Resources::Categories> m_categories;
    std::shared_ptr<Resources::Category> m_selectedCategory;
    std::shared_ptr<ShopItem> m_currentShopItem;
    QList<std::shared_ptr<Resources::Detail>> m_shownItems;
    QStringList m_shownPreviews;
    double m_itemSize = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    bool m_loadFinished = false;
    bool m_loadStarted = false;
    std::optional<CancellationTokenSource> cancellationTokenSourceOfDetail;
    std::optional<CancellationTokenSource> cancellationTokenSource;
    QPointer<Network::DataModel::InfiniteNetworkDataModel> m_stickerDataModel;
    QPointer<Network::DataModel::InfiniteNetworkDataModel> m_stickerSearchDataModel;
    IShopItemPopup* shopItemPopup = nullptr;
    Network::DataModel::IDataModel* m_pageModel = nullptr;
    // Lives as long as the page; lets started work see that the page went.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
    // The strip's categories whose icons are still to come (an installed
    // package's icon is decoded after its tile is shown), with their
    // subscription tokens.
    std::vector<std::pair<std::weak_ptr<Resources::Category>, std::uint64_t>> m_iconSubscriptions;
    void FollowCategoryIcon(const std::shared_ptr<Resources::Category>& category);
    void ShowInstallProgress(bool installing);
    // The install this page started, while it runs, and what shows its progress.
    std::optional<CancellationTokenSource> m_installCancel;
    std::weak_ptr<ShopItem> m_installingItem;
    QTimer* m_installProgressTimer = nullptr;
    void DropCategoryIconFollowers();
};

} // namespace Quorbel::Choosers
