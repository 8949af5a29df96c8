/*
 * Makes three cloud sources fail at their listing or at their sign-in, then checks what the user
 * is told and how the chooser recovers. The constructor points the services' addresses at one fake
 * service and routes a one-item listing for each source. A test then sets up a single failed
 * answer or picks the outcome of the sign-in, opens the source and reads the error bar or the
 * window's messages. Service, accounts and window live through a whole test while each pass makes
 * a new chooser, so the loops reset or offset what they count.
 */
#include "api/oauth/InstagramOAuthUtils.h"
#include "controls/network/NetworkErrorControl.h"
#include "import/tests/support/ChooserCloudFixture.h"
#include "import/tests/support/FakeDropbox.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Controls {
namespace {

using nlohmann::json;
using namespace Testing;

const QString Token = QStringLiteral("listing-failure-token");

// The chooser's cloud sources whose listing or sign-in fails: the user is
// told why in the failure mapping's words, the chooser stays open, and a
// failed listing offers Retry.
class ChooserListingFailureTest : public ChooserCloudFixture {
protected:
    // The name is the entry tapped in the source list, the listing is the path whose requests are
    // failed and counted, and the account is the key of the stored token.
    struct Source {
        const char* name;
        QString listing;
        OutsideAccount account;
    };
    // The order matters: a test below pairs these entries by index with the service names used in
    // messages.
    const Source sources[3] = {{"Dropbox", QStringLiteral("/1/metadata/dropbox"), OutsideAccount::Dropbox},
                               {"One Drive", QStringLiteral("/v5.0/me/skydrive/files"), OutsideAccount::Live},
                               {"Instagram", QStringLiteral("/v1/users/ig-7/media/recent/"), OutsideAccount::Instagram}};

    ChooserListingFailureTest() : ChooserCloudFixture(Token)
    {
        // The addresses have to be in place before a chooser opens a source, or its requests would
        // not reach the fake service.
        session->ServiceAddresses.SetBaseAddress(OutsideService::Live, service.Url("/v5.0/"));
        session->ServiceAddresses.SetBaseAddress(OutsideService::Dropbox, service.Url("/1/"));
        session->ServiceAddresses.SetBaseAddress(OutsideService::DropboxContent, service.Url("/content/1/"));
        session->ServiceAddresses.SetBaseAddress(OutsideService::Instagram, service.BaseUrl());
        // The stored user id is part of the Instagram listing's path, so it must match the ig-7 in
        // the route below.
        LocalStorageManager::SetValue(InstagramOAuthUtils::keyUserId, QStringLiteral("ig-7"));
        service.Route("GET", QStringLiteral("/v1/users/ig-7/media/recent/"), [](const FakeRequest& request) {
            json data = json::array();
            // Only the first page, asked for without max_id, holds a post. A later page is an
            // empty array, which keeps the listing at one tile.
            if (!request.Query.hasQueryItem("max_id"))
                data.push_back({{"id", "ig-1"}, {"images", {{"thumbnail", {{"url", ""}}}}}});
            return FakeAnswer::Json({{"data", data}});
        });
        ServeDropboxFolder(service, Token, QString(), {DropboxFolder(QStringLiteral("/Trips"))});
        service.Route("GET", QStringLiteral("/v5.0/me/skydrive/files"), [](const FakeRequest&) {
            // The extra pair of braces makes data an array that holds one object, not the object
            // itself.
            return FakeAnswer::Json({{"data", {{{"id", "album.trips"}, {"name", "Trips"}, {"type", "album"}}}}});
        });
    }

    // The stored value does not belong to this object, so it has to be removed here or it would
    // stay for the next test.
    ~ChooserListingFailureTest() override { LocalStorageManager::RemoveValue(InstagramOAuthUtils::keyUserId); }

