#pragma once

#include "navigation/notifications/INotificationsPanelPage.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/notifications/NotificationsController.h"

#include <QHash>
#include <QPoint>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Quorbel {

namespace Social {
class BusyRing;
}
class Merovant;
class NetworkErrorControl;
class NotificationsDataModel;
class Photo;
class RefreshableListView;
class User;

// The notifications pane over the home page: the "me" and following tabs,
// each a pull-to-refresh list of grouped rows with a bar above it that
// counts the new events waiting and puts them at the top when tapped. Rows
// open the acting user's profile, the photo browser, or a picture posted in
// a comment. The page follows sign-in and sign-out and drives the badge poll.
class NotificationsPage : public BasePage, public INotificationsPanelPage {
    Q_OBJECT

public:
    enum class NotificationsTab { None = 0, Me = 1, Following = 2 };
    using Rows = NotificationsController::Rows;

    // The client whose sign-in and sign-out the page follows; the program
    // sets it before the home page makes the pane.
    static void SetClient(std::weak_ptr<Merovant> client);

    explicit NotificationsPage(QWidget* parent = nullptr);
    ~NotificationsPage() override;

    // INotificationsPanelPage
    void SetHomeHandlers(Handlers handlers) override { home = std::move(handlers); }
    void InsertMe() override;
    void InsertFollowing() override;
    void CheckOwnNotificationsButton() override;
    void UpdateNotifications() override;

    QCoro::Task<void> InsertMeAsync();
    QCoro::Task<void> InsertFollowingAsync();
    QCoro::Task<void> UpdateOwnNotifications(bool forInstert);
    QCoro::Task<void> UpdateFollowersNotifications(bool forInstert);
    void OwnNotificationsLoadMoreBorder_Tapped();
    void FollowersNotificationsLoadMoreBorder_Tapped();
    QCoro::Task<void> Refresh(NotificationsTab type);

    // The address of a picture comment: markers at both ends around an
    // http(s) address; none for anything else.
    static std::optional<QUrl> CommentPictureAddress(const QString& comment);
    void PhotoComment_Click(const NotificationItemsCollection& row);
    void CloseCommentPhoto_Tapped();

    NotificationsDataModel* OwnNotifications() const { return ownNotifications.get(); }
    NotificationsDataModel* FollowingsNotifications() const { return followingsNotifications.get(); }
    NotificationsTab SelectedTab() const { return selectedTab; }
    double ItemWidth() const { return itemWidth; }

    // Named elements.
    QRadioButton* MyNotificationsBtn = nullptr;
    QRadioButton* FollowersNotificationsBtn = nullptr;
    QPushButton* CloseButton = nullptr;
    QWidget* MyNotificationsGrid = nullptr;
    QWidget* FollowersNotificationsGrid = nullptr;
    RefreshableListView* MyNotificationsView = nullptr;
    RefreshableListView* FollowersNotificationsView = nullptr;
    QPushButton* OwnNotificationsLoadMoreBorder = nullptr;
    QLabel* OwnNotificationsCountBlock = nullptr;
    QPushButton* FollowersNotificationsLoadMoreBorder = nullptr;
    // The error bars of the lists, with their retry.
    NetworkErrorControl* MyNotificationsError = nullptr;
    NetworkErrorControl* FollowersNotificationsError = nullptr;
    QLabel* FollowersNotificationsCountBlock = nullptr;
    QWidget* FollowingRefreshIndikator = nullptr;
    QWidget* PhotoViewerGrid = nullptr;
    QLabel* CommentImg = nullptr;
    Social::BusyRing* ProgressRingCtrl = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeTab(const QString& name, RefreshableListView*& view, QPushButton*& bar, QLabel*& count,
                     NetworkErrorControl*& error);
    // Puts a new list of the stream in its tab.
    void SetList(NotificationType type, std::unique_ptr<NotificationsDataModel> model);
    void NotificationsBtn_Checked(QAbstractButton* button);
    void HeaderButtons_Clicked(QAbstractButton* button);
    void InitMe();
    void InitFollowing();
    void SetSection(NotificationsTab tab);
    void ShowBar(QPushButton* bar, QLabel* count, const std::optional<Rows>& unread);
    void MoveIntoList(std::optional<Rows>& unread, QPushButton* bar, NotificationType type);
    void Row_Clicked(RefreshableListView* view, const QModelIndex& index);
    // What the row is about: the photo in the browser, or the follower's
    // (or a photo-less row's) profile.
    void OpenRowSubject(const NotificationItemsCollection& row);
    void OpenUser(const std::shared_ptr<User>& user);
    static void OpenPhotoBrowser(QList<std::shared_ptr<Photo>> photos, std::shared_ptr<Photo> photo);
    void Instance_OnLogIn();
    void Instance_OnLogOut();
    void Grid_SizeChanged(int width);

    std::unique_ptr<NotificationsDataModel> ownNotifications;
    std::unique_ptr<NotificationsDataModel> followingsNotifications;
    double itemWidth = 0;
    NotificationsTab selectedTab = NotificationsTab::None;
    bool isNewTabChecked = false;
    bool isRefreshingMe = false;
    bool isRefreshingFollowing = false;
    std::optional<Rows> UnreedOwnNotifications{Rows()};
    std::optional<Rows> UnreedFollowersNotifications{Rows()};
    Handlers home;
    QList<QMetaObject::Connection> clientConnections;
    QHash<QObject*, QPoint> pressPoints;
};

} // namespace Quorbel
