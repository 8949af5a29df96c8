/*
 * Drives the community feed page in a launched shell against a fake service, from the sign-in
 * state down to the buttons of a single card. The fixture hands the page its client and opens it
 * in a PopupFrame; the tests then click, type or trigger as a user would and pump the event loop
 * until the effect shows. Results are read from the page's widgets and feed, from the requests the
 * service recorded, and from popups found among the application's widgets. The client, router,
 * probes, gates and openers are set through static functions and would outlive a test, so whoever
 * sets one also clears it.
 */
#include "social/feed/MyNetworkPage.h"
#include "platform/ui/PageRegistry.h"
#include "texts/TextDirection.h"
#include "social/feed/ChipPalette.h"
#include "tests/support/NoIconTheme.h"
#include "tests/support/TextContrast.h"

#include "api/lists/InternetAccess.h"
#include "api/tests/client/ClientFixture.h"
#include "api/tests/support/FakeFeed.h"
#include "api/records/community/MyNetworkItem.h"
#include "controls/links/IActionLinkRouter.h"
#include "controls/network/NetworkErrorControl.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/signin/ISignInGate.h"
#include "api/users/SimpleUser.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/tests/support/LoadingRowProbe.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/PopupFrame.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/MoreActionsOnPhotoPopup.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/feed/MyNetworkDataModel.h"
#include "social/browser/ReportImagePopup.h"
#include "social/details/AddEditStasheryPopup.h"
#include "social/details/PhotoDetailsPopup.h"
#include <QLineEdit>
#include "social/details/ToStasheryControl.h"
#include "social/feed/FeedCardOpeners.h"
#include "social/feed/FeedStickerCards.h"
#include "social/photos/HeaderRowModel.h"
#include "social/search/StickerPage.h"
#include "social/tests/feed/BellExpectations.h"
#include "social/tests/profile/ShownMessages.h"
#include "social/tests/feed/SideAdExpectations.h"
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "social/share/PhotoPublishPopups.h"
#include <QLabel>
#include <QListWidget>
#include "social/photos/PhotoTileList.h"
#include "texts/AppResources.h"
#include "texts/tests/TextTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Quorbel {
namespace {

using namespace Testing;
using Type = MyNetworkDataModel::AnswerType;

// Where the chips send their links.
class RecordingRouter final : public IActionLinkRouter {
public:
    // Records the link and goes nowhere, so the page stays open after a chip's click and the exact
    // link can be compared.
    void Navigate(QWidget*, const QString& actionLink, const QString&, QObject*) override { links << actionLink; }
    QStringList links;
};

// The sign-in as the gate answers it when nobody is asked: whoever is
// signed in passes, nobody else.
class SignedInGate final : public ISignInGate {
public:
    // The gate keeps a plain reference to the client, so a test that installs one sets the current
    // gate back to null before the fixture and its client go.
    explicit SignedInGate(Merovant& client) : client(client) {}
    // Nothing is awaited here, so the answer is there without a turn of the event loop: true for a
    // signed-in client, false otherwise.
    QCoro::Task<bool> SignUp(bool) override { co_return client.IsRegistered(); }
    // Handlers are dropped and never called, so there is nothing for the matching unsubscribe to
    // undo.
    std::uint64_t SubscribeUserRegistered(RegisteredHandler) override { return 0; }
    void UnsubscribeUserRegistered(std::uint64_t) override {}

private:
    Merovant& client;
};

// The sign-in that the session's end offers, as the user answers it: signing
// in again as the same account.
class SignInAgainGate final : public ISignInGate {
public:
    explicit SignInAgainGate(Merovant& client) : client(client) {}
    // Signs in for real against the fake service and then calls LoginCompleted, because
    // SignInAsync alone gives the client its user without announcing the sign-in.
    QCoro::Task<bool> SignUp(bool) override
    {
        // Counted before the sign-in starts, so Asked tells how often the user was asked even when
        // signing in fails.
        ++Asked;
        auto signingIn = client.SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password);
        const LoginStateEventArgs result = co_await signingIn;
        client.LoginCompleted(result);
        co_return result.Success;
    }
    std::uint64_t SubscribeUserRegistered(RegisteredHandler) override { return 0; }
    void UnsubscribeUserRegistered(std::uint64_t) override {}
    int Asked = 0;

private:
    Merovant& client;
};

// The feed on the real shell against the fake's feeds and accounts; the
// signed-in account follows three hashtags.
class MyNetworkPageTest : public ClientFixture {
protected:
    // The routes stand before anything can ask for them, and the page type, its client and the
    // router are in place before a test opens the page. Both probes answer that there is a
    // connection, so the tests do not depend on the network of the machine they run on.
    void SetUp() override
    {
        ClientFixture::SetUp();
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        FakeFeed::AddRoutes(service);
        FakeFeed::AddFollowedTags(service, {"sunset", "a b&c", "dogs"});
        Merovant::SetConnectivityProbe([] { return true; });
        Network::DataModel::InternetAccess::SetProbe([] { return true; });
        launched = std::make_unique<LaunchedApp>();
        client = NewClient();
        MyNetworkPage::SetClient(client);
        MyNetworkPage::RegisterPageType();
        IActionLinkRouter::SetCurrent(&router);
    }

    // The frame goes first, while the client, the router and the app that its page works with
    // still stand. Deleting it is harmless in a test that opened none, as the pointer is then
    // null. The base class comes last, the reverse of SetUp.
    void TearDown() override
    {
        delete frame;
        IActionLinkRouter::SetCurrent(nullptr);
        MyNetworkPage::SetClient(nullptr);
        Network::DataModel::InternetAccess::SetProbe(nullptr);
        Merovant::SetConnectivityProbe({});
        launched.reset();
        ClientFixture::TearDown();
    }

    // Gives null when the navigation did not end on this page, so callers assert the result before
    // they use it. TearDown deletes the latest frame only, so a test opens the page once.
    MyNetworkPage* Open()
    {
        frame = new PopupFrame;
        frame->ShowOnRoot();
        EXPECT_TRUE(frame->Navigate(MyNetworkPage::PageType));
        return qobject_cast<MyNetworkPage*>(frame->Content());
    }

    // Two steps: the request that gives the client its user, and LoginCompleted, which announces
    // it. One test below leaves the second step out on purpose.
    void SignIn()
    {
        const LoginStateEventArgs result =
            Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
        client->LoginCompleted(result);
    }

    // Waits for the feed's first page.
    static bool Shown(const MyNetworkPage& page)
    {
        // A page without a feed, one still loading and one with no rows all count as not shown. An
        // empty feed therefore lets the wait run out and gives false; tests of empty or failing
        // feeds wait for their own sign instead.
        return PumpShellUntil([&] {
            return page.Feed() && !page.Feed()->IsLoadRunning() && page.Feed()->rowCount() > 0;
        }, 4000);
    }

    // The first pages asked of a feed (the list asks for more by itself
    // while it has room).
    int FirstPages(const QString& path) const
    {
        // Counts how often a feed was started, not how often it was asked: requests with the
        // offsets 0, 5, 10 and then 0 again make two.
        int count = 0;
        for (const FakeRequest& request : service.RequestsTo(path))
            count += request.QueryValue("offset") == "0";
        return count;
    }

    // Sorted, so that the order in which the palette deals the tags does not matter, and freed of
    // the direction marks around each text.
    QStringList ChipTexts(const MyNetworkPage& page) const
    {
        QStringList texts;
        for (const QPushButton* chip : page.hashtagGridView->findChildren<QPushButton*>())
            texts << TextDirection::WithoutIsolates(chip->text());
        texts.sort();
        return texts;
    }

    // Looks through every widget of the application, so a popup is found wherever it hangs. Hidden
    // widgets are passed over, and the answer is null when none of the type is visible.
    template<typename T>
    static T* Shown()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }
    // The list's index of the feed's card at row (the list's first row holds
    // the sticker cards).
    static QModelIndex Card(MyNetworkPage& page, int row)
    {
        // The list shows a HeaderRowModel around the feed's model, so a feed row is not a list row
        // and has to be translated. With any other model the index is invalid.
        const auto* const rows = qobject_cast<HeaderRowModel*>(page.MyNetworkGridView->model());
        return rows ? rows->PhotoIndex(row) : QModelIndex();
    }
    // Clicks a zone of the card at row, as the mouse does.
    static void ClickCard(MyNetworkPage& page, int row, PhotoTileList::Zone zone)
    {
        // The click goes to the viewport, since that is where an item view takes its mouse events
        // and whose coordinates ZoneRect uses. A failed ASSERT leaves this helper only: the test
        // records the failure and goes on.
        PhotoTileList* const list = page.MyNetworkGridView;
        const QRect rect = list->ZoneRect(Card(page, row), zone);
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Counts by the start of the path: a bare prefix counts the requests for all photos or owners,
    // and one with an id added narrows it to that one.
    int Requests(const QString& prefix) const
    {
        int count = 0;
        for (const FakeRequest& request : service.Requests())
            count += request.Path.startsWith(prefix);
        return count;
    }
    // Makes the photo the signed-in user's own.
    static void MakeOwn(Photo& photo)
    {
        // A new user with the account's id takes the place of the photo's owner. The record is the
        // one the feed holds, so the page sees the change without a new load.
        auto self = std::make_shared<SimpleUser>();
        self->set_id(FakeSignIn::UserId);
        photo.set_user(self);
    }
    // Signed in, the feed's first page shown in a window large enough for
    // a few cards.
    MyNetworkPage* SignedInFeed()
    {
        // Signed in before the page opens, so the feed begins as the followed network and no
        // public search is sent first. Null means that the page did not open or that no cards
        // came.
        SignIn();
        MyNetworkPage* const page = Open();
        frame->resize(1000, 1400);
        return page && Shown(*page) ? page : nullptr;
    }

    // Opens the header menu with its button and clicks the item, as the
    // user does.
    static void Choose(MyNetworkPage& page, int item)
    {
        // Item 0 is the following or featured feed and item 1 the reworkable one. The click lands
        // on the drawn entry, so the whole way of the mouse is tested. Waiting for the menu to
        // close keeps the caller's next click from going to the menu; an item out of range gives a
        // null action and stops here.
        QTest::mouseClick(page.HeaderBtn, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return page.HeaderMenu->isVisible(); }, 2000));
        QAction* const action = page.HeaderMenu->actions().value(item);
        ASSERT_TRUE(action);
        QTest::mouseClick(page.HeaderMenu, Qt::LeftButton, {}, page.HeaderMenu->actionGeometry(action).center());
        ASSERT_TRUE(PumpShellUntil([&] { return !page.HeaderMenu->isVisible(); }, 2000));
    }
    // The requests of the Reworkable feed's first page.
    QList<FakeRequest> ReworkableFirstPages() const
    {
        // The signed-out public feed uses the same path, so the tag is needed to tell the two
        // apart.
        QList<FakeRequest> found;
        for (const FakeRequest& request : service.RequestsTo(FakeFeed::SearchPath))
            if (request.QueryValue("tag") == "reworkable" && request.QueryValue("offset") == "0")
                found << request;
        return found;
    }

    // The page finds this router by its address through SetCurrent, so it has to live until
    // TearDown takes it back.
    RecordingRouter router;
    std::unique_ptr<LaunchedApp> launched;
    std::shared_ptr<Merovant> client;
    // Turns null by itself if the frame is deleted elsewhere, which keeps TearDown from deleting
    // it a second time.
    QPointer<PopupFrame> frame;
};

