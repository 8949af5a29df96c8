/*
 * Tests the photo picker in the launched shell, opened either in a popup frame or in the root
 * frame. Open hands the page the name of a pipe, and a click on a tile puts the address of that
 * photo into the pipe and leaves the page. The own photos are requested at once and the Reworkable
 * ones when their tab is first chosen, so most tests count requests on the fake service. The
 * fixture empties the pipe before and after a test, because its content is not tied to the page
 * that wrote it.
 */
#include "social/profile/UserPhotoPage.h"

#include "api/client/Merovant.h"
#include "api/records/community/Photo.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/users/User.h"
#include "core/pipes/Pipe.h"
#include "home/tests/HomePageFixture.h"
#include "shell/popups/PopupFrame.h"

#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

namespace Quorbel::Testing {
namespace {

const QString PickedPipe = QStringLiteral("photo picked for the test");
const QString OwnPath = QStringLiteral("/users/photos/show/me.json");
const QString SearchPath = QStringLiteral("/photos/search.json");

// The picker as the photo details open it: in a popup frame over the real
// shell, signed in on the fake, with the Reworkable search answering
// `reworkable` photos.
class UserPhotoPageTest : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        UserPhotoPage::RegisterPageType();
        service.Route("GET", SearchPath, [this](const FakeRequest& request) {
            nlohmann::json photos = nlohmann::json::array();
            // Serves pages of 40 from the requested offset. With the usual three photos, offset 0
            // gives rwk-0 to rwk-2 and offset 40 an empty array, which ends the list. The count is
            // read through the fixture at each request, so a test can change it after SetUp.
            const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
            for (int i = offset; i < reworkable && i < offset + 40; ++i)
                photos.push_back({{"id", QStringLiteral("rwk-%1").arg(i).toStdString()},
                                  {"url", service.Url(QStringLiteral("/img/rwk-%1.png").arg(i)).toString().toStdString()},
                                  {"type", "photo"}});
            return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
        });
        SignIn();
        LaunchHome();
        // A pick left in the pipe would make the test of picking pass without a click.
        IO::Pipe<QUrl>(PickedPipe).Clear();
    }

    void TearDown() override
    {
        IO::Pipe<>(PickedPipe).Clear();
        HomePageFixture::TearDown();
    }

    // The page in a new popup frame, or in the root frame, opened with the
    // parameters the photo details give it.
    UserPhotoPage* Open(bool inPopup)
    {
        Platform::Frame* frame = Root();
        if (inPopup) {
            popup = PopupFrame::CreatePopFrame();
            frame = popup;
        }
        frame->Navigate(QString::fromLatin1(UserPhotoPage::PageType),
                        QVariantMap{{QStringLiteral("Title"), QStringLiteral("Photos")},
                                    {QStringLiteral("UrlDelegateString"), QStringLiteral("GetUserPhotosUrl")},
                                    {QStringLiteral("RequestProperty"), QVariantMap{{QStringLiteral("id"), QStringLiteral("me")}}},
                                    {QStringLiteral("PostPhotoAsComment"), true},
                                    {QStringLiteral("PhotoPipe"), PickedPipe}});
        // Null when the frame shows something else, so callers check the result before they use
        // it.
        auto* const page = qobject_cast<UserPhotoPage*>(frame->Content());
        if (page)
            PumpUntil([page] { return page->DataModel() && page->DataModel()->rowCount() == 5; });
        return page;
    }

