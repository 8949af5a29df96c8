#include "social/photos/PhotoListPage.h"
#include "social/photos/PhotoPage.h"

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/tests/lists/SignedInFixture.h"
#include "api/tests/support/FakeFeed.h"
#include "shell/widgets/GoToTopButton.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/photos/PhotoTileList.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeFeed;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShellUntil;

class PhotoGridPagesTest : public Testing::SignedInFixture {
protected:
    PhotoGridPagesTest()
    {
        FakeFeed::AddRoutes(service);
        PhotoPage::RegisterPageType();
        PhotoListPage::RegisterPageType();
    }
    ~PhotoGridPagesTest() override { delete frame; }

    template<typename Page>
    Page* Open(const QString& type, const QVariantMap& parameters)
    {
        if (!frame) {
            frame = new PopupFrame;
            frame->resize(900, 700);
            frame->ShowOnRoot();
        }
        EXPECT_TRUE(frame->Navigate(type, parameters));
        return qobject_cast<Page*>(frame->Content());
    }
    static bool Settled(const PhotoGridPage::PhotoList* list, int atLeast)
    {
        return PumpShellUntil([&] { return list && !list->IsLoadRunning() && list->rowCount() >= atLeast; }, 4000);
    }
    QStringList Offsets(const QString& path) const
    {
        QStringList offsets;
        for (const FakeRequest& request : service.RequestsTo(path))
            offsets << request.QueryValue("offset") + u'/' + request.QueryValue("limit");
        return offsets;
    }
    static PhotoBrowserPopup* OpenBrowser()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* browser = qobject_cast<PhotoBrowserPopup*>(widget))
                return browser;
        return nullptr;
    }

    LaunchedApp launched;
    QPointer<PopupFrame> frame;
};

TEST_F(PhotoGridPagesTest, ThePhotoPageListsItsKindThirtyAPageAndKeepsItsListOnReturn)
{
    const QString path = FakeFeed::ShowPrefix + "featured.json";
    PhotoPage* const page = Open<PhotoPage>(
        PhotoPage::PageType, {{"PhotoRequestType", "featured"}, {"PhotoPageTitle", "Featured Images"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PageTitle(), "Featured Images");
    ASSERT_TRUE(Settled(page->DataModel(), 30));
    EXPECT_EQ(Offsets(path).first(), "0/30");
    page->DataModel()->fetchMore({});
    ASSERT_TRUE(Settled(page->DataModel(), 45));
    EXPECT_TRUE(Offsets(path).contains("30/30"));

    // Coming back to the page: its state loads again, with the parameters
    // it was opened with or with others.
    const PhotoGridPage::PhotoList* const list = page->DataModel();
    const int asked = service.RequestCount(path);
    for (const char* type : {"featured", "recent"}) {
        page->OnNavigatedTo({PhotoPage::PageType, QVariantMap{{"PhotoRequestType", type}},
                             Platform::NavigationMode::Back, page});
        EXPECT_EQ(page->DataModel(), list);
        EXPECT_EQ(page->DataModel()->rowCount(), 45);
    }
    Testing::PumpShell(200);
    EXPECT_EQ(service.RequestCount(path), asked) << "coming back reloads nothing";
}

TEST_F(PhotoGridPagesTest, ThePhotoListPageShowsTheItemsListingOrAReadyList)
{
    auto item = std::make_shared<ExploreDataItem>();
    item->title = QStringLiteral("Sunsets");
    item->content_url = service.Url(FakeFeed::SearchPath + "?tag=sunset&limit=8&offset=0").toString();
    PhotoListPage* const page = Open<PhotoListPage>(
        PhotoListPage::PageType, {{"CurrentItem", ExploreItemPipe::Put(item)}});
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(page->PhotoItems(), 8));
    const FakeRequest first = service.RequestsTo(FakeFeed::SearchPath).first();
    EXPECT_EQ(first.QueryValue("tag"), "sunset");
    EXPECT_EQ(first.QueryValue("limit"), "8");
    EXPECT_EQ(page->gridView->model(), page->PhotoItems());

    // A list handed in is shown as it is.
    auto ready = std::make_shared<PhotoGridPage::PhotoList>(ByOffset(FakeFeed::ShowPrefix + "mine.json", 4));
    ready->fetchMore({});
    ASSERT_TRUE(Settled(ready.get(), 4));
    const int searches = service.RequestCount(FakeFeed::SearchPath);
    PhotoListPage* const handed = Open<PhotoListPage>(PhotoListPage::PageType, {{"PhotoItems", QVariant::fromValue(ready)}});
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->PhotoItems(), ready.get());
    EXPECT_EQ(handed->gridView->model(), ready.get());
    Testing::PumpShell(200);
    EXPECT_EQ(service.RequestCount(FakeFeed::SearchPath), searches) << "no listing of its own";
}

TEST_F(PhotoGridPagesTest, AClickOnAPhotoBrowsesThePagesListFromThatPhoto)
{
    PhotoPage* const page = Open<PhotoPage>(PhotoPage::PageType, {{"PhotoRequestType", "recent"}});
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(page->DataModel(), 30));
    PhotoTileList* const grid = page->gridView;
    const QRect third = grid->visualRect(grid->model()->index(2, 0));
    ASSERT_TRUE(third.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    PhotoBrowserPopup* browser = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (browser = OpenBrowser()) != nullptr; }));
    EXPECT_EQ(browser->CurrentIndex(), 2);
    EXPECT_EQ(browser->CurrentPhoto()->id(), "recent-2");
    browser->Close();
    PumpShellUntil([] { return OpenBrowser() == nullptr; }, 1000);
}

TEST_F(PhotoGridPagesTest, TilesAndTheGoToTopButtonFollowTheGrid)
{
    PhotoPage* const page = Open<PhotoPage>(PhotoPage::PageType, {{"PhotoRequestType", "featured"}});
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(page->DataModel(), 30));
    const int width = page->gridView->LayoutWidth();
    ASSERT_GE(width, 640);
    EXPECT_EQ(page->gridView->TileSize().width(), static_cast<int>((width - 6) / 2.0));
    // The two columns fit side by side, once the view's deferred layout ran.
    const QAbstractItemModel* const model = page->gridView->model();
    const auto top = [&](int row) { return page->gridView->visualRect(model->index(row, 0)).top(); };
    EXPECT_TRUE(PumpShellUntil([&] { return top(1) == top(0); }, 5000)) << top(1) << " against " << top(0);
    EXPECT_GT(top(2), top(0));
    QScrollBar* const bar = page->gridView->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 300);
    struct Step {
        int offset;
        bool shown;
    } const steps[] = {{300, false}, {200, true}, {200, true}, {250, false}, {0, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.offset);
        bar->setValue(step.offset);
        EXPECT_EQ(page->BtnBorder->isVisible(), step.shown);
    }
    bar->setValue(300);
    bar->setValue(150);
    ASSERT_TRUE(page->BtnBorder->isVisible());
    QTest::mouseClick(page->BtnBorder->BtnTop, Qt::LeftButton);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
} // namespace Quorbel