// The same page goes from signed out to signed in and back without being reopened, so each change
// has to come from the page following its client. The counts of first pages show that one change
// starts one load: the search path has one at the start and two after the sign-out.
TEST_F(MyNetworkPageTest, TheFeedFollowsTheSignInState)
{
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    // Signed out: the public tag's photos, without chips.
    EXPECT_EQ(page->Feed()->Type(), Type::PhotoList);
    ASSERT_EQ(FirstPages(FakeFeed::SearchPath), 1);
    const FakeRequest search = service.RequestsTo(FakeFeed::SearchPath).first();
    EXPECT_EQ(search.QueryValue("mature"), "0");
    EXPECT_EQ(search.QueryValue("tag"), client->MyNetworkTag());
    // Checked by itself, because an empty tag in the request would also equal an empty tag of the
    // client.
    EXPECT_FALSE(client->MyNetworkTag().isEmpty());
    EXPECT_EQ(search.QueryValue("limit"), "5");
    EXPECT_EQ(search.QueryValue("offset"), "0");
    EXPECT_TRUE(page->MynetworkHeader->isVisible());
    EXPECT_FALSE(page->hashtagGridView->isVisible());
    const auto* const rows = qobject_cast<HeaderRowModel*>(page->MyNetworkGridView->model());
    ASSERT_TRUE(rows);
    // The list has to wrap the very feed the page reports. An older model left in the list would
    // show cards that the page no longer acts on.
    EXPECT_EQ(rows->Photos(), page->Feed());

    // Signing in rebuilds the feed on the followed network.
    SignIn();
    ASSERT_TRUE(Shown(*page));
    EXPECT_EQ(page->Feed()->Type(), Type::NetworkCards);
    ASSERT_EQ(FirstPages(FakeFeed::NetworkPath), 1);
    const FakeRequest network = service.RequestsTo(FakeFeed::NetworkPath).first();
    // The fixed part is compared as it was sent, order included; the limit and offset that follow
    // are read by name.
    EXPECT_TRUE(network.RawTarget.startsWith("/users/network.json?order=relevant&sticker_support=1&"))
        << network.RawTarget.constData();
    EXPECT_EQ(network.QueryValue("limit"), "5");
    EXPECT_EQ(network.QueryValue("offset"), "0");
    EXPECT_FALSE(page->MynetworkHeader->isVisible());
    ASSERT_FALSE(page->Feed()->HeaderCards().isEmpty());
    EXPECT_EQ(page->Feed()->HeaderCards().first()->id, "stickers-0");
    // The feed has its cards before the strip above the list shows them, so this is waited for and
    // not read at once.
    EXPECT_TRUE(PumpShellUntil([&] { return page->StickerCards->Cards() == page->Feed()->HeaderCards(); }, 2000));
    EXPECT_TRUE(page->StickerCards->isVisible());

    // Signing out goes back to the public tag, the invitation shown again.
    ASSERT_TRUE(Run(client->Logout()));
    ASSERT_TRUE(Shown(*page));
    EXPECT_EQ(page->Feed()->Type(), Type::PhotoList);
    EXPECT_EQ(FirstPages(FakeFeed::SearchPath), 2);
    EXPECT_TRUE(page->MynetworkHeader->isVisible());
    EXPECT_TRUE(page->Chips().isEmpty());
    EXPECT_FALSE(page->hashtagGridView->isVisible());
    EXPECT_TRUE(page->StickerCards->Cards().isEmpty()) << "the public feed has no sticker cards";
    EXPECT_FALSE(page->StickerCards->isVisible());
}

TEST_F(MyNetworkPageTest, TheHeaderMenuSwitchesToTheReworkableFeedWithoutTheUsersOwnPhotos)
{
    const struct {
        bool signedIn;
        const char* firstItem;
    } cases[] = {{false, "Featured"}, {true, "Following"}};
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    // Both cases run on one page, signed out first. The second one starts on the reworkable feed
    // chosen in the first, which is how the return to the following feed after a sign-in gets
    // tested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signedIn ? "signed in" : "signed out");
        // Requests of the earlier case stay recorded, so the number so far is kept and skipped
        // later: with one from the signed-out case, the signed-in case looks at the second only.
        const qsizetype before = ReworkableFirstPages().size();
        // Signing in brings the page back to the following feed.
        if (c.signedIn)
            SignIn();
        ASSERT_TRUE(PumpShellUntil([&] { return page->IsFollowingTabSelected(); }, 3000));
        ASSERT_TRUE(Shown(*page));
        EXPECT_TRUE(page->HeaderBtn->text().startsWith(c.firstItem)) << page->HeaderBtn->text().toStdString();
        // Opened by hand once, to read the entries and to see IsHeaderPopupOpen follow the menu
        // both ways. Choose then opens it again for the click.
        QTest::mouseClick(page->HeaderBtn, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return page->HeaderMenu->isVisible(); }, 2000));
        EXPECT_TRUE(page->IsHeaderPopupOpen());
        const QList<QAction*> items = page->HeaderMenu->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), c.firstItem);
        EXPECT_EQ(items[1]->text(), AppResources::gen_reworkable());
        page->HeaderMenu->hide();
        ASSERT_TRUE(PumpShellUntil([&] { return !page->IsHeaderPopupOpen(); }, 2000));

        Choose(*page, 1);
        ASSERT_TRUE(Shown(*page));
        EXPECT_FALSE(page->IsFollowingTabSelected());
        EXPECT_EQ(page->Feed()->Type(), Type::PhotoList);
        EXPECT_TRUE(page->HeaderBtn->text().startsWith(AppResources::gen_reworkable()));
        const QList<FakeRequest> asked = ReworkableFirstPages().mid(before);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].RawTarget.startsWith("/photos/search.json?tag=reworkable&recent=1&featured=1&"))
            << asked[0].RawTarget.constData();
        EXPECT_EQ(asked[0].QueryValue("limit"), "10");
        // Signed out there is no own user to leave out, and the parameter must then be missing,
        // not merely empty.
        EXPECT_EQ(asked[0].Query.hasQueryItem("exclude_users"), c.signedIn);
        if (c.signedIn) {
            EXPECT_EQ(asked[0].QueryValue("exclude_users"), FakeSignIn::UserId);
        }
        EXPECT_EQ(page->Feed()->At(0)->id(), "search-0");
    }
}

// The signed-out feed's name is the user's language's, as every other word
// of the header is.
TEST_F(MyNetworkPageTest, TheFeaturedFeedIsNamedInTheUsersLanguage)
{
    const CultureRestorer restore;
    ASSERT_TRUE(RegisteredDictionary("de")) << "the texts are not built";
    // The language is set before the page opens, so its texts are German from the start; changing
    // it under an open page is not tested here.
    AppResources::SetCulture("de");
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    EXPECT_TRUE(page->HeaderBtn->text().startsWith(QStringLiteral("Empfohlen"))) << page->HeaderBtn->text().toStdString();
    EXPECT_EQ(page->HeaderMenu->actions().value(0)->text(), QStringLiteral("Empfohlen"));
}

