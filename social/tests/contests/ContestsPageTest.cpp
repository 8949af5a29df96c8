/*
 * Checks the contests page in two ways: its static rules are called directly with made-up
 * contests, and the page itself is driven by real clicks and drags inside a launched home page
 * whose requests are answered by a local fake service. The page fixture replaces the pages that
 * can be opened with recorders, so a test reads back which page came up and with what parameter.
 * Settings on the fake service, the sign-in gate and the chosen picture are set before the action
 * that depends on them. Work finishes on later turns of the event loop, so most results are
 * awaited with PumpUntil rather than read at once. The leaderboard fixture builds on the page
 * fixture and opens the board through the same points button a user would tap. Hooks and pipes are
 * static or shared by name, so each test has to put them back when it ends.
 */
#include "social/contests/ContestsPage.h"

#include "api/lists/InternetAccess.h"
#include "api/records/community/Photo.h"
#include "api/signin/ISignInGate.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "api/tests/support/FakeContests.h"
#include "api/tests/support/FakePublishing.h"
#include "controls/cards/CardView.h"
#include "controls/tests/support/CardStackInput.h"
#include "controls/lists/SectionListView.h"
#include "social/browser/PhotoBrowserPopup.h"
#include <QApplication>
#include <QMouseEvent>
#include "platform/ads/AdControl.h"
#include "home/tests/HomePageFixture.h"
#include "social/tests/GoToTopExpectations.h"
#include "social/contests/ContestDataModel.h"
#include "social/contests/ContestLeaderboardControl.h"
#include "social/outside/BusyRing.h"
#include "api/lists/NetworkDataModel.h"
#include "api/users/SimpleUser.h"
#include "api/users/User.h"
#include "controls/network/NetworkErrorControl.h"
#include "social/people/CommunityPageSupport.h"
#include "social/contests/ContestRequestController.h"
#include "shell/window/AppModel.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <cmath>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::PumpUntil;

const QString ContestsPath = Testing::FakeContests::Path;

std::shared_ptr<ContestData> Contest(const QString& name, ContestType type = ContestType::ended)
{
    auto contest = std::make_shared<ContestData>();
    contest->name = name;
    contest->ContestType = type;
    return contest;
}

// A null entry becomes "-", so an expected list can show where the gaps in the ended grid fall as
// well as the order of the names.
QStringList Names(const ContestsPage::Contests& contests)
{
    QStringList names;
    for (const auto& contest : contests)
        names << (contest ? contest->name : QStringLiteral("-"));
    return names;
}

// Names count from zero, so the name of a surviving contest tells its position before trimming:
// "e15" is the sixteenth.
ContestsPage::Contests Numbered(int count)
{
    ContestsPage::Contests contests;
    for (int i = 0; i < count; ++i)
        contests << Contest(QStringLiteral("e%1").arg(i));
    return contests;
}

// Counts fall to the next step down: 16 or more keep sixteen, 12 to 15 keep twelve, 11 keeps six,
// 5 keeps three, and 2 stay as they are. A phone never gets the sixteen layout here, so 20
// contests give twelve.
TEST(ContestsPageRules, TheEndedGridKeepsWholeRowsAndSixteenGetTwoEmptyCells)
{
    auto upTo = [](int count) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("e%1").arg(i);
        return names;
    };
    QStringList sixteen = upTo(16);
    // The order of the two inserts matters, because the second index counts the gap already made
    // by the first. After the first, e9 to e15 sit at 10 to 16; the second pushes e15 to 17. The
    // result has 18 cells with gaps at 9 and 16.
    sixteen.insert(9, QStringLiteral("-"));
    sixteen.insert(16, QStringLiteral("-"));
    const QList<std::tuple<int, bool, QStringList>> cases{
        {20, false, sixteen}, {16, false, sixteen}, {20, true, upTo(12)}, {15, false, upTo(12)},
        {13, false, upTo(12)}, {12, false, upTo(12)}, {11, false, upTo(6)}, {9, false, upTo(6)},
        {6, false, upTo(6)},    {5, false, upTo(3)},   {4, false, upTo(3)},  {2, false, upTo(2)},
        {0, false, {}},
    };
    for (const auto& [count, phone, expected] : cases) {
        SCOPED_TRACE(QStringLiteral("%1 ended%2").arg(count).arg(phone ? " on a phone" : "").toStdString());
        EXPECT_EQ(Names(ContestsPage::TrimEnded(Numbered(count), phone)), expected);
    }
}

// The place comes from a photo's position in the list, not from a count of the photos that exist.
// Text is given for the first ten positions, while the badge is visible for the first alone.
TEST(ContestsPageRules, WinnersAreLabelledByPlaceAndOnlyTheFirstShowsItsBadge)
{
    auto contest = Contest(QStringLiteral("sunsets"));
    contest->photos = std::make_shared<QList<std::shared_ptr<Photo>>>();
    for (int i = 0; i < 11; ++i)
        contest->photos->append(std::make_shared<Photo>());
    // The list now has twelve entries, and each photo behind the gap moves back one position.
    // Index 10 is therefore the eleventh place and the first one without a text.
    contest->photos->insert(1, nullptr);
    // A null contest and one given no photo list are passed along with the real one, so labelling
    // has to step over both without touching them.
    ContestsPage::LabelWinners({contest, nullptr, Contest(QStringLiteral("no photos"))});

    const auto text = [](const char* key) { return *AppResources::GetString(QString::fromLatin1(key)); };
    const auto& photos = *contest->photos;
    EXPECT_EQ(photos[0]->photWinPlace, text("challenges_first_place"));
    EXPECT_EQ(photos[0]->visisblePhotoWinPlace, Platform::Visibility::Visible);
    // The empty entry takes place 2's position in the list; the next photo is third.
    EXPECT_EQ(photos[2]->photWinPlace, text("challenges_third_place"));
    EXPECT_EQ(photos[2]->visisblePhotoWinPlace, Platform::Visibility::Collapsed);
    EXPECT_EQ(photos[9]->photWinPlace, text("challenges_tenth_place"));
    EXPECT_TRUE(photos[10]->photWinPlace.isEmpty()) << "an eleventh place has no text";
    // Guards the comparisons above: if missing texts all came back as the same string, the checks
    // on first and third place would prove nothing.
    EXPECT_NE(text("challenges_first_place"), text("challenges_third_place"));
}

