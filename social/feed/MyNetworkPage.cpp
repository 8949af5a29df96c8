/*
 * Runs the network page: it picks a feed, shows its photos as cards and carries out what is
 * pressed on them. ShowFollowingOrFeatured and ShowRWK each build a request, and ShowFeed turns it
 * into a new MyNetworkDataModel wired to the list, the error control and the page. DropFeed undoes
 * that wiring and has to run before a feed is replaced. A change of sign-in rebuilds the feed,
 * since its request and the way its answers are read depend on it. Card actions are coroutines
 * that may outlive the page, so they test a QPointer after waiting.
 */
#include "social/feed/MyNetworkPage.h"

#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/urls/RequestParameters.h"
#include "api/users/User.h"
#include "controls/layout/WrapPanel.h"
#include "controls/links/IActionLinkRouter.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoModelSource.h"
#include "social/feed/ColumnRules.h"
#include "social/feed/FeedStickerCards.h"
#include "social/photos/HeaderRowModel.h"
#include "social/feed/MyNetworkDataModel.h"
#include "social/people/CommunityPageSupport.h"
#include "social/photos/PhotoTileList.h"

#include "api/answers/ResponceHandler.h"
#include "api/answers/ResponcHandlerException.h"
#include "api/records/common/LocalizedText.h"
#include "api/users/SimpleUser.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/InPlacePress.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoListSource.h"
#include "social/feed/BellButton.h"
#include "texts/AppResources.h"

#include <QTimer>

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

// Null until SetClient installs a client, in which case Client() falls back to the shared
// instance.
std::shared_ptr<Merovant>& InstalledClient()
{
    static std::shared_ptr<Merovant> client;
    return client;
}

// Looked up anew on each call, while a page connects to the client it finds at construction. A
// client therefore has to be installed before the page is made, or the page would listen to one
// client and ask another.
Merovant& Client() { return InstalledClient() ? *InstalledClient() : Merovant::Instance(); }

// One set shared by the pages. An entry left empty means that its popup is not offered, which
// callers test before calling.
MyNetworkPage::CardOpeners& Openers()
{
    static MyNetworkPage::CardOpeners openers;
    return openers;
}

// The values are positions: the texts added to MoreMenu and the flags in PrepareMoreMenu follow
// this same order, so an item added or moved here must be added or moved there too.
enum MenuItem { ShareItem, RepostItem, AddToCollectionItem, EditDetailItem, DeleteItem, ReportItem, CopyUrlItem };

QFrame* Block(const QString& name)
{
    auto* block = new QFrame;
    block->setObjectName(name);
    block->setFrameShape(QFrame::StyledPanel);
    return block;
}


// The menu is gone by the time the answer comes and the card shows no
// repost: a change that went through says so, as the photo browser does; a
// failure says why on its own.
QCoro::Task<void> RepostOrUndo(std::shared_ptr<Photo> photo)
{
    // Both calls are read as answering whether the photo is reposted afterwards, so false is the
    // success of an undo and true the success of a repost. An unknown state counts as not
    // reposted.
    if (photo->is_reposted().value_or(false)) {
        auto unreposting = photo->UnrepostPhoto();
        if (!co_await unreposting)
            ShowMessage::ShowPopup(AppResources::repost_removed());
        co_return;
    }
    auto reposting = photo->RepostPhoto();
    if (co_await reposting)
        ShowMessage::ShowPopup(AppResources::gen_reposted());
}

} // namespace

