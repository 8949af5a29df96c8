/*
 * Builds the notifications pane: two tabs, each with a list, an error control and a bar that
 * announces new events. Checking a tab makes its list model when there is none and puts it behind
 * the page. UpdateNotifications asks the controller for newer rows, keeps them aside and shows the
 * bar; tapping the bar moves them into the list. A refresh uses up such waiting rows first and
 * otherwise loads the newest page. Row clicks are resolved by the point of the press. Signing out
 * drops lists, waiting rows and controller, and signing in brings the own list back.
 */
#include "social/notifications/NotificationsPage.h"

#include "api/client/Merovant.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/community/NotificationItemsCollection.h"
#include "api/records/community/Photo.h"
#include "api/users/User.h"
#include "controls/lists/RefreshRequestedEventArgs.h"
#include "controls/lists/RefreshableListView.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/FireAndForget.h"
#include "core/net/ThreadNetworkManager.h"
#include "platform/ui/Frame.h"
#include "navigation/notifications/INotificationsBadgeManager.h"
#include "navigation/HomeRoutes.h"
#include "shell/widgets/ThemeIcon.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/notifications/NotificationRowDelegate.h"
#include "social/notifications/NotificationsDataModel.h"
#include "social/outside/BusyRing.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

// The client is held weakly, so the pane does not keep it alive; whoever uses it has to lock it
// and cope with null.
std::weak_ptr<Merovant>& Client()
{
    static std::weak_ptr<Merovant> client;
    return client;
}

QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
}

// Adds up the events inside the rows: three rows holding 3, 1 and 2 events give 6, although the
// list grows by three rows.
int EventCount(const NotificationsPage::Rows& rows)
{
    int count = 0;
    for (const auto& row : rows)
        count += static_cast<int>(row->Items.size());
    return count;
}

// The radio indicator is shrunk to nothing so that the button reads as a tab, and the checked one
// is marked by its underline instead.
const QString TabStyle = QStringLiteral(
    "QRadioButton { color: #b8b8c0; font-size: 14px; padding: 10px 14px; }"
    "QRadioButton::indicator { width: 0px; height: 0px; image: none; border: none; background: transparent; }"
    "QRadioButton:checked { color: white; font-weight: bold; border-bottom: 2px solid #19b4a6; }");
const QString BarStyle = QStringLiteral(
    "QPushButton { background: #19b4a6; border: none; min-height: 32px; }"
    "QLabel { color: white; font-weight: bold; }");

} // namespace

// Has to run before the page is constructed: the constructor locks the client once to connect the
// sign-in signals, and a page made earlier does not pick up a client set later.
void NotificationsPage::SetClient(std::weak_ptr<Merovant> client)
{
    Client() = std::move(client);
}

