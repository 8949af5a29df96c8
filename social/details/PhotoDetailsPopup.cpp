/*
 * Shows who liked, commented on, reposted or collected a photo, and lets the user do the same from
 * the footer under the list. Checking a tab's radio button leads through rb_Checked to an Open
 * function, which makes that tab's model on first use and hands it to the one shared list view.
 * Comments use two models: commentData fetches pages and commentsModel holds the rows shown.
 * Actions are coroutines that may outlive the popup, so after waiting they test a weak copy of
 * lifetime, or a QPointer, before touching members. Closing drops the photo and the list models
 * while the object may still exist, which is why many methods also test those for null.
 */
#include "social/details/PhotoDetailsPopup.h"

#include "api/actions/ActionMessages.h"
#include "api/actions/SignInCheck.h"
#include "api/actions/PhotoExt.h"
#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/lists/ModelStates.h"
#include "api/records/community/CommentItem.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/text/RichText.h"
#include "core/pipes/Pipe.h"
#include "core/pipes/PipeManager.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/PopupFrame.h"
#include "social/browser/PhotoActionIcons.h"
#include "social/browser/ServiceRequest.h"
#include "social/collections/UserStasheryPage.h"
#include "social/details/CommentListModel.h"
#include "social/details/DetailsRowDelegate.h"
#include "social/details/MentionText.h"
#include "social/details/UserCollections.h"
#include "social/people/CommunityPageSupport.h"
#include "texts/AppResources.h"
#include "shell/widgets/ButtonDressCheck.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

Q_LOGGING_CATEGORY(QuorbelPhotoDetails, "quorbel.social.details")

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

QString CountText(const std::optional<int>& count) { return QString::number(count.value_or(0)); }

// An unknown count stays unknown, since stepping it would make up a number. A known one stops at
// zero: 4 with +1 gives 5, 0 with -1 stays 0.
std::optional<int> Stepped(const std::optional<int>& count, int step)
{
    if (!count)
        return count;
    return std::max(0, *count + step);
}

// Empty when there is no session or nobody is signed in; callers test for that before comparing
// ids, as a record without a user also yields an empty id.
QString SignedInUserId()
{
    const IUserSession* session = IUserSession::Current();
    const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr;
    return user ? user->id() : QString();
}

// Taken before a send, so that HoldsPosted can later tell a new comment from an older one with the
// same text. With no comment list open the set is empty.
QSet<QString> CommentIds(const CommentListModel* shown)
{
    QSet<QString> ids;
    if (shown)
        for (const std::shared_ptr<CommentItem>& comment : shown->Items())
            ids.insert(comment->id);
    return ids;
}

// Whether the service's comments hold one that the signed-in user sent with
// text at or after sentAt and that was not shown before. The service writes
// its times to the second, and its clock may run a little behind ours.
bool HoldsPosted(const QList<std::shared_ptr<CommentItem>>& comments, const QSet<QString>& heldBefore,
                 const QString& text, const QDateTime& sentAt)
{
    const QString me = SignedInUserId();
    if (me.isEmpty())
        return false;
    // A comment sent at 12:00:30.5 may come back stamped 12:00:30, earlier than the send. With the
    // slack anything from 11:59:30.5 on is accepted.
    constexpr qint64 ClockSlackSeconds = 60;
    const QDateTime earliest = sentAt.addSecs(-ClockSlackSeconds);
    return std::any_of(comments.cbegin(), comments.cend(), [&](const std::shared_ptr<CommentItem>& comment) {
        // The time alone is not enough: the same words posted by the same user 20 seconds before
        // would pass it. Such a comment is ruled out by its id if it was on show when the send
        // began.
        if (!comment || !comment->user || comment->user->id() != me || comment->text != text
            || heldBefore.contains(comment->id))
            return false;
        const QDateTime created = comment->createdTime();
        return created.isValid() && created >= earliest;
    });
}

// Opens a page of the community part in a new popup frame; a page the
// program does not have leaves no empty frame behind.
void OpenInPopup(const QString& pageType, const QVariantMap& parameters)
{
    PopupFrame* const frame = PopupFrame::CreatePopFrame();
    try {
        // Success leaves at once and keeps the frame. A refusal and an exception both run on to
        // Close.
        if (frame->Navigate(pageType, parameters))
            return;
    } catch (const std::exception& error) {
        qCWarning(QuorbelPhotoDetails) << "cannot open" << pageType << ":" << error.what();
    }
    frame->Close();
}

// The order must be that of DetailsRowDelegate::Kind, because SetListModel casts the number
// straight to it.
enum RowKindValue { UserRows, CommentRows, CollectionRows };

// Hands the list's mouse releases on. A filter of its own: the popup itself
// also filters the whole application while it is the top one, and would see
// each release twice (one tap opening a tag's page twice).
class ReleaseFilter : public QObject {
public:
    ReleaseFilter(QObject* parent, std::function<void(const QMouseEvent&)> released)
        : QObject(parent), released(std::move(released))
    {
    }

protected:
    // The event is passed on and not swallowed, so the list view still does its own work with the
    // release.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            released(*static_cast<QMouseEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    const std::function<void(const QMouseEvent&)> released;
};

} // namespace

