/*
 * Follows the Find Friends page from its interests to its suggestions, the interest picker, the
 * profiles and the Facebook sign-in, in the real shell against a fake service. With three stored
 * interests the page asks for suggestions at once; with fewer it opens the picker, and the
 * suggestions wait until enough have been sent. The tests tell these paths apart by counting
 * requests and by looking at which page the frame shows. Stored interests have to be set before
 * signing in, and what a test installs globally, such as the accounts manager, is taken out again
 * at the end.
 */
#include "social/people/FindFriendsPage.h"
#include "social/people/WhoToFollowPage.h"

#include "api/oauth/LoopbackBrowserBroker.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/outside/OutsideAccount.h"
#include "api/records/community/Photo.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/answers/FailureText.h"
#include "api/tests/support/FakeOauthProvider.h"
#include "api/records/community/ArtistItem.h"
#include "api/users/User.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoStrip.h"
#include "social/people/ArtistListModel.h"
#include "social/people/ArtistRowDelegate.h"
#include "social/people/CommunityPageSupport.h"
#include "social/people/InterestsPage.h"
#include "social/people/PeopleRowDelegate.h"
#include "social/profile/ProfilePageNew.h"
#include "social/tests/profile/FindingPeopleFixture.h"
#include "social/tests/profile/ShownMessages.h"
#include "texts/AppResources.h"
#include "platform/tests/ui/ScreenReaderReach.h"
#include "platform/ui/CoveredAccessibility.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace Quorbel::Testing {
namespace {

// From 629 up the tile stays at 310 however wide the list gets. Below that the expected tiles
// agree with as many columns of at least 150 as fit, with 4 pixels beside and between them: 628
// gives (628 - 20) / 4 = 152 and 400 gives (400 - 12) / 2 = 194. At 300 two columns would be 144
// wide, so there is one of 300 - 8 = 292. Widths of 2 and 0 end at 0, never below.
TEST(InterestsTileSizeTest, TwoColumnsOf310AboveTheWidestElseColumnsOfAtLeast150)
{
    struct Case {
        double width, minimum, tile;
    };
    const Case cases[] = {{1000, 310, 310}, {629, 310, 310}, {628, 150, 152}, {400, 150, 194},
                          {300, 150, 292},  {2, 150, 0},     {0, 150, 0}};
    for (const Case& c : cases) {
        const InterestsPage::TileSize sizes = InterestsPage::ForWidth(c.width);
        EXPECT_DOUBLE_EQ(sizes.minItemSize, c.minimum) << c.width;
        EXPECT_DOUBLE_EQ(sizes.ItemSize, c.tile) << c.width;
    }
}

// Finding people in the real shell against the fake service, the account
// holding the interests the test gives it.
class FindFriendsPageTest : public FindingPeopleFixture {
protected:
    void SetUp() override
    {
        FindingPeopleFixture::SetUp();
        // The home fixture stands a recording page in for this one.
        FindFriendsPage::RegisterPageType();
        // The Facebook button's target is replaced by a page that merely shows it was reached, so
        // these tests need no friends source.
        Platform::PageRegistry::Register<RecordingPage>(QStringLiteral("FacebookFriendsPage"));
    }

    // Signed in with these interests, on the home page.
    void Start(const QStringList& interests)
    {
        // The interests go in before the sign-in, so that no account record can have been fetched
        // without them.
        people.SetAccountInterests(interests);
        SignIn();
        LaunchHome();
    }

    void TearDown() override
    {
        // The manager's getter refers to a local of the Facebook test. A failed ASSERT there skips
        // the clearing inside the loop, and this one still drops the reference.
        CommunityPageSupport::SetAccountsManager({});
        HomePageFixture::TearDown();
    }

    // Does not wait for anything to load: some tests expect suggestions and others the popup, so
    // each waits for its own sign. Gives null when another page is shown.
    FindFriendsPage* Open()
    {
        Root()->Navigate(QString::fromLatin1(FindFriendsPage::PageType));
        return qobject_cast<FindFriendsPage*>(Root()->Content());
    }

    // The popup the page opened, once its interests have come.
    static InterestsPage* Popup(FindFriendsPage* page)
    {
        if (!PumpUntil([&] { return page->InterestPopup() && page->InterestPopup()->isVisible(); }))
            return nullptr;
        InterestsPage* const popup = page->InterestPopup();
        // The preselection is made as the tiles come.
        PumpUntil([&] { return popup->InterestsGridView->count() > 0; });
        PumpShortly();
        return popup;
    }