NotificationsPage::NotificationsPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QStringLiteral("NotificationsPage"));
    SetPageHeaderVisibility(false);
    auto* const root = new QWidget(this);
    root->setObjectName(QStringLiteral("NotificationsRoot"));
    root->setStyleSheet(QStringLiteral("#NotificationsRoot { background: #26262b; }"));
    auto* const layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* const header = new QWidget(root);
    auto* const headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 0, 4, 0);
    MyNotificationsBtn = new QRadioButton(Text("gen_me", "Me"), header);
    MyNotificationsBtn->setObjectName(QStringLiteral("MyNotificationsBtn"));
    FollowersNotificationsBtn = new QRadioButton(Text("social_following", "Following"), header);
    FollowersNotificationsBtn->setObjectName(QStringLiteral("FollowersNotificationsBtn"));
    for (QRadioButton* tab : {MyNotificationsBtn, FollowersNotificationsBtn}) {
        tab->setStyleSheet(TabStyle);
        tab->setCursor(Qt::PointingHandCursor);
        headerLayout->addWidget(tab);
    }
    headerLayout->addStretch(1);
    CloseButton = new QPushButton(QStringLiteral("✕"), header);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    ThemeIcon::DressSign(*CloseButton, QStringLiteral("window-close"), AppResources::gen_close());
    CloseButton->setFlat(true);
    CloseButton->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 16px; padding: 6px 10px; }"));
    headerLayout->addWidget(CloseButton);
    layout->addWidget(header);

    // MakeTab fills the member pointers through its reference parameters. InitMe and SetSection
    // below use them, so both tabs have to be built first.
    MyNotificationsGrid = MakeTab(QStringLiteral("My"), MyNotificationsView, OwnNotificationsLoadMoreBorder,
                                  OwnNotificationsCountBlock, MyNotificationsError);
    FollowersNotificationsGrid =
        MakeTab(QStringLiteral("Followers"), FollowersNotificationsView, FollowersNotificationsLoadMoreBorder,
                FollowersNotificationsCountBlock, FollowersNotificationsError);
    layout->addWidget(MyNotificationsGrid, 1);
    layout->addWidget(FollowersNotificationsGrid, 1);
    // Starts hidden and appears with the first pull on the Following list.
    FollowingRefreshIndikator = new QWidget(FollowersNotificationsGrid);
    FollowingRefreshIndikator->setObjectName(QStringLiteral("FollowingRefreshIndikator"));
    FollowingRefreshIndikator->hide();
    SetPageContent(root);

    ProgressRingCtrl = new Social::BusyRing(this);
    ProgressRingCtrl->setObjectName(QStringLiteral("ProgressRingCtrl"));
    ProgressRingCtrl->hide();

    // The comment picture viewer over the whole pane; a tap anywhere closes it.
    auto* const viewer = new QPushButton(this);
    // The viewer is a button as large as the pane, which makes its whole surface a single click
    // target.
    viewer->setFlat(true);
    viewer->setStyleSheet(QStringLiteral("QPushButton { background: rgba(0, 0, 0, 200); border: none; }"));
    PhotoViewerGrid = viewer;
    PhotoViewerGrid->setObjectName(QStringLiteral("PhotoViewerGrid"));
    auto* const viewerLayout = new QVBoxLayout(PhotoViewerGrid);
    CommentImg = new QLabel(PhotoViewerGrid);
    CommentImg->setObjectName(QStringLiteral("CommentImg"));
    CommentImg->setAlignment(Qt::AlignCenter);
    // The label lets the mouse through, so a tap on the picture itself reaches the button beneath
    // it and closes the viewer too.
    CommentImg->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewerLayout->addWidget(CommentImg);
    PhotoViewerGrid->hide();
    connect(viewer, &QPushButton::clicked, this, &NotificationsPage::CloseCommentPhoto_Tapped);

    // The own tab shows first; checked before the wiring, so no header click
    // is waited for.
    MyNotificationsBtn->setChecked(true);
    // The toggled signal is not connected yet, so the state that NotificationsBtn_Checked would
    // set is set by hand here: the list, the selected tab and the visible grid.
    InitMe();
    selectedTab = NotificationsTab::Me;
    SetSection(NotificationsTab::Me);

    auto* const tabs = new QButtonGroup(this);
    tabs->addButton(MyNotificationsBtn);
    tabs->addButton(FollowersNotificationsBtn);
    for (QRadioButton* tab : {MyNotificationsBtn, FollowersNotificationsBtn}) {
        // A switch raises toggled on both buttons, once with false for the tab being left and once
        // with true for the new one; just the latter is acted on.
        connect(tab, &QRadioButton::toggled, this, [this, tab](bool checked) {
            if (checked)
                NotificationsBtn_Checked(tab);
        });
        connect(tab, &QRadioButton::clicked, this, [this, tab] { HeaderButtons_Clicked(tab); });
    }
    // The viewer is closed along with the pane, otherwise its picture would still cover the lists
    // when the pane is shown again.
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        PhotoViewerGrid->hide();
        if (home.CloseNotifications)
            home.CloseNotifications();
    });
    connect(OwnNotificationsLoadMoreBorder, &QPushButton::clicked, this,
            &NotificationsPage::OwnNotificationsLoadMoreBorder_Tapped);
    connect(FollowersNotificationsLoadMoreBorder, &QPushButton::clicked, this,
            &NotificationsPage::FollowersNotificationsLoadMoreBorder_Tapped);
    // The lambda needs the handle of its own connection, which exists only once connect has
    // returned. Both share it through the pointer, so the first pull can show the indicator and
    // then end the connection.
    auto pullConnection = std::make_shared<QMetaObject::Connection>();
    *pullConnection = connect(FollowersNotificationsView, &RefreshableListView::PullProgressChanged, this,
                              [this, pullConnection] {
                                  FollowingRefreshIndikator->show();
                                  disconnect(*pullConnection);
                              });

    // Without a living client the page still works, but it hears of no sign-in or sign-out.
    if (const auto client = Client().lock()) {
        clientConnections << connect(client.get(), &Merovant::OnLogIn, this, &NotificationsPage::Instance_OnLogIn);
        clientConnections << connect(client.get(), &Merovant::OnLogOut, this, &NotificationsPage::Instance_OnLogOut);
    }
}

