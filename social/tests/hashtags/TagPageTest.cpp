#include "social/hashtags/TagPage.h"
#include "social/hashtags/TagLayout.h"
#include "social/hashtags/TagListView.h"

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagItem.h"
#include "api/tests/support/FakeHashtags.h"
#include "controls/network/NetworkErrorControl.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/tests/PageFrameFixture.h"
#include "social/browser/PhotoBrowserPopup.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeHashtags;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

TEST(TagLayout, RowsAreAtMost881WideWithNinetyOnePixelColumns)
{
    struct Case {
        double width;
        double itemWidth;
        int columns;
    } const cases[] = {{893, 885, 9}, {894, 881, 9}, {1400, 881, 9}, {400, 392, 4}, {99, 91, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const TagLayout layout = TagLayout::ForWidth(c.width);
        EXPECT_DOUBLE_EQ(layout.ItemWidth, c.itemWidth);
        EXPECT_DOUBLE_EQ(layout.PageWidth, c.width - 2);
        EXPECT_EQ(layout.Columns, c.columns);
        EXPECT_DOUBLE_EQ(layout.PhotoItemSize, (c.itemWidth - 3.0 * c.columns) / c.columns);
        EXPECT_DOUBLE_EQ(layout.ItemHeight, layout.PhotoItemSize + 4 + 42);
    }
    // Too narrow for one square: sizes stay zero, never a division by none.
    const TagLayout narrow = TagLayout::ForWidth(40);
    EXPECT_EQ(narrow.Columns, 0);
    EXPECT_EQ(narrow.PhotoItemSize, 0);
}

class TagPageTest : public Testing::PageFrameFixture {
protected:
    TagPageTest()
    {
        FakeHashtags::AddRoutes(service);
        TagPage::RegisterPageType();
        Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("HashtagPage"));
    }
    TagPage* Open(const QString& type, int width = 1000)
    {
        NewFrame(width, 800);
        EXPECT_TRUE(frame->Navigate(TagPage::PageType, QVariantMap{{QStringLiteral("TagType"), type},
                                                                   {QStringLiteral("TagPageTitle"), "Popular tags"}}));
        page = qobject_cast<TagPage*>(frame->Content());
        return page;
    }
    bool Loaded() const
    {
        return PumpShellUntil(
            [this] { return page->DataModel() && page->DataModel()->rowCount() > 0 && !page->DataModel()->IsLoadRunning(); },
            5000);
    }
    QPoint Centre(const QRect& rect) const { return rect.center(); }

    QPointer<TagPage> page;
};

TEST_F(TagPageTest, TheListIsPagedByTheKindOfTags)
{
    {
        const TagPage unshown;
        EXPECT_EQ(unshown.PhotoItemSize(), 0) << "no size before the first layout";
    }
    const int before = service.RequestCount(QStringLiteral("/tags/show/popular.json"));
    ASSERT_TRUE(Open(QStringLiteral("popular"), 1000));
    ASSERT_TRUE(Loaded());
    FakeRequest first;
    for (const FakeRequest& request : service.Requests())
        if (request.Path == QLatin1String("/tags/show/popular.json"))
            first = request;
    EXPECT_EQ(first.QueryValue("offset"), "0");
    EXPECT_EQ(first.QueryValue("limit"), QString::number(TagPage::PageSize));
    EXPECT_FALSE(first.Query.hasQueryItem("type"));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/tags/show/popular.json")) - before, 1);
    EXPECT_EQ(page->DataModel()->rowCount(), FakeHashtags::TagCount);
    EXPECT_EQ(page->PageTitle(), QStringLiteral("Popular tags"));
    EXPECT_GT(page->PhotoItemSize(), 0);
}

