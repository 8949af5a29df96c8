#include "social/people/ArtistPage.h"

#include "api/answers/FailureText.h"
#include "api/records/community/Photo.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/records/community/ArtistItem.h"
#include "home/tests/HomePageFixture.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoStrip.h"
#include "social/people/ArtistListModel.h"
#include "social/people/ArtistPageSizes.h"
#include "social/people/ArtistRowDelegate.h"
#include "social/people/PeopleRowDelegate.h"
#include "social/profile/ProfilePageNew.h"
#include "social/tests/profile/ShownMessages.h"
#include "social/tests/GoToTopExpectations.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <limits>

namespace Quorbel::Testing {
namespace {

TEST(ArtistPageSizesTest, RowsAndPhotoCellsFollowThePageWidth)
{
    struct Case {
        double width, item, cell;
        int columns;
        double photo;
    };
    const Case cases[] = {{360, 356, 100, 3, 347.0 / 3}, {654, 650, 100, 6, 632.0 / 6}, {655, 651, 150, 4, 159.75},
                          {893, 889, 150, 5, 174.8},     {1200, 881, 150, 5, 173.2},     {100, 96, 100, 1, 93}};
    for (const Case& c : cases) {
        const ArtistPageSizes sizes = ArtistPageSizes::ForWidth(c.width);
        EXPECT_DOUBLE_EQ(sizes.PageWidth, c.width - 2) << c.width;
        EXPECT_DOUBLE_EQ(sizes.ItemWidth, c.item) << c.width;
        EXPECT_DOUBLE_EQ(sizes.minPhotoSize, c.cell) << c.width;
        EXPECT_EQ(sizes.Columns, c.columns) << c.width;
        EXPECT_NEAR(sizes.PhotoItemSize, c.photo, 1e-9) << c.width;
        EXPECT_NEAR(sizes.ItemHeight, c.photo + 60, 1e-9) << c.width;
        EXPECT_DOUBLE_EQ(sizes.PhotoGridViewHeight, sizes.PhotoItemSize) << c.width;
    }
    // The Facebook friends' rows take the wide cells only above 700.
    struct Threshold {
        double width, cell;
    };
    for (const Threshold t : {Threshold{704, 100}, Threshold{705, 150}, Threshold{654, 100}, Threshold{655, 100}}) {
        EXPECT_DOUBLE_EQ(ArtistPageSizes::ForWidth(t.width, 700).minPhotoSize, t.cell) << t.width;
        EXPECT_DOUBLE_EQ(ArtistPageSizes::ForWidth(t.width, 700).ItemWidth, t.width - 4) << t.width;
    }
    for (const double odd : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN()}) {
        const ArtistPageSizes sizes = ArtistPageSizes::ForWidth(odd);
        EXPECT_TRUE(std::isfinite(sizes.PhotoItemSize) && sizes.PhotoItemSize >= 0) << odd;
        EXPECT_EQ(sizes.Columns, 1) << odd;
    }
}

// The top users' page in the real shell against the fake's users.
class ArtistPageTest : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        ProfilePageNew::RegisterPageType();
        ArtistPage::RegisterPageType();
        SignIn();
        LaunchHome();
        Root()->Navigate(QString::fromLatin1(ArtistPage::PageType),
                         QVariantMap{{"UserType", "top"}, {"ArtistPageTitle", "Top Users"}});
        page = qobject_cast<ArtistPage*>(Root()->Content());
        ASSERT_TRUE(page);
        ASSERT_TRUE(PumpUntil([this] { return page->DataModel()->rowCount() >= ArtistPage::PageSize; }));
    }

    void ClickRow(int row, bool onButton) const
    {
        const QRect rect = page->mainView->visualRect(page->DataModel()->index(row));
        // On the person's line: rows with photos have them under it.
        const QPoint point = onButton ? PeopleRowDelegate::ButtonRect(rect, Qt::LeftToRight).center()
                                      : QPoint(rect.left() + 20, rect.top() + PeopleRowDelegate::RowHeight / 2);
        QTest::mouseClick(page->mainView->viewport(), Qt::LeftButton, {}, point);
    }

    // To the end of the list once it is laid out: rows of different heights
    // are laid out after the event loop has run, and before that the list has
    // no end to scroll to.
    void ScrollToTheEnd() const
    {
        QScrollBar* const bar = page->mainView->verticalScrollBar();
        PumpUntil([bar] { return bar->maximum() > 0; });
        bar->setValue(bar->maximum());
    }

    QStringList Ids() const
    {
        QStringList ids;
        for (const auto& user : page->DataModel()->Items())
            ids << user->id();
        return ids;
    }

    ArtistPage* page = nullptr;
};