NotificationsPage::~NotificationsPage()
{
    // Cut here, while the members still exist; the QObject base would drop the connections only
    // after the members are destroyed.
    for (const auto& connection : clientConnections)
        disconnect(connection);
}

// Builds one tab from top to bottom as bar, error control and list, where the list takes the
// remaining height. The widgets are handed back through the reference parameters and are owned by
// the returned grid.
QWidget* NotificationsPage::MakeTab(const QString& name, RefreshableListView*& view, QPushButton*& bar,
                                    QLabel*& count, NetworkErrorControl*& error)
{
    auto* const grid = new QWidget(this);
    grid->setObjectName(name + QStringLiteral("NotificationsGrid"));
    auto* const layout = new QVBoxLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new QPushButton(grid);
    // Object names start with the given name, except that the bar and the count of the own tab
    // start with Own instead of My.
    bar->setObjectName(name == QLatin1String("My") ? QStringLiteral("OwnNotificationsLoadMoreBorder")
                                                   : QStringLiteral("FollowersNotificationsLoadMoreBorder"));
    bar->setStyleSheet(BarStyle);
    bar->setCursor(Qt::PointingHandCursor);
    auto* const barLayout = new QHBoxLayout(bar);
    count = new QLabel(bar);
    count->setObjectName(name == QLatin1String("My") ? QStringLiteral("OwnNotificationsCountBlock")
                                                     : QStringLiteral("FollowersNotificationsCountBlock"));
    count->setAlignment(Qt::AlignCenter);
    // Clicks on the count fall through to the bar, whose clicked signal moves the waiting rows.
    count->setAttribute(Qt::WA_TransparentForMouseEvents);
    barLayout->addWidget(count);
    bar->hide();
    layout->addWidget(bar);
    error = new NetworkErrorControl(grid);
    layout->addWidget(error);
    view = new RefreshableListView(grid);
    view->setObjectName(name + QStringLiteral("NotificationsView"));
    // The view does not take ownership of its delegate, so the delegate is made a child of the
    // view and goes with it.
    view->setItemDelegate(new NotificationRowDelegate(view));
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("QListView { background: #26262b; }"));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    // A grouped row is taller by its strip.
    view->setUniformItemSizes(false);
    layout->addWidget(view, 1);
    // Where the press lands picks the part of the row the click hits.
    view->viewport()->installEventFilter(this);
    // The parameter is a reference to a member, but the capture by copy stores the pointer it
    // holds at this moment. The view therefore has to be assigned before the connections are made.
    connect(view, &QListView::clicked, this, [this, view](const QModelIndex& index) { Row_Clicked(view, index); });
    connect(view, &RefreshableListView::RefreshRequested, this,
            [this, view](QObject*, RefreshRequestedEventArgs* args) {
                // Taking the deferral keeps the pull open until Complete is called, which happens
                // after the refresh has ended.
                const std::shared_ptr<Deferral> deferral = args->GetDeferral();
                const NotificationsTab tab =
                    view == MyNotificationsView ? NotificationsTab::Me : NotificationsTab::Following;
                // The values go in as parameters and not as captures: parameters are copied into
                // the coroutine's frame, whereas captures stay in the temporary lambda, which is
                // gone by the time the coroutine resumes after its first wait.
                FireAndForget([](QPointer<NotificationsPage> self, NotificationsTab tab,
                                 std::shared_ptr<Deferral> deferral) -> QCoro::Task<void> {
                    auto refresh = self->Refresh(tab);
                    co_await refresh;
                    deferral->Complete();
                }(this, tab, deferral));
            });
    return grid;
}