// Builds and wires the widgets but loads nothing: the first feed is made when the page is loaded
// or the sign-in state changes.
MyNetworkPage::MyNetworkPage()
    : MynetworkHeader(Block(QStringLiteral("MynetworkHeader"))),
      SignInButton(new QPushButton(AppResources::btn_signin())), hashtagGridView(new QWidget),
      StickerCards(new FeedStickerCards),
      NetworkError(new NetworkErrorControl), GridEmptyState(Block(QStringLiteral("GridEmptyState"))),
      DiscoverArtistsBtn(new QPushButton(AppResources::find_artists_discover_artists())),
      MyNetworkGridView(new PhotoTileList(true)), NotificationButton(BellButton::Create()),
      HeaderBtn(new QPushButton), HeaderMenu(new QMenu(this)), MoreMenu(new QMenu(this)),
      listModel(std::make_unique<HeaderRowModel>()), taps(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    setObjectName(PageType);
    SetPageTitle(AppResources::social_my_network());
    hashtagGridView->setObjectName(QStringLiteral("hashtagGridView"));
    MyNetworkGridView->setObjectName(QStringLiteral("MyNetworkGridView"));
    SignInButton->setObjectName(QStringLiteral("SignInButton"));
    ThemeIcon::Dress(*SignInButton, QStringLiteral("system-log-in"));
    DiscoverArtistsBtn->setObjectName(QStringLiteral("DiscoverArtistsBtn"));
    ThemeIcon::Dress(*DiscoverArtistsBtn, QStringLiteral("user-others"));

    auto* header = new QHBoxLayout(MynetworkHeader);
    auto* invitation = new QLabel(AppResources::feed_sign_in_hint());
    invitation->setWordWrap(true);
    header->addWidget(invitation, 1);
    header->addWidget(SignInButton);
    // ShowChips adds its buttons through this widget's layout, so the panel has to be in place
    // before the first chips.
    new WrapPanel(hashtagGridView);
    auto* empty = new QVBoxLayout(GridEmptyState);
    empty->addWidget(new QLabel(AppResources::txt_start_follow_friends()));
    empty->addWidget(DiscoverArtistsBtn, 0, Qt::AlignLeft);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MynetworkHeader);
    layout->addWidget(hashtagGridView);
    layout->addWidget(NetworkError);
    layout->addWidget(GridEmptyState);
    layout->addWidget(MyNetworkGridView, 1);
    auto* const sides = new QWidget;
    auto* const sidesLayout = new QHBoxLayout(sides);
    sidesLayout->setContentsMargins(0, 0, 0, 0);
    sidesLayout->addWidget(SideAds.adSectionLeft);
    sidesLayout->addWidget(content, 1);
    sidesLayout->addWidget(SideAds.adSectionRight);
    SetPageContent(sides);
    HeaderBtn->setObjectName(QStringLiteral("HeaderBtn"));
    ButtonDressCheck::KeepWords(*HeaderBtn);
    HeaderBtn->setFlat(true);
    HeaderMenu->setObjectName(QStringLiteral("HeaderMenu"));
    // Added without a text because its name depends on the sign-in state. UpdateHeaderLabels fills
    // it in and finds it as the menu's first action, so it must stay first.
    HeaderMenu->addAction(QString(), this, &MyNetworkPage::ShowFollowingOrFeatured);
    HeaderMenu->addAction(AppResources::gen_reworkable(), this, &MyNetworkPage::ShowRWK);
    connect(HeaderBtn, &QPushButton::clicked, this, &MyNetworkPage::HeaderBtn_Click);
    // Clears the flag however the menu closes, by a choice or by a press elsewhere; otherwise
    // HeaderBtn_Click would refuse to open it again.
    connect(HeaderMenu, &QMenu::aboutToHide, this, [this] { isHeaderPopupOpen = false; });
    auto* titleContent = new QWidget;
    auto* title = new QHBoxLayout(titleContent);
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(HeaderBtn);
    title->addStretch(1);
    title->addWidget(NotificationButton);
    SetPageTitleContent(titleContent);
    // Needs both the button and the menu's first action, so it comes after they are set up.
    UpdateHeaderLabels();
    badge = NotificationBadge::Attach(NotificationButton);
    GridEmptyState->setVisible(false);
    hashtagGridView->setVisible(false);
    MynetworkHeader->setVisible(!IsSignedIn());

    // The sticker rows are the list's first row, laid out and scrolled with
    // the cards: pinned above them they would leave a small window little
    // room for a card. The holder keeps the cards' own visibility: with no
    // sticker cards the row takes no height.
    auto* const stickerRow = new QWidget;
    stickerRow->setObjectName(QStringLiteral("StickerRow"));
    auto* const stickerLayout = new QVBoxLayout(stickerRow);
    stickerLayout->setContentsMargins(0, 0, 0, 0);
    stickerLayout->addWidget(StickerCards);
    MyNetworkGridView->SetHeader(stickerRow);
    MyNetworkGridView->setModel(listModel.get());
    // Cards fit the list's width and, so that one shows whole, its height.
    const auto fitCards = [this] {
        MyNetworkGridView->SetTileSize(
            ColumnRules::FeedCard(MyNetworkGridView->LayoutWidth(), MyNetworkGridView->viewport()->height()),
            ColumnRules::FeedSpacing);
    };
    // The card size depends on width and height alike, so a change of either fits the cards again.
    connect(MyNetworkGridView, &PhotoTileList::ViewportWidthChanged, this, fitCards);
    connect(MyNetworkGridView, &PhotoTileList::ViewportHeightChanged, this, fitCards);
    connect(MyNetworkGridView, &PhotoTileList::ZoneClicked, this, &MyNetworkPage::Card_Clicked);
    StickerCards->SeeAll = [this](const QString& contentUrl, const QString& title) {
        SeeAllStickers_Tapped(contentUrl, title);
    };
    // The list asks back for each photo's follow mark, so after a change to justFollowed a repaint
    // of the viewport is enough to show it.
    MyNetworkGridView->SetFollowLook([this](const Photo& photo) { return FollowLookOf(photo); });
    clock.start();
    tapTimer.setSingleShot(true);
    // A coarse timer may be off by five percent, which for a wait of 400 ms is 20 ms; the precise
    // type keeps the end of the double-tap wait close to its due time.
    tapTimer.setTimerType(Qt::PreciseTimer);
    connect(&tapTimer, &QTimer::timeout, this, &MyNetworkPage::SingleTapDue);
    MoreMenu->setObjectName(QStringLiteral("MoreMenu"));
    const QStringList items{LocalizedText("gen_share", "Share"),
                            LocalizedText("gen_repost", "Repost"),
                            LocalizedText("image_add_to_collection", "Add to collection"),
                            LocalizedText("button_edit_photo", "Edit details"),
                            LocalizedText("gen_delete", "Delete"),
                            LocalizedText("profile_settings_report", "Report"),
                            LocalizedText("gen_copy_link", "Copy link")};
    // Added in the order of the MenuItem values, which index the actions below.
    for (const QString& text : items)
        MoreMenu->addAction(text);
    const QList<QAction*> actions = MoreMenu->actions();
    // Makes a handler for one opener, named by a pointer to member. The opener and menuPhoto are
    // both read when the item is triggered, so openers installed after the page was built still
    // work.
    const auto opener = [this](std::function<void(std::shared_ptr<Photo>)> CardOpeners::*which) {
        return [this, which] {
            if (menuPhoto && Openers().*which)
                (Openers().*which)(menuPhoto);
        };
    };
    connect(actions[ShareItem], &QAction::triggered, this, opener(&CardOpeners::Share));
    connect(actions[AddToCollectionItem], &QAction::triggered, this, [this] {
        if (menuPhoto)
            FireAndForget(AddPhotoToStashery(menuPhoto));
    });
    connect(actions[EditDetailItem], &QAction::triggered, this, opener(&CardOpeners::EditDetails));
    connect(actions[ReportItem], &QAction::triggered, this, [this] {
        // Copied before the wait for sign-in, because menuPhoto changes when the menu is opened on
        // another card.
        const std::shared_ptr<Photo> photo = menuPhoto;
        const auto gate = ISignInGate::Current();
        if (!photo || !Openers().Report || !gate)
            return;
        // The lambda captures nothing and gets what it needs as arguments. A coroutine keeps its
        // parameters in its own frame, while captures would be gone with the temporary lambda at
        // the first wait.
        FireAndForget([](QPointer<MyNetworkPage> page, std::shared_ptr<ISignInGate> gate,
                         std::shared_ptr<Photo> photo) -> QCoro::Task<void> {
            const bool signedIn = co_await gate->SignUp(false);
            // Tested again after the wait: the page may have closed and the openers may have been
            // replaced meanwhile.
            if (page && signedIn && Openers().Report)
                Openers().Report(photo);
        }(this, gate, photo));
    });
    connect(actions[RepostItem], &QAction::triggered, this, [this] {
        if (menuPhoto)
            FireAndForget(RepostOrUndo(menuPhoto));
    });
    connect(actions[DeleteItem], &QAction::triggered, this, [this] {
        if (menuPhoto)
            FireAndForget(deleteItem_Click(menuPhoto));
    });
    connect(actions[CopyUrlItem], &QAction::triggered, this, [this] {
        if (menuPhoto) {
            QGuiApplication::clipboard()->setText(menuPhoto->url().toString());
            ShowMessage::ShowPopup(AppResources::share_link_on_clipboard());
        }
    });
    connect(MyNetworkGridView, &RefreshableListView::RefreshRequested, this, [this] { Refresh(); });
    connect(MyNetworkGridView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GoToTopScrollViewer_ViewChanged(MyNetworkGridView); });
    connect(NotificationButton, &QPushButton::clicked, this, [this] {
        if (handlers.NotificationButtonClicked)
            handlers.NotificationButtonClicked();
    });
    // The gate's answer is not looked at here; a successful sign-in reaches the page through the
    // client's registered state.
    connect(SignInButton, &QPushButton::clicked, this, [] {
        if (const auto gate = ISignInGate::Current())
            FireAndForget(gate->SignUp(false));
    });
    connect(DiscoverArtistsBtn, &QPushButton::clicked, this, [this] {
        if (Platform::Frame* frame = get_PageFrame(); frame && Platform::PageRegistry::IsRegistered(FindFriendsPageType))
            frame->Navigate(FindFriendsPageType);
    });
    connect(&Client(), &Merovant::OnLogIn, this, [this] { Instance_SignInChanged(true); });
    connect(&Client(), &Merovant::OnLogOut, this, [this] { Instance_SignInChanged(false); });
    // Not every road to a signed-in user raises OnLogIn (the sign-in gate
    // does not); the client's registered state is what the feed follows.
    subscribedClient = &Client();
    // The change is handled later from the event loop, not inside the client's notification. The
    // page pointer is tested when the queued call runs, since the page may have closed in between.
    signInToken = subscribedClient->SubscribePropertyChanged([page = QPointer<MyNetworkPage>(this)](const QString& name) {
        if (name == QLatin1String("IsRegistered"))
            QMetaObject::invokeMethod(page, [page] { if (page) page->SignInStateChanged(); }, Qt::QueuedConnection);
    });
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &MyNetworkPage::MyNetworkPage_Loaded);
}