// Without a photo there is nothing to list, so no popup is made and the caller gets null.
PhotoDetailsPopup* PhotoDetailsPopup::Show(std::shared_ptr<Photo> photo, PhotoDetailTab tab)
{
    if (!photo)
        return nullptr;
    auto* popup = new PhotoDetailsPopup(std::move(photo), tab);
    const bool phone = AppModel::CurrentModel().IsPhone();
    popup->ShowOnRoot(phone, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    return popup;
}

void PhotoDetailsPopup::InstallRichTextOpener()
{
    RichText::SetPhotoDetailsOpener(
        [](const std::shared_ptr<Photo>& photo) { Show(photo, PhotoDetailTab::RepostTab); });
}

PhotoDetailsPopup::PhotoDetailsPopup(std::shared_ptr<Photo> photo, PhotoDetailTab tab)
    : btnClose(new QPushButton(QStringLiteral("✕"))), rbLike(new QRadioButton), rbComment(new QRadioButton),
      rbRepost(new QRadioButton), rbCollection(new QRadioButton), mainView(new QListView),
      listError(new NetworkErrorControl), loadMoreComments(new QPushButton(AppResources::comments_load_more())),
      likeFooter(new QPushButton), commentFooter(new QWidget), repostFooter(new QPushButton),
      collectionFooter(new QPushButton(AppResources::image_add_to_collection())), attachButton(new QToolButton),
      txtComment(new QLineEdit), sendButton(new QPushButton(AppResources::gen_send())), suggestedUsers(new QListWidget),
      commentFlyout(new QMenu(this)), replayItem(commentFlyout->addAction(AppResources::gen_reply())),
      copyItem(commentFlyout->addAction(AppResources::gen_copy())),
      deleteItem(commentFlyout->addAction(LocalizedText("gen_delete", "Delete"))),
      photoItem(new QAction(AppResources::gen_photo(), this)), stikerItem(new QAction(AppResources::gen_sticker(), this)),
      currentPhoto(std::move(photo)), tabs(new QButtonGroup(this)), rows(new DetailsRowDelegate(mainView)),
      userCollections(std::make_unique<UserCollections>())
{
    // Build comes first because it connects the tab buttons. Checking a button before that would
    // mark the tab but load nothing.
    Build();
    set_SelectedTab(tab);
    connect(this, &PopupControlAppModel::OnClose, this, [this](OnCloseEventArgs&) { PhotoDetailsPopup_OnClose(); });
}

// The models are members and are destroyed before the child widgets, so the view lets go of its
// model first. Cancelling ends a wait for a picked sticker or photo that may still be running.
PhotoDetailsPopup::~PhotoDetailsPopup()
{
    pickWaits.Cancel();
    mainView->setModel(nullptr);
}

void PhotoDetailsPopup::Build()
{
    setObjectName(QStringLiteral("PhotoDetailsPopup"));
    SetPopupSize(QSize(MaxWidth, MaxHeight));
    QWidget* const root = Content();
    root->setObjectName(QStringLiteral("PhotoDetailsContent"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral(
        "QWidget#PhotoDetailsContent { background: white; border-radius: 6px; }"
        " QRadioButton { padding: 6px 4px; color: #77777f; }"
        " QRadioButton::indicator { image: none; width: 0px; height: 0px; border: none; }"
        " QRadioButton:checked { color: #00a0e6; border-bottom: 2px solid #00a0e6; }"
        " QPushButton#loadMoreComments { border: none; color: #00a0e6; padding: 4px; }"
        " QListView, QListWidget { border: none; background: white; color: #28282c; }"
        " QPushButton#btnClose { border: none; color: #55555b; font-size: 16px; }"
        " QLineEdit { background: #f2f2f4; color: #28282c; border: 1px solid #dcdce0; border-radius: 4px;"
        " padding: 5px; }"
        " QPushButton#likeFooter, QPushButton#repostFooter, QPushButton#collectionFooter, QPushButton#sendButton"
        " { background: #00a0e6; color: white; border: none; border-radius: 4px; padding: 7px 14px; }"
        " QToolButton#attachButton { background: #f2f2f4; color: #28282c; border: 1px solid #dcdce0;"
        " border-radius: 4px; padding: 4px 8px; }"
        " QToolButton#attachButton::menu-indicator { image: none; width: 0px; }"));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);

    auto* header = new QHBoxLayout;
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFlat(true);
    // The popup is light: its icons are drawn in its own dark text colours.
    ThemeIcon::DressSign(*btnClose, QStringLiteral("window-close"), AppResources::gen_close());
    btnClose->setIcon(ThemeIcon::Tinted(btnClose->icon(), QColor(0x55, 0x55, 0x5b)));
    // The tabs in one row, or in two where a language's words need more room
    // than one row has (LayOutTabs).
    tabRows = new QWidget;
    tabRows->setObjectName(QStringLiteral("tabRows"));
    auto* const tabGrid = new QGridLayout(tabRows);
    tabGrid->setContentsMargins(0, 0, 0, 0);
    tabGrid->setSpacing(0);
    // A new width can change whether the four tabs fit in one row; eventFilter then calls
    // LayOutTabs.
    tabRows->installEventFilter(this);
    header->addWidget(tabRows, 1);
    for (QRadioButton* button : {rbLike, rbComment, rbRepost, rbCollection}) {
        tabs->addButton(button);
        // A change of tab emits toggled twice, once for the button going off and once for the one
        // coming on. Reacting to the second alone opens the tab once.
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (!on)
                return;
            // Like a tab bar, the tabs are one stop of the Tab key, on the
            // tab shown; the arrow keys go from tab to tab.
            for (QAbstractButton* each : tabs->buttons())
                each->setFocusPolicy(each == button ? Qt::StrongFocus : Qt::ClickFocus);
            // The list is the tab's: a reader hears it by the tab's name.
            mainView->setAccessibleName(button == rbLike      ? AppResources::gen_likes()
                                        : button == rbComment ? AppResources::gen_comments()
                                        : button == rbRepost  ? AppResources::gen_reposts()
                                                              : AppResources::gen_collections());
            rb_Checked(button);
        });
    }
    rbLike->setObjectName(QStringLiteral("rbLike"));
    rbComment->setObjectName(QStringLiteral("rbComment"));
    rbRepost->setObjectName(QStringLiteral("rbRepost"));
    rbCollection->setObjectName(QStringLiteral("rbCollection"));
    header->addWidget(btnClose);
    layout->addLayout(header);
    // Besides the words this gives the buttons their places: the loop above only puts them in the
    // button group, and LayOutTabs, called from ShowCounts, adds them to the grid.
    ShowCounts();

    loadMoreComments->setObjectName(QStringLiteral("loadMoreComments"));
    // A link above the comments.
    ButtonDressCheck::KeepWords(*loadMoreComments);
    loadMoreComments->setVisible(false);
    layout->addWidget(loadMoreComments);
    listError->setObjectName(QStringLiteral("listError"));
    layout->addWidget(listError);
    mainView->setObjectName(QStringLiteral("mainView"));
    // A view does not own the delegate set on it; rows is destroyed with mainView because it was
    // made as its child.
    mainView->setItemDelegate(rows);
    mainView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    mainView->setSelectionMode(QAbstractItemView::NoSelection);
    mainView->setWordWrap(true);
    // The filter sits on the viewport, so the position is already in the coordinates indexAt and
    // the row rectangles use. A release below the last row has no valid index and does nothing.
    mainView->viewport()->installEventFilter(new ReleaseFilter(this, [this](const QMouseEvent& mouse) {
        const QPoint at = mouse.position().toPoint();
        const QModelIndex index = mainView->indexAt(at);
        if (index.isValid())
            mainView_Clicked(index, at, mouse.button() == Qt::RightButton);
    }));
    layout->addWidget(mainView, 1);

    suggestedUsers->setObjectName(QStringLiteral("suggestedUsers"));
    suggestedUsers->setVisible(false);
    suggestedUsers->setStyleSheet(QStringLiteral("QListWidget { border-top: 1px solid #dcdce0; }"
                                                 " QListWidget::item { padding: 4px 8px; }"));
    layout->addWidget(suggestedUsers);

    auto* footers = new QWidget;
    BuildFooters(footers);
    layout->addWidget(footers);

    connect(btnClose, &QPushButton::clicked, this, [this] { Close(); });
    connect(loadMoreComments, &QPushButton::clicked, this, [this] { loadMoreComments_Tapped(); });
    connect(replayItem, &QAction::triggered, this, &PhotoDetailsPopup::replayItem_Click);
    connect(copyItem, &QAction::triggered, this, &PhotoDetailsPopup::copyItem_Click);
    connect(deleteItem, &QAction::triggered, this, [this] { deleteItem_Click(); });
    connect(suggestedUsers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { suggestedUsers_ItemClick(item->data(Qt::UserRole).toString()); });
    // The popup follows the size of the main window through eventFilter. PhotoDetailsPopup_OnClose
    // takes the filter off again.
    if (QWidget* window = AppModel::CurrentModel().Window())
        window->installEventFilter(this);
}