// --- tabs ------------------------------------------------------------------------

void NotificationsPage::InitMe()
{
    // An existing list is kept with its rows and scroll state; a new one is made just when there
    // is none, as on the first start or after a sign-out.
    if (!ownNotifications) {
        SetList(NotificationType::Me, std::make_unique<NotificationsDataModel>(NotificationType::Me));
        MyNotificationsBtn->setChecked(true);
        // Checking the button may have raised toggled, which sets the mark. No click follows a
        // check made by code, so the mark is taken back at once and the next header click
        // refreshes.
        isNewTabChecked = false;
    }
    SetModel(new Network::DataModel::DataModelPageAdapter(*ownNotifications));
}

void NotificationsPage::InitFollowing()
{
    if (!followingsNotifications)
        SetList(NotificationType::Following, std::make_unique<NotificationsDataModel>(NotificationType::Following));
    SetModel(new Network::DataModel::DataModelPageAdapter(*followingsNotifications));
}

// The view and the error control get the new model before the move at the end destroys the old
// one, since neither of them owns it. The page's adapter still refers to the replaced list at that
// point, so callers set a new adapter right afterwards.
void NotificationsPage::SetList(NotificationType type, std::unique_ptr<NotificationsDataModel> model)
{
    const bool me = type == NotificationType::Me;
    (me ? MyNotificationsView : FollowersNotificationsView)->setModel(model.get());
    (me ? MyNotificationsError : FollowersNotificationsError)->set_Model(model.get());
    (me ? ownNotifications : followingsNotifications) = std::move(model);
}

void NotificationsPage::NotificationsBtn_Checked(QAbstractButton* button)
{
    // A click that switches the tab comes right after this, in the same turn
    // of the event loop; a tab checked by code gets no click, and its mark
    // must not swallow the user's next one.
    isNewTabChecked = true;
    QTimer::singleShot(0, this, [this] { isNewTabChecked = false; });
    if (button == MyNotificationsBtn) {
        // A list that came back empty gets a fresh one, which loads again.
        if (!ownNotifications || (ownNotifications->rowCount() == 0 && !ownNotifications->IsLoadRunning())) {
            SetList(NotificationType::Me, std::make_unique<NotificationsDataModel>(NotificationType::Me));
            // The adapter is replaced here, before the early return below, because the own tab can
            // already be the selected one, for example when signing in again after a sign-out.
            SetModel(new Network::DataModel::DataModelPageAdapter(*ownNotifications));
        }
        if (selectedTab == NotificationsTab::Me)
            return;
        SetModel(new Network::DataModel::DataModelPageAdapter(*ownNotifications));
        selectedTab = NotificationsTab::Me;
        SetSection(selectedTab);
    } else if (button == FollowersNotificationsBtn) {
        if (selectedTab == NotificationsTab::Following)
            return;
        // Has to come before the section is switched, so that the grid already has its list when
        // it becomes visible.
        InitFollowing();
        selectedTab = NotificationsTab::Following;
        SetSection(selectedTab);
    }
}

