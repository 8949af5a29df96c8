/*
 * Shows either a user's followers or the people and tags that user follows, in one list view whose
 * model is swapped. LoadState takes the user and the direction, then the Loaded handler creates
 * the matching network list on first need. As rows arrive, the page chooses an empty-state note
 * and restores the kept scroll. SaveState stores the user, direction, tab and scroll, so a page
 * made anew on the way back can continue. Row clicks come through the event filter and end in a
 * follow change or a navigation.
 */
#include "social/people/FollowersFollowingPage.h"

#include "social/people/CommunityPageSupport.h"
#include "social/people/FollowingTagsModel.h"
#include "social/people/PeopleRowDelegate.h"
#include "social/people/UserFollowingTags.h"

#include "api/lists/DataModelCollection.h"
#include "api/actions/SignInCheck.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/IHashtagHelper.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

// SaveState writes under these keys and LoadState reads under them, so both sides have to change
// together.
const QString UserInfoKey = QStringLiteral("UserInfo");
const QString KeptTabKey = QStringLiteral("IsLastTabHashtag");
const QString KeptScrollKey = QStringLiteral("ScrollPosition");

// A pipe of each page's own for the user it shows: pages of the same user
// may lie one above the other in the back stack.
QString KeptUserPipeName()
{
    // Counts up for the whole run: the first page gets "FollowersFollowingPage-1", the next
    // "FollowersFollowingPage-2", even for the same user. Pages are widgets and so are made on the
    // GUI thread, which is why the counter needs no lock.
    static int next = 0;
    return QStringLiteral("FollowersFollowingPage-%1").arg(++next);
}


// One empty-state variant: its note and, when it has one, its button.
QWidget* Variant(const QString& name, const QString& note, QWidget* parent, QPushButton** button = nullptr,
                 const QString& buttonText = {}, const QString& buttonName = {})
{
    auto* const panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* const rows = new QVBoxLayout(panel);
    auto* const label = new QLabel(note, panel);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    rows->addWidget(label);
    // The caller's pointer is filled in just for variants that offer an action. The two made
    // without a button leave the default null and get the note alone.
    if (button) {
        *button = new QPushButton(buttonText, panel);
        (*button)->setObjectName(buttonName);
        ThemeIcon::Dress(**button, QStringLiteral("list-add-user"));
        rows->addWidget(*button, 0, Qt::AlignHCenter);
    }
    // A variant is seen when both it and the surrounding emptyState are visible, so the code that
    // picks one has to set both.
    panel->hide();
    return panel;
}

} // namespace

void FollowersFollowingPage::RegisterPageType()
{
    Platform::PageRegistry::Register<FollowersFollowingPage>(QString::fromLatin1(PageType));
}

void FollowersFollowingPage::SetAccountsManager(std::function<SocialAccountsManager&()> manager)
{
    CommunityPageSupport::SetAccountsManager(std::move(manager));
}

