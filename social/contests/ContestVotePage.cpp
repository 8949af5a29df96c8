/*
 * Shows the entries of one contest as a stack of cards and sends the user's votes. LoadState finds
 * the contest, then ContestVotePage_Loaded creates the list of entries, and itemsLoaded hands that
 * list to the stack and sets the vote button. btnVote_Click votes for the card on top and moves
 * the stack on once the vote counts. The field currentIndex carries the stack's position across a
 * visit to another page: it is noted before the page opens something, written by SaveState and
 * read back by LoadState.
 */
#include "social/contests/ContestVotePage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/NetworkDataModel.h"
#include "api/records/community/ContestPhoto.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/cards/CardView.h"
#include "core/async/FireAndForget.h"
#include "platform/ads/AdControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ImageControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/contests/ContestPageParts.h"
#include "social/contests/ContestsPage.h"
#include "social/people/CommunityPageSupport.h"
#include "texts/AppResources.h"

#include <QCoro/QCoroTimer>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

// Where a page that was left keeps its contest for the way back: the
// navigation's pipe has been emptied by the page it opened.
const QString KeptContest = QStringLiteral("KeptContest");
const QString KeptIndex = QStringLiteral("currentIndex");

// The English text stands in when the resources have no string for the key.
QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

} // namespace

void ContestVotePage::RegisterPageType()
{
    Platform::PageRegistry::Register<ContestVotePage>(QString::fromLatin1(PageType));
}

// Builds the whole page before any contest is known. The title, the cards and the state of the
// vote button follow once LoadState and itemsLoaded have run.
ContestVotePage::ContestVotePage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QStringLiteral("ThisPage"));
    SetPageTitle(Text("social_contests", "Contests"));
    if (IsPhone())
        SetPageHeaderVisibility(false);

    grid = new QWidget;
    grid->setObjectName(QStringLiteral("grid"));
    auto* columns = new QHBoxLayout(grid);
    adSectionLeft = ContestPageParts::SideAdSlot(grid);
    adSectionRight = ContestPageParts::SideAdSlot(grid);
    auto* middle = new QWidget(grid);
    auto* body = new QVBoxLayout(middle);

    title = new QLabel(middle);
    title->setTextFormat(Qt::PlainText);
    QFont big = title->font();
    // A 10 point font becomes 14 points. The same font serves the heading shown when no entries
    // are left.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignHCenter);
    body->addWidget(title);

    photoCard = new CardView(middle);
    photoCard->setObjectName(QStringLiteral("photoCard"));
    photoCard->setMinimumSize(320, 360);
    // The author is shown, not linked: the card is for voting.
    photoCard->set_ItemTemplate([](const std::shared_ptr<Photo>& photo) { return ContestPageParts::PhotoCard(photo); });
    connect(photoCard, &CardView::Tapped, this, &ContestVotePage::Image_Tapped);
    body->addWidget(photoCard, 1);

    noMoreSubmissions = new QWidget(middle);
    noMoreSubmissions->setObjectName(QStringLiteral("noMoreSubmissions"));
    auto* empty = new QVBoxLayout(noMoreSubmissions);
    auto* none = new QLabel(Text("challenges_no_submissions_left", "No more submissions left to vote on"),
                            noMoreSubmissions);
    none->setFont(big);
    empty->addWidget(none, 0, Qt::AlignHCenter);
    empty->addWidget(new QLabel(Text("challenges_vote_new_submissions", "Check back to vote on new submissions"),
                                noMoreSubmissions),
                     0, Qt::AlignHCenter);
    noMoreSubmissions->hide();
    body->addWidget(noMoreSubmissions);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnVote = new QPushButton(Text("challenges_vote_for_submission", "Vote for this submission"), middle);
    btnVote->setObjectName(QStringLiteral("btnVote"));
    btnVote->setMinimumWidth(220);
    ThemeIcon::Dress(*btnVote, QStringLiteral("emblem-favorite"));
    // The click handler is a coroutine that nothing here awaits; it looks after the page's
    // lifetime itself.
    connect(btnVote, &QPushButton::clicked, this, [this] { FireAndForget(btnVote_Click()); });
    // Until the entries have come there is no card to vote for.
    btnVote->setEnabled(false);
    buttons->addWidget(btnVote);
    viewDetails = new QPushButton(Text("challenges_view_details", "View Challenge Details"), middle);
    viewDetails->setObjectName(QStringLiteral("viewDetails"));
    viewDetails->setFlat(true);
    ThemeIcon::Dress(*viewDetails, QStringLiteral("help-contents"));
    connect(viewDetails, &QPushButton::clicked, this, &ContestVotePage::viewDetails_Tapped);
    buttons->addWidget(viewDetails);
    buttons->addStretch();
    body->addLayout(buttons);
    btnSeeAllChallenges = new QPushButton(Text("challenges_see_all", "See All Challenges"), middle);
    btnSeeAllChallenges->setObjectName(QStringLiteral("btnSeeAllChallenges"));
    ThemeIcon::Dress(*btnSeeAllChallenges, QStringLiteral("view-list-icons"));
    connect(btnSeeAllChallenges, &QPushButton::clicked, this, &ContestVotePage::btnSeeAllChallenges_Click);
    body->addWidget(btnSeeAllChallenges, 0, Qt::AlignHCenter);
    // Gives the button its first colours through the same method that later changes them, so the
    // look is defined in one place.
    SetVoteLook(false);

    columns->addWidget(adSectionLeft);
    columns->addWidget(middle, 1);
    columns->addWidget(adSectionRight);
    SetPageContent(grid);
}