    // Clicking toggles: a second click on the same name takes it out again. The function returns
    // void because ASSERT needs that, and a failed ASSERT ends just this helper while the calling
    // test runs on.
    static void ClickTile(InterestsPage* popup, const QString& name)
    {
        QListWidget* const list = popup->InterestsGridView;
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // A tile outside the visible part cannot be clicked, so the list is scrolled first and the
        // tile's rectangle is read afterwards.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    int Suggestions() const { return service.RequestCount(QStringLiteral("/users/suggestions.json")); }

    QStringList Messages() const { return ShownMessages(app->Window()); }
    bool CloseMessages() const { return CloseShownMessages(app->Window()); }
};

TEST_F(FindFriendsPageTest, ThreeInterestsAskForThirtySuggestionsAtOnceWithoutThePopup)
{
    Start({"Art", "Music", "Travel"});
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([page] { return page->SuggestionModel() && page->SuggestionModel()->rowCount() > 0; }));
    EXPECT_FALSE(page->InterestPopup());
    // The list of interests belongs to the popup, so no request for it shows that the popup was
    // not even prepared out of sight.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/interests.json")), 0);
    ASSERT_EQ(Suggestions(), 1);
    const FakeRequest first = service.RequestsTo(QStringLiteral("/users/suggestions.json")).first();
    EXPECT_EQ(first.QueryValue(QStringLiteral("limit")), QStringLiteral("30"));
    EXPECT_EQ(first.QueryValue(QStringLiteral("offset")), QStringLiteral("0"));
    EXPECT_EQ(page->SuggestionModel()->rowCount(), 30);

    // Under each person's line their first photos: one opens the browser
    // over that person's photos, and no profile.
    auto* const rows = dynamic_cast<ArtistRowDelegate*>(page->SugitemGridView->itemDelegate());
    ASSERT_TRUE(rows);
    const ArtistPageSizes sizes = rows->Sizes();
    const QRect row = page->SugitemGridView->visualRect(page->SuggestionModel()->index(2));
    EXPECT_EQ(row.height(), static_cast<int>(sizes.ItemHeight));
    // A photo cell is the photo plus 3 pixels. One and a half cells from the left is the middle of
    // the second photo: were a photo 97 wide, the cell would be 100 and the point 150 in. Ten
    // pixels above the row's bottom lies within the photos, below the person's line.
    const int cell = static_cast<int>(sizes.PhotoItemSize + 3);
    const QPoint second(row.left() + cell + cell / 2, row.bottom() - 10);
    // Asks the delegate first what lies at that point. Should the layout change, the test stops
    // here and not at a click that hit something else.
    ASSERT_EQ(ArtistRowDelegate::PhotoAt(row, Qt::LeftToRight, second, sizes, 3), 1);
    QTest::mouseClick(page->SugitemGridView->viewport(), Qt::LeftButton, {}, second);
    PhotoBrowserPopup* browser = nullptr;
    // The popup is not reachable from the page, so it is looked for among the children of the
    // application's top-level windows.
    ASSERT_TRUE(PumpUntil([&browser] {
        for (QWidget* const top : QApplication::topLevelWidgets())
            for (PhotoBrowserPopup* const popup : top->findChildren<PhotoBrowserPopup*>())
                if (popup->isVisible())
                    browser = popup;
        return browser != nullptr;
    }));
    // The strip holds that person's three photos and stands at the one clicked: photo index 1 is
    // "sug-2-p1", counted from 0.
    EXPECT_EQ(browser->Strip().Source()->Count(), 3);
    EXPECT_EQ(browser->Strip().CurrentPhoto()->id(), QStringLiteral("sug-2-p1"));
    EXPECT_EQ(Root()->Content(), page) << "no profile opened";
    // Closing lets the popup go; it is watched through a guard from here.
    const QPointer<PhotoBrowserPopup> closing = browser;
    browser->Close();
    PumpUntil([&closing] { return !closing || !closing->isVisible(); });