    // Asks whether the bar would show within the chooser, whatever the state of the windows above
    // it.
    bool BarShown(const ChoosePicControlNew& chooser) const { return chooser.ListingError->isVisibleTo(&chooser); }
    static bool Listed(const ChoosePicControlNew& chooser)
    {
        // One tile means listed, for each source: the routes above give one folder, one album and
        // one post.
        return chooser.PageView->count() == 1;
    }
    // The requests for a listing's first page (Instagram asks for the page
    // after its last post once it has shown them).
    int FirstPages(const QString& listing) const
    {
        int count = 0;
        // Adds 1 for a request without max_id. An Instagram listing that asked for its first page
        // and then the next made 2 requests: 1 counts here and 1 in LaterPages. The other two
        // sources send no max_id in these tests, so LaterPages stays 0 for them.
        for (const FakeRequest& request : service.RequestsTo(listing))
            count += !request.Query.hasQueryItem(QStringLiteral("max_id"));
        return count;
    }
    int LaterPages(const QString& listing) const
    {
        return int(service.RequestsTo(listing).size()) - FirstPages(listing);
    }
    QStringList Shown() const { return MessagesShown(*launched.app->Window()); }

    std::shared_ptr<FakeRequestSession> session = std::make_shared<FakeRequestSession>();
    // Declared after session because its initialiser reads it. Members are destroyed in reverse
    // order, so the installation also ends before this fixture lets go of the session.
    std::unique_ptr<FakeRequestSession::Installation> installedHere = FakeRequestSession::Install(session);
};

TEST_F(ChooserListingFailureTest, AFailedListingSaysWhyAndRetryBringsItsTiles)
{
    struct Failure {
        const char* name;
        FakeAnswer answer;
        QString said;
    } const failures[] = {
        {"refused", FakeAnswer::Json({{"error", "forbidden"}}, 403), QStringLiteral("The service refused the request.")},
        {"failed", FakeAnswer::Json({{"error", "down"}}, 500),
         QStringLiteral("The service could not handle the request. Try again later.")},
        {"unreadable", *FakeCommunityService::FailureOf(QStringLiteral("garbage")),
         QStringLiteral("The service sent an answer that could not be read.")},
    };
    for (const Source& source : sources) {
        // With a token stored no sign-in is needed, so the failure can only come from the listing.
        accounts->Tokens[source.account] = Token;
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(source.name) + ", " + failure.name);
            // Fails one request only; the one sent by Retry gets the normal route's answer.
            service.Fail(source.listing, failure.answer, 1);
            // The service keeps its requests through all nine passes, so each pass compares with
            // the counts taken at its start.
            const int asked = FirstPages(source.listing);
            const int later = LaterPages(source.listing);
            const auto chooser = MakeChooser();
            OpenSource(*chooser, QString::fromLatin1(source.name));
            ASSERT_TRUE(PumpUntil([&] { return BarShown(*chooser); }));
            EXPECT_EQ(chooser->ListingError->NoNetworkTextBlock->text(), failure.said);
            EXPECT_FALSE(chooser->LoadControl->isVisible());
            EXPECT_FALSE(chooser->NoDataSection->isVisible()) << "a failure is no empty folder";
            EXPECT_TRUE(chooser->PageView->isVisible());
            EXPECT_EQ(closes, 0);

            QTest::mouseClick(chooser->ListingError->RetryButton, Qt::LeftButton);
            ASSERT_TRUE(PumpUntil([&] { return Listed(*chooser); }));
            EXPECT_FALSE(BarShown(*chooser));
            EXPECT_FALSE(chooser->LoadControl->isVisible());
            // Two more first pages: the one that failed and the one Retry asked for. A higher
            // number would mean that the chooser had also retried by itself.
            EXPECT_EQ(FirstPages(source.listing), asked + 2);
            // Instagram's ask for the page after its post must reach the
            // service before the next failure is set up, or it takes that
            // failure in place of the next first page.
            if (source.account == OutsideAccount::Instagram) {
                ASSERT_TRUE(PumpUntil([&] { return LaterPages(source.listing) > later; }));
            }
        }
    }
    EXPECT_EQ(accounts->SignIns, 0);
}