// Pairs of values on either side of a limit pin where a band starts. A card is the width divided
// by its columns, less 1.2: 500 / 2 - 1.2 and 750 / 3 - 1.2 both give 248.8, while 499 still has
// one column and gives 497.8. A width or height of zero means not yet measured and yields a fixed
// default instead of zero or a negative size.
TEST(ContestsPageRules, ItemSizesFollowTheWidthBands)
{
    // The value is worked out while the table is built, so the text in "what" is the only thing
    // that tells which call a failed row came from.
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    const QList<Case> cases{
        {"card, unmeasured", ContestsPage::CardViewWidth(0), 320},
        {"card, one column", ContestsPage::CardViewWidth(499), 497.8},
        {"card, two columns from 500", ContestsPage::CardViewWidth(500), 248.8},
        {"card, three columns from 750", ContestsPage::CardViewWidth(750), 248.8},
        {"vote photo, unmeasured", ContestsPage::VotePhotoSize(0, 5), 120},
        {"vote photo, 4 voting at 650", ContestsPage::VotePhotoSize(650, 4), 152.25},
        {"vote photo, 4 voting at 649", ContestsPage::VotePhotoSize(649, 4), 204.666666},
        {"vote photo, 3 voting at 1000", ContestsPage::VotePhotoSize(1000, 3), 321.666666},
        {"accepting photo, page unmeasured", ContestsPage::AcceptingPhotoSize(0, 700), 120},
        {"accepting photo, grid 700", ContestsPage::AcceptingPhotoSize(700, 700), 160},
        {"accepting photo, grid 400", ContestsPage::AcceptingPhotoSize(400, 400), 121.666666},
        {"accepting item, unmeasured", ContestsPage::AcceptingItemWidth(0, 120), 120},
        {"accepting item, below 640", ContestsPage::AcceptingItemWidth(600, 160), 410},
        {"accepting item, 640", ContestsPage::AcceptingItemWidth(640, 160), 140},
        {"accepting item, 960", ContestsPage::AcceptingItemWidth(960, 160), 143.333333},
        {"ended photo, unmeasured", ContestsPage::EndedPhotoSize(0), 120},
        {"ended photo, 400 high", ContestsPage::EndedPhotoSize(400), 160},
        {"ended photo, tall page", ContestsPage::EndedPhotoSize(1000), 240},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-4) << c.what;
}

// The real contests page in the real home page's contests tab, against the
// local service; the pages it opens record what they were given.
class ContestsPageTest : public Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the steps below use the service and client that it
        // provides.
        HomePageFixture::SetUp();
        // The controller's state is static and outlives a test, so it is cleared on the way in as
        // well as on the way out.
        ContestRequestController::CleanUp();
        // Online, whatever this machine's own network says.
        Network::DataModel::InternetAccess::SetProbe([] { return true; });
        ContestsPage::RegisterPageType();
        // Navigation finds pages by type name, so registering the recorder under these names lets
        // the contests page navigate as usual without building the real targets.
        for (const char* type : {"ContestVotePage", "ContestDetailPage", "ProfilePageNew", "FindFriendsPage"})
            Platform::PageRegistry::Register<Testing::RecordingPage>(QString::fromLatin1(type));
        ContestsPage::SetClient(client);
        ISignInGate::SetCurrent(gate);
        // Plays the system's file picker. It notes which pipe was to receive the picture and
        // writes one only if chosenFile is set; an empty chosenFile behaves like a picker that was
        // closed without a choice.
        ContestsPage::SetPictureChooser([this](const IO::Pipe<IO::WFile>& pipe) {
            chooserPipes << pipe.Name();
            if (!chosenFile.isEmpty())
                pipe.Write(IO::WFile(chosenFile));
        });
        Testing::FakePublishing::AddRoutes(service);
        contests.AddRoutes(service);
    }
    void TearDown() override
    {
        HomePageFixture::TearDown();
        // The hooks below are static and would be seen by the next test. The chooser matters most:
        // its lambda holds this fixture's address, which is no longer valid once the test is over.
        Network::DataModel::InternetAccess::SetProbe(nullptr);
        ContestsPage::SetClient({});
        ContestsPage::SetPictureChooser({});
        ISignInGate::SetCurrent(nullptr);
        // A pipe is reached by its name, so a picture left in it would still be there for the next
        // test's page. The entry test does end with one waiting.
        IO::Pipe<IO::WFile>(QStringLiteral("New submission")).Clear();
        ContestsPage::ContestDetailPipe().Clear();
        ContestRequestController::CleanUp();
    }

    // Launches home and opens the contests tab by its header button; answers
    // the page once its sections show the service's contests.
    ContestsPage* OpenTab(bool waitForContests = true)
    {
        home = LaunchHome();
        auto* const button = home->findChild<QAbstractButton*>(QStringLiteral("ContestBtn"));
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        ContestsPage* page = nullptr;
        // The frame's content is fetched anew on each turn, since the page exists only after the
        // navigation has run. The result of the wait is not checked: on a timeout the caller gets
        // whatever the last turn saw, either null or a page that is not ready. Tests whose service
        // gives no contests pass false, as the row count would otherwise never satisfy the wait.
        PumpUntil([&] {
            page = dynamic_cast<ContestsPage*>(home->SectionFrame(HomePageTab::Contest)->Content());
            return page && page->isVisible() && page->ContestModel() && !page->ContestModel()->IsLoadRunning()
                   && (page->ContestModel()->rowCount() > 0 || !waitForContests);
        });
        Testing::PumpShortly();
        return page;
    }

    // Tiles share one object name and are told apart by their contestName property. Null means the
    // contest is not drawn, which the trimming test relies on.
    static QWidget* Tile(ContestsPage* page, const QString& name)
    {
        for (QWidget* tile : page->findChildren<QWidget*>(QStringLiteral("contestItem")))
            if (tile->property("contestName").toString() == name)
                return tile;
        return nullptr;
    }

    // The card stack of a voting contest's tile.
    static CardView* PhotoCard(ContestsPage* page, const QString& name)
    {
        QWidget* const tile = Tile(page, name);
        return tile ? tile->findChild<CardView*>(QStringLiteral("photoCard")) : nullptr;
    }

    // Gives the parameter only if the page on top is a recorder opened under this type. A page
    // opened without a parameter also gives an invalid value, so a test for such a page must
    // compare the source page type instead.
    QVariant OpenedWith(const char* type) const
    {
        auto* const page = dynamic_cast<Testing::RecordingPage*>(HomePage::BaseFrame()->Content());
        return page && HomePage::BaseFrame()->CurrentSourcePageType() == QLatin1String(type) ? page->parameter
                                                                                            : QVariant();
    }

    // Shared, because SetCurrent receives the same gate that the tests go on steering through
    // Answer and reading through Asked.
    std::shared_ptr<Testing::FakeSignInGate> gate = std::make_shared<Testing::FakeSignInGate>();
    QStringList chooserPipes;
    QString chosenFile;
    // The phase counts and failure switches shape the answers, so a test sets them before the
    // request they are meant for: before OpenTab for the first load, or before a reload.
    Testing::FakeContests contests;
    HomePage* home = nullptr;
};