ContestVotePage::~ContestVotePage()
{
    // Cut first, so that a list still loading can no longer call itemsLoaded on a page that is
    // being destroyed.
    disconnect(loadedConnection);
    // The adapter was built on submissionData, so the model is let go of here, while the page's
    // members still exist.
    SetModel(nullptr);
}

// The current model is asked only once the app's model is initialised; until then the page counts
// as not on a phone.
bool ContestVotePage::IsPhone() const
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

double ContestVotePage::gridWidth() const
{
    return grid->width();
}

void ContestVotePage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    // The kept contest is preferred to the parameter. On a first visit there is no such entry, and
    // the parameter names the pipe to read.
    if (e.PageState && e.PageState->contains(KeptContest)) {
        contestDetail = ContestPageParts::TakeKeptContest(*e.PageState, KeptContest);
        // A missing entry reads as 0, the first card.
        currentIndex = e.PageState->value(KeptIndex).toInt();
    } else {
        contestDetail =
            CommunityPageSupport::TakeRecord<ContestData>(parameters.value(QStringLiteral("ContestDetail")));
    }
    // Covers both ways in: a kept record that could not be restored and a pipe that gave nothing.
    // The return leaves the title, the list and the stack untouched.
    if (!contestDetail) {
        // The contest came in a pipe, which does not outlive the run.
        CommunityPageSupport::GoBackLater(*this);
        return;
    }
    title->setText(contestDetail->DisplayName());
    // The stack shows a plain list of the photos left to vote on.
    photoCard->setAccessibleName(contestDetail->DisplayName());
    emit PropertyChanged(QStringLiteral("ContestDetail"));
    // Needs contestDetail set, so it comes last.
    ContestVotePage_Loaded();
}

void ContestVotePage::SaveState(SaveStateEventArgs& e)
{
    // Without a contest nothing is written, and a later LoadState looks at the parameter again.
    if (!contestDetail)
        return;
    // The contest's name is part of the pipe name, so pages of differently named contests use
    // different pipes.
    ContestPageParts::KeepContest(e.PageState, KeptContest, QStringLiteral("ContestVotePage ") + contestDetail->name,
                                  contestDetail);
    // This is the position last noted in the field, not read from the stack here.
    // viewDetails_Tapped and Image_Tapped note it, and any new way off the page has to do the same
    // for the position to be kept.
    e.PageState.insert(KeptIndex, currentIndex);
}

