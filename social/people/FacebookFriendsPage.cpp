/*
 * Finds which of the user's Facebook friends are users here and lists them with a count. LoadState
 * starts Load once; Load gets the friends' ids, GetFbFriendOnQuorbel looks them up in a single
 * request, and SetFriends fills the list. The list and the message label share one place: at most
 * one is visible, and the label serves both for "no friends" and for a failure. Both coroutines
 * hold a weak pointer to lifetime and check it after an await before they touch the page.
 */
#include "social/people/FacebookFriendsPage.h"

#include "social/people/ArtistListModel.h"
#include "social/people/CommunityPageSupport.h"
#include "social/people/PeopleRowDelegate.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/outside/FbSessionManager.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/records/community/ArtistItem.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QListView>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

// Widths above this give the rows their wide photo cells.
constexpr double WideRowsAbove = 700;

// Shared by all pages of this type. While it is empty, Load asks FbSessionManager instead, so
// setting an empty function brings that back.
FacebookFriendsPage::FriendsSource& Source()
{
    static FacebookFriendsPage::FriendsSource source;
    return source;
}

} // namespace

void FacebookFriendsPage::RegisterPageType()
{
    Platform::PageRegistry::Register<FacebookFriendsPage>(QString::fromLatin1(PageType));
}

void FacebookFriendsPage::SetFriendsSource(FriendsSource source) { Source() = std::move(source); }

FacebookFriendsPage::FacebookFriendsPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageHeaderVisibility(false);
    // The base page gets an empty collection as its model, apart from the friends' list, which is
    // filled by the lookup and not by paging.
    auto* const empty = new Network::DataModel::DataModelCollection(this);
    SetModel(new Network::DataModel::DataModelPageAdapter(*empty));
    auto* const content = new QWidget(this);
    auto* const rows = new QVBoxLayout(content);
    txtTitle = CommunityPageSupport::TitleLabel(content);
    txtTitle->setText(AppResources::find_artists_find_fb_friends());
    SetPageTitle(txtTitle->text());
    rows->addWidget(txtTitle);
    txtFriendsCount = new QLabel(content);
    txtFriendsCount->setObjectName(QStringLiteral("friendsCount"));
    rows->addWidget(txtFriendsCount);
    NoFriendsMessageGrid = new QLabel(AppResources::find_artists_no_fb_friends(), content);
    NoFriendsMessageGrid->setObjectName(QStringLiteral("NoFriendsMessageGrid"));
    NoFriendsMessageGrid->setAlignment(Qt::AlignCenter);
    NoFriendsMessageGrid->setWordWrap(true);
    NoFriendsMessageGrid->hide();
    rows->addWidget(NoFriendsMessageGrid, 1);
    // The friends are found in one lookup: the list holds them, it asks for
    // no pages of its own.
    dataModel = new ArtistListModel(nullptr, this);
    FbFriendsListview = PeopleRowDelegate::NewList(content, this);
    FbFriendsListview->setObjectName(QStringLiteral("FbFriendsListview"));
    FbFriendsListview->setModel(dataModel);
    FbFriendsListview->hide();
    rows->addWidget(FbFriendsListview, 1);
    SetPageContent(content);
    sizes = ArtistPageSizes::ForWidth(width(), WideRowsAbove);
}

FacebookFriendsPage::~FacebookFriendsPage() = default;

// Empty text without friends, so the label shows no zero; with 12 friends, "%s" in the resource
// text becomes "12".
QString FacebookFriendsPage::friendsCount() const
{
    if (friends.isEmpty())
        return {};
    return QString(AppResources::find_artists_fb_friends_count())
        .replace(QLatin1String("%s"), QString::number(friends.size()));
}

void FacebookFriendsPage::LoadState(LoadStateEventArgs&)
{
    // A page kept in the back stack has its friends already.
    if (started)
        return;
    // Set before the coroutine starts, so a second LoadState during the lookup does not start
    // another.
    started = true;
    FireAndForget(Load());
}

