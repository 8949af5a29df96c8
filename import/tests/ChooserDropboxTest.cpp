/*
 * Drives the chooser's Dropbox source against a fake service that answers from a small folder
 * tree. The fixture's constructor routes listings, pictures and thumbnails; a test may then store
 * a token or replace a route, before it makes a chooser, opens Dropbox and taps tiles by name.
 * Answers arrive through the event loop, so the tests pump it until a condition holds and only
 * then check. What happened is read from the stack of listing models, the page view, the fixture's
 * counters and the pipe that carries a picked file.
 */
#include "api/lists/ModelStates.h"
#include "api/outside/DropBoxDataModel.h"
#include "controls/popups/ChoosePicNew.h"
#include "import/tests/support/ChooserCloudFixture.h"
#include "import/tests/support/FakeDropbox.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace Quorbel::Controls {
namespace {

using nlohmann::json;
using namespace Testing;

const QString Token = QStringLiteral("db-secret-token");

using FakeAccounts = FakeCloudAccounts;

json File(const QString& path) { return DropboxFile(path); }
json Folder(const QString& path) { return DropboxFolder(path); }

class ChooserDropboxTest : public ChooserCloudFixture {
protected:
    ChooserDropboxTest() : ChooserCloudFixture(Token)
    {
        // Two folders deep: / holds Trips, Trips holds 2019 and a picture,
        // 2019 holds a picture.
        ListFolder("", {Folder("/Trips")});
        ListFolder("/Trips", {Folder("/Trips/2019"), File("/Trips/beach.png")});
        ListFolder("/Trips/2019", {File("/Trips/2019/hut.png")});
        // Each path keeps its leading slash and is joined straight to the prefix, so the first
        // picture is served at /content/1/files/dropbox/Trips/beach.png.
        for (const QString& path : {QStringLiteral("/Trips/beach.png"), QStringLiteral("/Trips/2019/hut.png")}) {
            Serve("/content/1/files/dropbox" + path, picture);
            Serve("/content/1/thumbnails/dropbox" + path, thumb);
        }
    }

    // The root is the empty path, not "/". A test may call this again for the root: its own
    // listing then takes the place of the one set in the constructor.
    void ListFolder(const QString& path, json contents) { ServeDropboxFolder(service, Token, path, std::move(contents)); }
    void Serve(const QString& path, const QByteArray& bytes) { ServeDropboxPicture(service, Token, path, bytes); }

    // Taps the source list's Dropbox entry and waits for the root listing.
    static const DropBoxDataModel* OpenDropbox(ChoosePicControlNew& chooser)
    {
        OpenSource(chooser, QStringLiteral("Dropbox"));
        // Depth counts the root as a level: 0 before any listing, 1 at the root, 2 in /Trips, 3 in
        // /Trips/2019.
        return Shown(chooser, 1);
    }
    // The listing shown once the stack is depth levels deep and its answer
    // (every listing here holds something, or fails) took the indicator down.
    static const DropBoxDataModel* Shown(ChoosePicControlNew& chooser, int depth)
    {
        // The result of the wait is not used. Null from this method therefore means that the stack
        // has the wrong depth, not that the listing failed: a failed listing still comes back as a
        // model, with its error state set.
        PumpUntil([&] {
            if (chooser.DropboxModels().Depth() != depth)
                return false;
            // Read only once the depth matches, so that rows of the level being left are not taken
            // for the answer of the new one.
            const DropBoxDataModel& shown = *chooser.DropboxModels().Shown().model;
            const bool answered = shown.rowCount() > 0
                || shown.States()->NetworkErrorVisibility() == Platform::Visibility::Visible;
            return answered && !chooser.LoadControl->isVisible();
        });
        if (chooser.DropboxModels().Depth() != depth)
            return nullptr;
        // The caller gets a plain pointer without ownership, so the chooser has to outlive its
        // use.
        return chooser.DropboxModels().Shown().model.get();
    }
};

TEST_F(ChooserDropboxTest, FirstUseSignsInOnceThenAPickHandsOverAPrivateCopy)
{
    const auto chooser = MakeChooser();
    const DropBoxDataModel* root = OpenDropbox(*chooser);
    ASSERT_NE(root, nullptr);
    // No token was stored before, so opening the source had to sign in. The same count is checked
    // at the end: entering a folder and fetching a picture must reuse that token.
    EXPECT_EQ(accounts->SignIns, 1);
    EXPECT_EQ(service.RequestCount("/1/metadata/dropbox"), 1);
    EXPECT_FALSE(chooser->LoadControl->isVisible());

    Tap(*chooser, "Trips");
    ASSERT_NE(Shown(*chooser, 2), nullptr);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(chooser->DropboxPath(), QStringLiteral("/Trips"));
    Tap(*chooser, "beach.png");
    // The pick downloads through the event loop; the pipe is read only after the close that ends
    // it.
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));

    ASSERT_TRUE(pipe.Any());
    const IO::WFile handed = pipe.Read();
    // Reading takes the file out of the pipe, so an empty pipe here shows that one pick handed
    // over one file.
    EXPECT_FALSE(pipe.Any());
    EXPECT_EQ(Testing::ReadFile(handed.FileFullPath()), picture);
    // The cache keeps its own file, unchanged; the editor got another one.
    int cachedCopies = 0;
    QDirIterator files(Testing::CurrentQuorbelHome(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Adds 1 for a file with the picture's bytes at a path other than the handed one. The
        // total must be 1: with 0 the editor would hold the cache's own file, with 2 a stray copy
        // would be left behind.
        cachedCopies += path != handed.FileFullPath() && Testing::ReadFile(path) == picture;
        // Covers each file under the home folder, so a token written to a cache entry or a
        // settings file fails here, with the path in the message.
        EXPECT_FALSE(Testing::ReadFile(path).contains(Token.toUtf8())) << path.toStdString();
    }
    EXPECT_EQ(cachedCopies, 1);
    EXPECT_EQ(accounts->SignIns, 1);
}