void PhotoDetailsPopup::BuildFooters(QWidget* footers)
{
    auto* layout = new QVBoxLayout(footers);
    layout->setContentsMargins(0, 0, 0, 0);
    likeFooter->setObjectName(QStringLiteral("likeFooter"));
    repostFooter->setObjectName(QStringLiteral("repostFooter"));
    collectionFooter->setObjectName(QStringLiteral("collectionFooter"));
    ThemeIcon::Dress(*collectionFooter, QStringLiteral("bookmark-new"));
    commentFooter->setObjectName(QStringLiteral("commentFooter"));
    txtComment->setObjectName(QStringLiteral("txtComment"));
    txtComment->setPlaceholderText(AppResources::say_something());
    sendButton->setObjectName(QStringLiteral("sendButton"));
    attachButton->setObjectName(QStringLiteral("attachButton"));
    ThemeIcon::DressSign(*attachButton, QStringLiteral("list-add"), AppResources::gen_add_photo());
    attachButton->setIcon(ThemeIcon::Tinted(attachButton->icon(), QColor(0x28, 0x28, 0x2c)));
    ThemeIcon::Dress(*sendButton, QStringLiteral("document-send"));
    attachButton->setPopupMode(QToolButton::InstantPopup);
    auto* attach = new QMenu(attachButton);
    attach->addAction(photoItem);
    attach->addAction(stikerItem);
    attachButton->setMenu(attach);
    auto* comment = new QHBoxLayout(commentFooter);
    comment->setContentsMargins(0, 0, 0, 0);
    comment->addWidget(attachButton);
    comment->addWidget(txtComment, 1);
    comment->addWidget(sendButton);
    // All four footers share one place in the layout and start hidden; ShowFooter then shows the
    // one of the open tab.
    for (QWidget* footer : {static_cast<QWidget*>(likeFooter), commentFooter, static_cast<QWidget*>(repostFooter),
                            static_cast<QWidget*>(collectionFooter)}) {
        footer->setVisible(false);
        layout->addWidget(footer);
    }
    connect(likeFooter, &QPushButton::clicked, this, [this] { likeFooter_Click(); });
    connect(repostFooter, &QPushButton::clicked, this, [this] { repostFooter_Clicked(); });
    connect(collectionFooter, &QPushButton::clicked, this, [this] { collectionFooter_Tapped(); });
    // The text is passed by value, so the coroutine keeps what was in the box at the tap even if
    // the user types on while it waits. Enter takes the same way, and canSendComment holds back a
    // second send.
    connect(sendButton, &QPushButton::clicked, this, [this] { SendComment(txtComment->text()); });
    connect(txtComment, &QLineEdit::returnPressed, this, [this] { SendComment(txtComment->text()); });
    connect(txtComment, &QLineEdit::textChanged, this, &PhotoDetailsPopup::txtComment_TextChanged);
    connect(stikerItem, &QAction::triggered, this, [this] { stickerItem_Tapped(); });
    connect(photoItem, &QAction::triggered, this, [this] { photoItem_Tapped(); });
}

// Brings the tab words and the like and repost buttons in line with the photo; call it after any
// change to the photo's counts or flags. An unset count reads 0 and an unset flag counts as not
// done. After closing there is no photo, and the tabs show their words alone.
void PhotoDetailsPopup::ShowCounts()
{
    const Photo* const photo = currentPhoto.get();
    rbLike->setText(AppResources::gen_likes() + u' ' + (photo ? CountText(photo->likes_count()) : QString()));
    rbComment->setText(AppResources::gen_comments() + u' ' + (photo ? CountText(photo->comments_count()) : QString()));
    rbRepost->setText(AppResources::gen_reposts() + u' ' + (photo ? CountText(photo->reposts_count()) : QString()));
    rbCollection->setText(AppResources::gen_collections() + u' ' + (photo ? CountText(photo->streams_count()) : QString()));
    // Has to follow the new words, since a longer count can make the row too wide.
    LayOutTabs();
    const bool liked = photo && photo->IsLiked().value_or(false);
    likeFooter->setText(liked ? AppResources::gen_unlike() : AppResources::gen_like());
    likeFooter->setIcon(PhotoActionIcons::Like(liked));
    const bool reposted = photo && photo->is_reposted().value_or(false);
    repostFooter->setText(reposted ? LocalizedText("gen_unrepost", "Undo Repost") : LocalizedText("gen_repost", "Repost"));
    repostFooter->setIcon(PhotoActionIcons::Repost(reposted));
}

// Goes through the radio button, whose toggled signal opens the tab. When that button is checked
// already no signal comes, so nothing is loaded again.
void PhotoDetailsPopup::set_SelectedTab(PhotoDetailTab tab)
{
    selectedTab = tab;
    switch (tab) {
    case PhotoDetailTab::LikeTab: rbLike->setChecked(true); break;
    case PhotoDetailTab::CommentTab: rbComment->setChecked(true); break;
    case PhotoDetailTab::RepostTab: rbRepost->setChecked(true); break;
    case PhotoDetailTab::CollectionTab: rbCollection->setChecked(true); break;
    }
}

