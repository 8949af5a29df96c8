/*
 * Works the vote page as a user would, by mouse clicks in the running shell, and checks what is
 * sent, shown and recorded. OpenLoaded brings up the page and waits until it has something to
 * show, and TopId then tells which entry is on top. The fake's switches and routes are read when a
 * request arrives, so they are set before the page opens or the button is pressed. Nearly
 * everything happens after the click returns, so the tests pump events until a condition holds, or
 * briefly when nothing should happen.
 */
#include "social/contests/ContestVotePage.h"

#include "api/answers/FailureText.h"
#include "api/lists/NetworkDataModel.h"
#include "controls/cards/CardView.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "social/tests/contests/ContestPageFixture.h"
#include "texts/AppResources.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::FakeContests;
using Testing::PumpUntil;

// The looked-up text is dereferenced without a check, so the key has to exist in the app's texts.
QString Text(const char* key)
{
    return *AppResources::GetString(QString::fromLatin1(key));
}

class ContestVotePageTest : public Testing::ContestPageFixture {
protected:
    // May return null when the page never came up, so callers assert on it.
    ContestVotePage* OpenLoaded(std::shared_ptr<ContestData> contest = Contest("vote1", ContestType::voting))
    {
        ContestVotePage* const page = Open<ContestVotePage>(contest);
        if (page)
            PumpUntil([&] {
                // A finished load is not enough: the page must also show one of its three results,
                // which are a card, the notice that no entries are left, or the network error.
                return page->SubmissionData() && !page->SubmissionData()->IsLoadRunning()
                       && (page->photoCard->CurrentItem() || !page->noMoreSubmissions->isHidden()
                           || page->Model()->NetworkErrorVisibility());
            });
        return page;
    }
    // Empty while there is no card, so it can be used inside a wait.
    QString TopId(ContestVotePage* page) const
    {
        const auto photo = page->photoCard->CurrentItem();
        return photo ? photo->id() : QString();
    }
    // Fits only the contest named "vote1", the default of OpenLoaded.
    const QString votePath = FakeContests::VotePrefix + QStringLiteral("vote1.json");
};

TEST_F(ContestVotePageTest, ACountedVoteIsRecordedWithTheContestsNameAndKindARefusedOneIsNot)
{
    StartAnalyticsSession();
    SignIn();
    const std::shared_ptr<ContestData> contest = Contest("vote1", ContestType::voting);
    // This text is what the event reports as contest_type. The enum given to Contest above is a
    // separate field.
    contest->type = QStringLiteral("remix");
    ContestVotePage* const page = OpenLoaded(contest);
    ASSERT_TRUE(page);
    ASSERT_EQ(TopId(page), QStringLiteral("vote1-e1"));
    // Taken once the page has loaded, so events from opening it are not searched.
    const qsizetype before = CrashlyticsManager::Instance().eventsList().size();

    // The refusal comes first and leaves the card in place, so the second press votes for the same
    // entry and its event is the only one.
    contests.RefuseVotes = true;
    QTest::mouseClick(page->btnVote, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return !Messages().isEmpty() && page->btnVote->isEnabled(); }));
    // An event recorded late would otherwise slip past the check that there is none.
    Testing::PumpShortly();
    EXPECT_TRUE(Events("contest_vote", before).isEmpty());

    contests.RefuseVotes = false;
    QTest::mouseClick(page->btnVote, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return Events("contest_vote", before).size() == 1; }));
    const QJsonObject vote = Events("contest_vote", before).first();
    EXPECT_EQ(vote.value("contest_name").toString(), contest->name);
    EXPECT_EQ(vote.value("contest_type").toString(), contest->type);
    EXPECT_EQ(vote.value("photo_id").toString(), QStringLiteral("vote1-e1"));
    ASSERT_TRUE(PumpUntil([&] { return page->btnVote->isEnabled(); }));
}

