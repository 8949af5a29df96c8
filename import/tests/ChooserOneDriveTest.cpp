/*
 * Runs the chooser's One Drive source against a fake web service: signing in, stepping down into
 * albums and back, picking a photo alone or for a collage, and paging. The fixture's constructor
 * routes a small album tree; a test then makes a chooser, opens the source, waits with Shown() and
 * taps tiles by their names. That wait has to come before the next tap, because a level's tiles
 * arrive through the event loop. Listings() reads afterwards what the service was asked.
 */
#include "api/outside/SkyDriveDataModel.h"
#include "core/net/ImageDownloader.h"
#include "import/tests/support/ChooserCloudFixture.h"

#include <QFileInfo>
#include <QScrollBar>

namespace Quorbel::Controls {
namespace {

using nlohmann::json;
using namespace Testing;

const QString Token = QStringLiteral("live-chooser-secret");

// nlohmann makes an object of a brace list whose entries are all pairs that begin with a string,
// so this is one object and not an array of arrays.
json Album(const QString& id, const QString& name) { return {{"id", id.toStdString()}, {"name", name.toStdString()}, {"type", "album"}}; }

class ChooserOneDriveTest : public ChooserCloudFixture {
protected:
    ChooserOneDriveTest() : ChooserCloudFixture(Token)
    {
        // Two albums deep: the root holds Trips, Trips holds 2020 and a
        // photo, 2020 holds a photo.
        ListFolder("me/skydrive", {Album("album.trips", "Trips")});
        ListFolder("album.trips", {Album("album.2020", "2020"), Photo("lake")});
        ListFolder("album.2020", {Photo("dune")});
        for (const char* name : {"lake", "dune"}) {
            ServePicture(QStringLiteral("/pics/%1-full.png").arg(name), picture);
            ServePicture(QStringLiteral("/pics/%1-thumb.png").arg(name), thumb);
        }
    }

    void ListFolder(const QString& id, json data)
    {
        // The handler runs after ListFolder() has returned, so it holds its own copy of data. It
        // ignores the query: whatever offset is asked for, the same entries come back.
        service.Route("GET", "/v5.0/" + id + "/files", [data](const FakeRequest&) { return FakeAnswer::Json({{"data", data}}); });
    }
    void ServePicture(const QString& path, const QByteArray& bytes)
    {
        service.Route("GET", path, [bytes](const FakeRequest&) { return FakeAnswer::Raw(bytes, 200, "image/png"); });
    }
    json Photo(const QString& name) const
    {
        const auto address = [this, &name](const char* size) {
            return service.Url(QStringLiteral("/pics/%1-%2.png").arg(name, QLatin1String(size))).toString().toStdString();
        };
        // The list under "images" holds two objects rather than string-led pairs, so it becomes an
        // array. The two addresses differ just in the size word, for "lake" /pics/lake-thumb.png
        // and /pics/lake-full.png, which match the routes set in the constructor.
        return {{"id", "photo." + name.toStdString()}, {"name", name.toStdString()}, {"type", "photo"},
                {"images", {{{"source", address("thumb")}, {"type", "thumbnail"}}, {{"source", address("full")}, {"type", "full"}}}}};
    }

    // The level shown once the stack is depth levels deep and its first
    // page came.
    static bool Shown(ChoosePicControlNew& chooser, int depth)
    {
        // The depth alone is not enough, as a level can be entered before its answer is there; the
        // rows and the hidden LoadControl tell that the answer came. A folder without entries
        // would never pass.
        return PumpUntil([&] {
            return chooser.OneDriveModels().Depth() == depth && chooser.OneDriveModels().Shown().model->rowCount() > 0
                && !chooser.LoadControl->isVisible();
        });
    }
    QList<FakeRequest> Listings(const QString& id) const
    {
        // Matches the path without the query, so further pages of a folder count as requests of
        // their own and keep the order in which the service lists them.
        QList<FakeRequest> found;
        for (const FakeRequest& request : service.Requests())
            if (request.Path == "/v5.0/" + id + "/files")
                found.append(request);
        return found;
    }
};

TEST_F(ChooserOneDriveTest, FirstUseSignsInOnceListsTheWholeRootAndAPhotoGoesOverAsAPrivateCopy)
{
    const auto chooser = MakeChooser();
    OpenSource(*chooser, QStringLiteral("One Drive"));
    ASSERT_TRUE(Shown(*chooser, 1));
    EXPECT_EQ(accounts->SignIns, 1);
    const QList<FakeRequest> root = Listings("me/skydrive");
    ASSERT_EQ(root.size(), 1);
    EXPECT_EQ(root.first().QueryValue("filter"), "albums,folders,photos");
    EXPECT_EQ(root.first().QueryValue("limit"), "10");
    EXPECT_EQ(root.first().QueryValue("offset"), "0");

    Tap(*chooser, "Trips");
    ASSERT_TRUE(Shown(*chooser, 2));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Listings("album.trips").value(0).QueryValue("filter"), "albums,folders,photos");
    Tap(*chooser, "lake");
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    ASSERT_TRUE(pipe.Any());
    const IO::WFile handed = pipe.Read();
    EXPECT_EQ(ReadFile(handed.FileFullPath()), picture);
    // Fetches the same address through the image cache to learn where the cached file lies. The
    // file handed over must be another one, so that a change to it cannot reach the cache;
    // canonical paths keep a symbolic link from passing as a second file.
    const auto cached = Settle(ImageCache::ImageDownloader::PrefetchImageAsync(service.Url("/pics/lake-full.png")));
    ASSERT_TRUE(cached.IsCompletedSuccessfully());
    ASSERT_TRUE(cached.Value().has_value());
    EXPECT_NE(QFileInfo(cached.Value()->FileFullPath()).canonicalFilePath(), QFileInfo(handed.FileFullPath()).canonicalFilePath());
}

TEST_F(ChooserOneDriveTest, BackStepsClimbTheAlbumsAndAnswerTrueAtTheTop)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    const auto chooser = MakeChooser();
    OpenSource(*chooser, QStringLiteral("One Drive"));
    ASSERT_TRUE(Shown(*chooser, 1));
    Tap(*chooser, "Trips");
    ASSERT_TRUE(Shown(*chooser, 2));
    Tap(*chooser, "2020");
    ASSERT_TRUE(Shown(*chooser, 3));