TEST_F(TagPageTest, AServiceThatSendsEveryTagAtOnceFillsOnePage)
{
    const QString base = FakeHashtags::Base(service);
    service.Route("GET", QStringLiteral("/tags/show/top.json"), [base](const FakeRequest&) {
        FakeRequest all; // the paging asked for is ignored
        return FakeAnswer::Json(FakeHashtags::TagsAnswer(all, 25, base));
    });
    ASSERT_TRUE(Open(QStringLiteral("top"), 600));
    ASSERT_TRUE(Loaded());
    // Scrolling to the end asks the list for more, as a user's would.
    for (int i = 0; i < 5; ++i) {
        page->TagList->scrollToBottom();
        if (page->DataModel()->canFetchMore({}))
            page->DataModel()->fetchMore({});
        PumpShell(100);
    }
    EXPECT_EQ(page->DataModel()->rowCount(), 25);
    EXPECT_EQ(service.RequestCount(QStringLiteral("/tags/show/top.json")), 1);
}

TEST_F(TagPageTest, ADeepLinkKindStaysOneEscapedPathSegment)
{
    service.Route("GET", QStringLiteral("/tags/show/../users/update.json"),
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}, {"response", nlohmann::json::array()}}); });
    const int before = service.Requests().size();
    ASSERT_TRUE(Open(QStringLiteral("../users/update")));
    ASSERT_TRUE(PumpShellUntil([&] { return service.Requests().size() > before; }, 5000));
    const FakeRequest request = service.Requests().last();
    EXPECT_TRUE(request.RawTarget.startsWith("/tags/show/..%2Fusers%2Fupdate.json?")) << request.RawTarget.toStdString();
    for (const FakeRequest& sent : service.Requests().mid(before))
        EXPECT_FALSE(sent.Path.startsWith(QStringLiteral("/users/update"))) << sent.RawTarget.toStdString();
}

TEST_F(TagPageTest, ATagOpensItsHashtagPageAndAStripPhotoBrowsesThatTagsPhotos)
{
    ASSERT_TRUE(Open(QStringLiteral("popular")));
    ASSERT_TRUE(Loaded());
    TagListView* const list = page->TagList;
    PumpShell(50);

    // The second tag has no follow state: it opens unfollowed.
    const QModelIndex second = list->model()->index(1, 0);
    const std::shared_ptr<TagItem> tag = list->TagAt(second);
    ASSERT_TRUE(tag);
    ASSERT_FALSE(tag->Is_follow().has_value());
    const std::shared_ptr<Photo> third = tag->Photos()->at(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Centre(list->PhotoRect(second, 2)));
    PhotoBrowserPopup* const browser = OpenedBrowser();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->CurrentPhoto(), third);
    EXPECT_EQ(browser->CurrentIndex(), 2);
    // Paging runs through this tag's photos and ends at its last one.
    for (int i = 0; i < 20; ++i) {
        browser->GoNext();
        PumpShellUntil([browser] { return !browser->IsAnimationRunning(); }, 1000);
    }
    EXPECT_EQ(browser->CurrentPhoto(), tag->Photos()->last());
    browser->deleteLater();
    PumpShell();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Centre(list->TitleRect(second)));
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("HashtagPage"); }));
    const auto item = ExploreItemPipe::Take(frame->CurrentParameter().toMap().value(QStringLiteral("CurrentItem")));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title, tag->tag);
    EXPECT_FALSE(item->is_follow);
    EXPECT_FALSE(frame->CurrentParameter().toMap().contains(QStringLiteral("RwkParam")));
}

TEST_F(TagPageTest, TheServiceUnreachableShowsTheErrorBarAndRetryFillsTheList)
{
    bool down = true;
    const QString base = FakeHashtags::Base(service);
    service.Route("GET", QStringLiteral("/tags/show/top.json"), [&down, base](const FakeRequest& request) {
        if (down)
            return FakeAnswer::Drop();
        return FakeAnswer::Json(FakeHashtags::TagsAnswer(request, 3, base));
    });
    ASSERT_TRUE(Open(QStringLiteral("top")));
    ASSERT_TRUE(PumpShellUntil([this] { return page->ListError->isVisible(); }, 5000));
    down = false;
    QTest::mouseClick(page->ListError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(page->DataModel()->rowCount(), 3);
    EXPECT_FALSE(page->ListError->isVisible());
}

} // namespace
} // namespace Quorbel