TEST_F(ContestVotePageTest, ACountedVoteSendsOnlyThePhotoAndMovesToTheNextCardAfterVoted)
{
    SignIn();
    ContestVotePage* const page = OpenLoaded();
    ASSERT_TRUE(page);
    ASSERT_EQ(TopId(page), QStringLiteral("vote1-e1"));
    EXPECT_EQ(page->btnVote->text(), Text("challenges_vote_for_submission"));

    // Started before the click, so the time the vote itself takes is included. The check is
    // therefore only a lower bound on how long the voted text stays.
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(page->btnVote, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return page->btnVote->text() == Text("challenges_voted"); }));
    EXPECT_EQ(TopId(page), QStringLiteral("vote1-e1")) << "Voted shows on the card that was voted for";
    ASSERT_TRUE(PumpUntil([&] { return TopId(page) == QStringLiteral("vote1-e2"); }));
    EXPECT_GE(clock.elapsed(), ContestVotePage::VotedMs);
    ASSERT_TRUE(PumpUntil([&] { return page->btnVote->isEnabled(); }));
    EXPECT_EQ(page->btnVote->text(), Text("challenges_vote_for_submission"));

    ASSERT_EQ(service.RequestCount(votePath), 1);
    const Testing::FakeRequest sent = service.RequestsTo(votePath).first();
    EXPECT_EQ(sent.Method, "POST");
    // The whole form is compared, so any field besides the photo's id fails.
    EXPECT_EQ(sent.FormFields(), (QList<QPair<QString, QString>>{{"photo_id", "vote1-e1"}}));
    EXPECT_TRUE(Messages().isEmpty());

    // The service keeps the vote: the contest opened again starts at the
    // entry after it.
    EXPECT_EQ(contests.Votes(QStringLiteral("vote1")), QStringList{QStringLiteral("vote1-e1")});
    // Opened on a new contest object, so starting at the second entry can only come from what the
    // service kept.
    ContestVotePage* const again = OpenLoaded();
    ASSERT_TRUE(again && again != page);
    EXPECT_EQ(TopId(again), QStringLiteral("vote1-e2"));
}

// While the entries are still loading there is nothing to vote for, so the button is disabled and
// a click on it sends nothing.
TEST_F(ContestVotePageTest, TheVoteWaitsForTheEntries)
{
    SignIn();
    service.RoutePrefix("GET", FakeContests::ShowPrefix, [](const Testing::FakeRequest&) {
        return Testing::FakeAnswer::Stall();
    });
    ContestVotePage* const page = Open<ContestVotePage>(Contest("vote1", ContestType::voting));
    ASSERT_TRUE(page);
    // The page must have asked for its entries first, otherwise the disabled button might only
    // mean that loading had not begun.
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(FakeContests::ShowPrefix + QStringLiteral("vote1.json")) == 1; }));
    Testing::PumpShortly();
    EXPECT_FALSE(page->btnVote->isEnabled());
    QTest::mouseClick(page->btnVote, Qt::LeftButton);
    Testing::PumpShortly();
    EXPECT_EQ(service.RequestCount(votePath), 0);
}

TEST_F(ContestVotePageTest, ARefusedVoteSaysSoAndKeepsTheCardAndASignInRefusedSendsNothing)
{
    // No sign-in before this, so the first press has to go through the gate, which is set to
    // refuse.
    ContestVotePage* const page = OpenLoaded();
    ASSERT_TRUE(page);
    gate->Answer = false;
    QTest::mouseClick(page->btnVote, Qt::LeftButton);
    Testing::PumpShortly();
    EXPECT_EQ(gate->Asked, 1);
    EXPECT_EQ(service.RequestCount(votePath), 0);
    EXPECT_TRUE(page->btnVote->isEnabled());
    EXPECT_TRUE(Messages().isEmpty());

    // The same page is used again, now signed in, so the press gets past the gate and reaches the
    // service.
    SignIn();
    contests.RefuseVotes = true;
    QTest::mouseClick(page->btnVote, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return !Messages().isEmpty(); }));
    // A refusal, not a network fault.
    EXPECT_EQ(Messages(), QStringList{FailureText::ServiceRefused()});
    EXPECT_EQ(service.RequestCount(votePath), 1);
    // Gives a wrong move to the next card time to happen before the card is checked.
    Testing::PumpShortly();
    EXPECT_EQ(TopId(page), QStringLiteral("vote1-e1"));
    EXPECT_TRUE(page->btnVote->isEnabled());
    EXPECT_EQ(page->btnVote->text(), Text("challenges_vote_for_submission"));
}

// The service took the vote but its answer was lost, and the entries cannot
// be read after it: a press then asks again and sends nothing, and once the
// entries show the vote was taken, it counts without a second one.
TEST_F(ContestVotePageTest, APressAfterAVoteWhoseAnswerWasLostAsksBeforeItSends)
{
    SignIn();
    ContestVotePage* const page = OpenLoaded();
    ASSERT_TRUE(page);
    const QString showPath = FakeContests::ShowPrefix + QStringLiteral("vote1.json");
    // Loses the answer to one vote only. The next line makes reading the entries fail from that
    // vote on, so the page's first load still works.
    service.Fail(votePath, Testing::FakeAnswer::Lost(), 1);
    service.FailAfter(votePath, showPath, Testing::FakeAnswer::Json({{"status", "error"}}, 500));
    // The first press sends the vote and then fails to read the entries. The second only tries to
    // read them. The vote count is therefore 1 after both.
    for (int press = 0; press < 2; ++press) {
        const int asked = service.RequestCount(showPath);
        QTest::mouseClick(page->btnVote, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([&] {
            return service.RequestCount(showPath) > asked && !Messages().isEmpty() && page->btnVote->isEnabled();
        })) << press;
        // Boxes from the earlier press may still be open, so the text only has to be among them.
        EXPECT_TRUE(Messages().contains(AppResources::change_check_failed())) << press;
        EXPECT_EQ(service.RequestCount(votePath), 1) << press;
    }
    // With a count of 0 the entries can be read again, so the third press finds the vote already
    // taken and shows it as counted, still with one vote sent.
    service.Fail(showPath, Testing::FakeAnswer::Json({{"status", "error"}}, 500), 0);
    QTest::mouseClick(page->btnVote, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return page->btnVote->text() == Text("challenges_voted"); }));
    EXPECT_EQ(service.RequestCount(votePath), 1);
}