TEST_F(ContestsPageTest, OneRequestFillsTheThreeSectionsAndTheEndedGridIsTrimmed)
{
    ContestsPage* const page = OpenTab();
    ASSERT_TRUE(page);
    EXPECT_EQ(service.RequestCount(ContestsPath), 1);
    EXPECT_EQ(Names(page->VotingItems()), QStringList({"vote1", "vote2", "vote3"}));
    EXPECT_EQ(Names(page->AcceptingItems()), QStringList({"open1", "open2"}));
    // The fake has more than sixteen ended contests, so the grid holds sixteen and two gaps, 18 in
    // all. These names count from one, so the last cell, index 17, holds past16.
    ASSERT_EQ(page->EndedItems().size(), 18);
    EXPECT_EQ(page->EndedItems()[9], nullptr);
    EXPECT_EQ(page->EndedItems()[16], nullptr);
    EXPECT_EQ(page->EndedItems()[17]->name, QStringLiteral("past16"));
    EXPECT_EQ((*page->EndedItems()[0]->photos)[0]->photWinPlace,
              *AppResources::GetString(QStringLiteral("challenges_first_place")));
    // Every contest is drawn, each enter button on its own contest.
    for (const char* name : {"vote1", "vote3", "open2", "past1", "past16"})
        EXPECT_TRUE(Tile(page, name) && Tile(page, name)->isVisible()) << name;
    EXPECT_EQ(Tile(page, "past17"), nullptr) << "trimmed contests are not drawn";
    // Only the accepting contests offer an enter button, and there are two of them.
    EXPECT_EQ(page->findChildren<QPushButton*>(QStringLiteral("enter")).size(), 2);
}

TEST_F(ContestsPageTest, TheGoToTopButtonShowsWhileScrollingBackUpThroughTheContests)
{
    ContestsPage* const page = OpenTab();
    ASSERT_TRUE(page);
    QScrollBar* const bar = page->lstAllContests->verticalScrollBar();
    // The scroll range is known only after the list has been laid out, and without a range the
    // scrolling steps below would move nothing.
    ASSERT_TRUE(PumpUntil([bar] { return bar->maximum() >= 6; })) << bar->maximum();
    Testing::ExpectGoToTopFollowsTheList(*page->lstAllContests, *page->BtnBorder, *page->lstAllContests);
}