// The subscription is ended by hand because it is a plain callback, not a signal connection that
// Qt would drop with the page. The page model is taken off while the feed still exists, since its
// adapter was made over that feed.
MyNetworkPage::~MyNetworkPage()
{
    if (subscribedClient)
        subscribedClient->UnsubscribePropertyChanged(signInToken);
    SetModel(nullptr);
}

// Compares the sign-in state recorded when the feed was made with the present one. Without a feed
// the answer is false, so callers that must tell the two cases apart test feed as well.
bool MyNetworkPage::FeedFitsSignIn() const
{
    return feed && feedSignedIn == IsSignedIn();
}

// Does nothing before the first feed: loading the page will build one for the state that holds by
// then.
void MyNetworkPage::SignInStateChanged()
{
    if (feed && !FeedFitsSignIn())
        Instance_SignInChanged(IsSignedIn());
}

void MyNetworkPage::RegisterPageType()
{
    Platform::PageRegistry::Register<MyNetworkPage>(PageType);
}

// Passing null goes back to the shared instance.
void MyNetworkPage::SetClient(std::shared_ptr<Merovant> client)
{
    InstalledClient() = std::move(client);
}

bool MyNetworkPage::IsSignedIn() const
{
    return Client().IsRegistered();
}

// The first time, the chips are left to NetworkItemsLoaded, which draws them once the first page
// has come. On later loads the feed is kept and just the chips are drawn again, as the user's tags
// may have changed meanwhile.
void MyNetworkPage::MyNetworkPage_Loaded()
{
    if (isFirstOpen) {
        ShowFollowingOrFeatured();
        isFirstOpen = false;
    } else {
        GenerateHashtags();
    }
    SideAds.Reset();
}

void MyNetworkPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    SideAds.FitWidth(event->size().width());
}

// Signed in or out, the request is the same; ShowFeed decides how its answers are read. A caller
// that wants the feed rebuilt must call DropFeed first, as Instance_SignInChanged does, or the
// check below keeps the old one.
void MyNetworkPage::ShowFollowingOrFeatured()
{
    if (feed && isFollowingTabSelected) {
        // The feed chosen is the one showing: it stays as it is.
        InPlacePress::Tell(*this, QStringLiteral("the feed already shown"));
        return;
    }
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::MyNetworkRelevant,
                                                             BaseRequestController::Type::Get);
    request->SetPageSize(PageSize);
    ShowFeed(std::move(request), true);
}

// Unlike the following feed, this one is built anew on each call, even when it is already showing.
void MyNetworkPage::ShowRWK()
{
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::GetRWKUrlFromSettings,
                                                             BaseRequestController::Type::Get);
    RequestParameters& query = request->Parameters();
    query.Set(QStringLiteral("tag"), QStringLiteral("reworkable"));
    query.Set(QStringLiteral("recent"), QStringLiteral("1"));
    query.Set(QStringLiteral("featured"), QStringLiteral("1"));
    // The user's own photos are not offered for remixing to the user.
    if (const QString self = SignedInUserId(); !self.isEmpty())
        query.Set(QStringLiteral("exclude_users"), self);
    request->SetPageSize(ReworkablePageSize);
    ShowFeed(std::move(request), false);
}

// Replaces the current feed. The order matters: the old feed is detached and destroyed, the new
// one is made and connected, and the first page is asked for last, so that no signal of that page
// is missed.
void MyNetworkPage::ShowFeed(std::shared_ptr<PagingRequestController> request, bool following)
{
    GridEmptyState->setVisible(false);
    isFollowingTabSelected = following;
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    // Only the signed-in following feed answers with cards; the featured and
    // Reworkable feeds are plain photo searches.
    const bool signedIn = IsSignedIn();
    // Signed in, the following feed is read as cards. Signed out, the same feed is read as plain
    // photos, and so is the Reworkable feed in either state.
    const auto type = following && signedIn ? MyNetworkDataModel::AnswerType::NetworkCards
                                            : MyNetworkDataModel::AnswerType::PhotoList;
    // Assigning the new feed straight away would destroy the old one while the list model and the
    // error control still point to it.
    DropFeed();
    // FeedFitsSignIn compares with this value, so it must be the same one the answer type was
    // chosen by, not a second reading.
    feedSignedIn = signedIn;
    feed = std::make_unique<MyNetworkDataModel>(std::move(request), type);
    feed->SetIsNoDataHandeled(true);
    // The empty state and the chips belong to the following feed.
    if (following)
        connect(feed.get(), &MyNetworkDataModel::ItemsLoaded, this, &MyNetworkPage::NetworkItemsLoaded);
    connect(feed.get(), &MyNetworkDataModel::NetworkErrorOccurred, this, &MyNetworkPage::NetworkErrorHandler);
    connect(feed.get(), &MyNetworkDataModel::NetworkOccurred, this, &MyNetworkPage::ItemsLoadedHandler);
    SetModel(new Network::DataModel::DataModelPageAdapter(*feed));
    // A feed that holds cards and fails on a later page or a refresh says so
    // too: its cards would otherwise end in grey tiles without a word.
    NetworkError->set_ShowsPagingErrors(true);
    NetworkError->set_Model(feed.get());
    listModel->SetPhotos(feed.get());
    UpdateHeaderLabels();
    // The first page is asked for at once, whether or not the list is on
    // screen yet.
    feed->fetchMore({});
}

// The button names the feed on show, followed by a small down arrow. Before the first feed it
// reads as the following feed even though isFollowingTabSelected may not be set yet; hence the
// test of feed.
void MyNetworkPage::UpdateHeaderLabels()
{
    const QString following = IsSignedIn() ? LocalizedText("social_following", "Following") : AppResources::feed_featured();
    HeaderMenu->actions().first()->setText(following);
    HeaderBtn->setText((feed && !isFollowingTabSelected ? AppResources::gen_reworkable() : following)
                       + QStringLiteral("  \u25BE"));
}