TEST_F(ArtistPageTest, TheTopUsersComeTenAPage)
{
    const QString path = QStringLiteral("/users/show/top.json");
    ASSERT_GE(service.RequestCount(path), 1);
    const FakeRequest first = service.RequestsTo(path).first();
    EXPECT_EQ(first.QueryValue(QStringLiteral("limit")), QStringLiteral("10"));
    EXPECT_EQ(first.QueryValue(QStringLiteral("offset")), QStringLiteral("0"));
    EXPECT_EQ(page->txtTitle->text(), QStringLiteral("Top Users"));
    ScrollToTheEnd();
    ASSERT_TRUE(PumpUntil([this] { return page->DataModel()->rowCount() == FakeProfiles::TopUsers; }));
    EXPECT_EQ(service.RequestsTo(path).last().QueryValue(QStringLiteral("offset")), QStringLiteral("10"));
}

TEST_F(ArtistPageTest, TheGoToTopButtonShowsWhileScrollingBackUp)
{
    ScrollToTheEnd();
    ASSERT_TRUE(PumpUntil([this] { return page->DataModel()->rowCount() == FakeProfiles::TopUsers; }));
    page->window()->resize(900, 400);
    QScrollBar* const bar = page->mainView->verticalScrollBar();
    ASSERT_TRUE(PumpUntil([bar] { return bar->maximum() >= 6; })) << bar->maximum();
    ExpectGoToTopFollowsTheList(*page->mainView, *page->BtnBorder, *page->mainView);
}

TEST_F(ArtistPageTest, AFollowedUserLeavesAtOnceAndAFailedFollowPutsTheUserBack)
{
    service.Route("POST", QStringLiteral("/following/add/top-0.json"), [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "error"}}, 500);
        answer.DelayMs = 300;
        return answer;
    });
    // Every page first: a shorter list would load its next one meanwhile.
    ScrollToTheEnd();
    ASSERT_TRUE(PumpUntil([this] { return page->DataModel()->rowCount() == FakeProfiles::TopUsers; }));
    const QStringList before = Ids();
    ClickRow(0, true);
    EXPECT_EQ(Ids(), before.mid(1)) << "off the list before the answer";
    ASSERT_TRUE(PumpUntil([&] { return Ids() == before; })) << "back where it was";
    // The page tells why, in the failure's own words.
    ASSERT_TRUE(PumpUntil([&] { return !ShownMessages(app->Window()).isEmpty(); }));
    EXPECT_EQ(ShownMessages(app->Window()), QStringList{FailureText::ServiceFailed()});
    ASSERT_TRUE(CloseShownMessages(app->Window()));

    ClickRow(1, true);
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount(QStringLiteral("/following/add/top-1.json")) == 1; }));
    PumpShortly();
    EXPECT_FALSE(Ids().contains(QStringLiteral("top-1")));
    EXPECT_EQ(Ids().size(), before.size() - 1);
}

TEST_F(ArtistPageTest, EveryRowsButtonLiesInsideTheListBesideItsScrollBar)
{
    ScrollToTheEnd();
    ASSERT_TRUE(PumpUntil([this] { return page->DataModel()->rowCount() == FakeProfiles::TopUsers; }));
    page->window()->resize(900, 400);
    PumpShortly();
    ASSERT_TRUE(page->mainView->verticalScrollBar()->isVisible());
    EXPECT_FALSE(page->mainView->horizontalScrollBar()->isVisible());
    for (int row = 0; row < page->DataModel()->rowCount(); ++row) {
        const QRect button = PeopleRowDelegate::ButtonRect(page->mainView->visualRect(page->DataModel()->index(row)), Qt::LeftToRight);
        EXPECT_LE(button.right(), page->mainView->viewport()->width()) << row;
    }
}

