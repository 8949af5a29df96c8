/*
 * Exercises the sticker and frame chooser page against a fake shop, fake resource files and a fake
 * web service. Each test opens the page with a parameter map that sets its mode and names the pipe
 * for the answer, then taps tiles and buttons and looks at the categories, the selection and the
 * pipe. What the fakes should offer at opening is set up before the page is opened. Between two
 * openings in one test the frame goes back and the shell is pumped. Work started by a tap ends
 * later, so results are awaited with PumpShellUntil. A final plain test checks the sizing
 * arithmetic.
 */
#include "composition/tests/ChooserFixture.h"

#include "composition/choosers/ChooserSizing.h"
#include "composition/choosers/RightTap.h"
#include "api/records/community/CardData.h"
#include "api/lists/DataModelCollection.h"
#include "core/async/FireAndForget.h"
#include "resources/RecentSelectedResourceManager.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/LanguageScope.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Choosers::Testing {
namespace {

using Resources::Detail;
using Resources::DetailArgsCollection;
using Resources::DetailArgsPtr;

// Type 0 with this pipe collects several stickers and answers with a collection when the button is
// pressed. Tests that pass ReturnValuePipe with type 0 get a single answer straight from one tap.
const QVariantMap StickerMode{{"ChooserType", 0}, {"ReturnStickersValuePipe", "test stickers"}};
// Type 1 shows frames: the first packaged category is selected on opening and there is no search
// box.
const QVariantMap FrameMode{{"ChooserType", 1}, {"ReturnValuePipe", "test frame"}};

// Builds the body the fake service sends as a user's own sticker stream.
nlohmann::json Stream(const std::string& title, const nlohmann::json& photos)
{
    return {{"status", "success"}, {"title", title}, {"photos", photos}};
}

class EditionDetailsChooserTest : public ChooserFixture {
protected:
    // The packaged "Hearts" category selected, its tiles shown.
    EditionDetailsChooser* OpenHearts(const QVariantMap& parameters)
    {
        EditionDetailsChooser* chooser = OpenChooser(parameters);
        // The row is looked up by key because recent, own and installed categories move "hearts"
        // up or down the list.
        Click(chooser->CategoriesView, RowOf(*chooser, QStringLiteral("hearts")));
        EXPECT_EQ(chooser->SelectedCategory()->category, "hearts");
        return chooser;
    }
    // Call this before opening the chooser, which then lists "my_sticker". The photos are captured
    // by value because the route's handler runs after this function has returned.
    void SignInWithOwnStickers(const nlohmann::json& photos)
    {
        users.SignIn();
        service.Route("GET", "/streams/show/sticker.json",
                      [photos](const FakeRequest&) { return FakeAnswer::Json(Stream("My stickers", photos)); });
    }
};

// Runs one table of shop, sign-in and recent states through fresh openings of the page. A question
// mark in an expected key marks a package that is not installed and has only a placeholder.
TEST_F(EditionDetailsChooserTest, CategoriesStandInTheOrderOfTheirSources)
{
    // The field installed is a count and takes from "a" and "b" in turn, while notInstalled acts
    // as a yes or no for "c". Installed packages start at index 2 in both cases that have them:
    // behind Discover and "hearts" in one, behind Discover and the recent category in the other.
    struct Case {
        const char* name;
        bool recent;
        bool signedIn;
        int installed;
        int notInstalled;
        QStringList expected;
    } const cases[] = {
        {"packaged alone", false, false, 0, 0, {"Discover", "hearts", "stars", "bubbles", "faces"}},
        {"installed start at 2", false, false, 2, 0, {"Discover", "hearts", "shop:a", "shop:b", "stars", "bubbles", "faces"}},
        {"own after discover", false, true, 0, 1, {"Discover", "my_sticker", "hearts", "stars", "bubbles", "faces", "shop:c?"}},
        // The recent stickers stay from here on.
        {"every source", true, true, 2, 1,
         {"Discover", "recent_category", "shop:a", "shop:b", "my_sticker", "hearts", "stars", "bubbles", "faces", "shop:c?"}},
    };
    // The order of the cases matters. Recent stickers outlive a case, so the one that adds them
    // has to come last or the lists before it would gain a category.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop->installed.clear();
        shop->notInstalled.clear();
        for (const char* uid : {"a", "b"}) {
            if (shop->installed.size() < c.installed)
                shop->installed << IChooserShop::Package{FakeChooserShop::Item(uid), IO::WFile(QStringLiteral("p.pack"))};
        }
        if (c.notInstalled)
            shop->notInstalled << FakeChooserShop::Item(QStringLiteral("c"));
        // Signs out whoever the previous case signed in, so that "my_sticker" shows up only where
        // the case asks for it.
        users.user.reset();
        if (c.signedIn)
            SignInWithOwnStickers(nlohmann::json::array({{{"id", "1"}, {"url", "http://127.0.0.1:1/1.png"}}}));
        if (c.recent) {
            auto adding = Resources::RecentSelectedResourceManager::Instance().AddToRecent(
                IO::WFile(QStringLiteral("ms-appx:///Assets/stickers/hearts/heart_red_thumb.png")), std::nullopt,
                QStringLiteral("r1"), QStringLiteral("img"), ItemType::Clipart);
            // Waits until the sticker is stored; otherwise the chooser could open before there is
            // a recent category to show.
            Quorbel::Testing::Settle(adding);
        }
        EditionDetailsChooser* chooser = OpenChooser(StickerMode);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(Keys(*chooser->Categories()), c.expected);
        EXPECT_EQ(chooser->SelectedCategory()->category, "Discover");
        Frame().GoBack();
        PumpShell();
    }
}