// The photo's id is fixed when the request is made, so the model built on it keeps asking about
// this photo.
std::shared_ptr<PagingRequestController> PhotoDetailsPopup::ListRequest(QString (*url)(IUrlRequest&),
                                                                        int pageSize) const
{
    auto request = std::make_shared<PagingRequestController>(url, BaseRequestController::Type::Get);
    request->OffestKey = QStringLiteral("offset");
    request->PageSizeKey = QStringLiteral("limit");
    request->SetPageSize(pageSize);
    request->Parameters().Set(QStringLiteral("id"), currentPhoto ? currentPhoto->id() : QString());
    return request;
}

// Closing clears currentPhoto; from then on a checked button no longer makes a model or starts a
// request.
void PhotoDetailsPopup::rb_Checked(QRadioButton* button)
{
    if (!currentPhoto)
        return;
    if (button == rbLike) {
        selectedTab = PhotoDetailTab::LikeTab;
        OpenListTab(likesModel, &C::GetPhotoLikesUrl, likeFooter);
    } else if (button == rbComment) {
        selectedTab = PhotoDetailTab::CommentTab;
        OpenCommentsTab();
    } else if (button == rbRepost) {
        selectedTab = PhotoDetailTab::RepostTab;
        OpenListTab(repostsModel, &C::GetPhotoRepostsUrl, repostFooter);
    } else if (button == rbCollection) {
        selectedTab = PhotoDetailTab::CollectionTab;
        OpenCollectionsTab();
    }
}

void PhotoDetailsPopup::SetListModel(QAbstractItemModel* model, int kind, Network::DataModel::IDataModel* states)
{
    // Set before the model, so that every row of the new model is read as its own type. With the
    // old kind, comment rows could be read as users, come back null and be drawn empty at the
    // wrong height.
    rows->SetKind(static_cast<DetailsRowDelegate::Kind>(kind));
    mainView->setModel(model);
    listError->set_Model(states);
}

void PhotoDetailsPopup::ShowFooter(QWidget* footer)
{
    for (QWidget* each : {static_cast<QWidget*>(likeFooter), commentFooter, static_cast<QWidget*>(repostFooter),
                          static_cast<QWidget*>(collectionFooter)})
        each->setVisible(each == footer);
    // The link to older comments and the list of suggested users belong to the comment box, so
    // they go away with it. Coming back, CommentsLoaded decides anew whether the link shows.
    if (footer != commentFooter) {
        loadMoreComments->setVisible(false);
        suggestedUsers->setVisible(false);
    }
}

// Takes the owning member by reference and fills it on the first visit. Later visits reuse the
// model with the rows it has, and url is then not used.
void PhotoDetailsPopup::OpenListTab(std::unique_ptr<UserModel>& model, QString (*url)(IUrlRequest&), QWidget* footer)
{
    if (!model)
        model = std::make_unique<UserModel>(ListRequest(url, ListPageSize));
    // The tab is on show already; setting the same model again is left out.
    if (mainView->model() == model.get())
        return;
    SetListModel(model.get(), UserRows, model.get());
    ShowFooter(footer);
}

void PhotoDetailsPopup::OpenCollectionsTab()
{
    if (!stasheryModel)
        stasheryModel = std::make_unique<CollectionModel>(ListRequest(&C::GetPhotosStream, ListPageSize));
    if (mainView->model() == stasheryModel.get())
        return;
    SetListModel(stasheryModel.get(), CollectionRows, stasheryModel.get());
    ShowFooter(collectionFooter);
}

void PhotoDetailsPopup::OpenCommentsTab()
{
    if (!commentsModel) {
        commentsModel = std::make_unique<CommentListModel>();
        // The comments come in pages on request only, never by scrolling.
        commentData = std::make_unique<CommentModel>(ListRequest(&C::GetCommentsUrl, CommentPageSize));
        // Connected before the first load is asked for, so its answer cannot arrive unheard.
        connect(commentData.get(), &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                &PhotoDetailsPopup::CommentsLoaded);
        commentData->LoadMoreItemsAsync(0);
    }
    if (mainView->model() == commentsModel.get())
        return;
    // The rows come from commentsModel, but the error control is given commentData, because that
    // is the model that makes the requests.
    SetListModel(commentsModel.get(), CommentRows, commentData.get());
    ShowFooter(commentFooter);
    // Pages may have arrived while another tab was open, and ShowFooter hid the link there, so
    // both are brought up to date on every return.
    CommentsLoaded();
}

// Copies what has been fetched into the shown model and decides on the link: a photo with 45
// comments and 20 rows shows it, and at 45 rows it goes. It runs for pages that arrive behind
// another tab too, hence the test of the view's model.
void PhotoDetailsPopup::CommentsLoaded()
{
    if (!commentsModel || !commentData)
        return;
    commentsModel->SetLoaded(commentData->Items());
    const int count = currentPhoto ? currentPhoto->comments_count().value_or(0) : 0;
    loadMoreComments->setVisible(mainView->model() == commentsModel.get() && count > commentsModel->rowCount());
}

// The new rows do not come back through this call; they arrive by the ItemsLoaded signal, which
// runs CommentsLoaded.
QCoro::Task<void> PhotoDetailsPopup::loadMoreComments_Tapped()
{
    if (!commentData)
        co_return;
    auto loading = commentData->LoadMoreItemsAsync(0);
    co_await loading;
}