TEST_F(MyNetworkPageTest, ReworkableAgainStartsOverWhileFollowingWhenShownChangesNothing)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    // Opening the page has loaded the network feed already, so later counts are compared with this
    // one.
    const int network = FirstPages(FakeFeed::NetworkPath);
    // Following while the following feed is shown keeps its model.
    const MyNetworkDataModel* const following = page->Feed();
    Choose(*page, 0);
    // Nothing is supposed to happen, so there is no condition to wait for. The pause gives an
    // unwanted reload the time to show up in the counts.
    PumpShell(200);
    // The same pointer means the model was kept along with its cards; a rebuilt feed would show
    // the same ids and go unnoticed.
    EXPECT_EQ(page->Feed(), following);
    EXPECT_EQ(FirstPages(FakeFeed::NetworkPath), network);

    Choose(*page, 1);
    ASSERT_TRUE(Shown(*page));
    // Scrolled on, then chosen again: the feed starts from its first page.
    page->Feed()->fetchMore({});
    // More than ten rows prove a second page, since this feed asks for ten at a time.
    ASSERT_TRUE(PumpShellUntil([&] { return !page->Feed()->IsLoadRunning() && page->Feed()->rowCount() > 10; }, 4000));
    Choose(*page, 1);
    ASSERT_TRUE(Shown(*page));
    // One for the first choice and one for the second. The page fetched in between has another
    // offset and is not counted.
    EXPECT_EQ(ReworkableFirstPages().size(), 2);
    EXPECT_FALSE(page->IsFollowingTabSelected());

    // Back to the people the user follows.
    Choose(*page, 0);
    ASSERT_TRUE(Shown(*page));
    EXPECT_TRUE(page->IsFollowingTabSelected());
    EXPECT_EQ(page->Feed()->Type(), Type::NetworkCards);
    // Coming back from the other feed is a fresh load, unlike choosing the feed that is already on
    // show.
    EXPECT_EQ(FirstPages(FakeFeed::NetworkPath), network + 1);
}

TEST_F(MyNetworkPageTest, SigningOutFromTheReworkableFeedGoesBackToTheFeaturedFeed)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    Choose(*page, 1);
    ASSERT_TRUE(Shown(*page));
    ASSERT_FALSE(page->IsFollowingTabSelected());
    // The reworkable feed uses this path too, so the number is taken once its first page is in.
    // The one that comes on top must then be the featured feed's, and the tag of the last request
    // confirms it.
    const int featured = FirstPages(FakeFeed::SearchPath);
    ASSERT_TRUE(Run(client->Logout()));
    // The first entry is the same tab whether it reads Featured or Following, so this is true
    // again after the sign-out.
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsFollowingTabSelected(); }, 3000));
    ASSERT_TRUE(Shown(*page));
    EXPECT_EQ(FirstPages(FakeFeed::SearchPath), featured + 1);
    EXPECT_EQ(service.RequestsTo(FakeFeed::SearchPath).last().QueryValue("tag"), client->MyNetworkTag());
    EXPECT_TRUE(page->HeaderBtn->text().startsWith("Featured"));
}

TEST_F(MyNetworkPageTest, ASignInWithoutItsEventStillRebuildsTheFeed)
{
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    ASSERT_EQ(page->Feed()->Type(), Type::PhotoList);
    // As the sign-in gate does: the client has a user, no OnLogIn is raised.
    Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
    // The type is waited for first, because Shown alone would be content with the public feed that
    // is still on the page.
    ASSERT_TRUE(PumpShellUntil([&] { return page->Feed() && page->Feed()->Type() == Type::NetworkCards; }, 3000));
    ASSERT_TRUE(Shown(*page));
    EXPECT_EQ(FirstPages(FakeFeed::NetworkPath), 1);
    EXPECT_FALSE(page->MynetworkHeader->isVisible());
}

TEST_F(MyNetworkPageTest, ChipsShowTheFollowedTagsAndHandTheirLinkToTheRouter)
{
    SignIn();
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    ASSERT_TRUE(page->hashtagGridView->isVisible());
    // "&&" is how a button shows an "&" rather than underlining the next letter.
    EXPECT_EQ(ChipTexts(*page), (QStringList{"#a b&&c", "#dogs", "#sunset"}));
    // Found by its text, as the position of a tag among the chips is not fixed.
    QPushButton* chip = nullptr;
    for (QPushButton* button : page->hashtagGridView->findChildren<QPushButton*>())
        if (TextDirection::WithoutIsolates(button->text()) == "#a b&&c")
            chip = button;
    ASSERT_TRUE(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    // The space travels as %20 and the & as %26, so the tag stays one value; a bare & would cut it
    // to "a b" and begin a second parameter.
    EXPECT_EQ(router.links, QStringList{"quorbel://photos?tag=a%20b%26c"});
}

// Every colour of the palette carries its white tag text at 4.5 : 1 or
// better, measured in the chips as the page draws them.
TEST_F(MyNetworkPageTest, EveryChipsTextReadsOnItsColour)
{
    QStringList tags;
    for (std::size_t i = 0; i < ChipPalette::Colors.size(); ++i)
        tags << QStringLiteral("tag%1").arg(i);
    // Set anew before the sign-in, with one tag for each colour, so that one draw of chips uses
    // the whole palette once.
    FakeFeed::AddFollowedTags(service, tags);
    SignIn();
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    const QList<QPushButton*> chips = page->hashtagGridView->findChildren<QPushButton*>();
    ASSERT_EQ(chips.size(), qsizetype(ChipPalette::Colors.size()));
    QWidget* const window = page->window();
    window->repaint();
    // One picture of the whole window serves all chips, so each is measured with everything around
    // and behind it drawn as the user sees it.
    const QImage shown = window->grab().toImage();
    for (const QPushButton* chip : chips) {
        // A hidden chip has no pixels of its own in the picture, and its area would measure
        // whatever stands there instead.
        if (!chip->isVisible())
            continue;
        const Testing::TextContrast text = Testing::MeasureTextContrast(shown, Testing::AreaInWindow(*chip));
        // The text passes when at least 20 of its pixels reach the ratio. Smoothed edges of
        // letters are paler than their strokes, so not every pixel can be asked to.
        EXPECT_GE(text.pixelsAtRatio, 20) << chip->text().toStdString() << " on " << text.background.name().toStdString()
                                          << ": best " << text.bestRatio;
    }
}

// Whether the picture appears in the image somewhere inside area, blended
// over the area's most frequent colour (within a step of rounding).
bool Shows(const QImage& image, const QRect& area, const QPixmap& picture)
{
    // Both images are brought to the same format without transparency, so that their pixels can be
    // compared channel by channel.
    const QImage shown = image.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.intersected(shown.rect());
    QImage expected(picture.size(), QImage::Format_RGB32);
    // The half-transparent edges of the picture take on the ground they are drawn over, so the
    // expected image needs that ground too. This works as long as the area is mostly one plain
    // colour.
    expected.fill(Testing::MeasureTextContrast(shown, inside).background);
    // The painter is a temporary and ends with this statement, so the image is finished before it
    // is read.
    QPainter(&expected).drawPixmap(0, 0, picture);
    // Each channel may be off by 3: a red of 100 matches 97 to 103 but not 104.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3
               && std::abs(qBlue(a) - qBlue(b)) <= 3;
    };
    // Tries every place where the picture fits whole. bottom() is the last row inside, hence the
    // minus one: in an area of rows 0 to 9 a picture 4 high is tried at 0 to 6. An area smaller
    // than the picture has no such place, and the answer is false.
    for (int top = inside.top(); top + expected.height() - 1 <= inside.bottom(); ++top)
        for (int left = inside.left(); left + expected.width() - 1 <= inside.right(); ++left) {
            // Falls to false at the first pixel that differs, which ends both inner loops and
            // moves on to the next place.
            bool same = true;
            for (int y = 0; y < expected.height() && same; ++y)
                for (int x = 0; x < expected.width() && same; ++x)
                    same = near(expected.pixel(x, y), shown.pixel(left + x, top + y));
            if (same)
                return true;
        }
    return false;
}

TEST_F(MyNetworkPageTest, TheCardsFootersDrawTheirIconsWithoutAnIconThemeAndEveryTextReads)
{
    const Testing::NoIconTheme noTheme;
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    PhotoTileList* const list = page->MyNetworkGridView;
    const QModelIndex first = Card(*page, 1);
    ASSERT_TRUE(page->Feed()->At(1));
    // The heart is drawn differently once the photo is liked, so the icon to look for depends on
    // the record.
    const bool liked = page->Feed()->At(1)->IsLiked().value_or(false);
    // The resized list lays its tiles out on a later turn of the loop, which
    // a loaded machine may not reach within the pump: the picture is grabbed
    // after that layout, where the zones are looked for.
    PumpShell(100);
    list->doItemsLayout();
    const QImage shown = list->viewport()->grab().toImage();
    const PhotoTileList::Zone zones[] = {PhotoTileList::Zone::Like, PhotoTileList::Zone::Comment,
                                         PhotoTileList::Zone::More};
    for (const PhotoTileList::Zone zone : zones) {
        SCOPED_TRACE(static_cast<int>(zone));
        const QIcon icon = PhotoTileList::FooterIcon(zone, liked);
        // An icon that draws nothing would be found on any patch of plain ground, and the search
        // below would pass without proving a thing.
        ASSERT_TRUE(Testing::IconDraws(icon, PhotoTileList::FooterIconSize));
        const QPixmap picture = icon.pixmap(QSize(PhotoTileList::FooterIconSize, PhotoTileList::FooterIconSize));
        EXPECT_TRUE(Shows(shown, list->ZoneRect(first, zone), picture));
    }
    // Compared with an empty list and not just asked whether it is empty, so that a failure prints
    // the texts concerned.
    EXPECT_EQ(Testing::UnreadableTexts(*page), std::vector<std::string>());
}

TEST_F(MyNetworkPageTest, AnEmptyFeedShowsItsOwnEmptyState)
{
    // The route is replaced before the page opens, so the very first load succeeds without
    // bringing any photos.
    service.Route("GET", FakeFeed::SearchPath,
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}, {"response", {}}}); });
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->GridEmptyState->isVisible(); }, 4000));
    EXPECT_EQ(page->Feed()->rowCount(), 0);
    // No photos and no connection are different messages, and only one of them may show.
    EXPECT_FALSE(page->NetworkError->isVisible());
}