TEST_F(ContestsPageTest, AVotingContestShowsItsPhotosOnACardStackThatOpensTheBrowser)
{
    ContestsPage* const page = OpenTab();
    ASSERT_TRUE(page);
    CardView* const card = PhotoCard(page, "vote2");
    ASSERT_TRUE(card && card->isVisible());
    ASSERT_TRUE(card->CurrentItem());
    EXPECT_EQ(card->CurrentItem()->id(), QStringLiteral("vote2-1"));
    EXPECT_EQ(Tile(page, "past1")->findChild<CardView*>(), nullptr) << "ended contests show their picture";

    // A swipe moves the stack and tells the contest which photo is on top.
    const QPoint middle = card->viewport()->rect().center();
    QTest::mousePress(card->viewport(), Qt::LeftButton, {}, middle);
    // Ten moves carry the pointer left by half the card's width. Multiplying before dividing keeps
    // the integer steps even: at a width of 300 they are 15 apart and end at 150, the same point
    // where the button is released.
    for (int x = 1; x <= 10; ++x) {
        // As Qt expects of a drag, the move itself names no button, while the left one is listed
        // as held down. Without the held button it would be mere hovering.
        QMouseEvent move(QEvent::MouseMove, QPointF(middle.x() - x * card->width() / 20, middle.y()),
                         card->viewport()->mapToGlobal(QPointF(middle.x() - x * card->width() / 20, middle.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card->viewport(), &move);
    }
    QTest::mouseRelease(card->viewport(), Qt::LeftButton, {}, QPoint(middle.x() - card->width() / 2, middle.y()));
    ASSERT_TRUE(PumpUntil([&] { return card->CurrentItem() && card->CurrentItem()->id() == "vote2-2"; }));
    EXPECT_FALSE(OpenedWith("ContestVotePage").isValid()) << "a swipe opens nothing";
    // The new photo is already on top while the stack is still sliding, so the click waits until
    // the cards are at rest.
    PumpUntil([&] { return !card->IsAnimating(); });

    QTest::mouseClick(card->viewport(), Qt::LeftButton, {}, middle);
    PhotoBrowserPopup* browser = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        browser = app->Window()->findChild<PhotoBrowserPopup*>();
        return browser != nullptr;
    }));
    ASSERT_TRUE(browser->CurrentPhoto());
    // The browser has to start at the photo swiped to, not at the contest's first one, which shows
    // that the swipe reached the contest's own record of its current photo.
    EXPECT_EQ(browser->CurrentPhoto()->id(), QStringLiteral("vote2-2"));
    browser->Close();
}

TEST_F(ContestsPageTest, APhotosAuthorOpensTheirProfileOnAClickButADragFromTheNameSwipes)
{
    ContestsPage* const page = OpenTab();
    ASSERT_TRUE(page);
    CardView* const card = PhotoCard(page, "vote2");
    ASSERT_TRUE(card && card->CurrentItem());
    // Looked up again at each use, because a swipe puts another card on top and the link found
    // earlier would belong to the card that left.
    const auto authorLink = [card] {
        return Testing::OnTopCardNamed<QPushButton>(*card, QStringLiteral("authorLink"));
    };
    ASSERT_TRUE(authorLink());
    EXPECT_TRUE(authorLink()->isVisible());

    // The press lands on the link, yet moving half the card's width turns it into a swipe. The
    // same helper with a distance of 0 further down is a plain click.
    ASSERT_TRUE(Testing::PressMoveRelease(*card, Testing::OnTopCard(*card, authorLink()), -card->width() / 2));
    ASSERT_TRUE(PumpUntil([&] { return card->CurrentItem() && card->CurrentItem()->id() == "vote2-2"; }));
    EXPECT_FALSE(OpenedWith("ProfilePageNew").isValid()) << "a drag opens no profile";

    // Read after the swipe, so the expected profile is that of the author of vote2-2, the photo
    // whose link is about to be clicked.
    const std::shared_ptr<SimpleUser> author = card->CurrentItem()->user();
    ASSERT_TRUE(author && !author->id().isEmpty());
    ASSERT_TRUE(authorLink());
    ASSERT_TRUE(Testing::PressMoveRelease(*card, Testing::OnTopCard(*card, authorLink()), 0));
    ASSERT_TRUE(PumpUntil([&] { return OpenedWith("ProfilePageNew").isValid(); }));
    EXPECT_EQ(OpenedWith("ProfilePageNew").toMap(), (QVariantMap{{"UserId", author->id()}}));
    // A popup would open on a later turn of the loop, so some turns have to pass before its
    // absence means anything.
    Testing::PumpShortly();
    EXPECT_EQ(app->Window()->findChild<PhotoBrowserPopup*>(), nullptr) << "the click does not reach the card";
}

// Each section is one row of the list, voting first and accepting second, and a phase without
// contests hides its whole row. Five ended contests are trimmed to three on the way.
TEST_F(ContestsPageTest, AnEmptyPhaseCollapsesItsSection)
{
    contests.Voting = 0;
    contests.Ended = 5;
    ContestsPage* const page = OpenTab();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->votingVisibility());
    EXPECT_TRUE(page->lstAllContests->isRowHidden(0));
    EXPECT_TRUE(page->acceptingVisibility());
    EXPECT_FALSE(page->lstAllContests->isRowHidden(1));
    EXPECT_EQ(Names(page->EndedItems()), QStringList({"past1", "past2", "past3"}));
}

TEST_F(ContestsPageTest, AnUnreachableServiceShowsTheNetworkErrorAndTheRetryLoadsOnceItAnswers)
{
    contests.Failing = true;
    // No contests will arrive, so the helper must not wait for rows.
    ContestsPage* const page = OpenTab(false);
    ASSERT_TRUE(page && page->Model());
    // The failed answer reaches the page's bar after the load has ended.
    EXPECT_TRUE(PumpUntil([&] { return page->Model()->NetworkErrorVisibility(); }));
    EXPECT_FALSE(page->votingVisibility());

    contests.Failing = false;
    // What the no-network bar's retry does.
    page->Model()->Reload();
    // The load started by the retry is asynchronous; three voting contests can only come from the
    // new answer, as the failed one left the section empty.
    ASSERT_TRUE(PumpUntil([&] { return page->VotingItems().size() == 3; }));
    EXPECT_FALSE(page->Model()->NetworkErrorVisibility());
    EXPECT_TRUE(Tile(page, "vote1") && Tile(page, "vote1")->isVisible());
}