// Sends one comment at a time and makes sure a lost answer does not lead to the same comment
// twice. The steps are sign-in, checks, settling an earlier unanswered send, the request itself,
// and then either the answer or a look at the list. The box is emptied only once the comment is
// known to be posted, so a failed text can be sent again.
QCoro::Task<void> PhotoDetailsPopup::SendComment(QString text)
{
    // The popup may be destroyed during any of the waits below. The weak pointer is a local of the
    // coroutine, so it can still be tested when the members are gone.
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = EnsureSignedIn();
    if (!co_await asking || alive.expired())
        co_return;
    if (text.trimmed().isEmpty()) {
        ActionMessages::Show(LocalizedText("empty_comment", "Comment field cannot be empty."));
        co_return;
    }
    // The second tap of a quick pair ends here without a message. Every way out further down that
    // leaves the popup alive sets canSendComment back to true; a new return must do so as well, or
    // sending stays blocked.
    if (!canSendComment || !currentPhoto)
        co_return;
    canSendComment = false;
    // A reference of its own, because closing the popup clears currentPhoto while the request is
    // still under way.
    const std::shared_ptr<Photo> photo = currentPhoto;
    // An earlier send of this very comment whose answer never came: it goes
    // out again only when the service does not have it. Another text, or
    // another photo, is a comment of its own.
    if (unsettledComment.IsUnsettled() && (unsettledText != text || unsettledPhoto != photo))
        unsettledComment.Clear();
    if (unsettledComment.IsUnsettled()) {
        auto settling = unsettledComment.Settle();
        const UnsettledChange::Outcome outcome = co_await settling;
        if (alive.expired())
            co_return;
        // Given back before the outcome is looked at, as two of the three outcomes return. The
        // third goes on to send and takes it again below.
        canSendComment = true;
        if (outcome == UnsettledChange::Outcome::Made) {
            // The user may have typed something else during the wait; only the text that was
            // posted is removed.
            if (txtComment->text() == text)
                txtComment->setText(QString());
            ActionMessages::ShowNotice(AppResources::upload_posted_after_check());
            co_return;
        }
        if (outcome == UnsettledChange::Outcome::Unknown) {
            ActionMessages::Show(AppResources::change_check_failed());
            co_return;
        }
        canSendComment = false;
    }
    // Both are taken before the request goes out. Taken afterwards, the set could already hold the
    // new comment, and HoldsPosted would then take it for an old one.
    const QDateTime sentAt = QDateTime::currentDateTimeUtc();
    const QSet<QString> heldBefore = CommentIds(commentsModel.get());
    auto sending = SendServiceRequest(&C::GetAddCommentUrl, BaseRequestController::Type::Post, photo->id(),
                                      RequestParameters{{QStringLiteral("text"), text}});
    const ServiceAnswer answer = co_await sending;
    if (alive.expired())
        co_return;
    if (!answer) {
        canSendComment = true;
        // The service is known not to have taken the comment, so the failure is shown and nothing
        // is left to settle; the text stays in the box.
        if (!FailureText::AnswerLost(answer.Failure)) {
            ActionMessages::ShowFailure(answer.Failure);
            co_return;
        }
        // The comment may be on the service though its answer never came:
        // the list is read again, and when it holds the comment the comment
        // was posted and is not offered again; when it does not, Send sends
        // it again; when the list cannot be read, the next Send reads it
        // first.
        unsettledText = text;
        unsettledPhoto = photo;
        // The check captures copies of everything it compares with, since it may run again at a
        // later Send. It answers true when the list holds the comment, false when it does not, and
        // nothing when the popup is gone or the list could not be read.
        unsettledComment.Left([this, alive, photo, heldBefore, text, sentAt]() -> QCoro::Task<std::optional<bool>> {
            if (alive.expired())
                co_return std::nullopt;
            auto reloading = ReloadComments(photo);
            const bool read = co_await reloading;
            if (alive.expired() || !read || !commentData)
                co_return std::nullopt;
            co_return HoldsPosted(commentData->Items(), heldBefore, text, sentAt);
        });
        // Sending stays blocked while the list is read, so a tap in between cannot post the
        // comment a second time.
        canSendComment = false;
        auto settling = unsettledComment.Settle();
        const UnsettledChange::Outcome outcome = co_await settling;
        if (alive.expired())
            co_return;
        canSendComment = true;
        switch (outcome) {
        case UnsettledChange::Outcome::Made:
            if (txtComment->text() == text)
                txtComment->setText(QString());
            ActionMessages::ShowNotice(FailureText::AnswerTimedOut(answer.Failure)
                                           ? AppResources::comment_posted_late()
                                           : AppResources::comment_posted_after_drop());
            break;
        case UnsettledChange::Outcome::Send:
            ActionMessages::Show(AppResources::comment_not_posted_after_check());
            break;
        case UnsettledChange::Outcome::Unknown:
            ActionMessages::Show(AppResources::change_check_failed());
            break;
        }
        co_return;
    }
    canSendComment = true;
    const ResponceHandler<CommentItem> handler(*answer);
    // An answer arrived, but that alone does not mean success: the service can refuse within it,
    // or send no comment back. Such answers go on to the messages below, with the text left in the
    // box.
    if (!handler.Error() && handler.Result()) {
        // The count is stepped first, because ShowCounts writes it on the tab and CommentsLoaded
        // compares it with the number of rows.
        photo->set_comments_count(Stepped(photo->comments_count(), +1));
        if (commentsModel)
            commentsModel->AddSent(handler.Result());
        txtComment->setText(QString());
        ShowCounts();
        CommentsLoaded();
        co_return;
    }
    const QString reason = handler.Result() ? handler.Result()->reason() : QString();
    if (reason == QLatin1String("user_action_blocked"))
        ActionMessages::Show(LocalizedText("user_blocked_you", "%s blocked you.",
                                           photo->user() ? photo->user()->usernameShowXAml() : QString()));
    else
        ActionMessages::Show(LocalizedText("something_wrong", "Something went wrong."));
}

// Reads the photo and then its comments again. True means that the list was really read: it is
// false when the popup has gone, when no comment list was opened, or when the refresh ended with a
// network or content error. SendComment relies on this to tell "not posted" from "not known".
QCoro::Task<bool> PhotoDetailsPopup::ReloadComments(std::shared_ptr<Photo> photo)
{
    const std::weak_ptr<const int> alive = lifetime;
    // The photo comes first so that its comment count is fresh by the time the new rows are
    // compared with it.
    auto updating = PhotoExt::UpdatePhoto(photo);
    co_await updating;
    if (alive.expired())
        co_return false;
    ShowCounts();
    if (!commentData)
        co_return false;
    auto refreshing = commentData->Refresh();
    co_await refreshing;
    // The popup can be closed during the refresh without being destroyed; lifetime still holds
    // then, but commentData has been reset.
    if (alive.expired() || !commentData)
        co_return false;
    const Network::DataModel::ModelStates* const states = commentData->States();
    co_return states && states->NetworkErrorVisibility() != Platform::Visibility::Visible
        && states->ContentErrorVisibility() != Platform::Visibility::Visible;
}