void MyNetworkPage::HeaderBtn_Click()
{
    // One menu at a time.
    if (isHeaderPopupOpen)
        return;
    // The sign-in state may have changed since the labels were last set, and with it the first
    // item's name.
    UpdateHeaderLabels();
    isHeaderPopupOpen = true;
    HeaderMenu->popup(HeaderBtn->mapToGlobal(HeaderBtn->rect().bottomLeft()));
}

// Lets go of the feed everywhere before destroying it: the error control, the list and the page
// model point to it, so reset comes after them. Calling this without a feed does nothing.
void MyNetworkPage::DropFeed()
{
    if (!feed)
        return;
    NetworkError->set_Model(nullptr);
    listModel->SetPhotos(nullptr);
    StickerCards->SetCards({});
    SetModel(nullptr);
    feed.reset();
    // A refresh still marked as running belonged to the old feed; left set, it would block Refresh
    // on the next one.
    refreshing = false;
}

// Without a user, or for a user without tags, the chips on show stay as they are. Taking them away
// is done by ShowChips with an empty list.
void MyNetworkPage::GenerateHashtags()
{
    const std::shared_ptr<User> user = IsSignedIn() ? Client().GetCurrentUser() : nullptr;
    if (!user || !user->Tags())
        return;
    ShowChips(palette.Chips(*user->Tags()));
}

void MyNetworkPage::ShowChips(const QList<HashtagChip>& value)
{
    chips = value;
    // The buttons are created as direct children of this widget, so the search finds the old chips
    // and nothing deeper. They are deleted at once, which also takes them out of the layout before
    // the new ones are added.
    for (QPushButton* old : hashtagGridView->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        delete old;
    for (const HashtagChip& chip : chips) {
        // A button reads "&" as the mark of its shortcut key; the tag's own
        // "&" is shown as it is.
        auto* button = new QPushButton(QString(chip.hashtag).replace(u'&', QStringLiteral("&&")), hashtagGridView);
        button->setObjectName(QStringLiteral("HashtagChip"));
        ButtonDressCheck::KeepWords(*button);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 12px; "
                                             "padding: 4px 12px; }")
                                  .arg(chip.color));
        hashtagGridView->layout()->addWidget(button);
        // Each handler keeps its own copy of the link, independent of chips, which the next call
        // replaces.
        const QString action = chip.action;
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (IActionLinkRouter* router = IActionLinkRouter::Current())
                router->Navigate(get_PageFrame(), action, QString(), nullptr);
        });
    }
    hashtagGridView->setVisible(!chips.isEmpty());
}

// Runs after each loaded page of the following feed. The sticker lists are compared by pointer, so
// a page that brings no new card leaves the strips, and how far they are scrolled, alone, while
// new records after a refresh are drawn again.
void MyNetworkPage::NetworkItemsLoaded()
{
    GridEmptyState->setVisible(feed && feed->rowCount() == 0);
    // Cards only ever join the list between refreshes; redrawn when it grew
    // or started again.
    if (feed && feed->HeaderCards() != StickerCards->Cards())
        StickerCards->SetCards(feed->HeaderCards());
    // Draws the chips once, with the first page; later redraws come from MyNetworkPage_Loaded.
    if (!isModelLoaded) {
        isModelLoaded = true;
        GenerateHashtags();
    }
}

// Does nothing when the page is in no frame or the sticker page is not registered.
void MyNetworkPage::SeeAllStickers_Tapped(const QString& contentUrl, const QString& title)
{
    Platform::Frame* const frame = get_PageFrame();
    if (!frame || !Platform::PageRegistry::IsRegistered(StickerPageType))
        return;
    frame->Navigate(StickerPageType, QVariantMap{{QStringLiteral("ContentUrl"), contentUrl},
                                                 {QStringLiteral("StickerPageTitle"), title},
                                                 {QStringLiteral("ShowWithUsername"), true}});
}

// Brings the sign-in invitation back for a signed-out user after NetworkErrorHandler hid it.
void MyNetworkPage::ItemsLoadedHandler()
{
    MynetworkHeader->setVisible(!IsSignedIn());
}

// Hidden for signed-out users too, so that the error does not share the page with the invitation.
void MyNetworkPage::NetworkErrorHandler()
{
    MynetworkHeader->setVisible(false);
}

// Reached from the client's log-in and log-out signals and from its registered state, so one
// sign-in may arrive twice. The first call rebuilds the feed; the second finds a following feed
// that fits and returns. From the Reworkable feed a call goes on to the following feed even if the
// state fits.
void MyNetworkPage::Instance_SignInChanged(bool signedIn)
{
    // The registered state's change may have rebuilt the feed already.
    if (FeedFitsSignIn() && isFollowingTabSelected)
        return;
    // With the feed gone, the check for a feed already shown in ShowFollowingOrFeatured lets the
    // new one be built.
    DropFeed();
    ShowChips({});
    MynetworkHeader->setVisible(!signedIn);
    if (signedIn)
        GridEmptyState->setVisible(false);
    ShowFollowingOrFeatured();
}

