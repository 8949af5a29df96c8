#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "navigation/sections/IProfileSectionPage.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/profile/ProfileItemSizes.h"

#include <QPixmap>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>

class QAction;
class QLabel;
class QLayout;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Quorbel {

class BaseRequestController;
class GoToTopButton;
class Merovant;
class NetworkErrorControl;
class SingleRequestState;
class ProfilePhotoDataModel;
class RefreshableListView;
class StasheryListModel;
class StasheryItem;
class User;
class VectorResource;

namespace Network::DataModel {
class DataModelCollection;
}

// The page of one community user: the header (avatar, names, counts, the
// follow button for another user or the discover button for oneself, the
// more-actions menu) over one pull-to-refresh list that shows either the
// user's posts or the user's collections.
//
// The home page hosts one for the signed-in user (IProfileSectionPage);
// other pages navigate to it with "UserId" or "Username" (and
// "WithEmtyState"), or with "UserInfo": the name of a pipe that holds the
// user's record. A page restored without that record goes back.
//
// Further pages are opened by their registered names: "FollowersFollowingPage"
// ("IsFollowing", "UserInfo"), "UserStasheryPage" ("UserInfo", "StasheryData",
// "StasheryPipe"), "ProfileSettingsPageNew" ("UserInfo"), "FindFriendsPage",
// "SettingsPage", another "ProfilePageNew" ("UserId"). Record parameters go
// by the name of a pipe that holds the record.
class ProfilePageNew final : public BasePage, public IProfileSectionPage {
    Q_OBJECT

public:
    static inline const char* PageType = "ProfilePageNew";
    static void RegisterPageType();

    static inline const QString PhotoDetailsChangedPipeName = QStringLiteral("Photo Details Change Detection");
    static inline const QString StasheryBackPipeName = QStringLiteral("StasherybackArgs");
    static inline const QString UserInfoPipeName = QStringLiteral("ProfileUserInfoPipe");
    static inline const QString StasheryDataPipeName = QStringLiteral("ProfileStasheryDataPipe");
    static inline const QString CutoutPipeName = QStringLiteral("open edior with cutout tool Pipe");
    static inline const QString ChoosePicPipeName = QStringLiteral("upload photo to profile pipe");
    static inline const QString CoverPipeName = QStringLiteral("profile cover photo pipe");
    // The cover's strip over the header.
    static constexpr int CoverHeight = 140;
    // The first stickers of the posts tab; the rest behind "See all".
    static constexpr int StickerStripLength = 6;
    static constexpr int PostsPageSize = 30;
    // Wider pages show the two ad columns beside the list.
    static constexpr int AdsMinimumWidth = 1344;

    explicit ProfilePageNew(QWidget* parent = nullptr);
    ~ProfilePageNew() override;

    QString UserId;
    QString Username;
    bool WithEmtyState = false;

    const std::shared_ptr<User>& UserInfo() const { return userInfo; }
    // Also fills UserId and Username from the record where they are empty.
    void SetUserInfo(std::shared_ptr<User> value);
    // The header shows a user's record (the service's, or one handed in),
    // not the stand-in of ids that a load starts with.
    bool ShowsUser() const { return userShown; }

    ProfilePhotoDataModel* PhotoModel() const { return photoModel; }
    StasheryListModel* StasheryModel() const { return stasheryModel; }
    const ProfileItemSizes& ItemSizes() const { return sizes; }

    // A user is signed in and the page shows that user (same id or same user
    // name, compared exactly).
    bool IsSelfUser() const;
    bool IsRefreshing() const { return isRefreshing; }
    bool IsRequestBlockUnblock() const { return isRequestBlockUnblock; }

    // IProfileSectionPage
    void SetUser(const QString& userId, const QString& username) override;
    void Load() override;
    void Activat() override;
    void Refresh(bool refreshWithunderInfo) override;
    void RefreshPhotoModel() override;
    void RefreshStasheryModel() override;
    bool HavePageLoaded() const override { return havePageLoaded; }