// Frame mode keeps the shop's packages behind the packaged categories. The second opening shows
// that the packaged ones do not depend on the shop answering.
TEST_F(EditionDetailsChooserTest, FrameChoosersListPackagedThenInstalledThenNotInstalledAndAFailingShopKeepsTheRest)
{
    // A package that cannot be read (damaged, and discarded by the shop)
    // leaves out itself alone, not the packages after it.
    shop->installed << IChooserShop::Package{FakeChooserShop::Item(QStringLiteral("d")), IO::WFile(QStringLiteral("q"))};
    shop->unreadable << QStringLiteral("d");
    shop->installed << IChooserShop::Package{FakeChooserShop::Item(QStringLiteral("a")), IO::WFile(QStringLiteral("p"))};
    shop->notInstalled << FakeChooserShop::Item(QStringLiteral("c"));
    EditionDetailsChooser* chooser = OpenChooser(FrameMode);
    EXPECT_EQ(Keys(*chooser->Categories()), (QStringList{"simple_frames", "fancy_frames", "shop:a", "shop:c?"}));
    EXPECT_EQ(chooser->ShownItems(), chooser->Categories()->first()->items) << "the first packaged category shows";
    EXPECT_FALSE(chooser->SearchBoxBlock->isVisibleTo(chooser));
    Frame().GoBack();
    PumpShell();

    // Package "a" and placeholder "c" are still in the fake shop, yet neither shows: a failed
    // listing costs all of the shop's categories and nothing else.
    shop->failListing = true;
    chooser = OpenChooser(FrameMode);
    EXPECT_EQ(Keys(*chooser->Categories()), (QStringList{"simple_frames", "fancy_frames"}));
}

// Takes one placeholder through a download without a file and then a good one, and a second
// placeholder through a package that cannot be read. Only the good one may change the list.
TEST_F(EditionDetailsChooserTest, InstallingReplacesThePlaceholderAndSelectsItUnlessNoPackageCameOrItCannotBeRead)
{
    // The 3 gives package "c" three previews, which are counted once its placeholder is selected.
    shop->notInstalled << FakeChooserShop::Item(QStringLiteral("c"), 3) << FakeChooserShop::Item(QStringLiteral("d"));
    shop->unreadable << QStringLiteral("d");
    EditionDetailsChooser* chooser = OpenChooser(FrameMode);
    // The first match counts, so this finds "c" and not "d", which was added after it.
    const int placeholderRow = RowOf(*chooser, QString()); // placeholders have no key of their own
    ASSERT_EQ(Keys(*chooser->Categories()).at(placeholderRow), "shop:c?");
    Click(chooser->CategoriesView, placeholderRow);
    EXPECT_TRUE(chooser->ShopInfoHeaderVisibility->isVisibleTo(chooser));
    EXPECT_EQ(chooser->ShownPreviews().size(), 3);

    // The download yields no file: nothing changes.
    chooser->InstallButton->click();
    // The attempt is counted although no file comes of it. The extra pumping gives a wrong
    // replacement time to appear before the keys are compared.
    ASSERT_TRUE(PumpShellUntil([&] { return shop->downloads.size() == 1; }));
    PumpShell();
    EXPECT_EQ(Keys(*chooser->Categories()).at(placeholderRow), "shop:c?");

    shop->downloadedFile = IO::WFile(QStringLiteral("c.pack"));
    Click(chooser->ItemsList, 0); // a preview tile installs too
    ASSERT_TRUE(PumpShellUntil([&] { return Keys(*chooser->Categories()).contains("shop:c"); }));
    const QStringList keys = Keys(*chooser->Categories());
    // The package does not take over the placeholder's row. The list was simple_frames,
    // fancy_frames, shop:c?, shop:d?, and the new category goes in at index 1, behind the first
    // packaged one.
    EXPECT_EQ(keys.indexOf("shop:c"), 1) << "at insertingIndex";
    EXPECT_FALSE(keys.contains("shop:c?"));
    EXPECT_EQ(chooser->SelectedCategory(), chooser->Categories()->at(1)) << "the new category object is selected";
    EXPECT_EQ(chooser->ShownItems().size(), 2);

    // A package that cannot be read leaves its placeholder.
    Click(chooser->CategoriesView, static_cast<int>(Keys(*chooser->Categories()).indexOf("shop:d?")));
    chooser->InstallButton->click();
    // Three downloads in all: the one for "c" without a file, the one started from the preview
    // tile, and this one for "d".
    ASSERT_TRUE(PumpShellUntil([&] { return shop->downloads.size() == 3; }));
    PumpShell();
    EXPECT_TRUE(Keys(*chooser->Categories()).contains("shop:d?"));
}