void MyNetworkPage::SetNotifications(int ownCount, int followingCount)
{
    badge.SetNotifications(ownCount, followingCount);
}

// One refresh at a time: a pull while one is running is ignored. The flag is cleared when the
// reload ends, provided the page still exists.
void MyNetworkPage::Refresh()
{
    if (!feed || refreshing)
        return;
    refreshing = true;
    FireAndForget([](QPointer<MyNetworkPage> page, MyNetworkDataModel* model) -> QCoro::Task<void> {
        auto refresh = model->Refresh();
        co_await refresh;
        if (page)
            page->refreshing = false;
    }(this, feed.get()));
}

bool MyNetworkPage::IsScrollOnTop() const
{
    return MyNetworkGridView->verticalScrollBar()->value() == 0;
}

void MyNetworkPage::ScrollToTop()
{
    MyNetworkGridView->verticalScrollBar()->setValue(0);
}

// Replaces the whole set. Pages already open use the new openers from their next press on, since
// they look them up each time.
void MyNetworkPage::SetCardOpeners(CardOpeners openers)
{
    Openers() = std::move(openers);
}

// Empty when signed out or when the client has no user yet. Callers take empty as nobody, so
// ShowRWK then leaves out its filter.
QString MyNetworkPage::SignedInUserId() const
{
    const std::shared_ptr<User> user = IsSignedIn() ? Client().GetCurrentUser() : nullptr;
    return user ? user->id() : QString();
}

// Sends a press on a card to the action of the zone it hit. A row without a photo is ignored.
void MyNetworkPage::Card_Clicked(const QModelIndex& index, PhotoTileList::Zone zone, PhotoTileList::PressedBy by)
{
    const std::shared_ptr<Photo> photo = MyNetworkGridView->PhotoAt(index);
    if (!photo)
        return;
    switch (zone) {
    case PhotoTileList::Zone::Picture:
        // Enter or a reader's press opens the photo at once: only taps wait
        // for a second one, and a like never comes from two quick Enters.
        if (by == PhotoTileList::PressedBy::KeyOrReader) {
            OpenPhoto(photo);
            break;
        }
        // The feed's row: the list's first row holds the sticker cards.
        if (taps.Tapped(listModel->PhotoRow(index), clock.elapsed()) == CardTaps::Outcome::Double) {
            // The first tap's timer is still running; left alone it would open the photo on top of
            // the like.
            tapTimer.stop();
            FireAndForget(borderLiked_DoubleTapped(photo));
        } else {
            // A single tap opens the photo after this wait, in SingleTapDue. With an interval of
            // 400 ms, a tap at 1000 opens it at 1400 unless a second tap at, say, 1200 makes it a
            // like.
            tapTimer.start(taps.Interval());
        }
        break;
    case PhotoTileList::Zone::Like:
        FireAndForget(LikeButton_OnClick(photo));
        break;
    case PhotoTileList::Zone::Comment:
        OpenDetails(photo, 1);
        break;
    case PhotoTileList::Zone::More:
        // Sets the photo and the items first, since the menu is shared by the cards and still
        // holds the state of the last one.
        PrepareMoreMenu(photo);
        MoreMenu->popup(MyNetworkGridView->viewport()->mapToGlobal(
            MyNetworkGridView->ZoneRect(index, PhotoTileList::Zone::More).bottomLeft()));
        break;
    case PhotoTileList::Zone::Follow:
        FireAndForget(FollowUserButton_Click(photo));
        break;
    case PhotoTileList::Zone::Owner:
        OpenOwner(*photo);
        break;
    }
}

// Opens nothing when the photo names no owner, the owner has no id, or there is no registered
// profile page to go to.
void MyNetworkPage::OpenOwner(const Photo& photo)
{
    // The name on the card is the one whose profile opens.
    const std::shared_ptr<SimpleUser> owner = photo.mainUser();
    Platform::Frame* const frame = get_PageFrame();
    if (!owner || owner->id().isEmpty() || !frame || !Platform::PageRegistry::IsRegistered(ProfilePageType))
        return;
    frame->Navigate(ProfilePageType, QVariantMap{{QStringLiteral("UserId"), owner->id()}});
}

// The owner's id is tested for being empty first, so that a signed-out user, whose own id is empty
// too, still gets the Follow mark on ordinary photos.
PhotoTileList::FollowLook MyNetworkPage::FollowLookOf(const Photo& photo) const
{
    const std::shared_ptr<SimpleUser>& owner = photo.user();
    if (!owner || owner->id().isEmpty() || owner->id() == SignedInUserId())
        return PhotoTileList::FollowLook::None;
    // Must come before the test of Is_follow: after a successful follow that is already true, and
    // the card would lose its mark at once instead of showing Following for a while.
    if (justFollowed.contains(owner->id()))
        return PhotoTileList::FollowLook::Following;
    return owner->Is_follow().value_or(false) ? PhotoTileList::FollowLook::None : PhotoTileList::FollowLook::Follow;
}