    // The running Refresh, for callers that wait for it.
    QCoro::Task<void> RefreshAsync(bool refreshWithunderInfo);
    QCoro::Task<void> GetUser();

    // Widgets named as the page's handlers know them.
    RefreshableListView* mainView;
    // The plain widget that holds the list alone, which its states lie over.
    QWidget* listHolder = nullptr;
    // Shown while the user scrolls back up through the list.
    GoToTopButton* BtnBorder = nullptr;
    QWidget* ProgressRingCtrl;
    QWidget* gridNoData;
    QLabel* txtUserNotFound;
    // In the place of the header and the lists while the user's record
    // could not be had: what went wrong, with Retry.
    NetworkErrorControl* UserError;
    QWidget* adSectionLeft;
    QWidget* adSectionRight;
    QPushButton* userPhoto;
    QLabel* txtName;
    QLabel* txtUsername;
    QPushButton* toFollowers;
    QPushButton* toFollowing;
    QPushButton* btnFollow;
    VectorResource* followIcon;
    QLabel* followText;
    QPushButton* btnDiscover;
    QPushButton* btnMoreActions;
    QMenu* moreActionsFlyout;
    QAction* uploadPhotoItem;
    QAction* blockUserItem;
    QAction* shareProfileItem;
    QAction* editProfileItem;
    QAction* settingsItem;
    QAction* logoutItem;
    QWidget* ownProfileElement;
    QRadioButton* rbPosts;
    QRadioButton* rbSaved;
    QWidget* PhotoTabGrid;
    QWidget* StasheryTabGrid;
    QPushButton* btnCutOut;
    // The own profile's cover: the strip shows it, the button's menu
    // changes or removes it.
    QLabel* coverImage;
    QPushButton* btnCover;
    QMenu* coverFlyout;
    QAction* choosePhotoItemCover;
    QAction* removeItemCover;
    QWidget* emptyPosts;
    QWidget* noPostsSelf;
    QWidget* noPostsOther;
    QLabel* txtNoPostsOther;
    QWidget* StasheryNoDataGrid;
    QLabel* txtNoSaved;
    QWidget* ownCollectionsElement;
    QPushButton* CreateNewStasherybtn;
    QWidget* stickersStrip;
    QPushButton* seeAllStickers;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    void OnActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetGoToTopButtonState(bool visible) override;

private:
    static std::shared_ptr<Merovant> Client();
    static std::shared_ptr<User> SignedInUser();
    Platform::Frame* NavigationFrame() const;

    // The view, built once by the constructor in this order; each builder
    // makes the named widgets of its part and answers what the page lays out.
    void BuildAdColumns(QWidget* content);
    QWidget* BuildCover(QWidget* middle);
    QWidget* BuildHeader(QWidget* middle);
    QWidget* BuildAvatar(QWidget* header);
    QLayout* BuildNamesAndCounts(QWidget* header);
    QWidget* BuildFollowButton(QWidget* header);
    QWidget* BuildOwnProfileActions(QWidget* header);
    QWidget* BuildMoreActions(QWidget* header);
    QLayout* BuildTabs(QWidget* middle);
    QWidget* BuildPostsTab(QWidget* middle);
    QWidget* BuildCollectionsTab(QWidget* middle);
    QWidget* BuildList(QWidget* middle);
    // The reload ring and the not-found state, under the list.
    void BuildMiddleStates(QWidget* middle, QVBoxLayout& rows);
    // The widgets' signals to the page's handlers.
    void ConnectHandlers();

    void ProfilePageNew_Loaded();
    QCoro::Task<void> LoadAsync();
    void InitModels();
    void InitPhotoModel();
    void InitStasheryModel();
    void PhotosLoaded();
    void CollectionsLoaded();
    void ReloadUser();
    // Asks for the user again, then builds the lists (the error's Retry).
    QCoro::Task<void> RetryUser();
    void ShowHeader();
    // The header, the tabs and the list; hidden while no user is shown.
    void ShowUserContent(bool shown);
    // A user the service does not have, or a page opened without one: says
    // so, with no follow button and no lists.
    void ShowUserNotFound(const QString& text);
    void ApplyFollowLook();
    void LayoutGrid_SizeChanged();
    // A new banner in each side column (none on a phone).
    void PlaceSideAds();
    void UpdateAdColumns(int width);