TEST_F(MyNetworkPageTest, AnUnreachableServiceShowsTheErrorBarAndItsRetryLoadsTheFeed)
{
    service.Route("GET", FakeFeed::SearchPath, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->NetworkError->isVisible(); }, 4000));
    EXPECT_FALSE(page->GridEmptyState->isVisible()) << "an error is not an empty feed";
    EXPECT_TRUE(page->NetworkError->RetryButton->isVisible());
    EXPECT_TRUE(page->MyNetworkGridView->isVisible());

    // Puts the working answers back in place of the dropped one, so the retry is the first request
    // to get through.
    FakeFeed::AddRoutes(service);
    QTest::mouseClick(page->NetworkError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(Shown(*page));
    EXPECT_FALSE(page->NetworkError->isVisible());
}

TEST_F(MyNetworkPageTest, ALaterPageThatFailsShowsTheErrorBarAndRetryBringsTheCards)
{
    SignIn();
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    frame->resize(1000, 800);
    ASSERT_TRUE(Shown(*page));
    const int firstPage = page->Feed()->rowCount();
    EXPECT_FALSE(page->NetworkError->isVisible());
    // Set once the first page is in, so only requests from here on meet the failure.
    service.Fail(FakeFeed::NetworkPath, FakeAnswer::Json({{"status", "error"}}, 500));
    PhotoTileList& list = *page->MyNetworkGridView;
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    // The list may already have asked by itself on reaching its end; the direct call makes sure
    // that a page is asked for however much room the list has.
    page->Feed()->fetchMore({});
    ASSERT_TRUE(PumpShellUntil([&] { return page->NetworkError->isVisible(); }, 4000))
        << "a failed later page says so";
    EXPECT_EQ(page->Feed()->rowCount(), firstPage) << "the cards stay";
    EXPECT_TRUE(page->NetworkError->RetryButton->isVisible());

    // A count of 0 takes the failure back. Without this the retry would run into the same 500.
    service.Fail(FakeFeed::NetworkPath, FakeAnswer::Json({{"status", "error"}}, 500), 0);
    QTest::mouseClick(page->NetworkError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return !page->NetworkError->isVisible() && page->Feed()->rowCount() > 0; }, 4000));
}

TEST_F(MyNetworkPageTest, ALoadingRowShowsUnderTheCardsWhileTheirNextPageLoads)
{
    // The delay leaves time to see the loading row, which a quick answer would take away before
    // the test could look.
    service.DelayLaterPages(FakeFeed::NetworkPath, 800);
    SignIn();
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    frame->resize(1000, 800);
    // Shown is no use here: it waits until no load is running, and the list may have asked for the
    // slow second page already.
    ASSERT_TRUE(PumpShellUntil([&] { return page->Feed() && page->Feed()->rowCount() > 0; }, 4000));
    const int firstPage = page->Feed()->rowCount();
    PhotoTileList& list = *page->MyNetworkGridView;
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    QString why;
    // The probe leaves its reason in the string, so a row that never shows is reported with what
    // was found instead.
    ASSERT_TRUE(PumpShellUntil([&] { return ShownLoadingRow(list, &why) != nullptr; }, 2000)) << why.toStdString();
    EXPECT_EQ(page->Feed()->rowCount(), firstPage) << "the row stands for the page on its way";
    for (const LoadingControl* cover : page->findChildren<LoadingControl*>())
        EXPECT_FALSE(cover->isVisible()) << "the page stays usable while the row shows";
    ASSERT_TRUE(PumpShellUntil([&] { return page->Feed()->rowCount() > firstPage; }, 4000));
    EXPECT_TRUE(PumpShellUntil([&] { return !ShownLoadingRow(list); }, 1000));
}

TEST_F(MyNetworkPageTest, TwoQuickRefreshesSendOneRequest)
{
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    const int before = FirstPages(FakeFeed::SearchPath);
    page->Refresh();
    page->Refresh();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->Feed()->IsLoadRunning(); }, 4000));
    // A second request might still be on its way when the load has just ended, so the loop runs on
    // a little before the requests are counted.
    PumpShell(200);
    EXPECT_EQ(FirstPages(FakeFeed::SearchPath), before + 1);
}

TEST_F(MyNetworkPageTest, TheLikeButtonLikesAndUnlikesAsTheRecordSays)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    // The record itself is held, not a copy, so what the page changes in it can be read here.
    const std::shared_ptr<Photo> photo = page->Feed()->At(1);
    ASSERT_FALSE(photo->IsLiked().value_or(false));
    const int likes = photo->likes_count().value_or(0);
    ClickCard(*page, 1, PhotoTileList::Zone::Like);
    ASSERT_TRUE(PumpShellUntil([&] { return photo->IsLiked().value_or(false); }, 3000));
    EXPECT_EQ(photo->likes_count(), likes + 1);
    EXPECT_EQ(Requests(FakeFeed::LikePrefix + photo->id()), 1);
    ClickCard(*page, 1, PhotoTileList::Zone::Like);
    // The fallback is true here, so a record that says nothing about the like does not pass for an
    // unliked one.
    ASSERT_TRUE(PumpShellUntil([&] { return !photo->IsLiked().value_or(true); }, 3000));
    EXPECT_EQ(photo->likes_count(), likes);
    EXPECT_EQ(Requests(FakeFeed::UnlikePrefix + photo->id()), 1);
}

TEST_F(MyNetworkPageTest, ADoubleClickOnlyLikesWithAShortHeartAndNeverOpensTheBrowser)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ASSERT_GT(interval, 250) << "the double click below must fall within the system's interval";
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    const std::shared_ptr<Photo> photo = page->Feed()->At(1);
    ClickCard(*page, 1, PhotoTileList::Zone::Picture);
    // A pause shorter than the interval checked above, so the two clicks belong together as one
    // double tap.
    PumpShell(200);
    ClickCard(*page, 1, PhotoTileList::Zone::Picture);
    ASSERT_TRUE(PumpShellUntil([&] { return page->MyNetworkGridView->HeartShown(photo->id()); }, 3000));
    EXPECT_TRUE(photo->IsLiked().value_or(false));
    EXPECT_TRUE(PumpShellUntil([&] { return !page->MyNetworkGridView->HeartShown(photo->id()); },
                               MyNetworkPage::HeartMs + 300));
    // Runs past the double-click interval, because a first click wrongly kept as a single tap
    // would open the browser only then.
    PumpShell(interval + 100);
    EXPECT_EQ(Shown<PhotoBrowserPopup>(), nullptr);

    // A liked photo: a double tap sends nothing, not even an unlike.
    ClickCard(*page, 1, PhotoTileList::Zone::Picture);
    PumpShell(100);
    ClickCard(*page, 1, PhotoTileList::Zone::Picture);
    PumpShell(interval + 100);
    // Still the one like of the first double tap, counted over all photos.
    EXPECT_EQ(Requests(FakeFeed::LikePrefix), 1);
    EXPECT_EQ(Requests(FakeFeed::UnlikePrefix), 0);
    EXPECT_TRUE(photo->IsLiked().value_or(false));
    EXPECT_FALSE(page->MyNetworkGridView->HeartShown(photo->id()));
}

TEST_F(MyNetworkPageTest, ASingleClickOpensTheBrowserOnThatPhotoOnceTheIntervalIsOver)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    ClickCard(*page, 2, PhotoTileList::Zone::Picture);
    // Halfway through the interval the tap is still waiting, so no browser may be open yet.
    PumpShell(interval / 2);
    EXPECT_EQ(Shown<PhotoBrowserPopup>(), nullptr) << "a second click may still come";
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<PhotoBrowserPopup>() != nullptr; }, interval + 1000));
    EXPECT_EQ(Shown<PhotoBrowserPopup>()->CurrentPhoto(), page->Feed()->At(2));
    EXPECT_EQ(Requests(FakeFeed::LikePrefix), 0);
    Shown<PhotoBrowserPopup>()->Close();
    // Gives the popup time to finish closing before the fixture takes the shell down around it.
    PumpShell(PopupCloseMs);
}

TEST_F(MyNetworkPageTest, TheOwnersNameOnACardOpensTheOwnersProfile)
{
    // A plain page under the profile's name is enough: the frame can navigate there, and the test
    // needs no more than the parameter it is given.
    Platform::PageRegistry::Register<Platform::Page>(MyNetworkPage::ProfilePageType);
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    const std::shared_ptr<Photo> photo = page->Feed()->At(2);
    // The owner needs an id of its own, or the comparison after the navigation would match an
    // empty value with a missing one.
    ASSERT_TRUE(photo && photo->mainUser() && !photo->mainUser()->id().isEmpty());
    const QString owner = photo->mainUser()->id();
    ClickCard(*page, 2, PhotoTileList::Zone::Owner);
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == MyNetworkPage::ProfilePageType; }));
    EXPECT_EQ(frame->CurrentParameter().toMap().value(QStringLiteral("UserId")).toString(), owner);
    // The wait goes past the double-click interval, since a click also taken as a tap on the
    // picture would open the browser only then.
    PumpShell(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    EXPECT_EQ(Shown<PhotoBrowserPopup>(), nullptr) << "the name is no photo";
}