FollowersFollowingPage::FollowersFollowingPage(QWidget* parent) : BasePage(parent), keptUserPipe(KeptUserPipeName())
{
    setObjectName(QString::fromLatin1(PageType));
    // Gives the page a valid, empty model until the Loaded handler knows which list is wanted and
    // replaces it.
    auto* const empty = new Network::DataModel::DataModelCollection(this);
    SetModel(new Network::DataModel::DataModelPageAdapter(*empty));
    // Unlike the two network lists, the tag list exists from the start, because SetUserInfo resets
    // it before the page has loaded.
    hashtags = new FollowingTagsModel(this);

    auto* const content = new QWidget(this);
    auto* const rows = new QVBoxLayout(content);
    txtTitle = CommunityPageSupport::TitleLabel(content);
    rows->addWidget(txtTitle);

    tabSection = new QWidget(content);
    tabSection->setObjectName(QStringLiteral("tabSection"));
    auto* const tabs = new QHBoxLayout(tabSection);
    tabs->setContentsMargins(0, 0, 0, 0);
    rbArtists = new QRadioButton(AppResources::gen_artists(), tabSection);
    rbArtists->setObjectName(QStringLiteral("rbArtists"));
    rbHashtags = new QRadioButton(AppResources::tags(), tabSection);
    rbHashtags->setObjectName(QStringLiteral("rbHashtags"));
    // Makes the two buttons exclusive: checking one unchecks the other.
    auto* const group = new QButtonGroup(this);
    group->addButton(rbArtists);
    group->addButton(rbHashtags);
    tabs->addWidget(rbArtists);
    tabs->addWidget(rbHashtags);
    tabs->addStretch(1);
    tabSection->hide();
    rows->addWidget(tabSection);

    mainView = PeopleRowDelegate::NewList(content, this);
    rows->addWidget(mainView, 1);

    emptyState = new QWidget(content);
    emptyState->setObjectName(QStringLiteral("emptyState"));
    auto* const variants = new QVBoxLayout(emptyState);
    myEmptyFollowers = Variant(QStringLiteral("myEmptyFollowers"), AppResources::profile_no_followers_yet(), emptyState,
                               &btnMyEmptyFollowers, AppResources::find_artists_find_fb_friends(),
                               QStringLiteral("btnMyEmptyFollowers"));
    otherEmptyFollowers = Variant(QStringLiteral("otherEmptyFollowers"), AppResources::profile_no_followers_yet(),
                                  emptyState, &btnOtherEmptyFollowers, AppResources::social_follow(),
                                  QStringLiteral("btnOtherEmptyFollowers"));
    myEmptyFollowings = Variant(QStringLiteral("myEmptyFollowings"), AppResources::profile_not_following_yet(),
                                emptyState, &btnMyEmptyFollowings, AppResources::find_artists_find_people_to_follow(),
                                QStringLiteral("btnMyEmptyFollowings"));
    otherEmptyFollowings = Variant(QStringLiteral("otherEmptyFollowings"), AppResources::profile_not_following(),
                                   emptyState);
    emptyFollowingHashtags = Variant(QStringLiteral("emptyFollowingHashtags"), AppResources::profile_not_following(),
                                     emptyState);
    for (QWidget* const variant :
         {myEmptyFollowers, otherEmptyFollowers, myEmptyFollowings, otherEmptyFollowings, emptyFollowingHashtags})
        variants->addWidget(variant);
    emptyState->hide();
    rows->addWidget(emptyState);
    SetPageHeaderVisibility(false);
    SetPageContent(content);

    // A tab change sends toggled twice, off for the old button and on for the new one. Reacting to
    // "on" alone makes it one switch.
    connect(rbArtists, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            tab_Checked(rbArtists);
    });
    connect(rbHashtags, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            tab_Checked(rbHashtags);
    });
    connect(btnMyEmptyFollowers, &QPushButton::clicked, this, [this] { FireAndForget(btnMyEmptyFollowers_Click()); });
    connect(btnOtherEmptyFollowers, &QPushButton::clicked, this,
            [this] { FireAndForget(btnOtherEmptyFollowers_Click()); });
    connect(btnMyEmptyFollowings, &QPushButton::clicked, this, [this] { FireAndForget(btnMyEmptyFollowings_Click()); });
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &FollowersFollowingPage::FollowersFollowingPage_Loaded);
    // Followers is the direction until LoadState says otherwise; this also gives the title its
    // first text.
    SetIsFollowing(false);
}

// The lifetime token goes with the other members, which is how a coroutine still waiting learns
// that the page is gone.
FollowersFollowingPage::~FollowersFollowingPage() = default;

void FollowersFollowingPage::SetUserInfo(std::shared_ptr<User> value)
{
    // Stored before the tags are built, because IsSelfUser() below reads userInfo. The tags depend
    // on the viewer too, who is null when nobody is signed in.
    userInfo = std::move(value);
    const std::shared_ptr<User> viewer = CommunityPageSupport::SignedInUser();
    hashtags->Reset(UserFollowingTags::ForUser(userInfo.get(), IsSelfUser(), viewer.get()));
}

void FollowersFollowingPage::SetIsFollowing(bool value)
{
    isFollowing = value;
    txtTitle->setText(value ? AppResources::social_following() : AppResources::social_followers());
    SetPageTitle(txtTitle->text());
}

bool FollowersFollowingPage::IsSelfUser() const
{
    const std::shared_ptr<User> self = CommunityPageSupport::SignedInUser();
    // Either a matching id or a matching user name is enough. False when nobody is signed in or
    // the page has no user yet.
    return self && userInfo && (userInfo->id() == self->id() || userInfo->username() == self->username());
}

Platform::Frame* FollowersFollowingPage::NavigationFrame() const { return CommunityPageSupport::NavigationFrame(*this); }

void FollowersFollowingPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    SetIsFollowing(parameters.value(QStringLiteral("IsFollowing")).toBool());
    // A page made anew on the way back reads the user from the pipe it
    // saved; the profile's hand-over was read by the page it first opened.
    std::shared_ptr<User> record = CommunityPageSupport::TakeKeptRecord<User>(parameters, UserInfoKey);
    // A record that came along replaces the user. Without one, a user already set is kept; if
    // there is none either, the flag makes the Loaded handler leave the page.
    if (record)
        SetUserInfo(std::move(record));
    else if (!userInfo)
        restoredWithoutRecord = true;
    // There is no page state on a first opening, so tab and scroll keep their defaults. For the
    // scroll, -1 means nothing to restore, while 0 is a real position at the top.
    if (e.PageState) {
        IsLastTabHashtag = e.PageState->value(KeptTabKey).toBool();
        keptScroll = e.PageState->value(KeptScrollKey, -1).toInt();
    }
    // A frame shows its new page before it hands it the parameters.
    if (Platform::ElementLifetime::Of(this)->IsLoaded())
        QMetaObject::invokeMethod(this, &FollowersFollowingPage::FollowersFollowingPage_Loaded, Qt::QueuedConnection);
}

void FollowersFollowingPage::SaveState(SaveStateEventArgs& e)
{
    if (!userInfo)
        return;
    // The record itself goes through this page's own pipe; the remaining entries are plain values
    // stored in the state.
    CommunityPageSupport::KeepRecord(e.PageState, UserInfoKey, keptUserPipe, userInfo);
    e.PageState.insert(QStringLiteral("IsFollowing"), isFollowing);
    e.PageState.insert(KeptTabKey, IsLastTabHashtag);
    e.PageState.insert(KeptScrollKey, mainView->verticalScrollBar()->value());
}

void FollowersFollowingPage::RestoreScroll(UserList* list)
{
    // Waits until there is a kept position, this list is the one on show and it has rows. It is
    // called again after each load, so returning early just postpones the work.
    if (keptScroll < 0 || mainView->model() != list || list->rowCount() == 0)
        return;
    // The list lays its rows out late; their places set the scroll range.
    mainView->visualRect(list->index(list->rowCount() - 1, 0));
    QScrollBar* const bar = mainView->verticalScrollBar();
    // The kept position may lie beyond the rows loaded so far. With 5000 kept and a maximum of
    // 1800, another page is fetched and ItemsLoaded leads back here, until the maximum reaches
    // 5000 or the list has no more. If it ends at 4200, the view goes to 4200.
    if (bar->maximum() < keptScroll && list->canFetchMore({})) {
        list->fetchMore({});
        return;
    }
    bar->setValue(std::min(keptScroll, bar->maximum()));
    // Marks the restore as done, so pages loaded later do not pull the user back to the old place.
    keptScroll = -1;
}

// Runs on the Loaded signal, and once more from LoadState's queued call if the page had loaded
// before its parameters came. The earlier run then finds no user and returns. Since it can run
// more than once, each list is created just when its pointer is still null.
void FollowersFollowingPage::FollowersFollowingPage_Loaded()
{
    if (restoredWithoutRecord) {
        // The user came in a pipe, which does not outlive the run.
        restoredWithoutRecord = false;
        CommunityPageSupport::GoBackLater(*this);
        return;
    }
    if (!userInfo)
        return;
    if (isFollowing) {
        if (!followingModel) {
            followingModel = NewList(true);
            followingAdapter = new Network::DataModel::DataModelPageAdapter(*followingModel);
            connect(followingModel, &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                    &FollowersFollowingPage::FollowingItemLoaded);
            SetModel(followingAdapter);
        }
        mainView->setModel(followingModel);
        tabSection->show();
        (IsLastTabHashtag ? rbHashtags : rbArtists)->setChecked(true);
    } else {
        if (!followersModel) {
            followersModel = NewList(false);
            followersAdapter = new Network::DataModel::DataModelPageAdapter(*followersModel);
            connect(followersModel, &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                    &FollowersFollowingPage::FollowersItemLoaded);
            // Replaces the empty model from the constructor, so the page now works with the
            // followers.
            SetModel(followersAdapter);
        }
        mainView->setModel(followersModel);
    }
}