// With a recent category present the insert position is 2 and not 1. Selecting by a position that
// ignores the recent category would mark that one instead.
TEST_F(EditionDetailsChooserTest, AStickerPackageInstalledBehindTheRecentOnesIsSelectedItself)
{
    auto adding = Resources::RecentSelectedResourceManager::Instance().AddToRecent(
        IO::WFile(QStringLiteral("ms-appx:///Assets/stickers/hearts/heart_red_thumb.png")), std::nullopt,
        QStringLiteral("r1"), QStringLiteral("img"), ItemType::Clipart);
    Quorbel::Testing::Settle(adding);
    shop->notInstalled << FakeChooserShop::Item(QStringLiteral("c"));
    shop->downloadedFile = IO::WFile(QStringLiteral("c.pack"));
    EditionDetailsChooser* chooser = OpenChooser(StickerMode);
    Click(chooser->CategoriesView, static_cast<int>(Keys(*chooser->Categories()).indexOf("shop:c?")));
    chooser->InstallButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Keys(*chooser->Categories()).contains("shop:c"); }));
    EXPECT_EQ(Keys(*chooser->Categories()).indexOf("shop:c"), 2) << "behind the discover and recent categories";
    EXPECT_EQ(chooser->SelectedCategory(), chooser->Categories()->at(2));
    // The flag on the category object is checked as well as the chooser's own selection, so that
    // the two cannot drift apart and leave the neighbour marked.
    EXPECT_TRUE(chooser->SelectedCategory()->IsSelected());
    EXPECT_FALSE(chooser->Categories()->at(1)->IsSelected());
}