TEST_F(ContestVotePageTest, NoEntriesLeftSaysSoButAFailedRequestShowsTheNetworkError)
{
    // Set before the page opens, since the entries are asked for on opening.
    contests.Entries = 0;
    ContestVotePage* page = OpenLoaded();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->noMoreSubmissions->isVisible());
    EXPECT_FALSE(page->Model()->NetworkErrorVisibility());
    EXPECT_FALSE(page->btnVote->isEnabled());
    // Leaves the first page, so the second part loads a new one under the failing route.
    Root()->GoBack();
    Testing::PumpShortly();

    service.RoutePrefix("GET", FakeContests::ShowPrefix, [](const Testing::FakeRequest&) {
        return Testing::FakeAnswer::Json({{"status", "error"}}, 500);
    });
    page = OpenLoaded();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Model()->NetworkErrorVisibility());
    // A failed request must not look like a contest without entries.
    EXPECT_TRUE(page->noMoreSubmissions->isHidden());
}

TEST_F(ContestVotePageTest, TheDetailsOpenThisContestAndBackTheStackIsWhereItWas)
{
    ContestVotePage* const page = OpenLoaded();
    ASSERT_TRUE(page);
    // Moves on without voting, so the service would still start at vote1-e1. Finding vote1-e2
    // after the way back shows that the position was kept. The wait also covers the animation, so
    // the position is settled before leaving.
    page->photoCard->NextWithAnimation();
    ASSERT_TRUE(PumpUntil([&] { return TopId(page) == QStringLiteral("vote1-e2") && !page->photoCard->IsAnimating(); }));

    QTest::mouseClick(page->viewDetails, Qt::LeftButton);
    ContestDetailPage* detail = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        detail = dynamic_cast<ContestDetailPage*>(Root()->Content());
        return detail && detail->isVisible();
    }));
    ASSERT_TRUE(detail->ContestDetail());
    EXPECT_EQ(detail->ContestDetail()->name, QStringLiteral("vote1"));
    ASSERT_TRUE(PumpUntil([&] { return detail->btnVote->isVisible(); })) << "a voting contest's details lead back";

    QTest::mouseClick(detail->btnVote, Qt::LeftButton);
    ContestVotePage* back = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        back = dynamic_cast<ContestVotePage*>(Root()->Content());
        return back && back->isVisible();
    }));
    ASSERT_TRUE(back->ContestDetail());
    EXPECT_EQ(back->ContestDetail()->name, QStringLiteral("vote1"));
    ASSERT_TRUE(PumpUntil([&] { return !TopId(back).isEmpty(); }));
    EXPECT_EQ(TopId(back), QStringLiteral("vote1-e2"));

    // One press has to reach the home page the vote page was opened from, which shows that going
    // to the details and back left no extra pages on the stack.
    QTest::mouseClick(back->btnSeeAllChallenges, Qt::LeftButton);
    EXPECT_TRUE(PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; }));
}

TEST_F(ContestVotePageTest, TheSideAdsNeedMoreThan1344)
{
    ContestVotePage* const page = OpenLoaded();
    ASSERT_TRUE(page);
    QWidget* const window = page->window();
    // The limit itself does not count: at 1344 the ads stay hidden, and 1400 shows them.
    for (const auto& [width, visible] : QList<std::pair<int, bool>>{{1300, false}, {1344, false}, {1400, true}}) {
        SCOPED_TRACE(width);
        window->resize(width, 800);
        // The layout follows the resize through events, so the page must have its new width before
        // the ads are checked.
        ASSERT_TRUE(PumpUntil([&] { return page->width() == width; }));
        // Reads each section's own hidden flag, which does not depend on whether its parents are
        // on screen.
        EXPECT_EQ(!page->adSectionLeft->isHidden(), visible);
        EXPECT_EQ(!page->adSectionRight->isHidden(), visible);
    }
}

} // namespace
} // namespace Quorbel