// Works in three cases. A list that has rows is shown again at the noted position; a list without
// rows is left alone, so no second request is made; with no list yet, one is created and its
// request set up.
void ContestVotePage::ContestVotePage_Loaded()
{
    if (!contestDetail)
        return;
    if (submissionData && submissionData->rowCount() > 0) {
        photoCard->currentIndex = currentIndex;
        itemsLoaded();
        return;
    }
    if (submissionData)
        return;
    using C = QuorbelRequestUrlConstructor;
    auto request = std::make_shared<RequestController>(&C::GetContestSubmissions, BaseRequestController::Type::Get);
    // The service is given the contest's name as its id.
    request->Parameters().Set(QStringLiteral("id"), contestDetail->name);
    request->Parameters().Set(QStringLiteral("state"), QStringLiteral("voting"));
    submissionData = new PhotoModel(std::move(request), this);
    // The page says itself that nothing is left to vote on.
    submissionData->SetIsNoDataHandeled(true);
    // Connected before the adapter is set, so that no ItemsLoaded raised from there on is missed.
    loadedConnection = connect(submissionData, &PhotoModel::ItemsLoaded, this, &ContestVotePage::itemsLoaded);
    SetModel(new Network::DataModel::DataModelPageAdapter(*submissionData));
    emit PropertyChanged(QStringLiteral("SubmissionData"));
}

// Holds the noted position within the rows there are: position 7 in a list of 5 becomes 4. For an
// empty list the upper bound would be -1, and the inner max lifts it to 0, because std::clamp
// needs a lower bound that is not above the upper one.
void ContestVotePage::itemsLoaded()
{
    // A page made again on the way back puts its stack where it was.
    photoCard->currentIndex = std::clamp(currentIndex, 0, std::max(0, submissionData->rowCount() - 1));
    photoCard->set_DataSource(submissionData);
    // An empty list alone is not enough: after a network error it is empty too, and telling the
    // user that nothing is left to vote on would be untrue.
    const bool none = submissionData->rowCount() == 0
                      && submissionData->States()->NetworkErrorVisibility() == Platform::Visibility::Collapsed;
    if (none) {
        noMoreSubmissions->show();
        photoCard->hide();
    }
    // The button is also enabled after a network error without rows; btnVote_Click checks for a
    // missing photo itself.
    btnVote->setEnabled(!none);
}

// Sets text and colours only; whether the button can be pressed is up to the callers. The two
// looks swap their colours, white on pink once voted and pink on white before, while the border is
// pink in both.
void ContestVotePage::SetVoteLook(bool voted)
{
    const QString pink = QStringLiteral("#FF3591");
    btnVote->setText(voted ? Text("challenges_voted", "Voted")
                           : Text("challenges_vote_for_submission", "Vote for this submission"));
    btnVote->setStyleSheet(QStringLiteral("QPushButton#btnVote { background: %1; color: %2; border: 1px solid %3;"
                                          " border-radius: 4px; padding: 6px 14px; }")
                               .arg(voted ? pink : QStringLiteral("white"), voted ? QStringLiteral("white") : pink,
                                    pink));
}