// A picture or sticker travels as an ordinary comment whose text is the address between [img] and
// [/img], so it passes the same sign-in, single-send and lost-answer steps as typed text.
QCoro::Task<void> PhotoDetailsPopup::CommentAction(QString url)
{
    auto sending = SendComment(QStringLiteral("[img]") + url + QStringLiteral("[/img]"));
    co_await sending;
}

void PhotoDetailsPopup::txtComment_TextChanged(const QString& text)
{
    const std::optional<QString> prefix = MentionText::Prefix(text);
    suggestedUsers->clear();
    // The people come from suggestedUsersModel, which is made when the popup is first shown;
    // before that there is nothing to suggest. A lone "@" has an empty prefix and lists everyone
    // loaded.
    if (prefix && suggestedUsersModel) {
        for (const std::shared_ptr<SimpleUser>& user : MentionText::Candidates(suggestedUsersModel->Items(), *prefix)) {
            auto* item = new QListWidgetItem(user->usernameShowXAml(), suggestedUsers);
            // The row shows the display form of the name but carries the bare user name, which is
            // what Candidates matched and what goes into the comment.
            item->setData(Qt::UserRole, user->username());
        }
    }
    // As tall as its rows, up to four.
    const int shownRows = std::min(4, suggestedUsers->count());
    // With seven matches and rows 24 high the list is 4 * 24 = 96 plus its frame, and the rest is
    // reached by scrolling. An empty list has no row 0 to measure, so its height is left alone.
    if (shownRows > 0)
        suggestedUsers->setFixedHeight(shownRows * suggestedUsers->sizeHintForRow(0) + 2 * suggestedUsers->frameWidth());
    suggestedUsers->setVisible(shownRows > 0);
}

void PhotoDetailsPopup::suggestedUsers_ItemClick(const QString& userName)
{
    txtComment->setText(MentionText::Complete(txtComment->text(), userName));
    // Must come after setText. That call runs txtComment_TextChanged, which finds the completed
    // name behind the last "@" and shows the list again.
    suggestedUsers->setVisible(false);
    // Put off until the click has been dealt with, so that the list does not take the focus back.
    // The box is the timer's context, so the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, txtComment, [box = txtComment] {
        box->setFocus(Qt::OtherFocusReason);
        box->end(false);
    });
}

// Chooses between one row of four and two rows of two from the width the buttons ask for. If they
// need 460 and the widget has 400, two columns are used, and button 2 goes to row 2 / 2 = 1,
// column 2 % 2 = 0. A widget that has no width yet gets four columns.
void PhotoDetailsPopup::LayOutTabs()
{
    auto* const grid = static_cast<QGridLayout*>(tabRows->layout());
    const QList<QRadioButton*> buttons{rbLike, rbComment, rbRepost, rbCollection};
    int needed = 0;
    for (const QRadioButton* button : buttons)
        needed += button->sizeHint().width();
    const int columns = tabRows->width() > 0 && needed > tabRows->width() ? 2 : 4;
    // Called on every resize and every change of a count, this mostly has nothing to do. Stopping
    // here also keeps the grid's own resizing from laying it out over and over.
    if (tabColumns == columns)
        return;
    tabColumns = columns;
    for (QRadioButton* button : buttons)
        grid->removeWidget(button);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], int(i) / columns, int(i) % columns);
    // Columns 2 and 3 lose their stretch in the two-row form; empty columns that kept it would
    // still take half of the width.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, column < columns ? 1 : 0);
}

// Watches the tab row and the main window, and passes every event on to the base class.
// IsInitialized is asked before CurrentModel, since events can still arrive when the application's
// model is not there.
bool PhotoDetailsPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabRows && event->type() == QEvent::Resize)
        LayOutTabs();
    if (event->type() == QEvent::Resize && AppModel::IsInitialized() && watched == AppModel::CurrentModel().Window())
        PopupControl_VisibleBoundsChanged();
    return PopupControl::eventFilter(watched, event);
}

// Finds the part of the row that was hit with the same rectangles the delegate draws by, in the
// list's real direction. The kind set on the delegate decides how the row is read, so it must
// still be the one set along with the model.
void PhotoDetailsPopup::mainView_Clicked(const QModelIndex& index, QPoint at, bool rightButton)
{
    const QRect row = mainView->visualRect(index);
    const Qt::LayoutDirection direction = mainView->layoutDirection();
    switch (rows->RowKind()) {
    case DetailsRowDelegate::Kind::User:
        if (const std::shared_ptr<SimpleUser> user = DetailsRowDelegate::UserAt(index)) {
            // The row is the person: a tap anywhere on it but on Follow
            // opens their profile.
            const bool followShows = user->IsFollowingVisibility() == Platform::Visibility::Visible
                                     || user->InvIsFollowingVisibility() == Platform::Visibility::Visible;
            // Where no button is drawn, its rectangle is part of the row like the rest, and a tap
            // there opens the profile.
            if (followShows && DetailsRowDelegate::FollowRect(row, direction).contains(at))
                Button_Click_1(user);
            else
                OpenProfile(user->id());
        }
        break;
    case DetailsRowDelegate::Kind::Comment:
        if (const std::shared_ptr<CommentItem> comment = DetailsRowDelegate::CommentAt(index)) {
            const bool onAuthor = DetailsRowDelegate::NameRect(row, direction).contains(at)
                                  || DetailsRowDelegate::AvatarRect(row, direction).contains(at);
            // Links are looked up first, then the author, and the menu takes what is left. A
            // right-tap skips both and gets the menu anywhere on the row.
            const QString link = rightButton ? QString() : rows->CommentLinkAt(index, row, at);
            // A tap on the text opens the same menu as a right-tap; one on a
            // #tag, @name or link in it follows that.
            if (!link.isEmpty())
                rows->OpenLink(link);
            else if (onAuthor && !rightButton && comment->user)
                OpenProfile(comment->user->id());
            else
                comment_Tapped(comment, mainView->viewport()->mapToGlobal(at));
        }
        break;
    case DetailsRowDelegate::Kind::Collection:
        if (const std::shared_ptr<StasheryItem> collection = DetailsRowDelegate::CollectionAt(index))
            OpenInPopup(QString::fromLatin1(UserStasheryPage::PageType),
                        UserStasheryPage::Parameters(collection->user(), collection));
        break;
    }
}

