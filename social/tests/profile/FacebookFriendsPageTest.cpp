/*
 * Checks, through the app's real navigation, how the Facebook friends page turns Facebook ids into
 * listed users and how the suggestion list loads and opens profiles. Facebook is played by a
 * coroutine that reads two members of the fixture, and the community service by a fake that keeps
 * its requests for the tests to count and read. A test sets those members first and opens the page
 * afterwards, because the ids are read while the page loads. The loops go back between turns, so
 * that the next turn navigates to the page again.
 */
#include "social/people/FacebookFriendsPage.h"

#include "api/answers/FailureText.h"
#include "api/records/community/ArtistItem.h"
#include "core/net/WebException.h"
#include "social/people/ArtistListModel.h"
#include "social/people/PeopleRowDelegate.h"
#include "social/people/WhoToFollowPage.h"
#include "social/profile/ProfilePageNew.h"
#include "social/tests/profile/FindingPeopleFixture.h"
#include "texts/LanguageDictionary.h"
#include "texts/tests/TextTestSupport.h"

#include <QLabel>
#include <QListView>
#include <QTest>

namespace Quorbel::Testing {
namespace {

// The Facebook friends page and the suggestion list in the real shell
// against the fake service; the Facebook friends' ids are the test's.
class FacebookFriendsPageTest : public FindingPeopleFixture {
protected:
    void SetUp() override
    {
        FindingPeopleFixture::SetUp();
        FacebookFriendsPage::RegisterPageType();
        WhoToFollowPage::RegisterPageType();
        // The lambda reads the members when the page asks, not when the source is set, so
        // assigning them before Open() is enough to change Facebook's answer.
        FacebookFriendsPage::SetFriendsSource([this]() -> QCoro::Task<std::optional<QStringList>> {
            // The co_return makes this a coroutine, so the exception is kept in the task and
            // surfaces where the page awaits it, not where it calls the source.
            if (facebookFails)
                throw Net::WebException(Net::WebExceptionStatus::ConnectFailure, QStringLiteral("no route"));
            co_return ids;
        });
        SignIn();
        LaunchHome();
    }

    void TearDown() override
    {
        // The source holds this fixture's pointer, so it has to go before the fixture does;
        // otherwise a later page could call into a destroyed test.
        FacebookFriendsPage::SetFriendsSource({});
        HomePageFixture::TearDown();
    }

    // Gives null when the frame shows some other page, hence the ASSERT_TRUE after each call. The
    // result of the wait for loading is dropped: a page that never finishes is still returned, and
    // the caller's own expectations then fail.
    FacebookFriendsPage* Open()
    {
        Root()->Navigate(QString::fromLatin1(FacebookFriendsPage::PageType));
        auto* const page = qobject_cast<FacebookFriendsPage*>(Root()->Content());
        if (page)
            PumpUntil([page] { return page->IsLoaded(); });
        return page;
    }

    // Keeps the model's order, so comparing with a list checks the order of the rows as well as
    // who is in them.
    static QStringList Ids(const FacebookFriendsPage* page)
    {
        QStringList found;
        for (const auto& user : page->DataModel()->Items())
            found << user->id();
        return found;
    }