// Follows three picked stickers from the tap into the recent store, through a reload from disk and
// back into the chooser. It then picks one of them again to check that its kept file survives.
TEST_F(EditionDetailsChooserTest, PickedStickersShowWithTheirPicturesUnderRecentAlsoAfterARestart)
{
    using Resources::RecentSelectedResourceManager;
    EditionDetailsChooser* chooser = OpenHearts(StickerMode);
    QStringList picked;
    for (int i = 0; i < 3; ++i) {
        Click(chooser->ItemsList, i);
        ASSERT_TRUE(PumpShellUntil([&] { return chooser->SelectedDetails.size() == i + 1; }));
        picked.prepend(chooser->ShownItems().at(i)->DetailId()); // the newest use comes first
    }
    // Asks the manager afresh on each call, so it can be polled while the uses are still being
    // stored. The cut to three leaves older entries out of the comparison, and a missing list
    // counts as empty.
    const auto newestRecent = [] {
        const auto details = Quorbel::Testing::Settle(RecentSelectedResourceManager::Instance().GetRecentDetails(
                                                          ItemType::Clipart))
                                 .Value();
        QStringList ids;
        for (const auto& detail : details.value_or(QList<std::shared_ptr<Detail>>{}).mid(0, 3))
            ids << detail->DetailId();
        return ids;
    };
    ASSERT_TRUE(PumpShellUntil([&] { return newestRecent() == picked; }, 5000)) << "the uses are stored on their own";
    Frame().GoBack();
    PumpShell();

    // A new run reads the kept entries from the disk.
    const auto caches = *RecentSelectedResourceManager::CachesOf(ItemType::Clipart);
    // The process does not really restart, so the three caches for stickers are reloaded from disk
    // instead. Each reload is awaited before the page reads them.
    for (const auto& cache : {caches.diskCache, caches.diskCacheThumb, caches.diskCacheUID})
        Quorbel::Testing::Settle(cache->ReloadAsync());

    chooser = OpenChooser(StickerMode);
    const int recentRow = RowOf(*chooser, QStringLiteral("recent_category"));
    ASSERT_EQ(recentRow, 1);
    Click(chooser->CategoriesView, recentRow);
    ASSERT_GE(chooser->ShownItems().size(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(chooser->ShownItems().at(row)->DetailId(), picked.at(row));
        // The tiles are there before their pictures, so each row gets its own wait for an icon.
        EXPECT_TRUE(PumpShellUntil([&] { return !chooser->ItemsList->item(row)->icon().isNull(); }, 3000))
            << "the tile shows the sticker's picture";
    }

    // A recent sticker picked again comes from the kept file, which is still
    // there when the page it was handed to reads it after the chooser has
    // tidied its list up on the way out.
    Click(chooser->ItemsList, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->SelectedDetails.size() == 1; }));
    ASSERT_TRUE(chooser->SelectedDetails.front()->Result);
    // The path is kept as plain text so the file can still be checked after the selection has been
    // handed over.
    const QString handedOver = chooser->SelectedDetails.front()->Result->FileFullPath();
    EXPECT_TRUE(QFile::exists(handedOver));
    PumpShell(200);
    chooser->StickersManipulatitionBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !IO::Pipe<Resources::DetailArgsCollection>(QStringLiteral("test stickers")).IsEmpty(); }));
    // Takes the answer out again, because the pipe is known by name and would otherwise still hold
    // it for the next user of StickerMode.
    IO::Pipe<Resources::DetailArgsCollection>(QStringLiteral("test stickers")).Clear();
    PumpShell(500);
    EXPECT_TRUE(QFile::exists(handedOver)) << "the picked sticker's file was deleted under the page";
    // Row 0 already was the newest use, so picking it again leaves the order as it was. A second
    // entry for it would push the third sticker out of these three.
    EXPECT_EQ(newestRecent(), picked) << "the recent list keeps each sticker once";
}

// Holds a download open to look at the state in between: the overlay is up, a tap on it cancels,
// and a tap reaching the handler directly is ignored. Afterwards a normal pick must still work.
TEST_F(EditionDetailsChooserTest, ACancelledDownloadClosesNothingAndTapsDuringADownloadAreNotPicks)
{
    EditionDetailsChooser* chooser = OpenHearts(QVariantMap{{"ChooserType", 0}, {"ReturnValuePipe", "test pick"}});
    // Keeps the fetch pending, so the overlay stays up until the test taps it.
    files->hold = true;
    Click(chooser->ItemsList, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->LoadingBorder->isVisible(); }));
    // The overlay takes the taps meant for the tiles; a tap that gets past it is no pick either.
    FireAndForget(chooser->DetailBorder_Tapped(chooser->ShownItems().at(1)));
    ClickAt(chooser->LoadingBorder, chooser->LoadingBorder->rect().center());
    ASSERT_TRUE(PumpShellUntil([&] { return !chooser->LoadingBorder->isVisible(); }));
    PumpShell(100);
    EXPECT_EQ(Frame().Content(), chooser) << "a cancelled download leaves the page open";
    EXPECT_TRUE(IO::Pipe<DetailArgsPtr>(QStringLiteral("test pick")).IsEmpty());
    // The tap sent straight to the handler during the download must not have started a second
    // fetch.
    EXPECT_EQ(files->fetches, 1);

    files->hold = false;
    Click(chooser->ItemsList, 2);
    ASSERT_TRUE(PumpShellUntil([&] { return !IO::Pipe<DetailArgsPtr>(QStringLiteral("test pick")).IsEmpty(); }));
    EXPECT_EQ(IO::Pipe<DetailArgsPtr>(QStringLiteral("test pick")).Read()->Item, chooser->ShownItems().at(2));
    // Read took the answer out, so anything left would be a second answer to the same pick.
    EXPECT_TRUE(IO::Pipe<DetailArgsPtr>(QStringLiteral("test pick")).IsEmpty()) << "one answer";
}