TEST_F(ChooserListingFailureTest, ARefusedTokenEndsTheSessionAndTheNewSignInListsTheTop)
{
    const QString ended = QStringLiteral("Your session has ended. Sign in again to continue.");
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        DismissMessages(*launched.app->Window());
        // A token is present, so the chooser asks for the listing at once and learns only from the
        // 401 that the token is no longer accepted.
        accounts->Tokens[source.account] = QStringLiteral("stale");
        accounts->SignIns = 0;
        service.Fail(source.listing, FakeAnswer::Json({{"error", "invalid_token"}}, 401), 1);
        const auto chooser = MakeChooser();
        OpenSource(*chooser, QString::fromLatin1(source.name));
        // Nobody presses Retry here: the refused listing leads to the sign-in, and the tiles
        // follow from that alone.
        ASSERT_TRUE(PumpUntil([&] { return Listed(*chooser); }));
        EXPECT_EQ(accounts->SignIns, 1);
        EXPECT_EQ(accounts->Tokens[source.account], Token);
        // Old messages were dismissed at the top of the pass, so this one belongs to the current
        // source, and it must not be said twice.
        EXPECT_EQ(Shown().count(ended), 1);
        EXPECT_FALSE(BarShown(*chooser));
        EXPECT_EQ(closes, 0);
    }
}

// A sign-in that ends without a token leaves the grid empty under the error
// bar, which says why; its Retry signs in again and lists.
TEST_F(ChooserListingFailureTest, ASignInWithoutATokenSaysWhyOverTheGridAndRetrySignsIn)
{
    const struct {
        const char* name;
        FakeCloudAccounts::SignIn answer;
        QString said;
    } cases[] = {
        {"declined", FakeCloudAccounts::SignIn::Refuses, QStringLiteral("You are not signed in to %1.")},
        {"kept nothing", FakeCloudAccounts::SignIn::SaysYesStoresNothing, QStringLiteral("You are not signed in to %1.")},
        {"unreachable", FakeCloudAccounts::SignIn::Unreachable, QStringLiteral("No network connection")},
    };
    const QString services[] = {QStringLiteral("Dropbox"), QStringLiteral("OneDrive"), QStringLiteral("Instagram")};
    // Runs by index because the message may spell the service differently from the list entry: the
    // entry "One Drive" is "OneDrive" in the text.
    for (int s = 0; s < 3; ++s) {
        const Source& source = sources[s];
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(source.name) + ", " + c.name);
            DismissMessages(*launched.app->Window());
            // The Retry of the previous case stored a token; left in place, it would let this case
            // list without signing in.
            accounts->Tokens.erase(source.account);
            accounts->Answer = c.answer;
            accounts->SignIns = 0;
            const auto chooser = MakeChooser();
            OpenSource(*chooser, QString::fromLatin1(source.name));
            ASSERT_TRUE(PumpUntil([&] { return BarShown(*chooser); }));
            // The text for an unreachable service has no %1, so arg leaves it as it is.
            EXPECT_EQ(chooser->ListingError->NoNetworkTextBlock->text(), c.said.arg(services[s]));
            EXPECT_EQ(chooser->PageView->count(), 0);
            EXPECT_FALSE(chooser->LoadControl->isVisible());

            // Has to change before the click, since Retry signs in again and would otherwise get
            // the same failure.
            accounts->Answer = FakeCloudAccounts::SignIn::Stores;
            QTest::mouseClick(chooser->ListingError->RetryButton, Qt::LeftButton);
            ASSERT_TRUE(PumpUntil([&] { return Listed(*chooser); }));
            // One sign-in that gave no token and one from Retry.
            EXPECT_EQ(accounts->SignIns, 2);
            EXPECT_FALSE(BarShown(*chooser));
            EXPECT_EQ(closes, 0);
        }
    }
}

TEST_F(ChooserListingFailureTest, ASignInThatCannotReachItsServiceSaysSoAndAsksNothing)
{
    // Set once for the whole loop. Such a sign-in leaves no token behind, so each source has to
    // try its own.
    accounts->Answer = FakeCloudAccounts::SignIn::Unreachable;
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        DismissMessages(*launched.app->Window());
        const auto chooser = MakeChooser();
        OpenSource(*chooser, QString::fromLatin1(source.name));
        ASSERT_TRUE(PumpUntil([&] { return Shown().contains(QStringLiteral("No network connection")); }));
        // Exactly one message for each source, which holds only because those of the previous
        // source were dismissed first.
        EXPECT_EQ(Shown().size(), 1);
        EXPECT_FALSE(chooser->LoadControl->isVisible());
        EXPECT_TRUE(chooser->PageView->isVisible());
        EXPECT_EQ(closes, 0);
    }
    // Checked after the loop, so it covers all three sources: without a token no listing may be
    // asked for.
    EXPECT_EQ(service.Requests().size(), 0);
}

} // namespace
} // namespace Quorbel::Controls
