/*
 * Shows people suggested to the signed-in user, asking for them once the account has enough
 * interests; otherwise an interests popup comes first and closing it starts the request. A
 * suggestion model and its page adapter are created and replaced together, so the list view and
 * the page move to a new result in one step. Row clicks arrive through the event filter, which
 * sorts them into photo, follow button or profile. The Facebook sign-in is a coroutine that may
 * outlast the page, so it checks a lifetime token before touching widgets again.
 */
#include "social/people/FindFriendsPage.h"

#include "social/people/ArtistListModel.h"
#include "social/people/ArtistRowDelegate.h"
#include "social/people/CommunityPageSupport.h"
#include "social/people/InterestsPage.h"
#include "social/people/PeopleRowDelegate.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel {

void FindFriendsPage::RegisterPageType()
{
    // Frames open the page by this name. FollowersFollowingPage navigates with the literal
    // "FindFriendsPage", so a change to PageType has to be made there too.
    Platform::PageRegistry::Register<FindFriendsPage>(QString::fromLatin1(PageType));
}

FindFriendsPage::FindFriendsPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageHeaderVisibility(false);
    auto* const content = new QWidget(this);
    content->setObjectName(QStringLiteral("LayoutRoot"));
    auto* const rows = new QVBoxLayout(content);
    txtTitle = CommunityPageSupport::TitleLabel(content);
    txtTitle->setText(AppResources::social_find_friends());
    SetPageTitle(txtTitle->text());
    rows->addWidget(txtTitle);

    auto* const actions = new QHBoxLayout;
    FbButton = new QPushButton(AppResources::find_artists_find_fb_friends(), content);
    FbButton->setObjectName(QStringLiteral("FbButton"));
    InterestsLink = new QPushButton(AppResources::find_artists_select_interests(), content);
    InterestsLink->setObjectName(QStringLiteral("InterestsLink"));
    ButtonDressCheck::KeepWords(*InterestsLink);
    InterestsLink->setFlat(true);
    DoneBtn = new QPushButton(AppResources::gen_done(), content);
    DoneBtn->setObjectName(QStringLiteral("DoneBtn"));
    ThemeIcon::Dress(*FbButton, QStringLiteral("im-facebook"));
    ThemeIcon::Dress(*DoneBtn, QStringLiteral("dialog-ok"));
    actions->addWidget(FbButton);
    actions->addWidget(InterestsLink);
    actions->addStretch(1);
    actions->addWidget(DoneBtn);
    rows->addLayout(actions);

    auto* const headingRow = new QHBoxLayout;
    auto* const heading = new QLabel(AppResources::si_ui_profile_find_friends_suggested(), content);
    headingRow->addWidget(heading, 1);
    // The suggestions alone, as one long list.
    WhoToFollowLink = new QPushButton(AppResources::gen_see_all(), content);
    WhoToFollowLink->setObjectName(QStringLiteral("WhoToFollowLink"));
    ButtonDressCheck::KeepWords(*WhoToFollowLink);
    WhoToFollowLink->setFlat(true);
    headingRow->addWidget(WhoToFollowLink);
    rows->addLayout(headingRow);
    SugitemGridView = PeopleRowDelegate::NewList(content, this);
    // Kept as a member as well as set on the view, because eventFilter asks this same delegate
    // which part of a row was hit. setItemDelegate does not take ownership.
    rowDelegate = new ArtistRowDelegate(SugitemGridView);
    SugitemGridView->setItemDelegate(rowDelegate);
    // A row's height follows the list's width (its photos are square) and
    // whether the person has photos: each row is measured, never the first for all.
    SugitemGridView->setUniformItemSizes(false);
    SugitemGridView->setObjectName(QStringLiteral("SugitemGridView"));
    SugitemGridView->setContentsMargins(4, 0, 0, 0);
    rows->addWidget(SugitemGridView, 1);
    SetPageContent(content);

    // Dims the page while the Facebook sign-in runs.
    OpacityGrid = new QWidget(this);
    // A child of the page rather than of the content, and in no layout, so it can cover
    // everything. Its geometry is therefore set by hand, in resizeEvent and again just before it
    // is shown.
    OpacityGrid->setObjectName(QStringLiteral("OpacityGrid"));
    OpacityGrid->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 140);"));
    OpacityGrid->hide();

    connect(FbButton, &QPushButton::clicked, this, [this] { FireAndForget(FbButton_Tapped()); });
    connect(InterestsLink, &QPushButton::clicked, this, &FindFriendsPage::ShowInterests);
    connect(WhoToFollowLink, &QPushButton::clicked, this, [this] {
        if (Platform::Frame* const frame = get_PageFrame())
            frame->Navigate(QStringLiteral("WhoToFollowPage"));
    });
    connect(DoneBtn, &QPushButton::clicked, this, [this] {
        if (Platform::Frame* const frame = get_PageFrame(); frame && frame->CanGoBack())
            frame->GoBack();
    });
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &FindFriendsPage::FindFriendsPage_Loaded);
    sizes = ArtistPageSizes::ForWidth(width());
}

// The QPointer reads null once the popup is deleted, so this acts just on a popup that still
// exists. It cuts the popup's connections to this page and leaves the popup itself open.
FindFriendsPage::~FindFriendsPage()
{
    // The popup lives on the root grid; a page that went leaves no popup
    // asking for its suggestions.
    if (interestPopup)
        interestPopup->disconnect(this);
}