// The service refuses the browser's like with a 401: the session ends and the
// feed behind the browser is made anew for the signed-out user. Signed in
// again, the browser still shows its photo, the like goes once more and
// counts, and the photo's menu is the signed-in user's again.
TEST_F(MyNetworkPageTest, TheBrowserOutlivesTheSessionsEndAndItsRefusedLikeGoesOnceMore)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    // Held here as well as by the gate's static place, so that Asked can be read after the
    // sign-in.
    const auto gate = std::make_shared<SignInAgainGate>(*client);
    ISignInGate::SetCurrent(gate);
    ClickCard(*page, 2, PhotoTileList::Zone::Picture);
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<PhotoBrowserPopup>() != nullptr; }, interval + 1000));
    // Turns null if the browser is deleted along with the old session, which the later check of
    // this pointer would show.
    const QPointer<PhotoBrowserPopup> browser = Shown<PhotoBrowserPopup>();
    const std::shared_ptr<Photo> photo = browser->CurrentPhoto();
    ASSERT_TRUE(photo);
    ASSERT_FALSE(photo->IsLiked().value_or(false));
    const QString like = FakeFeed::LikePrefix + photo->id() + QStringLiteral(".json");
    // Fails a single time: the first like meets the 401, and the one sent after the sign-in finds
    // the usual route.
    service.Fail(like, *FakeCommunityService::FailureOf(QStringLiteral("401")), 1);

    QTest::mouseClick(browser->LikeButton, Qt::LeftButton);
    // Waits for the liked record and also for the button to be usable again, so that the click has
    // been dealt with before the requests are counted.
    ASSERT_TRUE(PumpShellUntil([&] { return photo->IsLiked().value_or(false) && browser->LikeButton->isEnabled(); },
                               4000));
    EXPECT_EQ(gate->Asked, 1);
    const QList<FakeRequest> likes = service.RequestsTo(like);
    ASSERT_EQ(likes.size(), 2) << "the refused like and the one after the sign-in";
    // The repeat must carry the account's key, which shows that it was sent as the signed-in user
    // and not as nobody.
    EXPECT_EQ(likes.last().QueryValue(QStringLiteral("key")), FakeSignIn::Key);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->CurrentPhoto(), photo);

    browser->MoreActionButtons->click();
    EXPECT_GT(browser->moreActionsFlyout->ShownEntries().size(), 1) << "more than the link to copy";
    browser->moreActionsFlyout->hide();
    browser->Close();
    PumpShell(PopupCloseMs);
    ISignInGate::SetCurrent(nullptr);
}

TEST_F(MyNetworkPageTest, TheStickerCardsShowAboveTheFeedAndOpenTheBrowserAndTheirList)
{
    // The frame can only navigate to a registered page type, and the fixture registers no more
    // than the feed's own.
    StickerPage::RegisterPageType();
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    FeedStickerCards* const cards = page->StickerCards;
    ASSERT_TRUE(PumpShellUntil([&] { return cards->isVisible(); }, 3000));
    ASSERT_FALSE(page->Feed()->HeaderCards().isEmpty());
    EXPECT_EQ(cards->Cards(), page->Feed()->HeaderCards());
    const QList<QPushButton*> stickers = cards->StickerButtons(0);
    ASSERT_EQ(stickers.size(), FakeFeed::StickersPerCard);
    // The buttons exist before they are on show, and the click below needs one that is.
    ASSERT_TRUE(PumpShellUntil([&] { return stickers[1]->isVisible(); }, 3000));

    // A sticker opens the browser on it, over the card's stickers.
    QTest::mouseClick(stickers[1], Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<PhotoBrowserPopup>() != nullptr; }, 3000));
    // The second sticker is clicked and not the first, because a browser that ignored the choice
    // and began at the front would otherwise look right.
    EXPECT_EQ(Shown<PhotoBrowserPopup>()->CurrentPhoto(), (*cards->Cards()[0]->data)[1]);
    Shown<PhotoBrowserPopup>()->Close();
    PumpShell(PopupCloseMs);

    // See all opens the card's sticker list under its title.
    QPushButton* const seeAll = cards->SeeAllButton(0);
    ASSERT_TRUE(seeAll);
    QTest::mouseClick(seeAll, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return qobject_cast<StickerPage*>(frame->Content()) != nullptr; }, 3000));
    auto* const list = qobject_cast<StickerPage*>(frame->Content());
    EXPECT_EQ(list->PageTitle(), cards->Cards()[0]->title);
    EXPECT_EQ(list->ShowWithUsername(), std::optional<bool>(true));
    EXPECT_TRUE(PumpShellUntil([&] { return !service.RequestsTo(FakeFeed::StickerListPath).isEmpty(); }, 3000));
}

TEST_F(MyNetworkPageTest, TheStickerRowsScrollWithTheCardsAndACardShowsWholeInTheSmallestWindow)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    FeedStickerCards* const cards = page->StickerCards;
    ASSERT_TRUE(PumpShellUntil([&] { return cards->isVisible() && cards->height() > 0; }, 3000));
    PhotoTileList* const list = page->MyNetworkGridView;
    // Inside the list, above its first card: not pinned above the list.
    EXPECT_TRUE(list->viewport()->isAncestorOf(cards));
    frame->resize(960, 640);
    QScrollBar* const bar = list->verticalScrollBar();
    // The strip's lower edge, in the viewport's coordinates, may not lie below the first card's
    // top. It is waited for, since the smaller window is laid out on a later turn of the loop.
    ASSERT_TRUE(PumpShellUntil([&] {
        const QRect first = list->visualRect(Card(*page, 0));
        return first.isValid() && cards->mapTo(list->viewport(), QPoint(0, cards->height())).y() <= first.top();
    }, 3000)) << "the stickers stand above the first card";
    const int stickersTop = cards->mapTo(list->viewport(), QPoint(0, 0)).y();
    // No further than the bar can go: with a maximum of 500 and stickers 700 high the step is 500.
    // A larger value would be cut by the bar, and the distance expected below would be wrong.
    const int step = std::min(bar->maximum(), cards->height());
    ASSERT_GT(step, 0);
    bar->setValue(step);
    // The strip has to move by the full step, just as the cards do; a pinned one would stay at its
    // old place.
    EXPECT_TRUE(PumpShellUntil([&] { return cards->mapTo(list->viewport(), QPoint(0, 0)).y() == stickersTop - step; }, 2000))
        << "the stickers scroll away with the cards";
    // The smallest window has room for one whole card below the header.
    EXPECT_GE(list->viewport()->height(), list->visualRect(Card(*page, 0)).height());
}

// Nothing on a card shows a repost, and the menu is gone by the time the
// answer comes: a repost and its undoing say they went through.
TEST_F(MyNetworkPageTest, TheMoreMenusRepostAndItsUndoingSayTheyWentThrough)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    const std::shared_ptr<Photo> photo = page->Feed()->At(2);
    const QWidget* const window = launched->app->Window();
    for (const char* path : {"/photos/reposts/add/", "/photos/reposts/remove/"})
        service.RoutePrefix("POST", QString::fromLatin1(path),
                            [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    // The same entry is used twice on the same record: the first time it reposts the photo, the
    // second time it takes the repost back. The menu is prepared again in between so that it
    // follows the changed record.
    for (const QString& said : {AppResources::gen_reposted(), AppResources::repost_removed()}) {
        SCOPED_TRACE(said.toStdString());
        page->PrepareMoreMenu(photo);
        page->MoreMenu->actions()[1]->trigger();
        EXPECT_TRUE(PumpShellUntil([&] { return Testing::ShownMessages(window).contains(said); }, BusyMachineMs))
            << Testing::ShownMessages(window).join(u'|').toStdString();
        // Closed before the next round, so that an old message cannot be taken for the new one.
        ASSERT_TRUE(Testing::CloseShownMessages(window));
    }
}

TEST_F(MyNetworkPageTest, TheMoreMenuDeletesAnOwnPhotoAndCopiesTheLink)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    const std::shared_ptr<Photo> photo = page->Feed()->At(1);
    // Done before the menu opens, because the menu decides by the photo's owner what it offers.
    MakeOwn(*photo);

    ClickCard(*page, 1, PhotoTileList::Zone::More);
    ASSERT_TRUE(PumpShellUntil([&] { return page->MoreMenu->isVisible(); }));
    const QList<QAction*> items = page->MoreMenu->actions();
    // The menu holds all seven entries and hides those that do not apply, so an index means the
    // same entry for an own photo as for another's: share, repost, collection, edit, delete,
    // report, copy link.
    ASSERT_EQ(items.size(), 7);
    EXPECT_TRUE(items[4]->isVisible()) << "delete, for the owner";
    EXPECT_FALSE(items[5]->isVisible()) << "no report of one's own photo";
    page->MoreMenu->hide();

    // Triggered with the menu closed again: the entries still act on the photo the menu was opened
    // for.
    items[6]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), photo->url().toString());
    EXPECT_TRUE(photo->url().toString().endsWith(".png")) << "the image file, not a web page";

    items[4]->trigger();
    ConfirmActionPopup* confirm = nullptr;
    // The popup is found and kept in the same condition, so the pointer is set once the wait
    // succeeds.
    ASSERT_TRUE(PumpShellUntil([&] { return (confirm = Shown<ConfirmActionPopup>()) != nullptr; }));
    QTest::mouseClick(confirm->btnConfirm, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return !page->Feed()->Contains(photo); }, 3000));
    const QList<FakeRequest> removals = service.RequestsTo(FakeFeed::RemovePrefix + photo->id() + ".json");
    // One confirmation, one removal. The card disappearing alone would not show that the service
    // was told.
    ASSERT_EQ(removals.size(), 1);
    EXPECT_EQ(removals.first().Method, "POST");
}