// The rows keep the cells they were laid out in whether the list's scroll
// bar shows or not: cells that changed with the bar would make the bar come
// and go, and left the rows in the cells of a width the list no longer had.
TEST_F(ArtistPageTest, TheRowsKeepTheirCellsWhenTheScrollBarComesOrGoes)
{
    ScrollToTheEnd();
    ASSERT_TRUE(PumpUntil([this] { return page->DataModel()->rowCount() == FakeProfiles::TopUsers; }));
    PumpShortly();
    auto* const rows = dynamic_cast<ArtistRowDelegate*>(page->mainView->itemDelegate());
    ASSERT_TRUE(rows);
    const QModelIndex withPhotos = page->DataModel()->index(3);
    const int height = page->mainView->visualRect(withPhotos).height();
    QScrollBar* const bar = page->mainView->verticalScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(page->mainView));
    // So tall that every row fits: the bar goes.
    page->window()->resize(page->window()->width(), 6000);
    PumpShortly();
    ASSERT_FALSE(bar->isVisibleTo(page->mainView));
    EXPECT_EQ(page->mainView->visualRect(withPhotos).height(), static_cast<int>(rows->Sizes().ItemHeight));
    EXPECT_EQ(page->mainView->visualRect(withPhotos).height(), height);
}

TEST_F(ArtistPageTest, ARowOpensItsUsersProfile)
{
    ClickRow(2, false);
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<ProfilePageNew*>(Root()->Content()) != nullptr; }));
    EXPECT_EQ(qobject_cast<ProfilePageNew*>(Root()->Content())->UserId, QStringLiteral("top-2"));
}

TEST_F(ArtistPageTest, AnArtistsPhotosLieUnderTheirLineAndOpenTheBrowserOverThem)
{
    auto* const rows = dynamic_cast<ArtistRowDelegate*>(page->mainView->itemDelegate());
    ASSERT_TRUE(rows);
    const ArtistPageSizes sizes = rows->Sizes();
    // The list's width beside its scroll bar, shown or not.
    QScrollBar* const bar = page->mainView->verticalScrollBar();
    const int beside = page->mainView->viewport()->width() - (bar->isVisibleTo(page->mainView) ? 0 : bar->sizeHint().width());
    EXPECT_EQ(sizes.ItemWidth, std::min(881.0, static_cast<double>(beside)));
    // top-0 has no photos: the person's line alone; top-3 has three.
    EXPECT_EQ(page->mainView->visualRect(page->DataModel()->index(0)).height(), PeopleRowDelegate::RowHeight);
    const QRect row = page->mainView->visualRect(page->DataModel()->index(3));
    EXPECT_EQ(row.height(), static_cast<int>(sizes.ItemHeight));
    EXPECT_EQ(ArtistRowDelegate::PhotoAt(row, Qt::LeftToRight, QPoint(row.left() + 20, row.top() + 20), sizes, 3), -1) << "the line";

    const int cell = static_cast<int>(sizes.PhotoItemSize + 3);
    const QPoint second(row.left() + cell + cell / 2, row.bottom() - 10);
    ASSERT_EQ(ArtistRowDelegate::PhotoAt(row, Qt::LeftToRight, second, sizes, 3), 1);
    QTest::mouseClick(page->mainView->viewport(), Qt::LeftButton, {}, second);
    PhotoBrowserPopup* browser = nullptr;
    ASSERT_TRUE(PumpUntil([&browser] {
        for (QWidget* const top : QApplication::topLevelWidgets())
            for (PhotoBrowserPopup* const popup : top->findChildren<PhotoBrowserPopup*>())
                if (popup->isVisible())
                    browser = popup;
        return browser != nullptr;
    }));
    EXPECT_EQ(browser->Strip().Source()->Count(), 3) << "the artist's photos";
    EXPECT_EQ(browser->Strip().CurrentPhoto()->id(), QStringLiteral("top-3-photo1"));
    EXPECT_EQ(Root()->Content(), page) << "no profile opened";
    EXPECT_EQ(service.RequestCount(QStringLiteral("/following/add/top-3.json")), 0);
    browser->Close();
}

} // namespace
} // namespace Quorbel::Testing