// Follows a photo's owner and shows the Following mark for FollowCollapseMs. The flag blocks
// further presses, on other cards too, from the request until the mark is gone, or until the
// follow is refused.
QCoro::Task<void> MyNetworkPage::FollowUserButton_Click(std::shared_ptr<Photo> photo)
{
    if (isFollowClicked)
        co_return;
    const std::shared_ptr<SimpleUser> owner = photo->user();
    if (!owner)
        co_return;
    isFollowClicked = true;
    const QPointer<MyNetworkPage> page(this);
    auto following = CommunityPageSupport::FollowTelling(owner, true);
    co_await following;
    // The members went with the page, so there is no flag left to clear.
    if (!page)
        co_return;
    // A refused follow or sign-in leaves every button as it was.
    if (!owner->Is_follow().value_or(false)) {
        isFollowClicked = false;
        co_return;
    }
    const QString id = owner->id();
    // Entered by owner id, so each card of that owner shows the mark, not just the one pressed.
    justFollowed.insert(id);
    MyNetworkGridView->viewport()->update();
    // A timer of the page's own rather than a wait in this task: a program
    // ended while the mark shows leaves no task behind.
    QTimer::singleShot(FollowCollapseMs, this, [this, id] {
        justFollowed.remove(id);
        // The owner's other cards may hold records of their own.
        for (int row = 0; feed && row < feed->rowCount(); ++row) {
            // A row may have no photo and a photo no owner, so both are tested before the id is
            // compared.
            const std::shared_ptr<Photo> shown = feed->At(row);
            if (shown && shown->user() && shown->user()->id() == id)
                shown->user()->set_Is_follow(true);
        }
        MyNetworkGridView->viewport()->update();
        isFollowClicked = false;
    });
}

// Opens the tapped photo once its wait for a second tap is over. If the tap is due at 1400 and the
// timer fires at 1397, it is started again for 3 ms; the lower bound of 1 keeps the wait positive.
// With no tap waiting, nothing happens.
void MyNetworkPage::SingleTapDue()
{
    const qint64 now = clock.elapsed();
    const std::optional<int> row = taps.Due(now);
    if (!row) {
        // A timer may fire a little early; the tap still waits its due time.
        if (const std::optional<qint64> due = taps.DueAt())
            tapTimer.start(static_cast<int>(std::max<qint64>(1, *due - now)));
        return;
    }
    // The row was noted at the tap; since then the feed may have been dropped, replaced or
    // shortened.
    if (!feed || *row < 0 || *row >= feed->rowCount())
        return;
    OpenPhoto(feed->At(*row));
}

// Toggles the like. The task holds the photo by shared pointer, so the request can finish after
// the page has closed; just the repaint is skipped then.
QCoro::Task<void> MyNetworkPage::LikeButton_OnClick(std::shared_ptr<Photo> photo)
{
    const QPointer<MyNetworkPage> page(this);
    // The heart and the count follow the photo once the service answered.
    if (photo->IsLiked().value_or(false)) {
        auto unlike = photo->UnLikePhoto();
        co_await unlike;
    } else {
        auto like = photo->LikePhoto();
        co_await like;
    }
    if (page)
        MyNetworkGridView->viewport()->update();
}

// Likes the photo and shows the heart only when the service has accepted. On a photo already liked
// nothing is sent, so a double tap cannot take a like back.
QCoro::Task<void> MyNetworkPage::borderLiked_DoubleTapped(std::shared_ptr<Photo> photo)
{
    // A double tap only ever likes, and never a sticker.
    if (photo->IsLiked().value_or(false) || photo->type == QLatin1String("sticker"))
        co_return;
    const QPointer<MyNetworkPage> page(this);
    auto like = photo->LikePhoto();
    const bool liked = co_await like;
    if (page && liked)
        MyNetworkGridView->ShowHeart(photo->id(), HeartMs);
}

// Without a details opener the photo browser shows this one photo on its own, and the asked tab is
// dropped.
void MyNetworkPage::OpenDetails(const std::shared_ptr<Photo>& photo, int tab)
{
    if (Openers().Details)
        Openers().Details(photo, tab);
    else
        PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(QList<std::shared_ptr<Photo>>{photo}), photo);
}

// Fits the shared menu to one card: the photo and the signed-in user decide which items are
// visible, the installed openers which of them are enabled. An item may thus be shown greyed.
void MyNetworkPage::PrepareMoreMenu(const std::shared_ptr<Photo>& photo)
{
    // The items' handlers read this when triggered, and it stays set after the menu has closed.
    menuPhoto = photo;
    const CardMenu menu = CardMenu::For(photo.get(), SignedInUserId());
    const QList<QAction*> actions = MoreMenu->actions();
    // Listed in the order of the MenuItem values; a flag out of place would show or hide the wrong
    // item.
    const bool shown[] = {menu.Share, menu.Repost, menu.AddToCollection, menu.EditDetails,
                          menu.Delete, menu.Report, menu.CopyLink};
    for (int item = 0; item < actions.size(); ++item)
        actions[item]->setVisible(shown[item]);
    actions[RepostItem]->setText(menu.RepostText);
    actions[ShareItem]->setEnabled(bool(Openers().Share));
    actions[AddToCollectionItem]->setEnabled(bool(Openers().AddToCollection));
    actions[EditDetailItem]->setEnabled(bool(Openers().EditDetails));
    actions[ReportItem]->setEnabled(bool(Openers().Report));
}