TEST_F(EditionDetailsChooserTest, AStickerWhoseFileCannotBeHadIsSaidAndThePageStays)
{
    EditionDetailsChooser* chooser = OpenHearts(QVariantMap{{"ChooserType", 0}, {"ReturnValuePipe", "test pick"}});
    // The community's server does not answer with the file.
    chooser->ShownItems().at(0)->resource_url = QStringLiteral("http://127.0.0.1:1/gone.png");
    // The address was changed on the shared detail before the tap, so this pick has to fetch from
    // a place that gives no file.
    Click(chooser->ItemsList, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return app->app->Window()->findChild<MessagePopup*>() != nullptr; }, 5000));
    EXPECT_EQ(app->app->Window()->findChild<MessagePopup*>()->Text(), "Download failed");
    // The overlay takes taps meant for the tiles, so leaving it up after a failure would block the
    // page.
    EXPECT_FALSE(chooser->LoadingBorder->isVisible());
    EXPECT_EQ(Frame().Content(), chooser);
    EXPECT_TRUE(IO::Pipe<DetailArgsPtr>(QStringLiteral("test pick")).IsEmpty());
}

// Fills the strip to its limit of ten, then goes through both ways of marking stickers for
// removal, the right click and the long press.
TEST_F(EditionDetailsChooserTest, CollectedStickersAreMarkedAndTakenOutAndTheEleventhIsRefused)
{
    EditionDetailsChooser* chooser = OpenHearts(StickerMode);
    for (int i = 0; i < 10; ++i) {
        Click(chooser->ItemsList, i);
        ASSERT_TRUE(PumpShellUntil([&] { return chooser->SelectedDetails.size() == i + 1; }));
    }
    EXPECT_EQ(chooser->StickersManipulatitionBtn->text(), "Add (10)");
    // This tile is among the ten already, but the limit is what answers: the popup appears and the
    // count stays at 10.
    Click(chooser->ItemsList, 0);
    ConfirmActionPopup* refusal = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        refusal = app->app->Window()->findChild<ConfirmActionPopup*>();
        return refusal != nullptr;
    }));
    EXPECT_EQ(refusal->TitleText, EditionDetailsChooser::TooManyStickersText());
    refusal->btnConfirm->click();
    PumpShell(100);
    EXPECT_EQ(chooser->SelectedDetails.size(), 10);

    // A right click marks; taps then toggle; the last mark off leaves the mode.
    Click(chooser->SelectedStickersView, 1, Qt::RightButton);
    EXPECT_TRUE(chooser->IsInMultiSelectingStickersRemovingMode);
    // The right click marked sticker 1 and this tap marks sticker 3, hence "Delete (2)". Tapping
    // both again removes the marks, and the button returns to "Add (10)".
    Click(chooser->SelectedStickersView, 3);
    EXPECT_EQ(chooser->StickersManipulatitionBtn->text(), "Delete (2)");
    Click(chooser->SelectedStickersView, 3);
    Click(chooser->SelectedStickersView, 1);
    EXPECT_FALSE(chooser->IsInMultiSelectingStickersRemovingMode);
    EXPECT_EQ(chooser->StickersManipulatitionBtn->text(), "Add (10)");

    // A long press marks too, and its release is no tap. The strip scrolls
    // when the window is too narrow for all ten: bring the first into view.
    chooser->SelectedStickersView->scrollToItem(chooser->SelectedStickersView->item(0));
    // Computed after scrolling, because the rectangle depends on the scroll position. It is in
    // viewport coordinates, which is where the mouse events are sent.
    const QPoint at = chooser->SelectedStickersView->visualItemRect(chooser->SelectedStickersView->item(0)).center();
    Mouse(chooser->SelectedStickersView->viewport(), QEvent::MouseButtonPress, at);
    // Holds the button 150 ms past the threshold so that the press counts as long.
    PumpShell(RightTap::LongPressMs + 150);
    Mouse(chooser->SelectedStickersView->viewport(), QEvent::MouseButtonRelease, at);
    // If the release also counted as a tap it would take the mark off again, and the size would be
    // 0.
    EXPECT_EQ(chooser->MultiselectedStickersForDeleting.size(), 1);
    const DetailArgsPtr marked = chooser->MultiselectedStickersForDeleting.first();
    chooser->StickersManipulatitionBtn->click();
    PumpShell();
    EXPECT_EQ(chooser->SelectedDetails.size(), 9);
    EXPECT_FALSE(chooser->SelectedDetails.contains(marked));
}