void NotificationsPage::HeaderButtons_Clicked(QAbstractButton* button)
{
    // The click that completes a tab switch does not refresh as well.
    if (isNewTabChecked) {
        isNewTabChecked = false;
        return;
    }
    if (button == MyNotificationsBtn)
        FireAndForget(Refresh(NotificationsTab::Me));
    else if (button == FollowersNotificationsBtn)
        FireAndForget(Refresh(NotificationsTab::Following));
}

void NotificationsPage::SetSection(NotificationsTab tab)
{
    // None leaves the visible grid as it is instead of hiding both.
    if (tab == NotificationsTab::None)
        return;
    MyNotificationsGrid->setVisible(tab == NotificationsTab::Me);
    FollowersNotificationsGrid->setVisible(tab == NotificationsTab::Following);
}

void NotificationsPage::CheckOwnNotificationsButton()
{
    // Checking the checked button raises nothing, yet a list that is gone or
    // empty is made anew all the same.
    if (MyNotificationsBtn->isChecked())
        NotificationsBtn_Checked(MyNotificationsBtn);
    else
        MyNotificationsBtn->setChecked(true);
}

// --- new events --------------------------------------------------------------------

void NotificationsPage::UpdateNotifications()
{
    // The two updates run independently; neither waits for the other, and each sets its own bar
    // when its answer arrives.
    FireAndForget(UpdateOwnNotifications(false));
    FireAndForget(UpdateFollowersNotifications(false));
}

// With forInstert set the bar stays untouched, because the caller moves the rows into the list
// itself as soon as this returns.
QCoro::Task<void> NotificationsPage::UpdateOwnNotifications(bool forInstert)
{
    // The page can be deleted while the answer is awaited. The guard lives in the coroutine's
    // frame, so it can be asked afterwards, before a member is touched.
    const QPointer<NotificationsPage> self(this);
    auto update = NotificationsController::get_Instance()->UpdateOwnNotifications();
    std::optional<Rows> unread = co_await update;
    if (!self)
        co_return;
    // The controller answers with its whole unread list, earlier waiting rows included, so the old
    // value is replaced and not added to.
    UnreedOwnNotifications = std::move(unread);
    if (!forInstert)
        ShowBar(OwnNotificationsLoadMoreBorder, OwnNotificationsCountBlock, UnreedOwnNotifications);
}

QCoro::Task<void> NotificationsPage::UpdateFollowersNotifications(bool forInstert)
{
    const QPointer<NotificationsPage> self(this);
    auto update = NotificationsController::get_Instance()->UpdateFollowingNotifications();
    std::optional<Rows> unread = co_await update;
    if (!self)
        co_return;
    UnreedFollowersNotifications = std::move(unread);
    if (!forInstert)
        ShowBar(FollowersNotificationsLoadMoreBorder, FollowersNotificationsCountBlock, UnreedFollowersNotifications);
}

void NotificationsPage::ShowBar(QPushButton* bar, QLabel* count, const std::optional<Rows>& unread)
{
    // None means that nothing was ever fetched, which says nothing about new events, so the bar
    // keeps its state. An empty list does say there are none and hides it.
    if (!unread)
        return;
    if (unread->isEmpty()) {
        bar->hide();
        return;
    }
    // The bar counts events, not the rows they are grouped in.
    count->setText(QStringLiteral("%1 %2").arg(EventCount(*unread)).arg(Text("my_network_new_items_notif", "New Items")));
    bar->show();
}