void PhotoDetailsPopup::comment_Tapped(const std::shared_ptr<CommentItem>& comment, QPoint globalAt)
{
    const QString me = SignedInUserId();
    if (me.isEmpty())
        return;
    // Kept in a member because popup() returns at once; the menu's actions run later and read the
    // comment from here.
    menuComment = comment;
    const QString owner = currentPhoto && currentPhoto->user() ? currentPhoto->user()->id() : QString();
    const QString author = comment->user ? comment->user->id() : QString();
    // Open to the photo's owner and the comment's author. A missing owner or author gives an empty
    // id, which cannot match because me is not empty here.
    deleteItem->setVisible(me == owner || me == author);
    commentFlyout->popup(globalAt);
}

void PhotoDetailsPopup::replayItem_Click()
{
    const std::shared_ptr<CommentItem> comment = menuComment;
    if (!comment)
        return;
    // Replying to "anna" fills the box with "@anna " and replaces what was in it. The focus waits
    // for the next turn of the event loop, when the menu has closed.
    const QString reply = comment->user ? u'@' + comment->user->username() + u' ' : QStringLiteral(" ");
    QTimer::singleShot(0, txtComment, [box = txtComment, reply] {
        box->setFocus(Qt::OtherFocusReason);
        box->setText(reply);
        box->end(false);
    });
}

void PhotoDetailsPopup::copyItem_Click()
{
    if (!menuComment)
        return;
    QApplication::clipboard()->setText(menuComment->IsPictureComment() ? menuComment->ImageUrl() : menuComment->text);
}

QCoro::Task<void> PhotoDetailsPopup::deleteItem_Click()
{
    // Held locally, because opening the menu on another comment while the question is on screen
    // would change menuComment and delete the wrong one.
    const std::shared_ptr<CommentItem> comment = menuComment;
    if (!comment || !currentPhoto)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = ConfirmActionPopup::Show(LocalizedText("sure_want_to_delete", "Are you sure you want to delete?"),
                                           LocalizedText("gen_ok", "OK"), LocalizedText("gen_cancel", "Cancel"));
    if (!co_await asking || alive.expired())
        co_return;
    const std::shared_ptr<Photo> photo = currentPhoto;
    auto sending = SendServiceRequest(&C::GetRemoveCommentUrl, BaseRequestController::Type::Post, photo->id(),
                                      RequestParameters{{QStringLiteral("comment_id"), comment->id}});
    const ServiceAnswer answer = co_await sending;
    if (alive.expired())
        co_return;
    if (!answer) {
        ActionMessages::ShowFailure(answer.Failure);
        // Without an answer the comment may or may not be gone. Reading the list again shows
        // which, so neither the count nor the rows are changed by guess.
        if (FailureText::AnswerLost(answer.Failure)) {
            auto reloading = ReloadComments(photo);
            co_await reloading;
        }
        co_return;
    }
    const ResponceHandler<Responce> handler(*answer);
    const auto* refused = dynamic_cast<const Responce*>(handler.GetResult().get());
    // Removed already (elsewhere, or by an earlier try whose answer was
    // lost): the service holds it no more, so the list lets it go too.
    const bool goneAlready = handler.Error() && refused && refused->reason() == QLatin1String("comment_not_found");
    if (goneAlready) {
        ActionMessages::Show(LocalizedText("comment_removed_already", "This comment was removed already."));
    } else if (handler.Error() || !handler.Result()) {
        ActionMessages::Show(FailureText::Of(handler));
        co_return;
    }
    photo->set_comments_count(Stepped(photo->comments_count(), -1));
    if (commentsModel)
        commentsModel->Remove(comment);
    ShowCounts();
    CommentsLoaded();
}

// What the tap does is decided by the photo's flag at that moment, with an unknown flag taken as
// not liked. The repost button works the same way with its own flag and list.
QCoro::Task<void> PhotoDetailsPopup::likeFooter_Click()
{
    const std::shared_ptr<Photo> photo = currentPhoto;
    if (!photo)
        co_return;
    if (photo->IsLiked().value_or(false)) {
        auto unliking = photo->UnLikePhoto();
        auto acting = FooterAction(std::move(unliking), &PhotoDetailsPopup::likesModel);
        co_await acting;
    } else {
        auto liking = photo->LikePhoto();
        auto acting = FooterAction(std::move(liking), &PhotoDetailsPopup::likesModel);
        co_await acting;
    }
}

QCoro::Task<void> PhotoDetailsPopup::repostFooter_Clicked()
{
    const std::shared_ptr<Photo> photo = currentPhoto;
    if (!photo)
        co_return;
    if (photo->is_reposted().value_or(false)) {
        auto unreposting = photo->UnrepostPhoto();
        auto acting = FooterAction(std::move(unreposting), &PhotoDetailsPopup::repostsModel);
        co_await acting;
    } else {
        auto reposting = photo->RepostPhoto();
        auto acting = FooterAction(std::move(reposting), &PhotoDetailsPopup::repostsModel);
        co_await acting;
    }
}

// The list is named by a pointer to the member and looked up only after the wait. Closing may have
// reset that model meanwhile, and a plain pointer taken earlier would then point to a destroyed
// object. A list whose tab was not opened is null and needs no refresh.
QCoro::Task<void> PhotoDetailsPopup::FooterAction(QCoro::Task<bool> action,
                                                  std::unique_ptr<UserModel> PhotoDetailsPopup::*list)
{
    // The photo's own action updates its flag and count and says what failed.
    const std::weak_ptr<const int> alive = lifetime;
    co_await action;
    if (alive.expired())
        co_return;
    ShowCounts();
    if (UserModel* const model = (this->*list).get())
        model->Refresh();
}

// Asks for the opposite of the present state; an unknown one counts as not following, so the tap
// follows. After the wait only the guarded viewport pointer is used, so no lifetime test is
// needed. The repaint shows the button's new state.
QCoro::Task<void> PhotoDetailsPopup::Button_Click_1(std::shared_ptr<SimpleUser> user)
{
    if (!user)
        co_return;
    const QPointer<QWidget> view = mainView->viewport();
    auto following = CommunityPageSupport::FollowTelling(user, !user->Is_follow().value_or(false));
    co_await following;
    if (view)
        view->update();
}

void PhotoDetailsPopup::OpenProfile(const QString& userId)
{
    OpenInPopup(QStringLiteral("ProfilePageNew"), {{QStringLiteral("UserId"), userId}});
}

const std::shared_ptr<QList<std::shared_ptr<StasheryItem>>>& PhotoDetailsPopup::UserStasheryItems() const
{
    return userCollections->Items();
}