    // The person's line opens its user's profile; coming back shows the
    // same rows without asking again.
    // Where the row stands now: the list may have brought the tapped row into
    // view meanwhile.
    const QRect line = page->SugitemGridView->visualRect(page->SuggestionModel()->index(2));
    QTest::mouseClick(page->SugitemGridView->viewport(), Qt::LeftButton, {}, QPoint(line.left() + 20, line.top() + 20));
    auto* const profile = qobject_cast<ProfilePageNew*>(Root()->Content());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->UserId, QStringLiteral("sug-2"));
    EXPECT_TRUE(PumpUntil([profile] {
        return profile->UserInfo() && profile->UserInfo()->name() == QStringLiteral("Suggested Person 2");
    }));
    // Back, the frame builds the page anew: its own list, asked for once.
    Root()->GoBack();
    auto* const again = qobject_cast<FindFriendsPage*>(Root()->Content());
    ASSERT_TRUE(again);
    ASSERT_TRUE(PumpUntil([again] { return again->SuggestionModel() && again->SuggestionModel()->rowCount() == 30; }));
    EXPECT_EQ(again->SugitemGridView->model(), again->SuggestionModel());
    // One request for each time the page was built: the first visit and the return.
    EXPECT_EQ(Suggestions(), 2);
    EXPECT_FALSE(again->InterestPopup());
}

TEST_F(FindFriendsPageTest, SeeAllOpensTheWhoToFollowListOfTheSameSuggestions)
{
    WhoToFollowPage::RegisterPageType();
    Start({"Art", "Music", "Travel"});
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->WhoToFollowLink->isVisibleTo(page));
    ASSERT_TRUE(PumpUntil([page] { return page->SuggestionModel() && page->SuggestionModel()->rowCount() > 0; }));
    QTest::mouseClick(page->WhoToFollowLink, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<WhoToFollowPage*>(Root()->Content()) != nullptr; }));
    auto* const list = qobject_cast<WhoToFollowPage*>(Root()->Content());
    ASSERT_TRUE(PumpUntil([list] { return list->DataModel() && list->DataModel()->rowCount() > 0; }));
    EXPECT_EQ(list->DataModel()->rowCount(), page->SuggestionModel()->rowCount());
    EXPECT_EQ(Suggestions(), 2) << "the list asks for its own page of suggestions";
    // Back is Find Friends again.
    Root()->GoBack();
    EXPECT_TRUE(PumpUntil([] { return qobject_cast<FindFriendsPage*>(Root()->Content()) != nullptr; }));
}

TEST_F(FindFriendsPageTest, TheProfilesDiscoverButtonLeadsHere)
{
    Start({"Art", "Music", "Travel"});
    // The profile opened is the signed-in user's own. The discover button appears some time after
    // the navigation, so it is waited for before the click.
    Root()->Navigate(QString::fromLatin1(ProfilePageNew::PageType), QVariantMap{{"UserId", FakeSignIn::UserId}});
    auto* const profile = qobject_cast<ProfilePageNew*>(Root()->Content());
    ASSERT_TRUE(profile);
    ASSERT_TRUE(PumpUntil([profile] { return profile->btnDiscover->isVisible(); }));
    QTest::mouseClick(profile->btnDiscover, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<FindFriendsPage*>(Root()->Content()) != nullptr; }));
    EXPECT_TRUE(PumpUntil([this] { return Suggestions() == 1; }));
}

// Three is the least number of interests: with two picked the Done button is hidden and the
// warning shown, and a third swaps them.
TEST_F(FindFriendsPageTest, TwoInterestsOpenThePopupAndAThirdPickedSendsAllThreeInPickOrder)
{
    Start({"Art", "Music"});
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    InterestsPage* const popup = Popup(page);
    ASSERT_TRUE(popup);
    EXPECT_EQ(Suggestions(), 0) << "the suggestions wait for the interests";
    EXPECT_EQ(popup->SelectedNames(), (QStringList{"Art", "Music"}));
    EXPECT_FALSE(popup->DoneBtn->isVisible());
    EXPECT_TRUE(popup->WarningTBlock->isVisible());

    ClickTile(popup, QStringLiteral("Travel"));
    EXPECT_TRUE(popup->DoneBtn->isVisible());
    EXPECT_FALSE(popup->WarningTBlock->isVisible());
    // Taking Music out and picking it again moves it to the end: Art, Music, Travel becomes Art,
    // Travel and then Art, Travel, Music. The request has to carry that order.
    ClickTile(popup, QStringLiteral("Music"));
    EXPECT_FALSE(popup->DoneBtn->isVisible()) << "two again";
    ClickTile(popup, QStringLiteral("Music"));

    QTest::mouseClick(popup->DoneBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return Suggestions() == 1; }));
    // value(0) gives an empty request when none was recorded, so a missing update fails the
    // comparison below and does not read past the end of the list.
    const FakeRequest update = service.RequestsTo(QStringLiteral("/users/interests/update.json")).value(0);
    EXPECT_EQ(update.FormField(QStringLiteral("interests")), QStringLiteral(R"(["Art","Travel","Music"])"));
    EXPECT_EQ(people.AccountInterests(), (QStringList{"Art", "Travel", "Music"}));
    EXPECT_EQ(Root()->Content(), page) << "enough interests: the page stays";
    // The account's record follows what the service now holds.
    EXPECT_TRUE(PumpUntil([this] {
        return client->GetCurrentUser()->interests == QStringList{"Art", "Travel", "Music"};
    }));
    EXPECT_TRUE(Messages().isEmpty());
}