QCoro::Task<void> FacebookFriendsPage::Load()
{
    const std::weak_ptr<const int> alive = lifetime;
    std::optional<QStringList> ids;
    // The exception is kept and dealt with after the handler, so one check of alive covers success
    // and failure before the page is touched.
    std::exception_ptr failure;
    try {
        if (const FriendsSource& source = Source()) {
            auto reading = source();
            ids = co_await reading;
        } else {
            auto reading = FbSessionManager::Instance().GetFriendsAsync();
            ids = co_await reading;
        }
    } catch (const std::exception&) {
        ids.reset();
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    // Both a failure and an answer without a list leave this empty; only the failure variable
    // tells them apart.
    fbFriendsIds = ids.value_or(QStringList());
    if (failure) {
        // Facebook did not say who the friends are: that is no "no friends".
        ShowFailure(FailureText::Of(failure));
    } else {
        auto looking = GetFbFriendOnQuorbel(ids);
        co_await looking;
    }
    // Checked again, as the lookup awaited above can outlast the page too.
    if (alive.expired())
        co_return;
    // Reached after success, no friends and failure alike, so FriendsLoaded says that loading
    // ended, not that friends were found.
    loaded = true;
    emit FriendsLoaded();
}

QCoro::Task<void> FacebookFriendsPage::GetFbFriendOnQuorbel(std::optional<QStringList> ids)
{
    // No list and an empty list are treated the same, and no request is sent for either.
    if (!ids || ids->isEmpty()) {
        ShowNoFriends();
        co_return;
    }
    const std::weak_ptr<const int> alive = lifetime;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetSearchUserUrl, RequestController::Type::Get);
        // The ids travel as one value: "1", "2" and "3" become "1,2,3".
        request.Parameters().Set(QStringLiteral("fb"), ids->join(QLatin1Char(',')));
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        if (alive.expired())
            co_return;
        const ResponceHandlerArray<ArtistItem> handler(answer);
        // The service can answer with an error without anything being thrown; such an answer is
        // shown here, thrown failures in the handler below.
        if (handler.Error()) {
            ShowFailure(FailureText::Of(handler));
            co_return;
        }
        SetFriends(handler.Response());
    } catch (const std::exception&) {
        // A lookup that did not come back says why, where the friends would be.
        if (!alive.expired())
            ShowFailure(FailureText::Of(std::current_exception()));
    }
}

// Null entries go first so that count and rows agree: three entries with one null give two rows
// and a count of 2. The member is set before friendsCount is called, since that reads it.
void FacebookFriendsPage::SetFriends(QList<std::shared_ptr<ArtistItem>> value)
{
    value.removeAll(nullptr);
    friends = std::move(value);
    dataModel->ReplaceAll(friends);
    txtFriendsCount->setText(friendsCount());
    if (friends.isEmpty()) {
        // Friends on Facebook, but none of them here: the same message as
        // without any, rather than an empty page.
        ShowNoFriends();
        return;
    }
    NoFriendsMessageGrid->hide();
    FbFriendsListview->show();
}

void FacebookFriendsPage::ShowNoFriends()
{
    FbFriendsListview->hide();
    // The text is set each time because ShowFailure writes to the same label.
    NoFriendsMessageGrid->setText(AppResources::find_artists_no_fb_friends());
    NoFriendsMessageGrid->show();
}

void FacebookFriendsPage::ShowFailure(const QString& why)
{
    FbFriendsListview->hide();
    NoFriendsMessageGrid->setText(why);
    NoFriendsMessageGrid->show();
}

void FacebookFriendsPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // The limit is compared with the row's width, 4 less than the page's: at 704 the row is 700
    // and keeps cells of at least 100, at 705 it gets at least 150.
    sizes = ArtistPageSizes::ForWidth(event->size().width(), WideRowsAbove);
}

// Unlike on ArtistPage, a followed friend stays in the list: the button toggles the state and the
// viewport is repainted to show it. The event goes on to the base class in either case.
bool FacebookFriendsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (const auto click = PeopleRowDelegate::ArtistClicked(FbFriendsListview, watched, event); click.User) {
        if (click.OnButton)
            FireAndForget(CommunityPageSupport::ToggleFollow(click.User, FbFriendsListview->viewport()));
        else
            FireAndForget(CommunityPageSupport::OpenProfileWhenSignedIn(this, click.User->id()));
    }
    return BasePage::eventFilter(watched, event);
}

} // namespace Quorbel