void NotificationsPage::MoveIntoList(std::optional<Rows>& unread, QPushButton* bar, NotificationType type)
{
    // The controller keeps its own unread list. It is reset as well, or the next update would
    // answer again with the rows that are moved into the list here.
    NotificationsController& controller = *NotificationsController::get_Instance();
    if (type == NotificationType::Me)
        controller.NewOwnNotificationsAreRead();
    else
        controller.NewFollowingNotificationsAreRead();
    bar->hide();
    if (!unread)
        return;
    // Each row goes in at the top, so the loop runs from the last to the first to keep the order:
    // for waiting rows A, B, C it inserts C, then B, then A, and the list begins with A, B, C.
    for (qsizetype i = unread->size() - 1; i >= 0; --i) {
        if (type == NotificationType::Me) {
            // Makes the list if there is none yet; once it exists, later rounds keep it.
            InitMe();
            ownNotifications->InsertRow(0, unread->at(i));
        } else {
            InitFollowing();
            followingsNotifications->InsertRow(0, unread->at(i));
        }
    }
    // Leaves an empty list behind, so a second tap inserts nothing twice and the next refresh asks
    // for the newest page.
    unread->clear();
}

void NotificationsPage::OwnNotificationsLoadMoreBorder_Tapped()
{
    MoveIntoList(UnreedOwnNotifications, OwnNotificationsLoadMoreBorder, NotificationType::Me);
}

void NotificationsPage::FollowersNotificationsLoadMoreBorder_Tapped()
{
    MoveIntoList(UnreedFollowersNotifications, FollowersNotificationsLoadMoreBorder, NotificationType::Following);
}

void NotificationsPage::InsertMe()
{
    FireAndForget(InsertMeAsync());
}

void NotificationsPage::InsertFollowing()
{
    FireAndForget(InsertFollowingAsync());
}

QCoro::Task<void> NotificationsPage::InsertMeAsync()
{
    const QPointer<NotificationsPage> self(this);
    auto update = UpdateOwnNotifications(true);
    co_await update;
    if (!self)
        co_return;
    // The rows go in before the tab is checked, because checking it replaces an own list that is
    // empty and idle; with rows inserted, the list stays.
    OwnNotificationsLoadMoreBorder_Tapped();
    MyNotificationsBtn->setChecked(true);
}

QCoro::Task<void> NotificationsPage::InsertFollowingAsync()
{
    const QPointer<NotificationsPage> self(this);
    auto update = UpdateFollowersNotifications(true);
    co_await update;
    if (!self)
        co_return;
    // Checking a button that is already checked raises no signal, so in that case the home page is
    // told directly.
    if (FollowersNotificationsBtn->isChecked()) {
        if (home.FollowingNotificationsAreSeen)
            home.FollowingNotificationsAreSeen();
    } else {
        FollowersNotificationsBtn->setChecked(true);
    }
    FollowersNotificationsLoadMoreBorder_Tapped();
}

QCoro::Task<void> NotificationsPage::Refresh(NotificationsTab type)
{
    if (type == NotificationsTab::None)
        co_return;
    const QPointer<NotificationsPage> self(this);
    ProgressRingCtrl->show();
    ProgressRingCtrl->raise();
    const bool me = type == NotificationsTab::Me;
    // The flag is kept per tab, so a refresh of one tab does not block a refresh of the other.
    bool& running = me ? isRefreshingMe : isRefreshingFollowing;
    // A second pull while one runs leaves the ring to the first.
    if (running)
        co_return;
    // Waiting rows are newer than the list and already here, so they are moved in without a
    // request. If there are none, the newest page is loaded.
    std::optional<Rows>& unread = me ? UnreedOwnNotifications : UnreedFollowersNotifications;
    if (unread && !unread->isEmpty()) {
        if (me)
            OwnNotificationsLoadMoreBorder_Tapped();
        else
            FollowersNotificationsLoadMoreBorder_Tapped();
    } else {
        if (me)
            InitMe();
        else
            InitFollowing();
        NotificationsDataModel* const model = me ? ownNotifications.get() : followingsNotifications.get();
        running = true;
        // The model's refresh also puts the stream's request back to the newest page before it
        // loads.
        auto refresh = model->Refresh();
        co_await refresh;
        if (!self)
            co_return;
        (me ? isRefreshingMe : isRefreshingFollowing) = false;
    }
    ProgressRingCtrl->hide();
}

// --- rows ------------------------------------------------------------------------