FollowersFollowingPage::UserList* FollowersFollowingPage::NewList(bool following)
{
    auto request = std::make_shared<PagingRequestController>(following ? &C::GetFollowingsUrl : &C::GetFollowersUrl,
                                                             BaseRequestController::Type::Get);
    // The signed-in user is addressed as "me", anyone else by id. userInfo must be set by now; the
    // Loaded handler returns early without it.
    request->Parameters().Set(QStringLiteral("id"), IsSelfUser() ? QStringLiteral("me") : userInfo->id());
    request->SetPageSize(PageSize);
    // The paging parameters are sent under these two names: the page size as "limit" and the
    // starting position as "offset".
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    auto* const list = new UserList(std::move(request), this);
    // An empty result is this page's own matter: ShowEmptyState picks a note for it.
    list->SetIsNoDataHandeled(true);
    return list;
}

void FollowersFollowingPage::ShowEmptyState(UserList* list, QWidget* own, QWidget* other)
{
    // Any row at all hides the whole empty area. With no rows exactly one of the two variants is
    // shown, chosen by the record's IsSelf(): the first for the user's own page, the second for
    // somebody else's.
    if (list->rowCount() > 0) {
        emptyState->hide();
        return;
    }
    emptyState->show();
    const bool self = userInfo && userInfo->IsSelf();
    own->setVisible(self);
    other->setVisible(!self);
}

void FollowersFollowingPage::FollowersItemLoaded()
{
    // No check of the current model is needed here as in FollowingItemLoaded, since the tabs that
    // swap models are shown just for followings.
    ShowEmptyState(followersModel, myEmptyFollowers, otherEmptyFollowers);
    RestoreScroll(followersModel);
}

void FollowersFollowingPage::FollowingItemLoaded()
{
    // People may arrive while the tags are on show, and their empty note must not appear over the
    // tags. What is skipped here is caught up by tab_Checked when the user returns to the people.
    if (mainView->model() != followingModel)
        return;
    ShowEmptyState(followingModel, myEmptyFollowings, otherEmptyFollowings);
    RestoreScroll(followingModel);
}

void FollowersFollowingPage::tab_Checked(QRadioButton* sender)
{
    // Hidden first for either tab; the tags branch shows it again if there are no tags.
    emptyFollowingHashtags->hide();
    if (sender == rbArtists) {
        // Acts on a real change of model alone. The explicit FollowingItemLoaded call brings the
        // empty note and the scroll up to date for loads that ended while the tags were on show.
        if (mainView->model() != followingModel) {
            mainView->setModel(followingModel);
            if (followingModel)
                FollowingItemLoaded();
        }
        IsLastTabHashtag = false;
    } else if (sender == rbHashtags) {
        if (mainView->model() != hashtags) {
            mainView->setModel(hashtags);
            myEmptyFollowings->hide();
            otherEmptyFollowings->hide();
            // The tags are already in memory, so the count is final at once. With no tags both the
            // area and its note appear; with three both are hidden.
            const bool none = hashtags->rowCount() == 0;
            emptyState->setVisible(none);
            emptyFollowingHashtags->setVisible(none);
        }
        IsLastTabHashtag = true;
    }
}

bool FollowersFollowingPage::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events of a list view reach its viewport, so that is the object compared. The position
    // is in viewport coordinates, the same ones indexAt and visualRect use. A left release on
    // empty space gives an invalid index and is ignored.
    if (watched == mainView->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* const mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        const QModelIndex index = mainView->indexAt(point);
        if (mouse->button() == Qt::LeftButton && index.isValid())
            RowClicked(index, point);
    }
    return BasePage::eventFilter(watched, event);
}