TEST_F(ChooserDropboxTest, EveryTileOfAListingTakesAWholeGridCell)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    const auto chooser = MakeChooser();
    ASSERT_NE(OpenDropbox(*chooser), nullptr);
    Tap(*chooser, "Trips");
    ASSERT_NE(Shown(*chooser, 2), nullptr);
    // Measured before any thumbnail came: a folder never gets one.
    const QSize cell = chooser->PageView->gridSize();
    // Guards the checks below, which a tiny cell would meet by itself: with a height of 0 a tile
    // would need only -8.
    ASSERT_GT(cell.height(), 40);
    // A folder's name has a line of its own under the square picture.
    EXPECT_GE(cell.height(), chooser->PageView->iconSize().height() + chooser->PageView->fontMetrics().height());
    for (int row = 0; row < chooser->PageView->count(); ++row) {
        SCOPED_TRACE(chooser->PageView->item(row)->text().toStdString());
        const QRect shown = chooser->PageView->visualItemRect(chooser->PageView->item(row));
        // Leaves 8 pixels for spacing: in a cell 120 high a tile must be at least 112 high.
        EXPECT_GE(shown.height(), cell.height() - 8);
        EXPECT_GE(shown.width(), cell.width() - 8);
    }
}

TEST_F(ChooserDropboxTest, BackStepsClimbOneFolderAtATimeAndOnlyInsideDropbox)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    const auto chooser = MakeChooser();
    ASSERT_NE(OpenDropbox(*chooser), nullptr);
    EXPECT_EQ(accounts->SignIns, 0);
    Tap(*chooser, "Trips");
    ASSERT_NE(Shown(*chooser, 2), nullptr);
    Tap(*chooser, "2019");
    ASSERT_NE(Shown(*chooser, 3), nullptr);

    // Two folders deep: two steps up, then the host may close.
    struct Step {
        // What DropboxBack returns: false when it climbed a level, true when there was none left
        // to climb.
        bool nothingToLeave;
        QString path;
        QString firstTile;
        // The total since the first step, not the rise in this one. It goes 0, 1, 1: reaching the
        // root counts once, and a further back at the root adds nothing.
        int closeGlyphs;
    } const steps[] = {
        {false, "/Trips", "2019", 0},
        {false, "", "Trips", 1},
        {true, "", "Trips", 1},
    };
    // Both baselines are taken after the descent, so that only the back steps are measured.
    const int glyphsBefore = closeGlyphs;
    const int requestsBefore = service.Requests().size();
    for (const Step& step : steps) {
        EXPECT_EQ(chooser->DropboxBack(), step.nothingToLeave);
        EXPECT_EQ(chooser->DropboxPath(), step.path);
        ASSERT_GT(chooser->PageView->count(), 0);
        // The folder 2019 comes first in /Trips because the listing was served in that order.
        EXPECT_EQ(chooser->PageView->item(0)->text(), step.firstTile);
        EXPECT_EQ(closeGlyphs - glyphsBefore, step.closeGlyphs);
    }
    // The levels come back as they were loaded: nothing is asked again.
    EXPECT_EQ(service.Requests().size(), requestsBefore);

    // Another source shown: the Dropbox levels are not the host's business.
    Tap(*chooser, "Trips");
    ASSERT_NE(Shown(*chooser, 2), nullptr);
    chooser->PrepareShowPageView(QStringLiteral("Camera Roll"));
    // True although two levels are still stacked: the answer depends on the source being shown,
    // and the stack must stay as it was.
    EXPECT_TRUE(chooser->DropboxBack());
    EXPECT_EQ(chooser->DropboxModels().Depth(), 2);
}