// Marks three own stickers out of list order and sends the removal twice, first against an error
// and then against a success. Since the marks outlast the error, the second attempt needs no new
// marking.
TEST_F(EditionDetailsChooserTest, OwnStickersAreRemovedWithOneJsonArrayInMarkingOrderAndAFailureKeepsTheMarks)
{
    SignInWithOwnStickers(nlohmann::json::array({{{"id", "12"}, {"url", "http://127.0.0.1:1/a.png"}},
                                                 {{"id", "a-3"}, {"url", "http://127.0.0.1:1/b.png"}},
                                                 {{"id", "5"}, {"url", "http://127.0.0.1:1/c.png"}}}));
    // The route captures this by reference, so the test can turn the service from failing to
    // working without a new route.
    int status = 500;
    QList<QByteArray> bodies;
    service.Route("POST", "/stickers/remove.json", [&](const FakeRequest& request) {
        bodies << request.Body;
        return FakeAnswer::Json({{"status", status == 200 ? "success" : "error"}}, status);
    });
    EditionDetailsChooser* chooser = OpenChooser(StickerMode);
    Click(chooser->CategoriesView, RowOf(*chooser, QStringLiteral("my_sticker")));
    ASSERT_EQ(chooser->ShownItems().size(), 3);
    // Rows are marked as 2, 0, 1, which makes the ids 5, 12 and "a-3". The request must keep that
    // order, with the ids made of digits sent as numbers and the other one as a string.
    Click(chooser->ItemsList, 2, Qt::RightButton);
    Click(chooser->ItemsList, 0);
    Click(chooser->ItemsList, 1);
    EXPECT_EQ(chooser->StickersManipulatitionBtn->text(), "Delete (3)");

    // Waits first for an earlier question to disappear, since the search would otherwise find that
    // one and confirm it. A failed ASSERT in here leaves only the lambda, not the test.
    const auto confirmDeletion = [&] {
        ASSERT_TRUE(PumpShellUntil([&] { return !app->app->Window()->findChild<ConfirmActionPopup*>(); }, 2000));
        chooser->StickersManipulatitionBtn->click();
        ConfirmActionPopup* question = nullptr;
        ASSERT_TRUE(PumpShellUntil([&] {
            question = app->app->Window()->findChild<ConfirmActionPopup*>();
            return question != nullptr;
        }));
        question->btnConfirm->click();
    };
    confirmDeletion();
    ASSERT_TRUE(PumpShellUntil([&] { return app->app->Window()->findChild<MessagePopup*>() != nullptr; }, 5000));
    EXPECT_EQ(app->app->Window()->findChild<MessagePopup*>()->Text(), "Something went wrong.");
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(nlohmann::json::parse(bodies.first().toStdString()), nlohmann::json::parse(R"({"sticker_ids":[5,12,"a-3"]})"));
    EXPECT_EQ(chooser->OwnStickersForDeleting.size(), 3) << "the marks stay";
    EXPECT_TRUE(chooser->IsInOwnStickersRemovingMode);

    status = 200;
    confirmDeletion();
    ASSERT_TRUE(PumpShellUntil([&] { return !chooser->IsInOwnStickersRemovingMode; }, 5000));
    // Both the category's own items and the list on screen have to be emptied by the success.
    EXPECT_TRUE(chooser->UserOwnStickerCategory->items.isEmpty());
    EXPECT_TRUE(chooser->ShownItems().isEmpty());
}

// Types a text with characters that need escaping, checks the one request it causes, and then
// clears the search with a text of spaces.
TEST_F(EditionDetailsChooserTest, SearchSendsOneEscapedRequestAndSpacesAloneResetIt)
{
    EditionDetailsChooser* chooser = OpenChooser(StickerMode);
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->StickersListview->count() == 2; }, 5000)) << "the discover list first";
    // Counted from a baseline once the discover list is in, so that only requests caused by the
    // typed text matter.
    const int before = service.RequestCount(QStringLiteral("/search/cards.json"));
    chooser->SearchTextBox->setText(QStringLiteral("cat & dog"));
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(QStringLiteral("/search/cards.json")) == before + 1; }));
    // One request has already arrived; the extra 100 ms would let a second one for the same text
    // show itself.
    PumpShell(100);
    EXPECT_EQ(service.RequestCount(QStringLiteral("/search/cards.json")), before + 1);
    const FakeRequest& request = service.Requests().last();
    EXPECT_EQ(request.Method, "GET");
    const QByteArray target = request.RawTarget;
    // Spaces become %20 and the ampersand %26. Left as it is, the ampersand would end the q
    // parameter after "cat".
    EXPECT_TRUE(target.contains("market=microsoft_store&type=editor_stickers&q=cat%20%26%20dog")) << target.constData();
    EXPECT_TRUE(target.contains("offset=0")) << target.constData();
    EXPECT_TRUE(target.contains("limit=60")) << target.constData();
    EXPECT_TRUE(chooser->StickersSearchSection->isVisibleTo(chooser));
    EXPECT_EQ(chooser->PageModel(), chooser->StickerSearchDataModel());

    // The box empties itself, the search section hides, the page returns to its discover model and
    // the search model is dropped.
    chooser->SearchTextBox->setText(QStringLiteral("   "));
    EXPECT_EQ(chooser->SearchTextBox->text(), "");
    EXPECT_FALSE(chooser->StickersSearchSection->isVisibleTo(chooser));
    EXPECT_NE(dynamic_cast<Network::DataModel::DataModelCollection*>(chooser->PageModel()), nullptr);
    EXPECT_EQ(chooser->StickerSearchDataModel(), nullptr);
}