    // An empty optional means there is no Facebook session, an empty list a session without
    // friends. Neither leads to a lookup.
    std::optional<QStringList> ids;
    bool facebookFails = false;
};

TEST_F(FacebookFriendsPageTest, TheFriendsIdsAreLookedUpJoinedAndThoseFoundListed)
{
    struct Case {
        const char* name;
        std::optional<QStringList> ids;
        bool asks;
        QStringList found;
    };
    // In the first case one request carries "fb-1,fb-9,fb-3"; nobody on the service has fb-9, so
    // two users are listed and the count reads "2 Friends on Quorbel". The last two cases have no
    // ids to send and must not ask the service.
    const Case cases[] = {
        {"two of three here", QStringList{"fb-1", "fb-9", "fb-3"}, true, {"u-bob", "u-dan"}},
        {"none here", QStringList{"fb-7"}, true, {}},
        {"no friends", QStringList{}, false, {}},
        {"no Facebook session", std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ids = c.ids;
        // The fake keeps counting through the whole loop, so a case is judged by the increase and
        // not by the total.
        const int before = service.RequestCount(QStringLiteral("/users/search.json"));
        FacebookFriendsPage* const page = Open();
        ASSERT_TRUE(page);
        // This is an ASSERT because last() below needs at least one recorded request.
        ASSERT_EQ(service.RequestCount(QStringLiteral("/users/search.json")), before + (c.asks ? 1 : 0));
        if (c.asks) {
            EXPECT_EQ(service.RequestsTo(QStringLiteral("/users/search.json")).last().QueryValue(QStringLiteral("fb")),
                      c.ids->join(QLatin1Char(',')));
        }
        EXPECT_EQ(Ids(page), c.found);
        EXPECT_EQ(page->FbFriendsListview->isVisible(), !c.found.isEmpty());
        EXPECT_EQ(page->NoFriendsMessageGrid->isVisible(), c.found.isEmpty());
        EXPECT_EQ(page->txtFriendsCount->text(),
                  c.found.isEmpty() ? QString() : QStringLiteral("%1 Friends on Quorbel").arg(c.found.size()));
        Root()->GoBack();
        PumpShortly();
    }
}

// Friends that could not be asked for are not "no friends": the page says
// what went wrong where the friends would be.
TEST_F(FacebookFriendsPageTest, AFriendsListThatCannotBeHadSaysWhyNotThatThereAreNone)
{
    const struct {
        const char* name;
        bool facebookFails;
        const char* lookupFails;
        QString said;
    } cases[] = {
        {"Facebook unreachable", true, nullptr, FailureText::NoConnection()},
        {"the lookup refused", false, "500", FailureText::ServiceFailed()},
        {"the lookup unreadable", false, "garbage", FailureText::Unreadable()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids are good in every case, so an empty page can come only from the failure and not
        // from having no friends.
        ids = QStringList{"fb-1", "fb-3"};
        facebookFails = c.facebookFails;
        // The first case sets no lookup failure: Facebook fails before there are ids to look up,
        // and an unused failure would be left over for a later turn.
        if (c.lookupFails)
            service.Fail(QStringLiteral("/users/search.json"), *FakeCommunityService::FailureOf(c.lookupFails), 1);
        FacebookFriendsPage* const page = Open();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->NoFriendsMessageGrid->isVisible());
        EXPECT_EQ(page->NoFriendsMessageGrid->text(), c.said);
        EXPECT_FALSE(page->FbFriendsListview->isVisible());
        Root()->GoBack();
        PumpShortly();
    }
    // Once Facebook and the service answer, the friends are listed again.
    ids = QStringList{"fb-1", "fb-3"};
    facebookFails = false;
    FacebookFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    EXPECT_EQ(Ids(page), (QStringList{"u-bob", "u-dan"}));
    EXPECT_FALSE(page->NoFriendsMessageGrid->isVisible());
}

TEST_F(FacebookFriendsPageTest, TheCountAndTheNoFriendsMessageSpeakTheChosenLanguage)
{
    // SetCulture() reaches beyond this test, and a failed ASSERT leaves the body early, so the
    // restoring is tied to the scope and not to a last statement.
    const CultureRestorer restore;
    const LanguageDictionary* const english = RegisteredDictionary(QString());
    ASSERT_TRUE(english);
    for (const QString code : {"", "de", "ja", "ru", "ar"}) {
        SCOPED_TRACE(code.toStdString());
        const LanguageDictionary* const dictionary = RegisteredDictionary(code);
        ASSERT_TRUE(dictionary);
        const std::optional<QString> count = dictionary->Find(QStringLiteral("find_artists_fb_friends_count"));
        const std::optional<QString> none = dictionary->Find(QStringLiteral("find_artists_no_fb_friends"));
        ASSERT_TRUE(count && none);
        // The empty code is the English dictionary itself and would equal its own texts. Its turn
        // comes first and shows that English has both entries, so the comparisons for the other
        // languages are against real texts.
        if (!code.isEmpty()) {
            EXPECT_NE(count, english->Find(QStringLiteral("find_artists_fb_friends_count")));
            EXPECT_NE(none, english->Find(QStringLiteral("find_artists_no_fb_friends")));
        }
        AppResources::SetCulture(code);

        ids = QStringList{"fb-1", "fb-2"};
        FacebookFriendsPage* page = Open();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->Friends().size(), 2);
        // The dictionary's "%s" is where the number goes: two friends found put "2" there. A brace
        // left in the text would mean a placeholder that was never filled.
        EXPECT_EQ(page->txtFriendsCount->text(), QString(*count).replace(QStringLiteral("%s"), QStringLiteral("2")));
        EXPECT_TRUE(page->txtFriendsCount->text().contains(u'2'));
        EXPECT_FALSE(page->txtFriendsCount->text().contains(u'{'));
        Root()->GoBack();
        PumpShortly();

        ids = QStringList{};
        page = Open();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->NoFriendsMessageGrid->isVisible());
        EXPECT_EQ(page->NoFriendsMessageGrid->text(), *none);
        Root()->GoBack();
        PumpShortly();
    }
}

TEST_F(FacebookFriendsPageTest, AFriendsRowOpensTheProfileAndItsButtonFollows)
{
    ids = QStringList{"fb-1", "fb-2"};
    FacebookFriendsPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(Ids(page), (QStringList{"u-bob", "u-cleo"}));
    const auto bob = page->DataModel()->Items().first();
    ASSERT_FALSE(bob->Is_follow().value_or(false));
    const QRect row = page->FbFriendsListview->visualRect(page->DataModel()->index(0));
    // The follow button is an area of the row known to the delegate, not a widget, so the click
    // goes to the list's viewport at the centre of that area.
    QTest::mouseClick(page->FbFriendsListview->viewport(), Qt::LeftButton, {}, PeopleRowDelegate::ButtonRect(row, Qt::LeftToRight).center());
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount(QStringLiteral("/following/add/u-bob.json")) == 1; }));
    // The request is counted before its answer has been handled, so the change on the user's
    // record needs a wait of its own.
    EXPECT_TRUE(PumpUntil([&] { return bob->Is_follow().value_or(false); }));
    EXPECT_EQ(Root()->Content(), page);

    // Twenty pixels in from the left edge is clear of the button, so this click counts as one on
    // the row and opens the profile.
    QTest::mouseClick(page->FbFriendsListview->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 20, row.center().y()));
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<ProfilePageNew*>(Root()->Content()) != nullptr; }));
    EXPECT_EQ(qobject_cast<ProfilePageNew*>(Root()->Content())->UserId, QStringLiteral("u-bob"));
}

TEST_F(FacebookFriendsPageTest, WhoToFollowListsTheSuggestionsThirtyAPageAndARowOpensItsProfile)
{
    Root()->Navigate(QString::fromLatin1(WhoToFollowPage::PageType));
    auto* const page = qobject_cast<WhoToFollowPage*>(Root()->Content());
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([page] { return page->DataModel() && page->DataModel()->rowCount() == 30; }));
    const FakeRequest first = service.RequestsTo(QStringLiteral("/users/suggestions.json")).first();
    EXPECT_EQ(first.QueryValue(QStringLiteral("limit")), QStringLiteral("30"));
    // Row 1 is the second row and belongs to "sug-1": the fake numbers its suggestions from 0.
    const QRect row = page->mainView->visualRect(page->DataModel()->index(1));
    QTest::mouseClick(page->mainView->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 20, row.center().y()));
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<ProfilePageNew*>(Root()->Content()) != nullptr; }));
    EXPECT_EQ(qobject_cast<ProfilePageNew*>(Root()->Content())->UserId, QStringLiteral("sug-1"));
    // Thirty rows came from one request, and neither showing nor clicking them asked for more.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/suggestions.json")), 1);
}

} // namespace
} // namespace Quorbel::Testing