std::optional<QUrl> NotificationsPage::CommentPictureAddress(const QString& comment)
{
    static const QString Open = QStringLiteral("[img]");
    static const QString Close = QStringLiteral("[/img]");
    // The tags take 5 and 6 characters, so a comment of 40 characters leaves 29 for the address,
    // starting at position 5. Demanding at least 11 keeps that length from falling below zero;
    // exactly 11 leaves an empty address, which the validity check below turns down.
    if (!comment.startsWith(Open) || !comment.endsWith(Close) || comment.size() < Open.size() + Close.size())
        return std::nullopt;
    const QUrl address(comment.mid(Open.size(), comment.size() - Open.size() - Close.size()).trimmed());
    // A comment could point anywhere; only web pictures are fetched.
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))
        || address.host().isEmpty())
        return std::nullopt;
    return address;
}

void NotificationsPage::PhotoComment_Click(const NotificationItemsCollection& row)
{
    if (row.Items.isEmpty())
        return;
    const std::optional<QUrl> address = CommentPictureAddress(row.Items.front()->data);
    if (!address)
        return;
    // Clears the previous picture first, so it does not show while the new one loads or when
    // loading fails.
    CommentImg->clear();
    // The viewer is in no layout, so it is sized to the page by hand and raised above its
    // siblings.
    PhotoViewerGrid->setGeometry(rect());
    PhotoViewerGrid->show();
    PhotoViewerGrid->raise();
    QNetworkReply* const reply = Net::ThreadNetworkManager(Net::NetworkPool::Downloads).get(QNetworkRequest(*address));
    // The reply can finish after the page and its label are gone, so the label is reached through
    // a guarded pointer.
    const QPointer<QLabel> target(CommentImg);
    // The reply itself is the context object, not the page, so this still runs and disposes of the
    // reply when the page was deleted meanwhile.
    connect(reply, &QNetworkReply::finished, reply, [reply, target] {
        reply->deleteLater();
        QImage picture;
        if (!target || reply->error() != QNetworkReply::NoError || !picture.loadFromData(reply->readAll()))
            return;
        // Shrinks a large picture but does not enlarge a small one. For a label of 400 x 600 and a
        // picture of 1000 x 300 the room is 400 x 300, and keeping the proportions gives 400 x
        // 120.
        const QSize room = target->size().boundedTo(picture.size());
        target->setPixmap(QPixmap::fromImage(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
}

void NotificationsPage::CloseCommentPhoto_Tapped()
{
    PhotoViewerGrid->hide();
}

void NotificationsPage::Row_Clicked(RefreshableListView* view, const QModelIndex& index)
{
    const auto row = NotificationRowDelegate::RowOf(index);
    if (!row || row->Items.isEmpty())
        return;
    // The clicked signal carries an index but no position, so the point comes from eventFilter,
    // which stored the last press under this viewport.
    const QPoint point = pressPoints.value(view->viewport());
    const auto& first = row->Items.front();
    const QRect rect = view->visualRect(index);
    const Qt::LayoutDirection direction = view->layoutDirection();
    switch (NotificationRowDelegate::ZoneAt(rect, direction, point, *row)) {
    case NotificationRowDelegate::Zone::Left:
        OpenUser(first->user);
        break;
    case NotificationRowDelegate::Zone::Right:
        // The picture there: the follower's, or the photo; none otherwise.
        if (row->Action() == NotificationAction::FollowerAdded || first->photo)
            OpenRowSubject(*row);
        break;
    case NotificationRowDelegate::Zone::Middle: {
        // The tests run from the narrowest target to the widest and the first hit wins: the strip,
        // a user linked in the sentence, a picture comment, and finally the row's own subject.
        if (const std::optional<int> position = NotificationRowDelegate::StripAt(rect, direction, point, *row)) {
            // A grouped row's strip: one of the further users, or one of the
            // photos, which the browser then pages through.
            if (const auto users = row->UsersList(); users && !users->isEmpty())
                OpenUser(users->value(*position));
            else if (const auto photos = row->PhotoList(); photos && !photos->isEmpty())
                OpenPhotoBrowser(*photos, photos->value(*position));
        } else if (const auto user = NotificationRowDelegate::UserLinkAt(rect, direction, point, *row, view->font())) {
            OpenUser(user);
        } else if (CommentPictureAddress(first->data)) {
            PhotoComment_Click(*row);
        } else {
            // The rest of the sentence is the row's own: it opens what the
            // row is about, as its picture at the right does.
            OpenRowSubject(*row);
        }
        break;
    }
    }
}

void NotificationsPage::OpenRowSubject(const NotificationItemsCollection& row)
{
    // The row must hold at least one event; Row_Clicked has already turned empty rows away.
    const auto& first = row.Items.front();
    // A follow is about the follower; a row without a photo names only its user.
    if (row.Action() == NotificationAction::FollowerAdded || !first->photo)
        OpenUser(first->user);
    else
        OpenPhotoBrowser({first->photo}, first->photo);
}

void NotificationsPage::OpenUser(const std::shared_ptr<User>& user)
{
    // A null user ends here quietly. That covers a strip position beyond the end of the user list,
    // for which value() gives a null pointer.
    Platform::Frame* const frame = HomeRoutes::BaseFrame();
    if (!user || !frame)
        return;
    frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), user->id()}});
}