QCoro::Task<void> ContestVotePage::btnVote_Click()
{
    // The page may be closed while the vote or the pause is under way. After each wait this
    // pointer is checked before any member is touched.
    const QPointer<ContestVotePage> self(this);
    const std::shared_ptr<Photo> photo = photoCard->CurrentItem();
    if (!photo || !contestDetail)
        co_return;
    // Stays disabled through the request and the pause, so a second press cannot vote again for
    // the card that is about to leave.
    btnVote->setEnabled(false);
    // The entry the shared vote works on; the card's photo is its photo.
    std::shared_ptr<ContestPhoto>& kept = entries[photo->id()];
    // Indexing the map has just added an empty pointer for a photo not voted on before. A photo
    // that was tried earlier finds its entry again, with the state that entry has.
    if (!kept) {
        kept = std::make_shared<ContestPhoto>();
        kept->photo = photo;
        kept->ContestName = contestDetail->name;
        kept->ContestKind = contestDetail->type;
    }
    // A pointer of its own is needed across the wait: kept refers into the page's map, which may
    // change or go away with the page, while this copy keeps the entry that is voting alive.
    const std::shared_ptr<ContestPhoto> entry = kept;
    auto voting = entry->Vote(contestDetail->name);
    const ContestPhoto::VoteOutcome outcome = co_await voting;
    if (!self)
        co_return;
    // Only a refusal shows a message and only a counted vote moves the stack. Any other outcome
    // just enables the button again.
    if (outcome == ContestPhoto::VoteOutcome::Refused)
        ShowMessage::ShowErrorMessage(entry->VoteFailureText());
    if (outcome == ContestPhoto::VoteOutcome::Counted) {
        SetVoteLook(true);
        // Leaves the voted look on screen for a moment before the card goes.
        co_await QCoro::sleepFor(std::chrono::milliseconds(VotedMs));
        if (!self)
            co_return;
        photoCard->NextWithAnimation();
        // The next card has no vote yet, so the button returns to its first look.
        SetVoteLook(false);
    }
    btnVote->setEnabled(true);
    // Sent once the button is usable again. The early returns, for a missing photo or contest and
    // for a closed page, do not send it.
    emit VoteFinished();
}

// Returns to the page before this one and does not open a new one; with nothing to go back to, the
// click does nothing.
void ContestVotePage::btnSeeAllChallenges_Click()
{
    if (Platform::Frame* const frame = get_PageFrame(); frame && frame->CanGoBack())
        frame->GoBack();
}

void ContestVotePage::viewDetails_Tapped()
{
    Platform::Frame* const frame = get_PageFrame();
    if (!frame || !contestDetail)
        return;
    // Noted before Navigate, because leaving the page is when its state gets saved.
    currentIndex = photoCard->currentIndex;
    const IO::Pipe<std::shared_ptr<ContestData>> pipe = ContestsPage::ContestDetailPipe();
    // Emptied before writing, so that a contest left unread from an earlier visit is not taken for
    // this one. The navigation carries only the pipe's name; the record itself travels in the
    // pipe.
    pipe.Clear();
    pipe.Write(contestDetail);
    frame->Navigate(QStringLiteral("ContestDetailPage"), QVariantMap{{QStringLiteral("ContestDetail"), pipe.Name()}});
}

void ContestVotePage::Image_Tapped()
{
    currentIndex = photoCard->currentIndex;
    // The browser holds the tapped photo alone: the others are voted on here.
    if (const std::shared_ptr<Photo> photo = photoCard->CurrentItem())
        PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(QList<std::shared_ptr<Photo>>{photo}), photo);
}

void ContestVotePage::OnActivate()
{
    BasePage::OnActivate();
    // Fetching the banners waits for the next turn of the event loop, so activation finishes
    // first. Each activation replaces the banners with new ones.
    QTimer::singleShot(0, this, [self = QPointer<ContestVotePage>(this)] {
        if (self)
            self->ResetAds();
    });
}

void ContestVotePage::ResetAds()
{
    // A phone never shows the side slots, so no banner is requested for them.
    if (!IsPhone())
        ContestPageParts::FillSideAds({adSectionLeft, adSectionRight}, AdUnitEnum::other);
}

void ContestVotePage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // The new width is taken from the event and decides on the banners at each resize: off a
    // phone, 1400 shows them and 1300 hides them.
    ContestVotePage_SizeChanged(event->size().width());
}

void ContestVotePage::ContestVotePage_SizeChanged(int width)
{
    ContestPageParts::ShowSideAds({adSectionLeft, adSectionRight}, width, IsPhone());
    // gridWidth is read from the grid on demand and not stored, so listeners learn of a change
    // only through this signal.
    emit PropertyChanged(QStringLiteral("gridWidth"));
}

} // namespace Quorbel
