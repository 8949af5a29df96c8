#pragma once

#include "navigation/sections/IHomeSectionPage.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/feed/CardCollections.h"
#include "social/feed/CardMenu.h"
#include "social/feed/CardTaps.h"
#include "social/feed/ChipPalette.h"
#include "social/feed/SideAdSlots.h"
#include "social/notifications/NotificationBadge.h"
#include "social/photos/PhotoTileList.h"

#include <QElapsedTimer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <functional>

#include <QList>
#include <QSet>
#include <QPointer>

#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace Quorbel {

class Merovant;
class MyNetworkDataModel;
class FeedStickerCards;
class HeaderRowModel;
class NetworkErrorControl;
class PagingRequestController;
class Photo;
class StasheryItem;
struct LoginStateEventArgs;

// The feed section of the home page: one endless list of photo cards whose
// source follows the sign-in state when the list is built (the network of
// followed users when signed in, the photos of the settings' public tag when
// not), the signed-in user's followed hashtags as coloured chips above it,
// an invitation to sign in for a signed-out user, the error bar with its
// retry over the list when the service cannot be reached, and an empty state
// that leads to artists to follow. A card likes and unlikes with its heart,
// likes with a double tap on its photo (a single tap opens the browser once
// the double-click interval has passed without a second tap), opens the
// photo's likes and comments with its counters and offers the rest in its
// more menu.
class MyNetworkPage : public BasePage, public IHomeSectionPage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("MyNetworkPage");
    static inline const QString FindFriendsPageType = QStringLiteral("FindFriendsPage");
    static inline const QString StickerPageType = QStringLiteral("StickerPage");
    static inline const QString ProfilePageType = QStringLiteral("ProfilePageNew");
    static constexpr int PageSize = 5;
    static constexpr int ReworkablePageSize = 10;
    static constexpr int HeartMs = 800;
    // How long a card shows that its owner is now followed before the
    // button goes from every card of that owner.
    static constexpr int FollowCollapseMs = 1000;

    // The card actions whose popups other parts of the program own; an item
    // whose opener is not set stays disabled. The details opener takes the
    // tab (0 likes, 1 comments); without it the counters open a browser on
    // the one photo.
    // What the add-to-collection control is given: the photo, the
    // collections that can take it, its size, and where it reports a
    // collection the user made in it and its close (true: the photo was
    // added).
    struct CollectionOffer {
        std::shared_ptr<Photo> AddingPhoto;
        CardCollections::Collections Offered;
        QSize Size;
        std::function<void(std::shared_ptr<StasheryItem>)> Created;
        std::function<void(bool added)> Closed;
    };
    struct CardOpeners {
        std::function<void(std::shared_ptr<Photo>)> Share;
        std::function<void(CollectionOffer)> AddToCollection;
        std::function<void(std::shared_ptr<Photo>)> EditDetails;
        std::function<void(std::shared_ptr<Photo>)> Report;
        std::function<void(std::shared_ptr<Photo>, int tab)> Details;
    };
    static void SetCardOpeners(CardOpeners openers);

    MyNetworkPage();
    ~MyNetworkPage() override;
    static void RegisterPageType();
    // The client whose user and sign-in events the feeds follow; the
    // process's client when none is set.
    static void SetClient(std::shared_ptr<Merovant> client);

    MyNetworkDataModel* Feed() const { return feed.get(); }
    bool IsFollowingTabSelected() const { return isFollowingTabSelected; }
    const QList<HashtagChip>& Chips() const { return chips; }

    // Builds the feed for the current sign-in state unless it is shown.
    void ShowFollowingOrFeatured();
    // Starts the Reworkable feed (recent featured photos others may remix,
    // without the user's own) from its first page, also when it is shown.
    void ShowRWK();
    bool IsHeaderPopupOpen() const { return isHeaderPopupOpen; }
    // Draws the chips anew from the signed-in user's tags.
    void GenerateHashtags();

    // IHomeSectionPage
    void SetHomeHandlers(Handlers value) override { handlers = std::move(value); }
    void SetNotifications(int ownCount, int followingCount) override;
    // Reloads the feed from its first page; a refresh under way is not
    // started again.
    void Refresh() override;
    bool IsScrollOnTop() const override;
    void ScrollToTop() override;

    QFrame* const MynetworkHeader;
    QPushButton* const SignInButton;
    QWidget* const hashtagGridView;
    // The network feed's sticker cards.
    FeedStickerCards* const StickerCards;
    NetworkErrorControl* const NetworkError;
    QFrame* const GridEmptyState;
    QPushButton* const DiscoverArtistsBtn;
    PhotoTileList* const MyNetworkGridView;
    QPushButton* const NotificationButton;
    // Names the feed shown and opens HeaderMenu, where the user switches
    // between the following (or featured) feed and the Reworkable feed.
    QPushButton* const HeaderBtn;
    QMenu* const HeaderMenu;
    const NotificationBadge& Badge() const { return badge; }
    // The more menu of the card last asked for; its actions in menu order:
    // share, repost, add to a collection, edit details, delete, report,
    // copy link.
    QMenu* const MoreMenu;

    // The more menu for a card, as MoreBtn_Click shows it.
    void PrepareMoreMenu(const std::shared_ptr<Photo>& photo);
    const CardTaps& Taps() const { return taps; }
    // Both sides of the page, shown only on a wide page.
    const SideAdSlots SideAds;
    const CardCollections& Collections() const { return collections; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MyNetworkPage_Loaded();
    void SignInStateChanged();
    // Whether the feed shown was built for the sign-in state of now.
    bool FeedFitsSignIn() const;
    // The client's OnLogIn and OnLogOut: the feed, chips and header start
    // again for the new state.
    void Instance_SignInChanged(bool signedIn);
    void DropFeed();
    void ShowFeed(std::shared_ptr<PagingRequestController> request, bool following);
    void HeaderBtn_Click();
    void UpdateHeaderLabels();
    void NetworkItemsLoaded();
    void SeeAllStickers_Tapped(const QString& contentUrl, const QString& title);
    void ItemsLoadedHandler();
    void NetworkErrorHandler();
    void ShowChips(const QList<HashtagChip>& value);
    void OpenPhoto(const std::shared_ptr<Photo>& photo);
    bool IsSignedIn() const;
    QString SignedInUserId() const;
    void Card_Clicked(const QModelIndex& index, PhotoTileList::Zone zone, PhotoTileList::PressedBy by);
    void OpenOwner(const Photo& photo);
    void SingleTapDue();
    QCoro::Task<void> LikeButton_OnClick(std::shared_ptr<Photo> photo);
    QCoro::Task<void> borderLiked_DoubleTapped(std::shared_ptr<Photo> photo);
    QCoro::Task<void> deleteItem_Click(std::shared_ptr<Photo> photo);
    QCoro::Task<void> FollowUserButton_Click(std::shared_ptr<Photo> photo);
    PhotoTileList::FollowLook FollowLookOf(const Photo& photo) const;
    QCoro::Task<void> AddPhotoToStashery(std::shared_ptr<Photo> photo);
    void OpenDetails(const std::shared_ptr<Photo>& photo, int tab);

    std::unique_ptr<MyNetworkDataModel> feed;
    // The list's model: a row for the sticker cards above the feed's cards,
    // so that the stickers scroll away with the cards.
    const std::unique_ptr<HeaderRowModel> listModel;
    ChipPalette palette;
    QList<HashtagChip> chips;
    Handlers handlers;
    NotificationBadge badge;
    bool isFirstOpen = true;
    bool isModelLoaded = false;
    bool isFollowingTabSelected = false;
    bool isHeaderPopupOpen = false;
    // The sign-in state the feed shown was built for.
    bool feedSignedIn = false;
    bool refreshing = false;
    Merovant* subscribedClient = nullptr;
    std::uint64_t signInToken = 0;
    CardTaps taps;
    QElapsedTimer clock;
    QTimer tapTimer;
    std::shared_ptr<Photo> menuPhoto;
    CardCollections collections;
    // A follow runs; every follow button is inert meanwhile.
    bool isFollowClicked = false;
    // Owners just followed, whose cards show it until the collapse.
    QSet<QString> justFollowed;
    // An add-to-collection action runs (at most one at a time).
    bool addingToCollection = false;
};

} // namespace Quorbel