// The links depend on the sticker page being registered, so the page is opened once without it and
// once with it. Then the parameters of both links are checked.
TEST_F(EditionDetailsChooserTest, StickerPageLinksCarryTheirParametersAndOnlyTrustedOnesShow)
{
    // Without the sticker page no link shows.
    EditionDetailsChooser* chooser = OpenChooser(StickerMode);
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->DiscoverHeaderCards->count() == 1; }, 5000));
    // The buttons must be absent altogether, not merely hidden, because findChild would find a
    // hidden one too.
    EXPECT_EQ(chooser->findChild<QPushButton*>(QStringLiteral("SeeAllBtn")), nullptr);
    EXPECT_EQ(chooser->findChild<QPushButton*>(QStringLiteral("UserBtn")), nullptr);
    Frame().GoBack();
    PumpShell();

    Platform::PageRegistry::Register<StandInPage>(EditionDetailsChooser::StickerPageType);
    chooser = OpenChooser(StickerMode);
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->findChild<QPushButton*>(QStringLiteral("SeeAllBtn")) != nullptr; }, 5000));
    chooser->findChild<QPushButton*>(QStringLiteral("SeeAllBtn"))->click();
    EXPECT_EQ(Frame().CurrentSourcePageType(), EditionDetailsChooser::StickerPageType);
    // The whole map is compared, so an additional parameter fails as surely as a missing one.
    EXPECT_EQ(Frame().CurrentParameter().toMap(),
              (QVariantMap{{"ContentUrl", "/cards/friends.json"}, {"StickerPageTitle", "Friends"},
                           {"IsFromEditor", true}, {"ShowWithUsername", true}}));
    Frame().GoBack();
    // Cleared so that the wait accepts only the page now in the frame, and only once its cards
    // have brought the user button back.
    chooser = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        chooser = qobject_cast<EditionDetailsChooser*>(Frame().Content());
        return chooser && chooser->findChild<QPushButton*>(QStringLiteral("UserBtn"));
    }, 5000));
    {
        // A maker's stickers are headed in the language chosen.
        const Quorbel::Testing::LanguageScope scope;
        // The language changes after the page has loaded, so the German title shows that it is
        // chosen at the click and not at loading.
        AppResources::SetCulture(QStringLiteral("de"));
        chooser->findChild<QPushButton*>(QStringLiteral("UserBtn"))->click();
    }
    const QVariantMap user = Frame().CurrentParameter().toMap();
    EXPECT_EQ(user.value("ContentUrl").toString(), service.Url(QStringLiteral("/users/stickers/show/user-7.json")).toString());
    EXPECT_EQ(user.value("StickerPageTitle").toString(), QStringLiteral("Sticker"));
    EXPECT_FALSE(user.contains("ShowWithUsername"));
    EXPECT_EQ(user.value("UserInfo").toMap().value("id"), "user-7");

    // A see-all address on another host is not offered.
    CardData foreign;
    foreign.content_url = QUrl(QStringLiteral("https://elsewhere.example/cards.json"));
    // The link above to /cards/friends.json is offered, while this address with a different host
    // has to be turned down.
    EXPECT_FALSE(EditionDetailsChooser::OffersSeeAll(foreign));
}