// The contests answer must hold contest records: a list in place of the
// phases, a list in place of a contest or a contest without its name is an
// answer the page could not read, and it shows its network error.
TEST_F(ContestsPageTest, AnAnswerThatHoldsNoContestRecordsIsRefused)
{
    const nlohmann::json contest = {{"name", "vote1"}, {"display_name", "Vote one"}};
    const nlohmann::json empty = nlohmann::json::array();
    const struct {
        const char* name;
        nlohmann::json response;
    } cases[] = {
        {"a list in place of the phases", nlohmann::json::array({contest})},
        {"a list in place of a contest",
         {{"voting", nlohmann::json::array({nlohmann::json::array({contest})})}, {"accepting", empty}, {"ended", empty}}},
        {"a contest without its name",
         {{"voting", nlohmann::json::array({{{"display_name", "Nameless"}}})}, {"accepting", empty}, {"ended", empty}}},
    };
    ContestsPage* page = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The route keeps its handler beyond this turn of the loop, so the lambda carries its own
        // copy of the answer instead of a reference to the table.
        const nlohmann::json response = c.response;
        service.Route("GET", ContestsPath, [response](const Testing::FakeRequest&) {
            return Testing::FakeAnswer::Json({{"status", "success"}, {"response", response}});
        });
        const int asked = service.RequestCount(ContestsPath);
        // The first case opens the tab and the later ones reload the same page, so refusals are
        // tested both on a first load and on a repeated one.
        if (!page) {
            page = OpenTab(false);
            ASSERT_TRUE(page && page->Model());
        } else {
            page->Model()->Reload();
        }
        // From the second case on, the error of the case before may still be showing. Waiting for
        // a further request makes sure that the page has asked again and is not judged on the old
        // state alone.
        ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(ContestsPath) > asked; }));
        EXPECT_TRUE(PumpUntil([&] { return page->Model()->NetworkErrorVisibility(); }));
        EXPECT_TRUE(page->VotingItems().isEmpty());
        EXPECT_TRUE(page->findChildren<QWidget*>(QStringLiteral("contestItem")).isEmpty());
    }
}

TEST_F(ContestsPageTest, AVotingContestOpensItsVotePageAndTheOthersTheirDetailPage)
{
    ContestsPage* page = OpenTab();
    ASSERT_TRUE(page);
    const QList<std::pair<QString, const char*>> taps{
        {"vote2", "ContestVotePage"}, {"open1", "ContestDetailPage"}, {"past4", "ContestDetailPage"}};
    for (const auto& [name, type] : taps) {
        SCOPED_TRACE(name.toStdString());
        QWidget* const tile = Tile(page, name);
        ASSERT_TRUE(tile);
        // A point near the tile's corner, because a click on a voting tile's card stack opens the
        // photo browser instead of the vote page.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(PumpUntil([&] { return OpenedWith(type).isValid(); }));
        const QVariantMap parameters = OpenedWith(type).toMap();
        ASSERT_EQ(parameters.keys(), QStringList{"ContestDetail"});
        // The navigation parameter is just the name of a pipe; the contest itself travels through
        // the pipe and is read from there by the page that opens.
        const auto pipe = IO::Pipe<std::shared_ptr<ContestData>>(parameters.value("ContestDetail").toString());
        ASSERT_TRUE(pipe.Any());
        EXPECT_EQ(pipe.Read()->name, name);
        HomePage::BaseFrame()->GoBack();
        // Back on the home page, whose contests tab shows its lists again.
        ASSERT_TRUE(PumpUntil([&] {
            auto* const back = qobject_cast<HomePage*>(HomePage::BaseFrame()->Content());
            // The page is looked up again after going back, so the next tap does not depend on the
            // earlier pointer still being the one on display. Waiting for the past4 tile ensures
            // that the lists are drawn down to the ended section.
            page = back ? dynamic_cast<ContestsPage*>(back->SectionFrame(HomePageTab::Contest)->Content()) : nullptr;
            return page && page->isVisible() && Tile(page, "past4");
        }));
    }
}

// An entry takes several steps: the click asks the gate, the chooser puts a picture in the pipe,
// and the next activation takes it out and uploads it for the contest that was clicked. The page
// has to remember that contest in between.
TEST_F(ContestsPageTest, AnEntryGoesToTheClickedContestOnceThePageIsActiveAgain)
{
    chosenFile = picture;
    // With three accepting contests the clicked one is the last, so a page that simply took the
    // first would send a different name.
    contests.Accepting = 3;
    ContestsPage* const page = OpenTab();
    ASSERT_TRUE(page);
    const auto enterOn = [&](const QString& name) {
        QWidget* const tile = Tile(page, name);
        auto* const button = tile ? tile->findChild<QPushButton*>(QStringLiteral("enter")) : nullptr;
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        Testing::PumpShortly();
    };
    const QString upload = Testing::FakePublishing::PhotoUploadPath;

    // The gate is asked before the chooser opens, so a refusal leaves no trace: no pipe is named
    // and no picture is written.
    gate->Answer = false;
    enterOn("open3");
    EXPECT_EQ(gate->Asked, 1);
    EXPECT_TRUE(chooserPipes.isEmpty()) << "no sign-in, no chooser";

    gate->Answer = true;
    enterOn("open3");
    EXPECT_EQ(chooserPipes, QStringList{"New submission"});
    EXPECT_EQ(service.RequestCount(upload), 0) << "the picture waits for the page's activation";
    page->OnActivate();
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(upload) == 1; }));
    const FakeRequest sent = service.RequestsTo(upload).last();
    // The first part of the upload carries the contest's name.
    EXPECT_TRUE(sent.MultipartParts().first().Body == "open3") << "the clicked contest, not the first that accepts";
    // The activation has to use up both the picture and the remembered name. Were either left
    // behind, a later activation could send the entry twice or claim a picture meant for another
    // page.
    EXPECT_TRUE(IO::Pipe<IO::WFile>(QStringLiteral("New submission")).IsEmpty());
    EXPECT_TRUE(page->SubContestName().isEmpty());

    // A picture the detail page asked for is left to it.
    IO::Pipe<IO::WFile>(QStringLiteral("New submission")).Write(IO::WFile(picture));
    page->OnActivate();
    Testing::PumpShortly();
    EXPECT_EQ(service.RequestCount(upload), 1);
    EXPECT_TRUE(IO::Pipe<IO::WFile>(QStringLiteral("New submission")).Any());
}