// The picker is stretched over the whole window: what it covers of the page
// under it is not offered to a screen reader until it goes, while the page
// stays shown underneath.
TEST_F(FindFriendsPageTest, ThePickerOverThePageKeepsThePageFromAScreenReaderUntilItCloses)
{
    Platform::CoveredAccessibility::Install();
    Start({"Art", "Music"});
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    InterestsPage* const popup = Popup(page);
    ASSERT_TRUE(popup);
    // The page and the popup each have a DoneBtn. The page's is withheld while the popup covers
    // it, and the popup's own is offered once three interests are picked.
    ASSERT_TRUE(PumpUntil([page] { return !OfferedToScreenReader(*page->InterestsLink); }));
    EXPECT_FALSE(OfferedToScreenReader(*page->DoneBtn));
    EXPECT_TRUE(page->InterestsLink->isVisible()) << "covered, not hidden";
    ClickTile(popup, QStringLiteral("Travel"));
    EXPECT_TRUE(OfferedToScreenReader(*popup->DoneBtn));

    QTest::mouseClick(popup->DoneBtn, Qt::LeftButton);
    // The page drops its pointer to the popup some time after Done, when the update has been
    // answered; only then are its controls expected to be offered again.
    ASSERT_TRUE(PumpUntil([page] { return !page->InterestPopup(); }));
    EXPECT_EQ(Root()->Content(), page);
    EXPECT_TRUE(OfferedToScreenReader(*page->InterestsLink));
    EXPECT_TRUE(OfferedToScreenReader(*page->DoneBtn));
}

// The page needs the interests: without enough of them closing leaves it.
TEST_F(FindFriendsPageTest, ClosingThePopupWithTooFewStepsBackAndSendsNothing)
{
    Start({"Art", "Music"});
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    InterestsPage* const popup = Popup(page);
    ASSERT_TRUE(popup);
    // Travel is picked and dropped, so the choice has been touched but is back at two. Closing
    // must not send it, and with two stored the page steps back to the home page.
    ClickTile(popup, QStringLiteral("Travel"));
    ClickTile(popup, QStringLiteral("Travel"));
    ASSERT_TRUE(SendBackKey());
    EXPECT_TRUE(PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; }));
    // Leaves time for a request sent late, which the counts of zero would otherwise miss.
    PumpShortly();
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/interests/update.json")), 0);
    EXPECT_EQ(Suggestions(), 0);
}

