#pragma once

#include "api/lists/NetworkDataModel.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QListView;
class QPushButton;
class QRadioButton;

namespace Quorbel {

class FollowingTagsModel;
class SimpleUser;
class SocialAccountsManager;
class User;
class UserFollowingTags;

// The followers of a user, or whom the user follows: in the following view
// two tabs split the followed users from the followed hashtags. Each listed
// user has a follow button and opens its profile; each hashtag row follows
// or unfollows the tag and opens its page. An empty list says so, with the
// button that fits whose list it is: find Facebook friends (own followers),
// follow this user (another user's followers), find people (own following).
//
// Navigation parameters: "IsFollowing" (bool) and "UserInfo", the name of a
// pipe that holds the user. Left for another page, the page keeps the user in
// a pipe of its own, its tab and where its list was scrolled, so that back
// finds it as it was; a page restored without the user (a pipe does not
// outlive the run) goes back.
class FollowersFollowingPage final : public BasePage {
    Q_OBJECT

public:
    using UserList = Network::DataModel::NetworkDataModel<SimpleUser>;

    static inline const char* PageType = "FollowersFollowingPage";
    static constexpr int PageSize = 20;
    static void RegisterPageType();
    // The Facebook sign-in of the own empty followers; the program's by
    // default (tests give their own).
    static void SetAccountsManager(std::function<SocialAccountsManager&()> manager);

    explicit FollowersFollowingPage(QWidget* parent = nullptr);
    ~FollowersFollowingPage() override;

    const std::shared_ptr<User>& UserInfo() const { return userInfo; }
    // Also rebuilds the hashtag rows for the user.
    void SetUserInfo(std::shared_ptr<User> value);
    bool IsFollowing() const { return isFollowing; }
    // Also sets the title.
    void SetIsFollowing(bool value);
    // A user is signed in and the shown user is that user (same id or same
    // user name, exactly).
    bool IsSelfUser() const;

    UserList* FollowersModel() const { return followersModel; }
    UserList* FollowingModel() const { return followingModel; }
    FollowingTagsModel* Hashtags() const { return hashtags; }
    bool IsLastTabHashtag = false;

    QCoro::Task<void> FollowUnfollow(bool isFollow, QString tag);

    QLabel* txtTitle;
    QWidget* tabSection;
    QRadioButton* rbArtists;
    QRadioButton* rbHashtags;
    QListView* mainView;
    QWidget* emptyState;
    QWidget* myEmptyFollowers;
    QWidget* otherEmptyFollowers;
    QWidget* myEmptyFollowings;
    QWidget* otherEmptyFollowings;
    QWidget* emptyFollowingHashtags;
    QPushButton* btnMyEmptyFollowers;
    QPushButton* btnOtherEmptyFollowers;
    QPushButton* btnMyEmptyFollowings;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform::Frame* NavigationFrame() const;
    void FollowersFollowingPage_Loaded();
    UserList* NewList(bool following);
    void FollowersItemLoaded();
    void FollowingItemLoaded();
    void ShowEmptyState(UserList* list, QWidget* own, QWidget* other);
    // Scrolls the list back to where it was left, loading further pages
    // until it reaches so far.
    void RestoreScroll(UserList* list);
    void tab_Checked(QRadioButton* sender);
    void RowClicked(const QModelIndex& index, const QPoint& point);
    void OpenProfile(const QString& userId);
    QCoro::Task<void> FollowUser(std::shared_ptr<SimpleUser> user);
    QCoro::Task<void> btnMyEmptyFollowers_Click();
    QCoro::Task<void> btnOtherEmptyFollowers_Click();
    QCoro::Task<void> btnMyEmptyFollowings_Click();

    std::shared_ptr<User> userInfo;
    bool isFollowing = false;
    bool restoredWithoutRecord = false;
    // Where the list was scrolled when the page was left; -1 once restored.
    int keptScroll = -1;
    // The pipe this page keeps its user in while it is left.
    const QString keptUserPipe;
    UserList* followersModel = nullptr;
    UserList* followingModel = nullptr;
    QPointer<IDataModel> followersAdapter;
    QPointer<IDataModel> followingAdapter;
    FollowingTagsModel* hashtags;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