TEST_F(MyNetworkPageTest, AClickOnTheFootOfACardScrolledHalfAwayLeavesTheFeedWhereItIs)
{
    SignIn();
    MyNetworkPage* const page = Open();
    frame->resize(1280, 800);
    ASSERT_TRUE(page && Shown(*page));
    PhotoTileList* const list = page->MyNetworkGridView;
    QScrollBar* const bar = list->verticalScrollBar();
    const QModelIndex card = Card(*page, 1);
    for (const PhotoTileList::Zone zone : {PhotoTileList::Zone::More, PhotoTileList::Zone::Like}) {
        SCOPED_TRACE(static_cast<int>(zone));
        // Back to the top for each zone, because the card's place is measured next and is used as
        // a scroll distance, which holds only at position 0.
        bar->setValue(0);
        QCoreApplication::processEvents();
        // The card's top scrolled away, its foot on screen: where the user
        // finds its buttons after a turn of the wheel.
        const QRect whole = list->visualRect(card);
        // Far enough to hide the card's top and bring its foot into view, with 40 to spare. For a
        // card from 300 to 999 in a viewport 500 high this is the larger of 340 and 539: at 539
        // its top lies at -239 and its foot at 460.
        const int scrolled = std::max(whole.top() + 40, whole.bottom() - list->viewport()->height() + 40);
        ASSERT_GT(scrolled, whole.top()) << "the card fits under the viewport's top";
        // The bar would cut a larger value, and the position compared after the click would then
        // be wrong from the start.
        ASSERT_LE(scrolled, bar->maximum());
        bar->setValue(scrolled);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list->viewport()->rect().contains(list->ZoneRect(card, zone)));

        ClickCard(*page, 1, zone);
        // A list view brings a pressed item into view once a double click
        // can no longer follow.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300);
        // The exact position is compared: even a small move would put another part of the feed
        // under the pointer.
        EXPECT_EQ(bar->value(), scrolled) << "the card stays under the pointer";
        if (zone == PhotoTileList::Zone::More) {
            ASSERT_TRUE(PumpShellUntil([&] { return page->MoreMenu->isVisible(); }));
            page->MoreMenu->hide();
        }
    }
}

TEST_F(MyNetworkPageTest, AddToCollectionOffersEachPhotoTheCollectionsThatCanTakeIt)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    const std::shared_ptr<Photo> first = page->Feed()->At(1);
    const std::shared_ptr<Photo> second = page->Feed()->At(2);
    const QString streams = QStringLiteral("/users/streams/show/me.json");
    // The id is copied into the handler as a string, so the answer does not depend on the record.
    // Of the three collections one already holds the first photo, one is read-only and one is
    // empty.
    service.Route("GET", streams, [id = first->id().toStdString()](const FakeRequest&) {
        nlohmann::json collections = nlohmann::json::array();
        collections.push_back({{"id", "holds-first"}, {"photos", nlohmann::json::array({{{"id", id}}})}});
        collections.push_back({{"id", "read-only"}, {"readonly", true}, {"photos", nlohmann::json::array()}});
        collections.push_back({{"id", "empty"}, {"photos", nlohmann::json::array()}});
        return FakeAnswer::Json({{"status", "success"}, {"response", collections}});
    });
    ISignInGate::SetCurrent(std::make_shared<SignedInGate>(*client));
    QList<MyNetworkPage::CollectionOffer> offers;
    MyNetworkPage::CardOpeners openers;
    // The opener just keeps the offer and shows nothing. For the page the control is open until
    // the test calls Closed, which lets the test decide when that happens.
    openers.AddToCollection = [&](MyNetworkPage::CollectionOffer offer) { offers << offer; };
    MyNetworkPage::SetCardOpeners(openers);
    const auto ids = [](const CardCollections::Collections& collections) {
        QStringList list;
        for (const auto& collection : collections)
            list << collection->id();
        return list;
    };
    const auto addFromMenu = [&](const std::shared_ptr<Photo>& photo) {
        page->PrepareMoreMenu(photo);
        page->MoreMenu->actions()[2]->trigger();
    };

    // A known count, so that the rise by one can be seen; the second photo's count is left unknown
    // for the other case.
    first->set_streams_count(4);
    addFromMenu(first);
    ASSERT_TRUE(PumpShellUntil([&] { return offers.size() == 1; }, 3000));
    EXPECT_EQ(offers[0].AddingPhoto, first);
    // The collection that holds this photo and the read-only one are both left out.
    EXPECT_EQ(ids(offers[0].Offered), QStringList{"empty"});
    EXPECT_LE(offers[0].Size.width(), 480);
    EXPECT_LE(offers[0].Size.height(), 720);
    addFromMenu(second); // while the control is open
    PumpShell(200);
    EXPECT_EQ(offers.size(), 1);
    auto made = std::make_shared<StasheryItem>();
    made->set_id(QStringLiteral("made-in-the-control"));
    // Plays the control's part: it reports a newly made collection and then closes with true,
    // which raises the photo's count from 4 to 5.
    offers[0].Created(made);
    offers[0].Closed(true);
    EXPECT_EQ(first->streams_count(), 5);

    // The collection left out for the first photo is offered for the second.
    addFromMenu(second);
    ASSERT_TRUE(PumpShellUntil([&] { return offers.size() == 2; }, 3000));
    EXPECT_EQ(ids(offers[1].Offered), (QStringList{"holds-first", "empty", "made-in-the-control"}));
    // Closed with false, so no count may change.
    offers[1].Closed(false);
    EXPECT_EQ(second->streams_count(), std::nullopt) << "an unknown count stays unknown";
    const QList<FakeRequest> asked = service.RequestsTo(streams);
    // The second offer came from the kept list, with the new collection added at its end, and
    // needed no request.
    ASSERT_EQ(asked.size(), 1) << "the collections are asked for once";
    // The opener refers to the local list of offers, so it has to be taken back before the test
    // returns.
    MyNetworkPage::SetCardOpeners({});
    ISignInGate::SetCurrent(nullptr);
}

// The openers the program installs: each card action reaches its real
// popup, and the add-to-collection control hands back its close.
TEST_F(MyNetworkPageTest, TheInstalledOpenersShowTheRealPopups)
{
    // Made without a share handler, which is why the share entry below is there but disabled.
    IPhotoPublishPopups::SetCurrent(std::make_shared<Social::PhotoPublishPopups>());
    FeedCardOpeners::Install();
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    const std::shared_ptr<Photo> own = page->Feed()->At(1);
    MakeOwn(*own);
    const std::shared_ptr<Photo> other = page->Feed()->At(2);
    // The page has one more menu, filled anew for each photo. An action taken from here is to be
    // used before the menu is prepared for another photo.
    const auto item = [&](const std::shared_ptr<Photo>& photo, int which) {
        page->PrepareMoreMenu(photo);
        return page->MoreMenu->actions()[which];
    };

    EXPECT_FALSE(item(own, 0)->isEnabled()) << "no share popup for a community photo";
    QAction* const edit = item(own, 3);
    ASSERT_TRUE(edit->isVisible() && edit->isEnabled());
    edit->trigger();
    Social::ForcedShareToQuorbelPopup* details = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (details = Shown<Social::ForcedShareToQuorbelPopup>()) != nullptr; }));
    // The popup has to work on the feed's own record, so that an edit reaches the card without a
    // new load.
    EXPECT_EQ(details->PhotoItem, own);
    EXPECT_TRUE(details->IsEditing);
    details->Close();
    PumpShell(PopupCloseMs);

    // In place before the report and the collections, so that a question about the sign-in is
    // answered at once for the signed-in user.
    ISignInGate::SetCurrent(std::make_shared<SignedInGate>(*client));
    QAction* const report = item(other, 5);
    ASSERT_TRUE(report->isVisible() && report->isEnabled());
    report->trigger();
    ReportImagePopup* reporting = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (reporting = Shown<ReportImagePopup>()) != nullptr; }));
    reporting->Close();
    PumpShell(PopupCloseMs);

    // The comment counter opens the details on the comments tab.
    ClickCard(*page, 2, PhotoTileList::Zone::Comment);
    PhotoDetailsPopup* tabs = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (tabs = Shown<PhotoDetailsPopup>()) != nullptr; }));
    EXPECT_EQ(tabs->SelectedTab(), PhotoDetailTab::CommentTab);
    // The comment zone lies on the card but is no tap on the picture, so the browser must stay
    // closed.
    EXPECT_EQ(Shown<PhotoBrowserPopup>(), nullptr);
    tabs->Close();
    PumpShell(PopupCloseMs);

    service.Route("GET", QStringLiteral("/users/streams/show/me.json"), [](const FakeRequest&) {
        nlohmann::json collections = nlohmann::json::array();
        collections.push_back({{"id", "holiday"}, {"title", "Holiday"}, {"photos", nlohmann::json::array()}});
        return FakeAnswer::Json({{"status", "success"}, {"response", collections}});
    });
    // The answer repeats the title from the form, so the row that appears later shows that the
    // typed name reached the service.
    service.Route("POST", QStringLiteral("/streams/add.json"), [](const FakeRequest& request) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"id", "made-here"},
                                 {"title", request.FormField(QStringLiteral("title")).toStdString()},
                                 {"photos_count", 0}});
    });
    // The first control makes a collection; the next one offers it too, after
    // the loaded ones as the feed keeps its list.
    for (const int offered : {1, 2}) {
        item(other, 2)->trigger();
        ToStasheryControl* control = nullptr;
        ASSERT_TRUE(PumpShellUntil([&] { return (control = Shown<ToStasheryControl>()) != nullptr; },
                                   Quorbel::Testing::BusyMachineMs))
            << "a closed control lets the next one open";
        EXPECT_EQ(control->AddingPhoto(), other);
        // The rows come with the own collections, which the control asks for.
        PumpShellUntil([&] { return control->collectionsView->count() == offered; }, Quorbel::Testing::BusyMachineMs);
        ASSERT_EQ(control->collectionsView->count(), offered);
        EXPECT_TRUE(control->collectionsView->item(0)->text().startsWith("Holiday"));
        // The first round starts with Holiday alone, makes Harbours and ends with two rows. The
        // second starts with both, although the service still answers with Holiday only, so the
        // feed must have kept the new one.
        if (offered == 1) {
            control->createCollection->click();
            AddEditStasheryPopup* naming = nullptr;
            ASSERT_TRUE(PumpShellUntil([&] { return (naming = Shown<AddEditStasheryPopup>()) != nullptr; }));
            naming->txtStasheryTitle->setText(QStringLiteral("Harbours"));
            naming->btnDone->click();
            ASSERT_TRUE(PumpShellUntil([&] { return control->collectionsView->count() == 2; },
                                       Quorbel::Testing::BusyMachineMs));
        } else {
            EXPECT_TRUE(control->collectionsView->item(1)->text().startsWith("Harbours"));
        }
        control->Close();
        // The control has to be fully closed before the next round, since the page opens no second
        // one while the first is up.
        PumpShell(PopupCloseMs);
    }
    // The program's openers are taken out again along with the popups and the gate, so that later
    // tests start with none.
    MyNetworkPage::SetCardOpeners({});
    IPhotoPublishPopups::SetCurrent(nullptr);
    ISignInGate::SetCurrent(nullptr);
}