TEST_F(ContestsPageTest, TheAdSlotsFollowThePageWidth)
{
    ASSERT_TRUE(OpenTab());
    // A page of its own, whose width the test sets.
    ContestsPage page;
    page.show();
    // Each entry is the width, then whether the two side slots show, then whether the top slot
    // does. The top slot appears at a smaller width than the sides: at 1000 it stands alone, at
    // 1400 all three show.
    const QList<std::tuple<int, bool, bool>> widths{{700, false, false}, {1000, false, true}, {1400, true, true}};
    for (const auto& [width, sides, top] : widths) {
        SCOPED_TRACE(width);
        page.resize(width, 700);
        Testing::PumpShortly();
        // A window may refuse to shrink below its minimum size, and then the checks below would be
        // made for another width than the one named.
        ASSERT_EQ(page.width(), width);
        // isHidden reads the slot's own state, whereas isVisible would also depend on its parents
        // being shown.
        EXPECT_EQ(!page.adSectionLeft->isHidden(), sides);
        EXPECT_EQ(!page.adSectionRight->isHidden(), sides);
        EXPECT_EQ(!page.adSection->isHidden(), top);
    }
}

TEST_F(ContestsPageTest, TheVotingCardsStandInOneTwoOrThreeColumnsByTheListsWidth)
{
    ContestsPage* const tab = OpenTab();
    ASSERT_TRUE(tab);
    // The rows the three voting cards take.
    const auto rows = [](ContestsPage* page) {
        QSet<int> tops;
        for (const char* name : {"vote1", "vote2", "vote3"})
            if (QWidget* const tile = Tile(page, QString::fromLatin1(name)))
                tops.insert(tile->mapTo(page, QPoint()).y());
        return tops.size();
    };
    QWidget* const window = AppModel::CurrentModel().Window();
    for (const int width : {1000, 1280, 1600}) {
        SCOPED_TRACE(width);
        window->resize(width, 800);
        // The list gets its new width on a later turn of the loop. It may be somewhat narrower
        // than the window, but must stay in the three-column band, which starts at 750.
        ASSERT_TRUE(PumpUntil([&] { return tab->lstAllContests->width() > width - 100; }));
        ASSERT_GE(tab->lstAllContests->width(), 750);
        EXPECT_TRUE(PumpUntil([&] { return rows(tab) == 1; })) << rows(tab) << " rows";
    }
    // A page of its own, narrower than any window, for the other two bands.
    ContestsPage page;
    page.show();
    // These fall in the two lower bands of CardViewWidth: 700 allows two columns and so two rows,
    // 480 allows one column and so three rows.
    for (const auto& [width, expected] : QList<std::pair<int, int>>{{700, 2}, {480, 3}}) {
        SCOPED_TRACE(width);
        page.resize(width, 700);
        ASSERT_TRUE(PumpUntil([&] { return rows(&page) > 0; }));
        EXPECT_TRUE(PumpUntil([&] { return rows(&page) == expected; })) << rows(&page) << " rows";
    }
}

TEST_F(ContestsPageTest, AnAdSlotThatGetsNoAdTakesNoRoom)
{
    ASSERT_TRUE(OpenTab());
    ContestsPage page;
    page.resize(1400, 700);
    page.show();
    page.ResetAds();
    // No ad provider answers here, so every slot's banner collapses.
    ASSERT_TRUE(PumpUntil([&] {
        const auto* ad = page.adSection->findChild<Platform::AdControl*>();
        return ad && ad->isHidden();
    }));
    // The layout follows the collapsed banners on a later turn of the loop.
    EXPECT_TRUE(PumpUntil([&] { return page.contestPanel->geometry().top() - page.gridd->rect().top() < 10; }))
        << "no band over the lists";
    EXPECT_TRUE(PumpUntil([&] { return page.contestPanel->geometry().left() < 10; })) << "no empty column beside them";
}

TEST_F(ContestsPageTest, ARefreshRunsOnceAtATimeAndClosesTheLeaderboardAsDoesASignOut)
{
    ContestsPage* const page = OpenTab();
    ASSERT_TRUE(page);
    const int before = service.RequestCount(ContestsPath);
    QTest::mouseClick(page->pointsButton, Qt::LeftButton);
    EXPECT_TRUE(page->IsLeaderboardVisible());

    // The second call comes while the first is still running and must be dropped, which the count
    // below proves: exactly one more request than before.
    page->Refresh();
    page->Refresh();
    EXPECT_TRUE(page->IsRefreshing());
    ASSERT_TRUE(PumpUntil([&] { return !page->IsRefreshing(); }));
    EXPECT_EQ(service.RequestCount(ContestsPath), before + 1);
    EXPECT_FALSE(page->IsLeaderboardVisible());
    EXPECT_TRUE(page->contestPanel->isVisible());

    SignIn();
    QTest::mouseClick(page->pointsButton, Qt::LeftButton);
    ASSERT_TRUE(page->IsLeaderboardVisible());
    // The board was opened again after signing in, so its closing here is due to the sign-out
    // alone and not to the refresh above.
    Testing::Settle(client->Logout());
    EXPECT_FALSE(page->IsLeaderboardVisible());
}

} // namespace
} // namespace Quorbel

