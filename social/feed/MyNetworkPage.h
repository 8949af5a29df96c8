#pragma once

#include "shell/home/sections/IHomeSectionPage.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/feed/ChipPalette.h"

#include <QList>
#include <QPointer>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace Quorbel {

class Merovant;
class MyNetworkDataModel;
class NetworkErrorControl;
class Photo;
class PhotoTileList;
struct LoginStateEventArgs;

// The feed section of the home page: one endless list of photo cards whose
// source follows the sign-in state when the list is built (the network of
// followed users when signed in, the photos of the settings' public tag when
// not), the signed-in user's followed hashtags as coloured chips above it,
// an invitation to sign in for a signed-out user, the error bar with its
// retry over the list when the service cannot be reached, and an empty state
// that leads to artists to follow.
class MyNetworkPage : public BasePage, public IHomeSectionPage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("MyNetworkPage");
    static inline const QString FindFriendsPageType = QStringLiteral("FindFriendsPage");
    static constexpr int PageSize = 5;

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
    NetworkErrorControl* const NetworkError;
    QFrame* const GridEmptyState;
    QPushButton* const DiscoverArtistsBtn;
    PhotoTileList* const MyNetworkGridView;
    QPushButton* const NotificationButton;

private:
    void MyNetworkPage_Loaded();
    void Instance_OnLogIn();
    void Instance_OnLogOut();
    void DropFeed();
    void NetworkItemsLoaded();
    void ItemsLoadedHandler();
    void NetworkErrorHandler();
    void ShowChips(const QList<HashtagChip>& value);
    void OpenPhoto(const std::shared_ptr<Photo>& photo);
    bool IsSignedIn() const;

    std::unique_ptr<MyNetworkDataModel> feed;
    ChipPalette palette;
    QList<HashtagChip> chips;
    Handlers handlers;
    bool isFirstOpen = true;
    bool isModelLoaded = false;
    bool isFollowingTabSelected = false;
    bool refreshing = false;
};

} // namespace Quorbel