// With the program's share popup handed in, a card's Share opens it on that
// card's photo.
TEST_F(MyNetworkPageTest, TheInstalledShareOpensOnTheCardsPhoto)
{
    QList<std::shared_ptr<Photo>> shared;
    // The handler only notes the photo. Having one at all is what enables the share entry, in
    // contrast to the test above.
    IPhotoPublishPopups::SetCurrent(std::make_shared<Social::PhotoPublishPopups>(
        [&shared](const std::shared_ptr<Photo>& photo) { shared.append(photo); }));
    FeedCardOpeners::Install();
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    const std::shared_ptr<Photo> other = page->Feed()->At(2);
    page->PrepareMoreMenu(other);
    QAction* const share = page->MoreMenu->actions()[0];
    ASSERT_TRUE(share->isVisible() && share->isEnabled());
    share->trigger();
    // Read straight after the trigger, so the handler has to run within that call, once and with
    // this card's record.
    EXPECT_EQ(shared, QList<std::shared_ptr<Photo>>{other});
    MyNetworkPage::SetCardOpeners({});
    IPhotoPublishPopups::SetCurrent(nullptr);
    ISignInGate::SetCurrent(nullptr);
}

TEST_F(MyNetworkPageTest, AFollowMarksTheCardForASecondThenEveryCardOfThatOwnerLosesItsButton)
{
    // The route refers to this flag, so setting it to true changes the service's answer without a
    // new route.
    bool accept = false;
    service.RoutePrefix("POST", "/following/add/", [&accept](const FakeRequest&) {
        return accept ? FakeAnswer::Json({{"status", "success"}})
                      : FakeAnswer::Json({{"status", "error"}, {"reason", "not_now"}}, 400);
    });
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    PhotoTileList* const list = page->MyNetworkGridView;
    using Look = PhotoTileList::FollowLook;
    const auto look = [&](int row) { return list->FollowLookAt(Card(*page, row)); };
    // Enough cards that one owner has several.
    ASSERT_TRUE(PumpShellUntil([&] {
        // Asks for one page at a time and returns to the loop while it loads, until at least seven
        // cards are in and nothing is running.
        if (!page->Feed()->IsLoadRunning() && page->Feed()->canFetchMore({}))
            page->Feed()->fetchMore({});
        return !page->Feed()->IsLoadRunning() && page->Feed()->rowCount() >= 7;
    }, 4000));
    const QString owner = page->Feed()->At(0)->user()->id();
    // The rows are split by the owner of the first card: a follow has to change all rows of the
    // one list and none of the other.
    QList<int> same;
    QList<int> others;
    for (int row = 0; row < page->Feed()->rowCount(); ++row)
        (page->Feed()->At(row)->user()->id() == owner ? same : others) << row;
    ASSERT_GE(same.size(), 2);
    ASSERT_FALSE(others.isEmpty());
    for (int row = 0; row < page->Feed()->rowCount(); ++row)
        ASSERT_EQ(look(row), Look::Follow) << row;

    // Refused: every button stays, and the next tap is taken.
    ClickCard(*page, 0, PhotoTileList::Zone::Follow);
    ASSERT_TRUE(PumpShellUntil([&] { return Requests("/following/add/") == 1; }, 3000));
    // A refusal leaves nothing on the page to wait for, so the answer is simply given time to
    // arrive.
    PumpShell(300);
    for (int row = 0; row < page->Feed()->rowCount(); ++row)
        EXPECT_EQ(look(row), Look::Follow) << row;

    accept = true;
    // Timed from the tap: the mark cannot show before it, however late the
    // test sees it on a loaded machine.
    QElapsedTimer shown;
    shown.start();
    ClickCard(*page, 0, PhotoTileList::Zone::Follow);
    ASSERT_TRUE(PumpShellUntil([&] { return look(0) == Look::Following; }, Quorbel::Testing::BusyMachineMs));
    // The refused request counts as well, so the accepted one is the second.
    EXPECT_EQ(Requests("/following/add/" + owner), 2);
    // While it runs every follow button is inert.
    ClickCard(*page, others.first(), PhotoTileList::Zone::Follow);
    PumpShell(200);
    // The click on the other owner's button must have sent nothing while the first follow was
    // still running its course.
    EXPECT_EQ(Requests("/following/add/"), 2);
    // Still marked, unless a loaded machine let the mark's second run out.
    if (shown.elapsed() < MyNetworkPage::FollowCollapseMs - 100) {
        EXPECT_EQ(look(0), Look::Following);
    }

    ASSERT_TRUE(PumpShellUntil([&] { return look(0) == Look::None; }, Quorbel::Testing::BusyMachineMs));
    // Only a lower bound: the mark must not vanish early, but a busy machine may keep it longer.
    EXPECT_GE(shown.elapsed(), MyNetworkPage::FollowCollapseMs - 100);
    for (const int row : same)
        EXPECT_EQ(look(row), Look::None) << row;
    for (const int row : others)
        EXPECT_EQ(look(row), Look::Follow) << row;
    // The zone has to go along with the look, or a click on the bare spot would still follow.
    EXPECT_TRUE(list->ZoneRect(Card(*page, 0), PhotoTileList::Zone::Follow).isNull());

    // Another owner can be followed now. The test ends once that follow has
    // run its course: one still waiting out its second would outlive the
    // page, the service and the event loop, and leak with everything it holds.
    ClickCard(*page, others.first(), PhotoTileList::Zone::Follow);
    EXPECT_TRUE(PumpShellUntil([&] { return Requests("/following/add/") == 3; }, 3000));
    // The look turns to none when the mark has had its time, so nothing of this follow is left
    // running afterwards.
    EXPECT_TRUE(PumpShellUntil([&] { return look(others.first()) == Look::None; }, 3000));
}