// Puts the existing model and adapter back on the view and the page when the page becomes active.
// Before the first GetSuggestions there is nothing to put back, and the Loaded handler takes care
// of that case.
void FindFriendsPage::OnActivate()
{
    BasePage::OnActivate();
    if (!suggestionModel)
        return;
    SugitemGridView->setModel(suggestionModel);
    SetModel(adapter);
}

// Decides between list and popup. No signed-in user, no interests record or fewer than
// InterestsPage::Enough entries all lead to the popup; exactly Enough entries is sufficient. A
// repeated call with enough interests keeps the list already there instead of asking again.
void FindFriendsPage::FindFriendsPage_Loaded()
{
    const std::shared_ptr<User> user = CommunityPageSupport::SignedInUser();
    if (user && user->interests && user->interests->size() >= InterestsPage::Enough) {
        if (!suggestionModel)
            GetSuggestions();
        return;
    }
    ShowInterests();
}

void FindFriendsPage::ShowInterests()
{
    const std::shared_ptr<User> user = CommunityPageSupport::SignedInUser();
    // Created without a parent because it is shown on the root, outside this page. Frame and
    // SelectedInterests are filled in before it is shown; without a signed-in user the selection
    // stays at the popup's default.
    auto* const popup = new InterestsPage;
    popup->Frame = get_PageFrame();
    if (user)
        popup->SelectedInterests = user->interests;
    interestPopup = popup;
    // Whatever was chosen, the suggestions follow the interests as they are now.
    connect(popup, &InterestsPage::OnClose, this, [this](OnCloseEventArgs&) { GetSuggestions(); });
    popup->ShowOnRoot(false, HorizontalAlignment::Stretch, VerticalAlignment::Stretch, true);
}

void FindFriendsPage::GetSuggestions()
{
    // The old list, with its page adapter, goes once the new one is shown.
    ArtistListModel* const previous = suggestionModel;
    // Every close of the popup comes through here, so a second close replaces the first list with
    // a fresh one. View and page are switched to the new pair before the old model is deleted. On
    // the first call previous is null, and deleting null does nothing.
    suggestionModel = ArtistListModel::Suggestions(this);
    adapter = new Network::DataModel::DataModelPageAdapter(*suggestionModel);
    SugitemGridView->setModel(suggestionModel);
    SetModel(adapter);
    delete previous;
}

void FindFriendsPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // Taken from the event's new width, before the rows are laid out again below. The overlay is
    // resized even while hidden, and so keeps covering the page if the window changes during a
    // sign-in.
    sizes = ArtistPageSizes::ForWidth(event->size().width());
    OpacityGrid->setGeometry(rect());
    // The rows' heights follow the photo cells.
    SugitemGridView->doItemsLayout();
}

bool FindFriendsPage::eventFilter(QObject* watched, QEvent* event)
{
    // An empty click.user means the event was no click on a row. Otherwise the tests run from the
    // most specific part to the least: photo, button, then the row as a whole. With click.photo at
    // 2 the browser opens over all of that user's photos, starting at the third. The event goes on
    // to the base class in every case.
    if (const ArtistRowDelegate::Click click = rowDelegate->ClickAt(SugitemGridView, watched, event); click.user) {
        if (click.photo >= 0)
            PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(*click.user->Photos),
                                    click.user->Photos->at(click.photo));
        else if (click.onButton)
            FireAndForget(CommunityPageSupport::ToggleFollow(click.user, SugitemGridView->viewport()));
        else
            Follow_OnItemClick(click.user);
    }
    return BasePage::eventFilter(watched, event);
}

QCoro::Task<void> FindFriendsPage::FbButton_Tapped()
{
    // One sign-in at a time: the button stays off until it has ended.
    FbButton->setEnabled(false);
    // The token dies with the page, so a weak pointer to it tells after the wait whether this
    // still exists.
    const std::weak_ptr<const int> alive = lifetime;
    OpacityGrid->setGeometry(rect());
    OpacityGrid->raise();
    OpacityGrid->show();
    bool authorized = false;
    // Carried out of the handler so that the lifetime check and the clean-up of overlay and button
    // run first, whichever way the sign-in ended.
    std::exception_ptr failure;
    try {
        auto authorizing = CommunityPageSupport::AuthorizeFacebook();
        authorized = co_await authorizing;
    } catch (...) {
        // Turned down at the provider (a cancel) or unavailable: the user
        // knows; a failed sign-in is told below.
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    OpacityGrid->hide();
    FbButton->setEnabled(true);
    // Three endings: true opens the friends page, false without an exception reports a network
    // error, and an exception is turned into its own text. An empty text means nothing is shown.
    if (authorized) {
        if (Platform::Frame* const frame = get_PageFrame())
            frame->Navigate(QStringLiteral("FacebookFriendsPage"));
    } else if (!failure) {
        ShowMessage::ShowPopup(AppResources::error_message_network());
    } else if (const QString text = CommunityPageSupport::AuthorizeFailureText(failure); !text.isEmpty()) {
        ShowMessage::ShowPopup(text);
    }
}

void FindFriendsPage::Follow_OnItemClick(const std::shared_ptr<ArtistItem>& user)
{
    if (Platform::Frame* const frame = get_PageFrame())
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), user->id()}});
}

} // namespace Quorbel
