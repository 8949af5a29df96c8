#pragma once

#include "api/answers/UnsettledChange.h"
#include "api/lists/NetworkDataModel.h"
#include "core/async/CancellationToken.h"
#include "controls/popups/PopupControl.h"
#include "social/details/PhotoDetailTab.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Quorbel {

class CommentItem;
class CommentListModel;
class DetailsRowDelegate;
class NetworkErrorControl;
class PagingRequestController;
class Photo;
class SimpleUser;
class StasheryItem;
class UserCollections;

// What the community did with one photo, in four tabs over one list: who
// liked it, its comments (with the box to write one), who reposted it and the
// collections that hold it. Each tab's list is made the first time the tab
// opens and kept until the popup closes. Under the list the tab's own footer:
// like, comment, repost, add to a collection.
class PhotoDetailsPopup : public PopupControl {
    Q_OBJECT

public:
    using UserModel = Network::DataModel::NetworkDataModel<SimpleUser>;
    using CommentModel = Network::DataModel::NetworkDataModel<CommentItem>;
    using CollectionModel = Network::DataModel::NetworkDataModel<StasheryItem>;

    static constexpr int CommentPageSize = 10;
    static constexpr int ListPageSize = 20;
    static constexpr int MaxWidth = 480;
    static constexpr int MaxHeight = 720;
    static inline const QString PhotoBackPipeName = QStringLiteral("photo selected as comment");

    // The popup on the photo and tab, over the root grid (full screen on a
    // phone); null for a null photo.
    static PhotoDetailsPopup* Show(std::shared_ptr<Photo> photo, PhotoDetailTab tab);
    // Makes the repost lines of community texts open the details on their
    // reposts tab.
    static void InstallRichTextOpener();

    PhotoDetailsPopup(std::shared_ptr<Photo> photo, PhotoDetailTab tab);
    ~PhotoDetailsPopup() override;

    const std::shared_ptr<Photo>& CurrentPhoto() const { return currentPhoto; }
    PhotoDetailTab SelectedTab() const { return selectedTab; }
    // Checks the tab's button, which opens the tab; a value outside the four
    // tabs is only kept.
    void set_SelectedTab(PhotoDetailTab tab);

    UserModel* LikesModel() const { return likesModel.get(); }
    CommentModel* CommentData() const { return commentData.get(); }
    CommentListModel* CommentsModel() const { return commentsModel.get(); }
    UserModel* RepostsModel() const { return repostsModel.get(); }
    CollectionModel* StasheryModel() const { return stasheryModel.get(); }
    UserModel* SuggestedUsersModel() const { return suggestedUsersModel.get(); }
    bool CanSendComment() const { return canSendComment; }
    // The signed-in user's collections once loaded, narrowed each time the
    // add-to-collection control opens.
    const std::shared_ptr<QList<std::shared_ptr<StasheryItem>>>& UserStasheryItems() const;

    // Sends one comment after the sign-in gate; blank text is refused and a
    // send while another runs does nothing.
    QCoro::Task<void> SendComment(QString text);
    // A picture comment of the address.
    QCoro::Task<void> CommentAction(QString url);
    // The photo's counts and its comments as the service holds them now;
    // false when the comments could not be read.
    QCoro::Task<bool> ReloadComments(std::shared_ptr<Photo> photo);
    // Loads the signed-in user's collections once; false when nobody is
    // signed in or the load failed (which says so).
    QCoro::Task<bool> GetUserStasheries();
    QCoro::Task<void> collectionFooter_Tapped();
    QCoro::Task<void> loadMoreComments_Tapped();

    QPushButton* const btnClose;
    QRadioButton* const rbLike;
    QRadioButton* const rbComment;
    QRadioButton* const rbRepost;
    QRadioButton* const rbCollection;
    QListView* const mainView;
    NetworkErrorControl* const listError;
    QPushButton* const loadMoreComments;
    QPushButton* const likeFooter;
    QWidget* const commentFooter;
    QPushButton* const repostFooter;
    QPushButton* const collectionFooter;
    QToolButton* const attachButton;
    QLineEdit* const txtComment;
    QPushButton* const sendButton;
    QListWidget* const suggestedUsers;
    QMenu* const commentFlyout;
    QAction* const replayItem;
    QAction* const copyItem;
    QAction* const deleteItem;
    QAction* const photoItem;
    QAction* const stikerItem;

signals:
    // The add-to-collection control of this popup closed (after it tried to
    // add, or without).
    void StasheryControlClosed();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void BuildFooters(QWidget* footers);
    void rb_Checked(QRadioButton* button);
    void OpenListTab(std::unique_ptr<UserModel>& model, QString (*url)(IUrlRequest&), QWidget* footer);
    void OpenCollectionsTab();
    void OpenCommentsTab();
    void ShowFooter(QWidget* footer);
    void SetListModel(QAbstractItemModel* model, int kind, Network::DataModel::IDataModel* states);
    void CommentsLoaded();
    void ShowCounts();
    void LayOutTabs();
    void txtComment_TextChanged(const QString& text);
    void suggestedUsers_ItemClick(const QString& userName);
    void mainView_Clicked(const QModelIndex& index, QPoint at, bool rightButton);
    void comment_Tapped(const std::shared_ptr<CommentItem>& comment, QPoint globalAt);
    void replayItem_Click();
    void copyItem_Click();
    QCoro::Task<void> deleteItem_Click();
    QCoro::Task<void> likeFooter_Click();
    QCoro::Task<void> repostFooter_Clicked();
    // Runs a like or repost of the photo, then reloads that tab's list.
    QCoro::Task<void> FooterAction(QCoro::Task<bool> action, std::unique_ptr<UserModel> PhotoDetailsPopup::*list);
    QCoro::Task<void> Button_Click_1(std::shared_ptr<SimpleUser> user);
    QCoro::Task<void> stickerItem_Tapped();
    QCoro::Task<void> photoItem_Tapped();
    QCoro::Task<void> ListenPhotoPipe();
    void PhotoDetailsPopup_OnClose();
    static void OpenProfile(const QString& userId);
    std::shared_ptr<PagingRequestController> ListRequest(QString (*url)(IUrlRequest&), int pageSize) const;

    std::shared_ptr<Photo> currentPhoto;
    PhotoDetailTab selectedTab = PhotoDetailTab::LikeTab;
    std::unique_ptr<UserModel> likesModel;
    std::unique_ptr<CommentModel> commentData;
    std::unique_ptr<CommentListModel> commentsModel;
    std::unique_ptr<UserModel> repostsModel;
    std::unique_ptr<CollectionModel> stasheryModel;
    std::unique_ptr<UserModel> suggestedUsersModel;
    QButtonGroup* const tabs;
    QWidget* tabRows = nullptr;
    int tabColumns = 0;
    DetailsRowDelegate* const rows;
    const std::unique_ptr<UserCollections> userCollections;
    std::shared_ptr<CommentItem> menuComment;
    bool canSendComment = true;
    // A comment whose answer never came, with its text and photo: asked
    // about before the same text is sent again.
    UnsettledChange unsettledComment;
    QString unsettledText;
    std::shared_ptr<Photo> unsettledPhoto;
    bool stasheryControlOpen = false;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
    // The waits for a sticker or a photo picked as a comment: cancelled when
    // the popup closes or goes, so that they end rather than wait for good
    // on a pipe no page will write any more.
    CancellationTokenSource pickWaits;
};

} // namespace Quorbel