    // Two albums deep: three presses before the host may close.
    struct Step {
        bool nothingToLeave;
        int depth;
        // From depth 3, the first press leaves "2020" and shows Trips, whose first tile is "2020";
        // the second shows the root with "Trips". The third finds nothing to leave, answers true
        // and changes nothing.
        QString firstTile;
    } const steps[] = {{false, 2, "2020"}, {false, 1, "Trips"}, {true, 1, "Trips"}};
    // Both counts are taken after the way down, so the checks below see just what the back steps
    // cause. Going back must reuse the listings already held and send no request.
    const int requests = service.Requests().size();
    const int glyphs = closeGlyphs;
    for (const Step& step : steps) {
        EXPECT_EQ(chooser->OneDriveBack(), step.nothingToLeave);
        EXPECT_EQ(chooser->OneDriveModels().Depth(), step.depth);
        ASSERT_GT(chooser->PageView->count(), 0);
        EXPECT_EQ(chooser->PageView->item(0)->text(), step.firstTile);
    }
    // The close glyph comes back once, at the top.
    EXPECT_EQ(closeGlyphs - glyphs, 1);
    EXPECT_EQ(service.Requests().size(), requests);
    // Dropbox's steps leave a OneDrive listing alone.
    EXPECT_TRUE(chooser->DropboxBack());
}

TEST_F(ChooserOneDriveTest, AFullCollageStillTakesAOneDrivePhotoWithItsThumbnail)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    const auto chooser = MakeChooser(true);
    // One cell and one picture already chosen: the collage is full before the source is opened,
    // and the pick must still bring the count to 2.
    chooser->maxCellCount = 1;
    CollageImageItem earlier;
    earlier.File = IO::WFile(QStringLiteral("Temp/earlier.png"));
    chooser->collageSource()->Append(earlier);
    OpenSource(*chooser, QStringLiteral("One Drive"));
    ASSERT_TRUE(Shown(*chooser, 1));
    Tap(*chooser, "Trips");
    ASSERT_TRUE(Shown(*chooser, 2));
    Tap(*chooser, "lake");
    ASSERT_TRUE(PumpUntil([&] { return chooser->collageSource()->Count() == 2; }));
    // The file holds the full picture's bytes while the canvas is the small image, so the two come
    // from different addresses of the photo.
    EXPECT_EQ(ReadFile(chooser->collageSource()->At(1).File.FileFullPath()), picture);
    EXPECT_EQ(chooser->collageSource()->At(1).Canvas.size(), QSize(16, 12));
    EXPECT_EQ(chooser->collageSource()->At(1).Name, "lake") << "a screen reader names the pick by its file";
    EXPECT_EQ(closes, 0);
}

TEST_F(ChooserOneDriveTest, ASignInWithoutATokenShowsOneNetworkErrorAndAsksNothing)
{
    // Said as Dropbox says it, rather than silently: an empty page with no word tells the user nothing.
    ExpectTokenlessSignInsShowOneNetworkError(QStringLiteral("One Drive"));
    EXPECT_EQ(service.Requests().size(), 0);
}

TEST_F(ChooserOneDriveTest, ALongRootLoadsItsNextPageAtTheEndOfTheGrid)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    service.Route("GET", "/v5.0/me/skydrive/files", [](const FakeRequest& request) {
        const int offset = request.QueryValue("offset").toInt();
        json data = json::array();
        // Fourteen albums in pages of ten: offset 0 gives 0 to 9, offset 10 gives 10 to 13, and
        // from offset 14 on the list is empty.
        for (int i = offset; i < std::min(offset + 10, 14); ++i)
            data.push_back(Album(QStringLiteral("album.%1").arg(i), QStringLiteral("Album %1").arg(i)));
        return FakeAnswer::Json({{"data", data}});
    });
    const auto chooser = MakeChooser();
    OpenSource(*chooser, QStringLiteral("One Drive"));
    ASSERT_TRUE(Shown(*chooser, 1));
    QScrollBar* bar = chooser->PageView->verticalScrollBar();
    // The second page may come without scrolling if the grid has room left. Only when it has not
    // come within 300 ms is the bar moved to its end to ask for it.
    if (!PumpUntil([&] { return chooser->PageView->count() == 14; }, std::chrono::milliseconds(300)))
        bar->setValue(bar->maximum());
    ASSERT_TRUE(PumpUntil([&] { return chooser->PageView->count() == 14; }));
    const QList<FakeRequest> pages = Listings("me/skydrive");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].QueryValue("offset"), "10");
}

} // namespace
} // namespace Quorbel::Controls