void NotificationsPage::OpenPhotoBrowser(QList<std::shared_ptr<Photo>> photos, std::shared_ptr<Photo> photo)
{
    PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(std::move(photos)), std::move(photo));
}

// --- sign-in -------------------------------------------------------------------------

void NotificationsPage::Instance_OnLogIn()
{
    if (const auto badges = INotificationsBadgeManager::Current())
        badges->StartTimer(true);
    // A sign-out leaves no lists behind, so this makes the own list anew and brings its tab to the
    // front.
    CheckOwnNotificationsButton();
}

void NotificationsPage::Instance_OnLogOut()
{
    if (const auto badges = INotificationsBadgeManager::Current())
        badges->StopTimer();
    // The order matters: views, error controls and the page let go of the models first, and only
    // then are the lists they point to destroyed.
    MyNotificationsView->setModel(nullptr);
    FollowersNotificationsView->setModel(nullptr);
    MyNotificationsError->set_Model(nullptr);
    FollowersNotificationsError->set_Model(nullptr);
    // Drops the stored first ids and the singleton, so the next user starts with a fresh
    // controller and not with the anchors of the previous one.
    NotificationsController::CleanUp();
    SetModel(nullptr);
    ownNotifications.reset();
    followingsNotifications.reset();
    // Rows still waiting belong to the user who signed out and must not reach the next one's list.
    UnreedOwnNotifications = Rows();
    UnreedFollowersNotifications = Rows();
    OwnNotificationsLoadMoreBorder->hide();
    FollowersNotificationsLoadMoreBorder->hide();
}

// Notes where each press lands, in the coordinates of the watched viewport and under its own key,
// so the two lists do not mix. The event is passed on, so the view still handles the press itself.
bool NotificationsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        pressPoints.insert(watched, static_cast<QMouseEvent*>(event)->position().toPoint());
    return BasePage::eventFilter(watched, event);
}

// --- size ---------------------------------------------------------------------------

void NotificationsPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    Grid_SizeChanged(event->size().width());
    // The ring is in no layout and is placed by hand, centred across and a third of the way down:
    // at a page width of 400 and a ring width of 40 its left edge is at 180.
    ProgressRingCtrl->move((width() - ProgressRingCtrl->sizeHint().width()) / 2, height() / 3);
    ProgressRingCtrl->resize(ProgressRingCtrl->sizeHint());
}

void NotificationsPage::Grid_SizeChanged(int width)
{
    itemWidth = width - 8;
    // Keeps an open viewer covering the whole pane while the window changes size.
    PhotoViewerGrid->setGeometry(0, 0, width, height());
}

} // namespace Quorbel