TEST_F(FindFriendsPageTest, ARefusedOrFailedUpdateKeepsThePopupAndTheChoiceWithTheMessage)
{
    Start({"Art", "Music"});
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    InterestsPage* const popup = Popup(page);
    ASSERT_TRUE(popup);
    ClickTile(popup, QStringLiteral("Food"));
    // Taken once, before the loop, so that each turn wraps the fake's own handler and not the
    // wrapper of the turn before.
    const FakeCommunityService::Handler update = service.RouteOf("POST", QStringLiteral("/users/interests/update.json"));
    struct Case {
        int status; // 0: the connection drops
        QString message;
    };
    // A refusal with status 400 or 500 shows the service's own text. When the connection drops,
    // the client cannot know whether the update was stored, so the message says that the change
    // may have arrived.
    const Case cases[] = {{400, FakePeople::UpdateRefusal},
                          {500, FakePeople::UpdateRefusal},
                          {0, AppResources::error_change_may_have_arrived()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        people.SetUpdateStatus(c.status ? c.status : 200);
        // The case is captured by copy, because the route stays registered after the loop's
        // variable is gone.
        service.Route("POST", QStringLiteral("/users/interests/update.json"), [update, c](const FakeRequest& request) {
            return c.status ? update(request) : FakeAnswer::Drop();
        });
        const int sent = service.RequestCount(QStringLiteral("/users/interests/update.json"));
        QTest::mouseClick(popup->DoneBtn, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([this] { return !Messages().isEmpty(); }));
        // A dropped connection is tried again by the request layer itself.
        if (c.status) {
            EXPECT_EQ(service.RequestCount(QStringLiteral("/users/interests/update.json")), sent + 1);
        }
        EXPECT_EQ(Messages(), QStringList{c.message});
        EXPECT_TRUE(page->InterestPopup() && page->InterestPopup()->isVisible());
        EXPECT_EQ(popup->SelectedNames(), (QStringList{"Art", "Music", "Food"}));
        EXPECT_TRUE(popup->DoneBtn->isEnabled()) << "ready to send again";
        EXPECT_EQ(Suggestions(), 0);
        // The messages have to be closed before the next turn, whose wait for a message would
        // otherwise be met by this one.
        ASSERT_TRUE(CloseMessages());
    }
}

// Interests that cannot be had leave nothing to pick: the popup says why
// rather than offering an empty list as if the service had none.
TEST_F(FindFriendsPageTest, AnInterestListThatCannotBeHadSaysWhy)
{
    Start({"Art"});
    const struct {
        const char* kind;
        QString said;
    } cases[] = {
        {"500", FailureText::ServiceFailed()},
        {"garbage", FailureText::Unreadable()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The failure is set before the page opens, since with one stored interest the page opens
        // the popup by itself and the popup asks for the list straight away.
        service.Fail(QStringLiteral("/users/interests.json"), *FakeCommunityService::FailureOf(c.kind), 1);
        FindFriendsPage* const page = Open();
        ASSERT_TRUE(page);
        // Popup() is not used here because it would also wait for tiles, and in these cases none
        // come.
        ASSERT_TRUE(PumpUntil([&] { return page->InterestPopup() && page->InterestPopup()->isVisible(); }));
        InterestsPage* const popup = page->InterestPopup();
        ASSERT_TRUE(PumpUntil([this] { return !Messages().isEmpty(); }));
        EXPECT_EQ(Messages(), QStringList{c.said});
        EXPECT_EQ(popup->InterestsGridView->count(), 0);
        ASSERT_TRUE(CloseMessages());
        // With a single interest stored, closing the popup also leaves the page, so the next turn
        // navigates to it anew.
        popup->Close();
        PumpShortly();
    }
}

TEST_F(FindFriendsPageTest, DoneSendsOnceWhileTheAnswerIsOnItsWay)
{
    Start({"Art", "Music"});
    const FakeCommunityService::Handler update = service.RouteOf("POST", QStringLiteral("/users/interests/update.json"));
    // The answer is held back for 400 milliseconds, so that the second click falls while the first
    // update is still under way.
    service.Route("POST", QStringLiteral("/users/interests/update.json"), [update](const FakeRequest& request) {
        FakeAnswer answer = update(request);
        answer.DelayMs = 400;
        return answer;
    });
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    InterestsPage* const popup = Popup(page);
    ASSERT_TRUE(popup);
    ClickTile(popup, QStringLiteral("Travel"));
    QTest::mouseClick(popup->DoneBtn, Qt::LeftButton);
    EXPECT_FALSE(popup->DoneBtn->isEnabled());
    QTest::mouseClick(popup->DoneBtn, Qt::LeftButton);
    // The suggestions are asked for once the update has been answered, so by then a second update
    // would have been counted too.
    ASSERT_TRUE(PumpUntil([this] { return Suggestions() == 1; }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/interests/update.json")), 1);
}

// What is picked and what is stored are counted apart. Three names are stored, so the page asks
// for suggestions at once; Knitting has no tile, so the popup starts with two picked. Emptying the
// choice and closing keeps the page, because the stored three still count.
TEST_F(FindFriendsPageTest, AStoredNameNoLongerOfferedPicksNothingAndThreeStoredLetThePopupCloseEmpty)
{
    Start({"Art", "Knitting", "Music"});
    FindFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([this] { return Suggestions() == 1; }));
    QTest::mouseClick(page->InterestsLink, Qt::LeftButton);
    InterestsPage* const popup = Popup(page);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SelectedNames(), (QStringList{"Art", "Music"}));
    EXPECT_TRUE(Messages().isEmpty());
    ClickTile(popup, QStringLiteral("Art"));
    ClickTile(popup, QStringLiteral("Music"));
    ASSERT_TRUE(popup->SelectedNames().isEmpty());
    ASSERT_TRUE(SendBackKey());
    ASSERT_TRUE(PumpUntil([this] { return Suggestions() == 2; })) << "closing asks again";
    PumpShortly();
    EXPECT_EQ(Root()->Content(), page) << "three stored: nothing steps back";
}

// The Facebook button: a stored token goes straight on; without one the
// user signs in to Facebook first, on the local OAuth fake. A refused token
// exchange says that the service refused; a sign-in the user turned down at
// the provider says nothing.
TEST_F(FindFriendsPageTest, TheFacebookButtonGoesOnWithATokenOrAfterASignIn)
{
    struct Case {
        const char* name;
        bool stored;
        FakeOauthProvider::Page decision;
        bool tokenRefused;
        bool opens;
        QStringList messages;
        int pages;
    };
    // The "stored" case is paired with a provider that denies: if the page started a sign-in in
    // spite of the token, it would not go on and the case would fail. The last number is how many
    // provider pages were opened, 0 with a token and 1 without.
    const Case cases[] = {{"stored", true, FakeOauthProvider::Page::Deny, false, true, {}, 0},
                          {"granted", false, FakeOauthProvider::Page::Grant, false, true, {}, 1},
                          {"token refused", false, FakeOauthProvider::Page::Grant, true, false, {FailureText::ServiceRefused()}, 1},
                          {"turned down", false, FakeOauthProvider::Page::Deny, false, false, {}, 1}};
    Start({"Art", "Music", "Travel"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOauthProvider provider;
        provider.PointAt(OutsideAccount::Facebook, QStringLiteral("http://127.0.0.1/back"));
        provider.Decision = c.decision;
        if (c.tokenRefused)
            provider.TokenAnswer = [](const FakeRequest&) { return FakeAnswer::Json({{"error", "invalid_grant"}}, 400); };
        // A new keyring for each turn, so that a token obtained in the "granted" case cannot serve
        // the cases after it.
        const auto keyring = std::make_shared<InMemoryKeyring>();
        // The write is finished before the page opens; otherwise the button could be pressed while
        // there is still no token to find.
        if (c.stored)
            Settle(keyring->WriteAsync(TokenKey(OutsideAccount::Facebook), QStringLiteral("fb-token")));
        SocialAccountsManager accounts(client, keyring, std::make_shared<LoopbackBrowserBroker>(provider.Browser()));
        CommunityPageSupport::SetAccountsManager([&accounts]() -> SocialAccountsManager& { return accounts; });
        // Going on to the next page may destroy this one, so it is held by a guarded pointer that
        // turns null.
        QPointer<FindFriendsPage> page = Open();
        ASSERT_TRUE(page);
        QTest::mouseClick(page->FbButton, Qt::LeftButton);
        if (!c.stored) {
            EXPECT_FALSE(page->FbButton->isEnabled()) << "one sign-in at a time";
            EXPECT_TRUE(page->OpacityGrid->isVisible());
        }
        // The attempt is over when the page is gone or its button is enabled again. The guard is
        // tested first, because the button goes with the page.
        ASSERT_TRUE(PumpUntil([&] { return !page || page->FbButton->isEnabled(); }, std::chrono::milliseconds(8000)));
        PumpShortly();
        EXPECT_EQ(dynamic_cast<RecordingPage*>(Root()->Content()) != nullptr, c.opens);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(provider.PagesOpened, c.pages);
        if (!c.opens) {
            ASSERT_TRUE(page);
            EXPECT_FALSE(page->OpacityGrid->isVisible());
            // The "turned down" case has no message to close, so closing has to succeed with
            // nothing shown as well.
            ASSERT_TRUE(CloseMessages());
        }
        Root()->GoBack();
        PumpShortly();
        // The getter refers to this turn's manager, which is destroyed at the closing brace, so it
        // is taken out first.
        CommunityPageSupport::SetAccountsManager({});
    }
}

} // namespace
} // namespace Quorbel::Testing