QCoro::Task<bool> PhotoDetailsPopup::GetUserStasheries()
{
    auto loading = userCollections->Load();
    co_return co_await loading;
}

QCoro::Task<void> PhotoDetailsPopup::collectionFooter_Tapped()
{
    // Two taps in a row open one control.
    if (stasheryControlOpen)
        co_return;
    stasheryControlOpen = true;
    const std::weak_ptr<const int> alive = lifetime;
    const std::shared_ptr<Photo> photo = currentPhoto;
    bool ready = false;
    // A thrown error is treated like a refused sign-in or a failed load. Letting it escape would
    // leave stasheryControlOpen set, and the footer would ignore every later tap.
    try {
        auto asking = EnsureSignedIn();
        if (co_await asking && !alive.expired()) {
            auto loading = GetUserStasheries();
            ready = co_await loading;
        }
    } catch (...) {
        ready = false;
    }
    if (alive.expired())
        co_return;
    if (!ready || !photo) {
        stasheryControlOpen = false;
        co_return;
    }
    // This popup keeps only what the photo could take, so later openings
    // narrow that further.
    userCollections->Set(UserCollections::CanTake(*userCollections->Items(), *photo));

    // The control is made only now, after the gate and the load, and counts
    // the photo the tap started on whatever the popup shows by then.
    const QPointer<PhotoDetailsPopup> self = this;
    // The first callback counts the photo even if the popup is gone, since it holds the photo
    // itself, and then updates the popup if it still exists. The second runs at closing and frees
    // the footer for the next tap; it must do so whether or not anything was added.
    UserCollections::ShowControl(
        userCollections->Items(), photo,
        [self, photo] {
            photo->set_streams_count(Stepped(photo->streams_count(), +1));
            if (!self)
                return;
            self->ShowCounts();
            if (self->stasheryModel)
                self->stasheryModel->Refresh();
        },
        [self] {
            AnalyticsLogger::Instance().AddToStashery(QStringLiteral("photo_browser_more_menu"));
            if (!self)
                return;
            self->stasheryControlOpen = false;
            emit self->StasheryControlClosed();
        });
}

QCoro::Task<void> PhotoDetailsPopup::stickerItem_Tapped()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = EnsureSignedIn();
    if (!co_await asking || alive.expired())
        co_return;
    const IO::Pipe<QString> picked(QStringLiteral("sticker selected as comment"));
    // Emptied before the chooser opens, so that an address left over from an earlier choice is not
    // read as the new one.
    picked.Clear();
    OpenInPopup(QStringLiteral("EditionDetailsChooser"), {{QStringLiteral("AddStickerAsCommentAction"), picked.Name()}});
    QString address;
    try {
        auto reading = IO::PipeManager::WaitAndReadAsync(picked, pickWaits.Token());
        // Stays suspended until the chooser writes an address or pickWaits is cancelled. If the
        // wait ends with an exception, no comment is sent.
        address = co_await reading;
    } catch (...) {
        co_return;
    }
    picked.Clear();
    if (!alive.expired() && !address.isEmpty())
        CommentAction(address);
}

QCoro::Task<void> PhotoDetailsPopup::photoItem_Tapped()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = EnsureSignedIn();
    if (!co_await asking || alive.expired())
        co_return;
    // Started before the page opens, so the reader is already waiting when a photo is picked. It
    // is not awaited here; it goes on by itself and posts the comment. Reader and page agree on
    // the pipe through PhotoBackPipeName.
    ListenPhotoPipe();
    OpenInPopup(QStringLiteral("UserPhotoPage"),
                {{QStringLiteral("Title"), LocalizedText("gen_photos", "Photos")},
                 {QStringLiteral("UrlDelegateString"), QStringLiteral("GetUserPhotosUrl")},
                 {QStringLiteral("RequestProperty"), QVariantMap{{QStringLiteral("id"), QStringLiteral("me")}}},
                 {QStringLiteral("PostPhotoAsComment"), true},
                 {QStringLiteral("PhotoPipe"), PhotoBackPipeName}});
}

QCoro::Task<void> PhotoDetailsPopup::ListenPhotoPipe()
{
    const std::weak_ptr<const int> alive = lifetime;
    const IO::Pipe<QUrl> pipe(PhotoBackPipeName);
    QUrl address;
    try {
        auto reading = IO::PipeManager::WaitAndReadAsync(pipe, pickWaits.Token());
        address = co_await reading;
    } catch (...) {
        co_return;
    }
    // The address is taken out once read, so that the next wait on this pipe does not receive it
    // again. This happens even if the popup has gone in the meantime.
    pipe.Clear();
    if (!alive.expired())
        CommentAction(address.toString());
}

void PhotoDetailsPopup::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    // A popup can be shown more than once; the people to suggest are asked for the first time only
    // and then kept for the popup's life.
    if (suggestedUsersModel)
        return;
    auto request = std::make_shared<RequestController>(&C::GetFollowingsUrl, BaseRequestController::Type::Get);
    request->Parameters().Set(QStringLiteral("id"), QStringLiteral("me"));
    request->Parameters().Set(QStringLiteral("limit"), QStringLiteral("-1"));
    // Not paged: the model loads the whole list by itself.
    suggestedUsersModel = std::make_unique<UserModel>(std::move(request));
}

// Ends everything that could still reach for the photo or the lists. The view and the error
// control let go of the models before these are destroyed, and running requests are cancelled
// before their models go. commentsModel is not among the cancelled ones because it only holds
// rows. Coroutines still waiting find currentPhoto and the list models empty when they resume.
void PhotoDetailsPopup::PhotoDetailsPopup_OnClose()
{
    pickWaits.Cancel();
    currentPhoto.reset();
    mainView->setModel(nullptr);
    listError->set_Model(nullptr);
    for (Network::DataModel::NetworkDataModelBase* model :
         std::initializer_list<Network::DataModel::NetworkDataModelBase*>{stasheryModel.get(), repostsModel.get(),
                                                                          likesModel.get(), commentData.get()})
        if (model)
            model->CancelRequests();
    stasheryModel.reset();
    repostsModel.reset();
    likesModel.reset();
    commentsModel.reset();
    commentData.reset();
    // The main window can be gone already when the application is shutting down, so it is asked
    // for only while the model exists.
    if (QWidget* window = AppModel::IsInitialized() ? AppModel::CurrentModel().Window() : nullptr)
        window->removeEventFilter(this);
}

} // namespace Quorbel