// The tile of the card at row as a screen reader meets it in the list.
static QAccessibleInterface* CardItem(MyNetworkPage& page, const QModelIndex& card)
{
    // The items are matched by where they stand: the cell's rectangle is moved to screen
    // coordinates, which is what an accessible item reports. The answer is null when the list has
    // no interface or no item stands there, for instance before the layout.
    PhotoTileList* const list = page.MyNetworkGridView;
    QAccessibleInterface* const items = QAccessible::queryAccessibleInterface(list);
    const QRect cell = list->visualRect(card);
    const QRect onScreen(list->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    for (int at = 0; items && at < items->childCount(); ++at)
        if (QAccessibleInterface* const item = items->child(at); item && item->rect() == onScreen)
            return item;
    return nullptr;
}

// The button of the card's item a reader knows by its name.
static QAccessibleInterface* CardButton(QAccessibleInterface* item, const QString& name)
{
    // Takes a null item and then gives null. The name is part of the match, so a button whose name
    // changes, as Like does to Unlike, must be looked up again under the new one.
    for (int at = 0; item && at < item->childCount(); ++at)
        if (QAccessibleInterface* const button = item->child(at); button && button->text(QAccessible::Name) == name)
            return button;
    return nullptr;
}

TEST_F(MyNetworkPageTest, ACardsButtonsAreItsItemsChildrenAndTheirPressDoesWhatAClickDoes)
{
    service.RoutePrefix("POST", "/following/add/",
                        [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    PhotoTileList* const list = page->MyNetworkGridView;
    const QModelIndex card = Card(*page, 1);
    const std::shared_ptr<Photo> photo = page->Feed()->At(1);
    QAccessibleInterface* const item = CardItem(*page, card);
    ASSERT_TRUE(item);
    using Zone = PhotoTileList::Zone;
    // The order of this table is the order expected of the children, and the tests below use its
    // places: 0 is Follow and 2 is Like.
    const struct {
        Zone zone;
        QString name;
    } buttons[] = {{Zone::Follow, AppResources::social_follow()},
                   {Zone::Owner, photo->mainUser()->username()},
                   {Zone::Like, AppResources::GetString("gen_like").value()},
                   {Zone::Comment, QStringLiteral("%1 %2").arg(AppResources::GetString("gen_comments").value())
                                       .arg(photo->comments_count().value_or(0))},
                   {Zone::More, AppResources::gen_more()}};
    // Has to hold before the loop, which uses the child's number as a place in the table.
    ASSERT_EQ(item->childCount(), static_cast<int>(std::size(buttons)));
    for (int at = 0; at < item->childCount(); ++at) {
        const auto& expected = buttons[at];
        QAccessibleInterface* const button = item->child(at);
        ASSERT_TRUE(button) << at;
        EXPECT_EQ(button->text(QAccessible::Name), expected.name) << at;
        EXPECT_EQ(button->role(), QAccessible::Button) << at;
        EXPECT_EQ(button->parent(), item) << at;
        // Parent, child and place have to agree in both directions, because a reader walks up and
        // down this tree.
        EXPECT_EQ(item->indexOfChild(button), at) << at;
        const QRect zone = list->ZoneRect(card, expected.zone);
        EXPECT_EQ(button->rect(), QRect(list->viewport()->mapToGlobal(zone.topLeft()), zone.size())) << at;
        // The way back from a point on the screen, as a reader following the pointer takes it,
        // must end at the same button.
        EXPECT_EQ(item->childAt(button->rect().center().x(), button->rect().center().y()), button) << at;
        ASSERT_TRUE(button->actionInterface()) << at;
        EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    EXPECT_FALSE(CardButton(item, buttons[2].name)->state().checked);

    // Pressed by a reader, the heart likes and then says so, and Follow
    // follows the card's owner, as their clicks do.
    CardButton(item, buttons[2].name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(PumpShellUntil([&] { return photo->IsLiked().value_or(false); }, 3000));
    EXPECT_EQ(Requests(FakeFeed::LikePrefix + photo->id()), 1);
    // The liked heart goes by its new name, so finding it by that name shows that the text changed
    // along with the state.
    QAccessibleInterface* const unlike = CardButton(item, AppResources::GetString("gen_unlike").value());
    ASSERT_TRUE(unlike);
    EXPECT_TRUE(unlike->state().checked);
    QAccessibleInterface* const follow = CardButton(item, buttons[0].name);
    follow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(PumpShellUntil([&] { return Requests("/following/add/" + photo->user()->id()) == 1; }, 3000));
    // Once the mark of the follow has gone, so has the button: hidden, as a
    // widget is, and pressed it does nothing.
    ASSERT_TRUE(PumpShellUntil([&] { return list->FollowLookAt(card) == PhotoTileList::FollowLook::None; },
                               Quorbel::Testing::BusyMachineMs));
    // The hidden button keeps its place as the first child. The others do not move up, and an
    // interface that a reader already holds stays valid.
    EXPECT_EQ(item->child(0), follow);
    EXPECT_TRUE(follow->isValid());
    EXPECT_TRUE(follow->state().invisible);
    EXPECT_FALSE(item->child(1)->state().invisible);
    follow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is meant to do nothing, so a request sent all the same gets time to arrive before
    // the count.
    PumpShell(300);
    EXPECT_EQ(Requests("/following/add/"), 1);
}

TEST_F(MyNetworkPageTest, TheMenuKeysOfferTheCurrentCardsButtonsAndEnterOpensItsPhoto)
{
    MyNetworkPage* const page = SignedInFeed();
    ASSERT_TRUE(page);
    PhotoTileList* const list = page->MyNetworkGridView;
    const std::shared_ptr<Photo> photo = page->Feed()->At(1);
    // Tabbed into without a current card (it went with the feed it was
    // in), the list starts at the first card.
    list->window()->activateWindow();
    // Keys and focus go to the active window, so the rest of the test makes no sense before this
    // one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list->window()));
    list->setCurrentIndex(Card(*page, 2));
    // Cleared after being set, so that the list has no current card when the focus arrives.
    list->setCurrentIndex({});
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(PumpShellUntil([&] { return list->currentIndex() == Card(*page, 0); }, 2000));
    // The arrows still move the current card.
    QTest::keyClick(list, Qt::Key_Right);
    ASSERT_EQ(list->currentIndex(), Card(*page, 1));
    const QStringList names{AppResources::social_follow(), photo->mainUser()->username(),
                            AppResources::GetString("gen_like").value(),
                            QStringLiteral("%1 %2").arg(AppResources::GetString("gen_comments").value())
                                .arg(photo->comments_count().value_or(0)),
                            AppResources::gen_more()};
    const auto entries = [&] {
        QStringList texts;
        for (const QAction* action : list->ButtonMenu()->actions())
            texts << action->text();
        return texts;
    };
    // Both key presses must offer the same entries. The first menu is closed with Escape so that
    // the second key has to open it again; the second one stays open for the choice below.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
        QTest::keyClick(list, key, modifiers);
        ASSERT_TRUE(list->ButtonMenu()) << key;
        ASSERT_TRUE(PumpShellUntil([&] { return list->ButtonMenu()->isVisible(); }, 2000)) << key;
        EXPECT_EQ(entries(), names) << key;
        if (key == Qt::Key_F10) {
            QTest::keyClick(list->ButtonMenu(), Qt::Key_Escape);
            ASSERT_TRUE(PumpShellUntil([&] { return !list->ButtonMenu()->isVisible(); }, 2000));
        }
    }
    // Like, its third entry, chosen by the keys, likes the card's photo.
    QMenu* const menu = list->ButtonMenu();
    // With no entry active the first Down lands on the first entry, so three of them reach the
    // third.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_TRUE(menu->activeAction());
    ASSERT_EQ(menu->activeAction()->text(), names.at(2));
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(PumpShellUntil([&] { return photo->IsLiked().value_or(false); }, 3000));
    EXPECT_EQ(Requests(FakeFeed::LikePrefix + photo->id()), 1);
    EXPECT_FALSE(menu->isVisible());

    // Enter opens the card's photo as a click on its picture does, and at
    // once: it is one press, not a tap that waits for a second one, and two
    // quick Enters never like the photo as two quick taps do.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ASSERT_GT(interval, 250);
    // Presses Enter twice on one card and expects the browser within half the double-click
    // interval, sooner than a waiting tap could open it. It then waits the interval out, so that a
    // pair wrongly read as a double tap would show up as a like.
    const auto enterOn = [&](int row) {
        const std::shared_ptr<Photo> shown = page->Feed()->At(row);
        list->setCurrentIndex(Card(*page, row));
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(PumpShellUntil([&] { return Shown<PhotoBrowserPopup>() != nullptr; }, interval / 2)) << row;
        PumpShell(interval + 100);
        // Row 1 has its one like from the menu above and row 2 has none, so a like sent by the two
        // Enters makes either count wrong.
        EXPECT_EQ(Requests(FakeFeed::LikePrefix + shown->id()), row == 1 ? 1 : 0) << row;
        EXPECT_EQ(Requests(FakeFeed::UnlikePrefix), 0) << row;
        ASSERT_TRUE(Shown<PhotoBrowserPopup>()) << row;
        EXPECT_EQ(Shown<PhotoBrowserPopup>()->CurrentPhoto(), shown) << row;
        // Closes browsers until none is visible, in case each of the two Enters opened one; a
        // browser left over would pass for the next row's.
        while (PhotoBrowserPopup* const browser = Shown<PhotoBrowserPopup>()) {
            browser->Close();
            PumpShell(PopupCloseMs);
        }
    };
    enterOn(1); // the card just liked
    enterOn(2);
}

TEST_F(MyNetworkPageTest, TheSideAdsShowOnAWidePageOnly)
{
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Shown(*page));
    // The frame is handed over because it is what gets resized, and the page has to follow its
    // width.
    ExpectSideAdsFollowTheWidth(*frame, *page, page->SideAds);
}

// The bell carries the badge of the community pages: a number for own news,
// else a mark for the following ones.
TEST_F(MyNetworkPageTest, TheBellShowsTheBadge)
{
    MyNetworkPage* const page = Open();
    ASSERT_TRUE(page);
    const auto markShown = [&] {
        int shown = 0;
        // A QLabel is a QFrame too, so the cast leaves labels out; otherwise the one with the
        // number would be counted as a second mark.
        for (const QFrame* frame : page->NotificationButton->findChildren<QFrame*>())
            shown += frame->isVisibleTo(page->NotificationButton) && !qobject_cast<const QLabel*>(frame);
        return shown;
    };
    struct Case {
        int own;
        int following;
        QStringList texts;
        int frames;
    } const cases[] = {{3, 5, {"3"}, 1}, {120, 0, {"99+"}, 1}, {0, 2, {}, 1}, {0, 0, {}, 0}};
    // Own news win over the following ones: 3 and 5 show "3". A large number is cut, so 120 reads
    // "99+". With no own news, 2 following show the mark without a text, and with neither nothing
    // shows. The cases share one bell, so each also has to clear what the last one left.
    for (const Case& c : cases) {
        page->SetNotifications(c.own, c.following);
        EXPECT_EQ(BadgeTexts(*page->NotificationButton), c.texts) << c.own << "/" << c.following;
        EXPECT_EQ(markShown(), c.frames) << c.own << "/" << c.following;
        EXPECT_TRUE(page->NotificationButton->text().isEmpty()) << "the count is a badge, not the button's text";
    }
    // Checked after the badge has come and gone, so that neither its size nor its text has rubbed
    // off on the bell.
    ExpectTheBell(*page->NotificationButton);
}

// Each side is limited by itself: a page of 480 by 721 loses just the one row, and a page smaller
// than the limit is filled whole. An empty page gives an empty size.
TEST(CardCollectionsTest, TheControlIsAtMost480By720)
{
    struct Case {
        QSize page;
        QSize control;
    } const cases[] = {{{1200, 900}, {480, 720}}, {{300, 500}, {300, 500}}, {{0, 0}, {0, 0}}, {{480, 721}, {480, 720}}};
    for (const Case& c : cases)
        EXPECT_EQ(CardCollections::ControlSize(c.page), c.control);
}

} // namespace
} // namespace Quorbel
