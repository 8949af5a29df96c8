#pragma once

#include "navigation/sections/IHomeSectionPage.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/feed/SideAdSlots.h"
#include "social/notifications/NotificationBadge.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QHBoxLayout;
class QIdentityProxyModel;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace Quorbel {

namespace Controls {
struct ChoosePicRecentItem;
template<typename T>
class ObservableItems;
} // namespace Controls

class ActionableExplore;
class ExploreDataItem;
class LoadingControl;
class HeaderRowModel;
class Merovant;
class MultipleData;
class PhotoTileList;
class ShopItemPromotingInPhotoCollectionDataModel;

// The explore section of the home page. What it shows is the service's:
// an ordered list of sections for the device's location, each one row of
// the page (a banner carousel, a strip of hashtag chips, a card of
// navigation buttons, or the endless photo section under an optional
// title). A tap on a banner, chip or button logs the card and hands its link
// to the action-link router. When the service cannot be reached the page
// shows its offline state with the user's recent pictures, so that editing
// can start anyway; a tap on one puts it into the editor's pipe and tells
// the home page.
class ActionableExplorePage : public BasePage, public IHomeSectionPage {
    Q_OBJECT

public:
    using RecentItems = Controls::ObservableItems<Controls::ChoosePicRecentItem>;
    using Sections = QList<std::shared_ptr<ActionableExplore>>;

    enum class QuickAction { Edit, Collage, Draw };

    static inline const QString PageType = QStringLiteral("ActionableExplorePage");
    static inline const QString SearchPageType = QStringLiteral("SearchResultsPage");
    static inline const QString FindFriendsPageType = QStringLiteral("FindFriendsPage");
    static inline const QString OpenEditorPipe = QStringLiteral("open edior Pipe");
    // Above this page width the two tall side ad slots show.
    static constexpr int avgPhotoInfoSize = 220;
    // How long the sections wait for the location before they are asked for
    // anywhere: a stalled location must not hold them for its time-out.
    static constexpr int LocationWaitMs = 2000;

    // Where the page hands a tapped link; moreInfo is the tapped chip or
    // button (none for a banner). The process's router when none is set.
    using Router = std::function<void(QWidget* frame, const QString& action,
                                      std::shared_ptr<const ExploreDataItem> moreInfo, const QVariantMap& analytics)>;
    static void SetRouter(Router router);
    // The client whose sign-in decides the location request; the process's
    // client when none is set.
    static void SetClient(std::shared_ptr<Merovant> client);
    static void RegisterPageType();

    ActionableExplorePage();
    ~ActionableExplorePage() override;

    // IHomeSectionPage
    void SetHomeHandlers(Handlers value) override { handlers = std::move(value); }
    void SetNotifications(int ownCount, int followingCount) override;
    // Reloads the sections; a refresh under way is not started again.
    void Refresh() override { (void)RefreshAsync(); }
    bool IsScrollOnTop() const override;
    void ScrollToTop() override;

    QCoro::Task<void> RefreshAsync();

    // The sections of the last good answer; none until then.
    const std::optional<Sections>& ExploreData() const { return exploreData; }
    const std::shared_ptr<ActionableExplore>& PhotosData() const { return photosData; }
    ShopItemPromotingInPhotoCollectionDataModel* DataModel() const { return dataModel.get(); }
    const std::shared_ptr<RecentItems>& RecentImageSources() const { return recentImageSources; }
    double ItemSize() const { return itemSize; }
    double SingleImgWidth() const { return singleImgWidth; }
    bool IsRefreshing() const { return isRefreshing; }

    // The taps of the section controls: sender is the tapped banner card or
    // the chip strip or navigation card, the argument the section (banner)
    // or the tapped item.
    void MainBannerControl_BannerItemClicked(QObject* sender, const QVariant& section);
    void ExploreData_Clicked(QObject* sender, const std::shared_ptr<ExploreDataItem>& item);
    QCoro::Task<void> RecentImageView_ItemClick(int row);
    void ActioableListView_ItemClick(const std::shared_ptr<MultipleData>& entry);

    QPushButton* const NotificationButton;
    // The header's search field: a tap opens the search page for explore.
    QPushButton* const SearchBorder;
    // Artists to follow, for a signed-in user.
    QPushButton* const DiscoverArtistsBtn;
    // The quick starts of something new over the sections: edit a photo,
    // make a collage, draw. Each opens the start strip on its flow; the
    // results travel by the pipes the home page listens on.
    QWidget* const QuickActions;
    QPushButton* const EditBtn;
    QPushButton* const CollageBtn;
    QPushButton* const DrawBtn;
    QWidget* const ActionableExploreGrid;
    // One row per section control, in answer order; the photo list's first
    // row, so that it scrolls away with the photos.
    QWidget* const HeaderGrid;
    PhotoTileList* const ActioableListView;
    QFrame* const NoNetworkStateGrid;
    QFrame* const UpdateView;
    // What the offline state says: that recent pictures can be edited
    // meanwhile, or, without any, only that the service is out of reach.
    QLabel* const OfflineText;
    QPushButton* const CloseNetworkErrorBtn;
    QPushButton* const RefreshNetworkErrorBtn;
    QListWidget* const RecentImageView;
    QLabel* const ProgressRingCtrl;
    LoadingControl* const LoadControl;
    const SideAdSlots SideAds;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SearchBorder_Tapped();
    void QuickAction_Clicked(QuickAction action);
    QCoro::Task<void> DiscoverArtistsBtn_Click();
    QCoro::Task<void> UpdateInfo();
    static QCoro::Task<std::pair<QString, QString>> Location();
    // The location, or none (two empty texts) when it is not there within
    // LocationWaitMs.
    static QCoro::Task<std::pair<QString, QString>> LocationWithin(int waitMs);
    void ShowSections(Sections sections);
    void ShowOffline();
    QWidget* SectionControl(const std::shared_ptr<ActionableExplore>& section);
    QWidget* PhotosHeader(const ActionableExplore& section);
    void SetDataModel(const QString& contentUrl);
    void GetReentImage();
    void AddRecentTile(int index);
    void ShowRecentPictures();
    void CheckPhotoSize(double width);
    std::shared_ptr<MultipleData> EntryAt(const QModelIndex& index) const;
    void LogAnalytics(const QVariant& cardContainer, const QVariant& clickedObj);
    std::optional<int> CardPosition(const std::shared_ptr<ActionableExplore>& section) const;

    Handlers handlers;
    NotificationBadge badge;
    std::optional<Sections> exploreData;
    // What the last request of the sections met, for the offline state's words.
    std::exception_ptr exploreFailure;
    std::shared_ptr<ActionableExplore> photosData;
    std::unique_ptr<ShopItemPromotingInPhotoCollectionDataModel> dataModel;
    std::unique_ptr<QIdentityProxyModel> photoView;
    // The header's row before the photos; the list's model for the page's
    // life, also while no photo section is known.
    const std::unique_ptr<HeaderRowModel> listModel;
    std::shared_ptr<RecentItems> recentImageSources;
    QVBoxLayout* rows = nullptr;
    // The list header's rows: the quick actions (while the sections show)
    // over HeaderGrid.
    QVBoxLayout* headerRows = nullptr;
    QVBoxLayout* offlineState = nullptr;
    QHBoxLayout* offlineBar = nullptr;
    double itemSize = 0;
    double singleImgWidth = 0;
    bool isRefreshing = false;
};

} // namespace Quorbel