// Asks first, then sends the request, and touches the counts and the list only after the service
// has agreed. A refusal or a failed request leaves the card where it is.
QCoro::Task<void> MyNetworkPage::deleteItem_Click(std::shared_ptr<Photo> photo)
{
    const QPointer<MyNetworkPage> page(this);
    auto asking = ConfirmActionPopup::Show(LocalizedText("sure_want_to_delete", "Are you sure you want to delete?"),
                                           LocalizedText("gen_ok", "OK"), LocalizedText("gen_cancel", "Cancel"));
    // Ends here when the user declines, or when the page was closed while the question was open.
    if (!co_await asking || !page)
        co_return;
    RequestController request(&QuorbelRequestUrlConstructor::GetRemovePhotoUrl, BaseRequestController::Type::Post);
    request.Parameters().Set(QStringLiteral("id"), photo->id());
    std::optional<HttpAnswer> answer;
    // Catches a request that threw instead of answering; an answer that carries an error is dealt
    // with after it.
    try {
        auto sending = request.DoRequestAsync(CancellationToken());
        answer = co_await sending;
    } catch (...) {
        if (page)
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
        co_return;
    }
    if (!page)
        co_return;
    const ResponceHandler<Responce> handler(*answer);
    if (handler.Error()) {
        const std::shared_ptr<Responce>& result = handler.Result();
        // This reason gets its own message, saying that the photo is gone already; other errors
        // share a general one.
        const bool gone = result && result->reason() == QLatin1String("photo_not_found");
        ShowMessage::ShowErrorMessage(gone ? LocalizedText("user_removed_this_photo", "User has removed this photo.")
                                           : LocalizedText("something_wrong", "Something went wrong."));
        co_return;
    }
    ShowMessage::ShowPopup(LocalizedText("deleted", "Successfully deleted"));
    // The user's counts follow public photos, so a private one, or one of unknown visibility,
    // leaves them alone. Deleting a public sticker lowers the sticker count from 12 to 11, say,
    // and not the photo count.
    if (photo->isPublic().value_or(false)) {
        if (const std::shared_ptr<User> user = Client().GetCurrentUser()) {
            if (photo->type == QLatin1String("sticker"))
                user->set_Stickers_public_count(user->Stickers_public_count() - 1);
            else
                user->set_Photos_count(user->Photos_count() - 1);
        }
    }
    // The feed may have been dropped while the request was running.
    if (feed)
        feed->RemoveItem(photo);
    AnalyticsLogger::Instance().PhotoDelete(photo->isPublic().value_or(true), photo->likes_count().value_or(0),
                                            photo->comments_count().value_or(0));
}

// Signs in, loads the user's collections and hands the control an offer. addingToCollection stays
// set through all of this until the control reports that it closed, so a second press meanwhile
// does nothing.
QCoro::Task<void> MyNetworkPage::AddPhotoToStashery(std::shared_ptr<Photo> photo)
{
    const auto gate = ISignInGate::Current();
    if (addingToCollection || !Openers().AddToCollection || !gate)
        co_return;
    addingToCollection = true;
    const QPointer<MyNetworkPage> page(this);
    auto signingIn = gate->SignUp(false);
    const bool signedIn = co_await signingIn;
    if (!page)
        co_return;
    std::optional<CardCollections::Collections> loaded;
    // Both are asked: the gate's answer and the client's own state.
    if (signedIn && IsSignedIn()) {
        auto loading = collections.LoadAsync();
        loaded = co_await loading;
    }
    if (!page)
        co_return;
    // Covers a refused sign-in, collections that did not load and an opener removed during the
    // wait. The control will not open, so nothing else would clear the flag.
    if (!loaded || !Openers().AddToCollection) {
        addingToCollection = false;
        co_return;
    }
    CollectionOffer offer;
    offer.AddingPhoto = photo;
    offer.Offered = collections.Offered(*photo);
    offer.Size = CardCollections::ControlSize(size());
    // A collection made in the control joins the page's own list, as long as the page is still
    // there.
    offer.Created = [page](std::shared_ptr<StasheryItem> collection) {
        if (page)
            page->collections.Created(std::move(collection));
    };
    // The photo is marked as added even if the page has closed. The flag is cleared here whether
    // or not something was added, so the control has to call this when it closes or further
    // presses stay blocked.
    offer.Closed = [page, photo](bool added) {
        if (added)
            CardCollections::Added(*photo);
        AnalyticsLogger::Instance().AddToStashery(QStringLiteral("photo_browser_more_menu"));
        if (page) {
            page->addingToCollection = false;
            page->MyNetworkGridView->viewport()->update();
        }
    };
    Openers().AddToCollection(std::move(offer));
}

// The browser gets the feed itself as its source, not a copy of its photos as the sticker cards
// do, so it moves through the same list as the page.
void MyNetworkPage::OpenPhoto(const std::shared_ptr<Photo>& photo)
{
    if (feed && photo)
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(feed.get()), photo);
}

} // namespace Quorbel