TEST_F(ChooserDropboxTest, SignInThatEndsWithoutATokenShowsTheNetworkErrorOnce)
{
    // The check runs on the chooser after a sign-in that gave no token: no level may have been
    // stacked for a listing that was never asked for.
    ExpectTokenlessSignInsShowOneNetworkError(QStringLiteral("Dropbox"), [](ChoosePicControlNew& chooser) {
        EXPECT_EQ(chooser.DropboxModels().Depth(), 0);
    });
    EXPECT_EQ(service.Requests().size(), 0);
}

TEST_F(ChooserDropboxTest, AListingThatIsNotJsonEndsInTheErrorStateWithoutTheIndicator)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    // Status 200 makes the body the only thing wrong, so the error state has to come from reading
    // the answer and not from the HTTP status.
    service.Route("GET", "/1/metadata/dropbox", [](const FakeRequest&) {
        return FakeAnswer::Raw("<html>maintenance</html>", 200, "text/html");
    });
    const auto chooser = MakeChooser();
    const DropBoxDataModel* root = OpenDropbox(*chooser);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->States()->NetworkErrorVisibility(), Platform::Visibility::Visible);
    EXPECT_TRUE(PumpUntil([&] { return !chooser->LoadControl->isVisible(); }));
    EXPECT_EQ(chooser->PageView->count(), 0);
}

TEST_F(ChooserDropboxTest, CancellingByTheIndicatorHandsNothingOver)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    ListFolder("", {File("/slow.png")});
    // The download is left without an answer, so the pick is still under way when the indicator is
    // tapped.
    service.Route("GET", "/content/1/files/dropbox/slow.png", [](const FakeRequest&) { return FakeAnswer::Stall(); });
    const auto chooser = MakeChooser();
    ASSERT_NE(OpenDropbox(*chooser), nullptr);
    Tap(*chooser, "slow.png");
    // Waits for the request to arrive; a tap before that would cancel a pick that had not yet
    // asked for its file.
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount("/content/1/files/dropbox/slow.png") == 1; }));
    EXPECT_TRUE(chooser->LoadControl->isVisible());
    chooser->LoadingControl_Tapped();
    // The page view is disabled during a pick. Its return marks the end of the cancel, and only
    // from then on do the checks for nothing handed over mean something.
    EXPECT_TRUE(PumpUntil([&] { return chooser->PageView->isEnabled(); }));
    EXPECT_FALSE(chooser->LoadControl->isVisible());
    EXPECT_FALSE(pipe.Any());
    EXPECT_EQ(closes, 0);
}

TEST_F(ChooserDropboxTest, AFullCollageStillTakesADropboxPicture)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    // A picture no other test lists: the process's image cache outlives each
    // test's folder.
    ListFolder("", {File("/kite.png")});
    Serve("/content/1/files/dropbox/kite.png", picture);
    Serve("/content/1/thumbnails/dropbox/kite.png", thumb);
    const auto chooser = MakeChooser(true);
    // Full after one picture (the tests have no collage templates to set
    // the limit from).
    chooser->maxCellCount = 1;
    CollageImageItem earlier;
    earlier.File = IO::WFile(QStringLiteral("Temp/earlier.png"));
    chooser->collageSource()->Append(earlier);
    ASSERT_NE(OpenDropbox(*chooser), nullptr);
    Tap(*chooser, "kite.png");
    // One picture was there already and the limit is 1, so a count of 2 shows that the pick was
    // added past the limit.
    ASSERT_TRUE(PumpUntil([&] { return chooser->collageSource()->Count() == 2; }));
    const CollageImageItem& added = chooser->collageSource()->At(1);
    EXPECT_EQ(Testing::ReadFile(added.File.FileFullPath()), picture);
    EXPECT_EQ(added.Canvas.size(), QSize(16, 12));
    EXPECT_EQ(added.Name, "kite.png") << "a screen reader names the pick by its file";
    // In a collage the pick goes into the collage source: nothing passes through the pipe and the
    // chooser stays open.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(pipe.Any());
}

} // namespace
} // namespace Quorbel::Controls