void FollowersFollowingPage::RowClicked(const QModelIndex& index, const QPoint& point)
{
    const QVariant value = index.data(PeopleRowDelegate::ItemRole);
    // The layout direction is passed along because the button's side is mirrored in right-to-left
    // languages.
    const PeopleRowDelegate::Part part = PeopleRowDelegate::PartAt(mainView->visualRect(index), mainView->layoutDirection(), point);
    // The type held by the row, not the checked tab, tells a tag from a person, so one handler
    // serves all three models.
    if (value.canConvert<std::shared_ptr<UserFollowingTags>>()) {
        const auto tag = value.value<std::shared_ptr<UserFollowingTags>>();
        if (!tag)
            return;
        // The button asks for the opposite of the tag's present state; a click elsewhere on the
        // row opens the tag.
        if (part == PeopleRowDelegate::Part::Button) {
            FireAndForget(FollowUnfollow(!tag->IsFollow(), tag->title()));
            return;
        }
        // Only the title is filled in. The item travels through a pipe, and the parameter carries
        // what Put returned for it.
        auto item = std::make_shared<ExploreDataItem>();
        item->title = tag->title();
        NavigationFrame()->Navigate(
            QStringLiteral("HashtagPage"),
            QVariantMap{{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(item))}});
        return;
    }
    const auto user = value.value<std::shared_ptr<SimpleUser>>();
    if (!user)
        return;
    // A click on the button area ends here even in the viewer's own row, where it does nothing,
    // rather than opening the profile.
    if (part == PeopleRowDelegate::Part::Button) {
        if (!user->IsSelf())
            FireAndForget(FollowUser(user));
        return;
    }
    OpenProfile(user->id());
}

void FollowersFollowingPage::OpenProfile(const QString& userId)
{
    NavigationFrame()->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), userId}});
}

QCoro::Task<void> FollowersFollowingPage::FollowUser(std::shared_ptr<SimpleUser> user)
{
    const std::weak_ptr<const int> alive = lifetime;
    // An unknown follow state counts as not following, so the click then asks to follow. The user
    // is held by value and stays alive through the wait.
    auto following = CommunityPageSupport::FollowTelling(user, !user->Is_follow().value_or(false));
    co_await following;
    // Repaints the visible rows, so the button is drawn from the state the user has now.
    if (!alive.expired())
        mainView->viewport()->update();
}

// isFollow is the state wanted, not the present one. The tag is taken by value because the
// coroutine outlives the caller's string. Without a helper nothing happens.
QCoro::Task<void> FollowersFollowingPage::FollowUnfollow(bool isFollow, QString tag)
{
    const std::shared_ptr<IHashtagHelper> helper = IHashtagHelper::Current();
    if (!helper)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    bool done = false;
    if (isFollow) {
        auto changing = helper->FollowTag(tag);
        done = co_await changing;
    } else {
        auto changing = helper->UnFollowTag(tag);
        done = co_await changing;
    }
    // The row changes after the service has confirmed, so a refused request leaves it as it was.
    if (done && !alive.expired())
        hashtags->SetFollow(tag, isFollow);
}

QCoro::Task<void> FollowersFollowingPage::btnMyEmptyFollowers_Click()
{
    const std::weak_ptr<const int> alive = lifetime;
    bool authorized = false;
    std::exception_ptr failure;
    try {
        auto authorizing = CommunityPageSupport::AuthorizeFacebook();
        authorized = co_await authorizing;
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before each outcome is handled, since they all open a page or a popup on behalf of
    // this one.
    if (alive.expired())
        co_return;
    if (authorized)
        NavigationFrame()->Navigate(QStringLiteral("FacebookFriendsPage"));
    else if (!failure)
        ShowMessage::ShowPopup(AppResources::error_message_network());
    else if (const QString text = CommunityPageSupport::AuthorizeFailureText(failure); !text.isEmpty())
        ShowMessage::ShowPopup(text);
}

QCoro::Task<void> FollowersFollowingPage::btnOtherEmptyFollowers_Click()
{
    // A copy of its own keeps the record alive during the wait, even if the page goes or gets
    // another user.
    const std::shared_ptr<User> user = userInfo;
    if (!user)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    auto following = CommunityPageSupport::FollowTelling(user, true);
    co_await following;
    // The list is asked for again just when the follow took effect, because the viewer should then
    // be among the followers.
    if (!alive.expired() && user->Is_follow().value_or(false) && followersModel) {
        auto refreshing = followersModel->Refresh();
        co_await refreshing;
    }
}

QCoro::Task<void> FollowersFollowingPage::btnMyEmptyFollowings_Click()
{
    const std::weak_ptr<const int> alive = lifetime;
    // Finding people needs an account, so sign-in comes first; if it is declined, the page stays
    // as it is.
    auto asking = EnsureSignedIn();
    const bool signedIn = co_await asking;
    if (!alive.expired() && signedIn)
        NavigationFrame()->Navigate(QStringLiteral("FindFriendsPage"));
}

} // namespace Quorbel