    void ListenEditDetailsPipe();
    // The signed-in user's accepted settings into the own profile's header.
    void ShowSettingsChanges();
    void ListenStasheryPipe();
    void ListenCutoutPipe();
    void ListenChoosePicPipe();
    void UploadQuorbel(const IO::WFile& file);
    // Opens the photo chooser into pipe and waits for its pick; nothing when
    // the page goes first. While one wait runs (asked), a second opening
    // only shows the chooser again.
    QCoro::Task<std::optional<IO::WFile>> AskForPicture(IO::Pipe<IO::WFile> pipe, bool withoutQuorbelButton, bool& asked);
    void OpenEditorForCutout();
    void ShowStickers();

    void rb_Checked(QRadioButton* button);
    QCoro::Task<void> btnFollow_Click();
    void ToFollowPage_Click(bool isFollowing);
    void mainView_ItemClick(const QModelIndex& index);
    void btnMoreActions_Click();
    QCoro::Task<void> blockUserItem_Click();
    void shareProfileItem_Click();
    QCoro::Task<void> editProfileItem_Click();
    QCoro::Task<void> logoutItem_Click();
    QCoro::Task<void> btnDiscover_Click();
    void settingsItem_Click();
    QCoro::Task<void> CreateNewStasherybtn_Tapped();
    void userPhoto_Click();
    QCoro::Task<void> btnCutOut_Click();
    QCoro::Task<void> uploadPhotoItem_Click();
    void btnCover_Click();
    QCoro::Task<void> choosePhotoItemCover_Click();
    QCoro::Task<void> removeItemCover_Click();
    // Runs an upload or a removal, then shows the cover it stored.
    QCoro::Task<void> ChangeCover(QCoro::Task<bool> change);
    void ShowCover();
    // The held cover cut to the strip's size.
    void FitCover();
    void SeeAllStickers_Tapped();

    std::shared_ptr<User> userInfo;
    bool userShown = false;
    std::shared_ptr<BaseRequestController> userShowReqController;
    SingleRequestState* userState;
    // What the error says of the last failed request for the user.
    QString userFailureText;
    QWidget* profileHeader = nullptr;
    ProfilePhotoDataModel* photoModel = nullptr;
    StasheryListModel* stasheryModel = nullptr;
    Network::DataModel::DataModelCollection* emptyModel = nullptr;
    // The page chrome's views of the lists; each goes with its list.
    QPointer<IDataModel> emptyAdapter;
    QPointer<IDataModel> photoAdapter;
    QPointer<IDataModel> stasheryAdapter;
    ProfileItemSizes sizes;
    IO::Pipe<bool> photoDetailsChangedPipe{PhotoDetailsChangedPipeName};
    IO::Pipe<std::shared_ptr<StasheryItem>> stasheryBackPipe{StasheryBackPipeName};
    IO::Pipe<IO::WFile> openEditorForCutoutPipe{CutoutPipeName};
    IO::Pipe<IO::WFile> choosePicPipe{ChoosePicPipeName};
    IO::Pipe<IO::WFile> coverPipe{CoverPipeName};
    bool coverAsked = false;
    bool coverRequesting = false;
    // The cover as it came, cut to the strip's width at each resize.
    QPixmap coverPicture;
    // The page waits for the picture of the chooser it opened.
    bool cutoutAsked = false;
    bool uploadAsked = false;
    CancellationTokenSource cts;
    bool havePageLoaded = false;
    bool firstLoad = true;
    bool photosLoaded = false;
    bool collectionsLoaded = false;
    bool isRefreshing = false;
    bool isRequestBlockUnblock = false;
    bool restoredWithoutRecord = false;
    // Opened by a link that names a user by an empty id or user name.
    bool openedWithoutUser = false;
    // Opened on a record handed over, with neither id nor name to ask by:
    // the page keeps that record in its state.
    bool openedOnRecord = false;
    QString keptRecordPipe;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