TEST_F(EditionDetailsChooserTest, APremiumCardOpensTheShopPopupSizedToThePageAndItsInstallReplacesThePlaceholder)
{
    shop->notInstalled << FakeChooserShop::Item(QStringLiteral("pkg-s2"));
    EditionDetailsChooser* chooser = OpenChooser(StickerMode);
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->StickersListview->count() == 2; }, 5000));
    Click(chooser->StickersListview, 1);
    ASSERT_EQ(RecordingShopPopup::made.size(), 1);
    RecordingShopPopup* popup = RecordingShopPopup::made.first();
    EXPECT_EQ(popup->item->data()->shop_item_uid, "pkg-s2");
    EXPECT_EQ(popup->size, IShopItemPopup::SizeFor(chooser->MainGrid->size(), false));
    Click(chooser->StickersListview, 1);
    // The first popup has not reported closing, so a second tap on the card must not make another.
    EXPECT_EQ(RecordingShopPopup::made.size(), 1) << "one popup at a time";

    shop->downloadedFile = IO::WFile(QStringLiteral("s2.pack"));
    // Reporting a change makes the chooser fetch the package and swap the placeholder for it.
    popup->changed();
    ASSERT_TRUE(PumpShellUntil([&] { return Keys(*chooser->Categories()).contains("shop:pkg-s2"); }));
    // Only after this callback may the same card open a popup again, which brings the count to 2.
    popup->closed();
    Click(chooser->StickersListview, 1);
    EXPECT_EQ(RecordingShopPopup::made.size(), 2);
}

TEST_F(EditionDetailsChooserTest, TheModeMayBeNamedMenuTypeAndTheCommentBoxGetsTheStickersAddress)
{
    EditionDetailsChooser* chooser = OpenChooser({{"MenuType", 1}, {"ReturnValuePipe", "test frame"}});
    EXPECT_EQ(chooser->ChooserType, ResourceChooserPageType::Frame);
    EXPECT_EQ(chooser->Categories()->first()->category, "simple_frames");
    Frame().GoBack();
    PumpShell();

    // A packaged sticker is addressed by its icon; the page goes back without downloading.
    const IO::Pipe<QString> comment(QStringLiteral("test comment"));
    // This parameter carries the pipe's name and asks for a text instead of a file. No mode is
    // given, and the sticker categories still show.
    chooser = OpenHearts({{"AddStickerAsCommentAction", comment.Name()}});
    const QString icon = chooser->ShownItems().at(0)->icon_url.toString();
    Click(chooser->ItemsList, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return !comment.IsEmpty(); }));
    EXPECT_EQ(comment.Read(), icon);
    EXPECT_EQ(files->fetches, 0);
    // The old pointer is only compared and never followed, because the page may be gone by now.
    ASSERT_TRUE(PumpShellUntil([&] { return Frame().Content() != chooser; }));

    // A shop sticker under a category without its package (the recent ones) is addressed by its icon too.
    chooser = OpenChooser({{"AddStickerAsCommentAction", comment.Name()}});
    auto shopSticker = std::make_shared<Detail>();
    shopSticker->icon_url = QUrl(QStringLiteral("http://127.0.0.1:1/shop-icon.png"));
    shopSticker->set_IsFromShop(true);
    // The detail is built by hand and belongs to no category, so it goes straight to the tap
    // handler, which has just the icon address to work with.
    FireAndForget(chooser->DetailBorder_Tapped(shopSticker));
    ASSERT_TRUE(PumpShellUntil([&] { return !comment.IsEmpty(); }));
    EXPECT_EQ(comment.Read(), "http://127.0.0.1:1/shop-icon.png");
}

TEST(ChooserSizingTest, TilesAndPopupsFollowThePage)
{
    // The tiles fit n columns with n + 1 gaps of 4, with as many columns as keep the tile at or
    // above the preferred size. Width 600 gives (600 - 20) / 4 = 145, while five columns would
    // give 115.2, below 130. Width 276 gives (276 - 12) / 2 = 132, and width 200 has room for one
    // tile of 192.
    struct Case {
        double width;
        double preferred;
        double tile;
    } const tiles[] = {{600, 130, 145}, {200, 130, 192}, {360, 100, 344.0 / 3}, {276, 130, 132}};
    for (const Case& c : tiles)
        EXPECT_DOUBLE_EQ(ChooserSizing::ItemSize(c.width, c.preferred), c.tile) << c.width;
    // A large page gets a popup of 420 by 670, and a page smaller than that is filled completely.
    // With true as the second argument 50 comes off both measures: 360 by 640 becomes 310 by 590.
    EXPECT_EQ(IShopItemPopup::SizeFor({1000, 800}, false), QSize(420, 670));
    EXPECT_EQ(IShopItemPopup::SizeFor({380, 600}, false), QSize(380, 600));
    EXPECT_EQ(IShopItemPopup::SizeFor({360, 640}, true), QSize(310, 590));
    EXPECT_EQ(ChooserSizing::BackgroundPanelSize({1000, 900}), QSize(480, 720));
}

} // namespace
} // namespace Quorbel::Choosers::Testing