    // The rectangle of a row is in viewport coordinates, so the click has to go to the viewport
    // and not to the list itself.
    static void ClickTile(QListView* grid, int row)
    {
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // How many photos the Reworkable search has; set it before the tab is chosen.
    int reworkable = 3;
    // Becomes null by itself when the frame is deleted, which lets a test ask about a popup that
    // may already be gone.
    QPointer<PopupFrame> popup;
};

// With n columns a tile is (width - 4 * (n + 1)) / n, and n is the largest count that keeps it at
// 140 or more, but at least one. At 1000 six columns fit: (1000 - 28) / 6 = 162, while seven would
// give about 138. At 100 the single tile is 100 - 8 = 92, below the usual smallest size.
TEST(UserPhotoPageSizeTest, TilesTakeAsManyColumnsOfAboutOneHundredFortyAsFit)
{
    struct Case {
        double width, size;
    };
    // 360: two columns; 100: none fit, one across; 148 exactly one.
    const Case cases[] = {{360, 174}, {100, 92}, {148, 140}, {292, 140}, {1000, 162}};
    for (const Case& c : cases)
        EXPECT_NEAR(UserPhotoPage::ItemSizeFor(c.width), c.size, 1e-9) << c.width;
}

TEST_F(UserPhotoPageTest, OwnPhotosComeFirstAndTheReworkableTabLoadsOnDemandOnce)
{
    UserPhotoPage* const page = Open(true);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->PhotosBtn->isChecked());
    EXPECT_TRUE(page->PhotosSection->isVisibleTo(page));
    EXPECT_FALSE(page->RWKSection->isVisibleTo(page));
    const QList<FakeRequest> own = service.RequestsTo(OwnPath);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().QueryValue(QStringLiteral("limit")), QStringLiteral("30"));
    EXPECT_EQ(own.first().QueryValue(QStringLiteral("offset")), QStringLiteral("0"));
    // Checked before the click below; afterwards a request made too early could not be told from
    // the one the tab makes.
    EXPECT_EQ(service.RequestCount(SearchPath), 0) << "the Reworkable photos wait for their tab";

    QTest::mouseClick(page->RWKBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([page] { return page->RWKDataModel() && page->RWKDataModel()->rowCount() == 3; }));
    EXPECT_TRUE(page->RWKSection->isVisibleTo(page));
    EXPECT_FALSE(page->PhotosSection->isVisibleTo(page));
    ASSERT_EQ(service.RequestCount(SearchPath), 1);
    const FakeRequest search = service.RequestsTo(SearchPath).first();
    EXPECT_EQ(search.QueryValue(QStringLiteral("tag")), QStringLiteral("reworkable"));
    EXPECT_EQ(search.QueryValue(QStringLiteral("limit")), QStringLiteral("40"));

    // Back and forth over lists that hold photos asks for nothing.
    QTest::mouseClick(page->PhotosBtn, Qt::LeftButton);
    QTest::mouseClick(page->RWKBtn, Qt::LeftButton);
    // A request that should not come can only be ruled out after giving it time to arrive.
    PumpShortly();
    EXPECT_EQ(service.RequestCount(OwnPath), 1);
    EXPECT_EQ(service.RequestCount(SearchPath), 1);
}

TEST_F(UserPhotoPageTest, TheReworkableSearchCarriesTheUsersOwnMatureSetting)
{
    for (const bool mature : {false, true}) {
        SCOPED_TRACE(mature);
        // Set before the page opens and its tab is chosen, since the search is sent on that click.
        client->SignedInUser()->mature = mature;
        UserPhotoPage* const page = Open(true);
        ASSERT_TRUE(page);
        QTest::mouseClick(page->RWKBtn, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([page] { return page->RWKDataModel() && page->RWKDataModel()->rowCount() == 3; }));
        // The photo search writes flags as the service reads them.
        EXPECT_EQ(service.RequestsTo(SearchPath).last().QueryValue(QStringLiteral("mature")),
                  mature ? QStringLiteral("True") : QStringLiteral("False"));
        // Each round opens a popup of its own, so the last one is closed first.
        popup->Close();
    }
}

TEST_F(UserPhotoPageTest, AnEmptyTabAsksAgainEachTimeItIsChosen)
{
    // Takes effect although the route is already registered, because the route looks at the field
    // when it answers.
    reworkable = 0;
    UserPhotoPage* const page = Open(true);
    ASSERT_TRUE(page);
    for (int visit = 1; visit <= 2; ++visit) {
        QTest::mouseClick(page->RWKBtn, Qt::LeftButton);
        // The count rises by one with each visit: an empty list is not taken as loaded, unlike the
        // filled one in the test above.
        ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(SearchPath) == visit; })) << visit;
        // Lets the empty answer arrive before the tab is left, so that the next visit finds a
        // finished load and not a running one.
        PumpShortly();
        QTest::mouseClick(page->PhotosBtn, Qt::LeftButton);
    }
    EXPECT_EQ(service.RequestCount(OwnPath), 1) << "the own photos were there";
}

TEST_F(UserPhotoPageTest, APickGoesIntoTheOpenersPipeAndLeavesThePage)
{
    for (const bool inPopup : {true, false}) {
        SCOPED_TRACE(inPopup);
        UserPhotoPage* const page = Open(inPopup);
        ASSERT_TRUE(page);
        ClickTile(page->GridView, 2);
        const IO::Pipe<QUrl> picked(PickedPipe);
        ASSERT_FALSE(picked.IsEmpty());
        EXPECT_EQ(picked.Read(), page->DataModel()->Items().at(2)->url());
        // Without this the second round would find the first round's pick and pass even if its own
        // click wrote nothing.
        picked.Clear();
        if (inPopup) {
            EXPECT_TRUE(PumpUntil([this] { return !popup || !popup->IsOpen(); })) << "the popup frame closes";
        }
        // In the popup round the home page lay beneath the popup all along; in the root round the
        // picker has to go back to it.
        EXPECT_TRUE(PumpUntil([] { return Root()->CurrentSourcePageType() == QLatin1String("HomePage"); }))
            << "the home page shows again";
    }
}

} // namespace
} // namespace Quorbel::Testing