namespace Quorbel {
namespace {

// The leaderboard as the points button opens it over the real contests tab.
class ContestLeaderboardTest : public ContestsPageTest {
protected:
    ContestLeaderboardControl* OpenBoard()
    {
        page = OpenTab();
        if (!page)
            return nullptr;
        QTest::mouseClick(page->pointsButton, Qt::LeftButton);
        ContestLeaderboardControl* const board = page->leaderBoardControl;
        // The content appears when loading ends, whether it succeeded or failed. A timeout is not
        // reported here, so the tests check the content's visibility themselves.
        PumpUntil([&] { return board->gridContent->isVisible(); });
        return board;
    }
    // Writes a row as its shown number and user id, such as "1:r1", so one comparison covers the
    // order, the numbering and who is left out. A model that was never made gives an empty list.
    static QStringList Rows(const ContestLeaderboardControl::Model* model)
    {
        QStringList rows;
        if (model)
            for (const auto& row : model->Items())
                rows << QStringLiteral("%1:%2").arg(row->index, row->id);
        return rows;
    }
    // Both rankings share one path and differ in the "type" query value, so the total request
    // count could not tell which of them was loaded.
    int Asked(const char* type) const
    {
        int count = 0;
        for (const FakeRequest& request : service.RequestsTo(Testing::FakeContests::LeaderboardPath))
            count += request.QueryValue(QStringLiteral("type")) == QLatin1String(type);
        return count;
    }
    // Signs in a user who follows nobody and whom nobody follows.
    bool SignInWithoutNetwork()
    {
        SignIn();
        // The board judges by the counts on the signed-in user's own record, so they are zeroed
        // there, and this has to happen before the board is opened.
        const auto user = CommunityPageSupport::SignedInUser();
        if (!user)
            return false;
        user->following_count = 0;
        user->followers_count = 0;
        return true;
    }
    // Kept for tests that press the points button a second time while the board is open.
    ContestsPage* page = nullptr;
};

TEST_F(ContestLeaderboardTest, ASignedInUserSeesTheOthersNumberedAndTheOwnRowApart)
{
    SignIn();
    ContestLeaderboardControl* const board = OpenBoard();
    ASSERT_TRUE(board && board->gridContent->isVisible());
    EXPECT_FALSE(board->loadingControl->isVisible());
    EXPECT_TRUE(board->NetworkBtn->isChecked()) << "the network tab comes first";
    // The service ranks self first, followed by r1, r2 and r3, as the signed-out test shows. For a
    // signed-in user the own row is taken out and the rest are numbered afresh, so r1 moves from 2
    // to 1.
    EXPECT_EQ(Rows(board->LeaderboardDataGlobal()), QStringList({"1:r1", "2:r2", "3:r3"}));
    EXPECT_EQ(Rows(board->LeaderboardDataNetwork()), QStringList({"1:r1", "2:r2", "3:r3"}));
    ASSERT_TRUE(board->SelfDataGlobal() && board->SelfDataNetwork());
    EXPECT_EQ(board->SelfDataGlobal()->id, QStringLiteral("self"));
    EXPECT_TRUE(board->gridNetwork->isVisible());
    EXPECT_FALSE(board->spCreateOrLogin->isVisible());

    // A second tap on the chosen tab keeps it and asks for nothing.
    const int asked = service.RequestCount(Testing::FakeContests::LeaderboardPath);
    // The tab is a checkable button that a second click could switch off, which would leave
    // neither list chosen.
    QTest::mouseClick(board->NetworkBtn, Qt::LeftButton);
    Testing::PumpShortly();
    EXPECT_TRUE(board->NetworkBtn->isChecked());
    EXPECT_EQ(service.RequestCount(Testing::FakeContests::LeaderboardPath), asked);
    QTest::mouseClick(board->GlobalBtn, Qt::LeftButton);
    EXPECT_TRUE(board->gridGlobal->isVisible());
    EXPECT_FALSE(board->gridNetwork->isVisible());

    // A tap on a row opens its user's profile; the overlay takes no tap of it.
    QWidget* const row = board->gridGlobal->findChild<QWidget*>(QStringLiteral("leaderboardRow"));
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return HomePage::BaseFrame()->CurrentSourcePageType() == QLatin1String("ProfilePageNew"); }));
}

TEST_F(ContestLeaderboardTest, SignedOutTheGlobalListIsWholeAndTheNetworkTabInvitesToSignIn)
{
    ContestLeaderboardControl* const board = OpenBoard();
    ASSERT_TRUE(board && board->gridContent->isVisible());
    // With nobody signed in there is no own row to set apart, so self stays in the list and keeps
    // number 1.
    EXPECT_EQ(Rows(board->LeaderboardDataGlobal()), QStringList({"1:self", "2:r1", "3:r2", "4:r3"}));
    EXPECT_EQ(board->LeaderboardDataNetwork(), nullptr);
    EXPECT_EQ(Asked("network"), 0);
    EXPECT_TRUE(board->spCreateOrLogin->isVisible());
    EXPECT_FALSE(board->gridNetwork->isVisible());

    // Signing in from the link loads both again.
    gate->Answer = true;
    // The fake gate only answers yes or no. The user is signed in here by the fixture, so that one
    // exists by the time the link's handler goes on.
    SignIn();
    QTest::mouseClick(board->loginLink, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return Asked("network") == 1 && board->gridContent->isVisible(); }));
    // One request from opening the board and one from the link: the global list is loaded again
    // too, since the own row must now be taken out of it.
    EXPECT_EQ(Asked("global"), 2);
}

TEST_F(ContestLeaderboardTest, NoNetworkInvitesToFindPeopleAndAnEmptyAnswerGivesNoOwnRow)
{
    ASSERT_TRUE(SignInWithoutNetwork());
    ContestLeaderboardControl* board = OpenBoard();
    ASSERT_TRUE(board && board->gridContent->isVisible());
    EXPECT_TRUE(board->spNoNetwork->isVisible());
    EXPECT_FALSE(board->gridNetwork->isVisible());
    ASSERT_TRUE(board->SelfDataNetwork());
    EXPECT_EQ(board->SelfDataNetwork()->id, QStringLiteral("self"));
    // Three others and the user make four. The row is copied to SelfDataNetwork but not removed,
    // unlike in the visible list of a user with a network.
    EXPECT_EQ(board->LeaderboardDataNetwork()->rowCount(), 4) << "the own row stays in the hidden list";

    contests.LeaderboardRows = 0;
    QTest::mouseClick(page->pointsButton, Qt::LeftButton);
    // The click hides the content at once, so this wait cannot be met by the board's earlier
    // state. An empty ranking must also clear the own rows left from the first opening.
    ASSERT_TRUE(PumpUntil([&] { return board->gridContent->isVisible(); }));
    EXPECT_EQ(board->SelfDataGlobal(), nullptr);
    EXPECT_EQ(board->SelfDataNetwork(), nullptr);
}

TEST_F(ContestLeaderboardTest, AFailedRankingShowsItsErrorAndTheRetryLoadsIt)
{
    SignIn();
    contests.LeaderboardFailing = true;
    ContestLeaderboardControl* const board = OpenBoard();
    ASSERT_TRUE(board);
    // A failure has to count as finished as well, otherwise the board would keep showing its
    // loading ring and the error behind it would never be seen.
    ASSERT_TRUE(board->gridContent->isVisible()) << "the ring does not turn for ever";
    EXPECT_FALSE(board->loadingControl->isVisible());
    EXPECT_TRUE(board->networkError->isVisible());

    contests.LeaderboardFailing = false;
    QTest::mouseClick(board->networkError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return Rows(board->LeaderboardDataNetwork()).size() == 3; }));
    EXPECT_FALSE(board->networkError->isVisible());
}

TEST_F(ContestLeaderboardTest, ARefusedSignInKeepsTheInvitationAndALaterOneShowsTheNetwork)
{
    ContestLeaderboardControl* const board = OpenBoard();
    ASSERT_TRUE(board && board->spCreateOrLogin->isVisible());
    gate->Answer = false;
    // The refusal must change nothing: the invitation stays, the content stays visible and no
    // ranking is asked for. The same link has to work again afterwards, which the second half
    // checks.
    QTest::mouseClick(board->loginLink, Qt::LeftButton);
    Testing::PumpShortly();
    EXPECT_EQ(gate->Asked, 1);
    EXPECT_TRUE(board->spCreateOrLogin->isVisible());
    EXPECT_FALSE(board->gridNetwork->isVisible());
    EXPECT_TRUE(board->gridContent->isVisible());
    EXPECT_EQ(Asked("network"), 0);
    EXPECT_EQ(Asked("global"), 1) << "a refusal reloads nothing";

    gate->Answer = true;
    SignIn();
    QTest::mouseClick(board->loginLink, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return Asked("network") == 1 && board->gridContent->isVisible(); }));
    EXPECT_EQ(gate->Asked, 2);
    EXPECT_TRUE(board->NetworkBtn->isChecked());
    EXPECT_TRUE(board->gridNetwork->isVisible());
    EXPECT_FALSE(board->spCreateOrLogin->isVisible());
    EXPECT_EQ(Rows(board->LeaderboardDataNetwork()), QStringList({"1:r1", "2:r2", "3:r3"}));
    ASSERT_TRUE(board->SelfDataNetwork());
}

TEST_F(ContestLeaderboardTest, FindArtistsOpensTheFindFriendsPageInTheHomesFrame)
{
    ASSERT_TRUE(SignInWithoutNetwork());
    ContestLeaderboardControl* const board = OpenBoard();
    ASSERT_TRUE(board && board->btnFindArtists->isVisible());
    QTest::mouseClick(board->btnFindArtists, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil(
        [&] { return HomePage::BaseFrame()->CurrentSourcePageType() == QLatin1String("FindFriendsPage"); }));
    auto* const opened = dynamic_cast<Testing::RecordingPage*>(HomePage::BaseFrame()->Content());
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->parameter.isValid()) << "the page is opened without parameters";
}

TEST_F(ContestLeaderboardTest, EveryOpeningWaitsForBothRankingsAgain)
{
    SignIn();
    ContestLeaderboardControl* const board = OpenBoard();
    ASSERT_TRUE(board && board->IsNetworkLoaded() && board->IsGlobalLoaded());
    QTest::mouseClick(page->pointsButton, Qt::LeftButton);
    // Checked straight after the click with no turns of the loop between, so both flags must be
    // reset within the click's own handling. If one kept its old value, the content could appear
    // before that ranking had arrived.
    EXPECT_FALSE(board->IsNetworkLoaded());
    EXPECT_FALSE(board->IsGlobalLoaded());
    EXPECT_TRUE(board->loadingControl->isVisible());
    EXPECT_FALSE(board->gridContent->isVisible());
    ASSERT_TRUE(PumpUntil([&] { return board->gridContent->isVisible(); }));
    EXPECT_EQ(Rows(board->LeaderboardDataGlobal()), QStringList({"1:r1", "2:r2", "3:r3"}));

    // The name does not shrink gradually to nothing: below 190 it gets no width at all, and from
    // 190 it starts at 20.
    EXPECT_EQ(ContestLeaderboardControl::UserNameWidth(189), 0);
    EXPECT_EQ(ContestLeaderboardControl::UserNameWidth(190), 20);
}

} // namespace
} // namespace Quorbel
