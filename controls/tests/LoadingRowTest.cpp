#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/ModelStates.h"
#include "api/tests/lists/ScriptedListModel.h"
#include "controls/lists/RefreshableGridView.h"
#include "controls/lists/RefreshableListView.h"
#include "controls/tests/support/LoadingRowProbe.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QConcatenateTablesProxyModel>
#include <QIdentityProxyModel>
#include <QImage>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace Quorbel {
namespace {

using Testing::ScriptedListModel;
using Testing::ShownLoadingRow;

// How a page puts its network list in front of the view.
struct Wrapping {
    const char* name;
    std::function<QAbstractItemModel*(ScriptedListModel&)> wrap;
};

class LoadingRowTest : public ::testing::TestWithParam<int> {
protected:
    static const Wrapping& Wrap() { return Wrappings()[GetParam()]; }
    static const std::vector<Wrapping>& Wrappings()
    {
        static const std::vector<Wrapping> all = {
            {"the list itself", [](ScriptedListModel& list) -> QAbstractItemModel* { return &list; }},
            {"behind an identity proxy",
             [](ScriptedListModel& list) -> QAbstractItemModel* {
                 auto* proxy = new QIdentityProxyModel(&list);
                 proxy->setSourceModel(&list);
                 return proxy;
             }},
            {"after a header row",
             [](ScriptedListModel& list) -> QAbstractItemModel* {
                 auto* concatenation = new QConcatenateTablesProxyModel(&list);
                 concatenation->addSourceModel(new QStringListModel({QStringLiteral("header")}, concatenation));
                 auto* proxy = new QIdentityProxyModel(concatenation);
                 proxy->setSourceModel(&list);
                 concatenation->addSourceModel(proxy);
                 return concatenation;
             }},
        };
        return all;
    }

    void SetUp() override
    {
        view.setModel(Wrap().wrap(list));
        view.resize(300, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        fullViewport = view.viewport()->height();
    }

    // The next page asked for, as the view does while it has room and a
    // page does behind a header row (a concatenation does not pass the
    // view's requests on); a second ask joins the first.
    bool AskNextPage(std::size_t requests)
    {
        list.fetchMore({});
        return QTest::qWaitFor([&] { return list.Requests.size() == requests; }, 2000);
    }

    // The first page answered and the next one under way.
    bool FirstPageShownAndNextAsked()
    {
        if (!AskNextPage(1))
            return false;
        EXPECT_EQ(ShownLoadingRow(view), nullptr) << "the first page has the page's own indicator";
        list.AnswerFrom(0, 10);
        return QTest::qWaitFor([&] { return list.rowCount() == 3; }, 2000) && AskNextPage(2);
    }

    ScriptedListModel list;
    RefreshableListView view;
    int fullViewport = 0;
};

TEST_P(LoadingRowTest, ShowsUnderTheItemsWhileTheNextPageLoads)
{
    SCOPED_TRACE(Wrap().name);
    ASSERT_TRUE(FirstPageShownAndNextAsked());
    QString why;
    const LoadingRow* row = ShownLoadingRow(view, &why);
    ASSERT_NE(row, nullptr) << why.toStdString();
    EXPECT_EQ(row->Text(), QStringLiteral("Loading…"));
    EXPECT_EQ(view.viewport()->height(), fullViewport) << "the list's layout stays as it is";

    list.AnswerFrom(1, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 6; }, 2000));
    ASSERT_TRUE(AskNextPage(3));
    EXPECT_NE(ShownLoadingRow(view), nullptr) << "the third page";
    list.AnswerFrom(2, 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 7; }, 2000));
    EXPECT_TRUE(list.States()->PagingEnded());
    EXPECT_EQ(ShownLoadingRow(view), nullptr) << "paging has ended";
    EXPECT_EQ(view.viewport()->height(), fullViewport);
}

TEST_P(LoadingRowTest, AFailedPageAndARefreshShowNoRow)
{
    SCOPED_TRACE(Wrap().name);
    ASSERT_TRUE(FirstPageShownAndNextAsked());
    list.Fail(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.IsLoadRunning(); }, 2000));
    EXPECT_EQ(ShownLoadingRow(view), nullptr);
    EXPECT_EQ(view.viewport()->height(), fullViewport);

    // A refresh has the pull's indicator at the top.
    const std::size_t asked = list.Requests.size();
    auto refresh = list.Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.Requests.size() > asked; }, 2000));
    EXPECT_EQ(ShownLoadingRow(view), nullptr);
    list.AnswerFrom(asked, 10);
    EXPECT_TRUE(Testing::Settle(refresh).IsCompletedSuccessfully());
    EXPECT_EQ(ShownLoadingRow(view), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Wrappings, LoadingRowTest, ::testing::Range(0, 3));

TEST(LoadingRowSwapTest, FollowsTheListSwappedInBehindTheHeaderAndForgetsTheOldOne)
{
    QConcatenateTablesProxyModel concatenation;
    QStringListModel header({QStringLiteral("header")});
    concatenation.addSourceModel(&header);
    ScriptedListModel old;
    ScriptedListModel next;
    concatenation.addSourceModel(&old);
    RefreshableGridView view;
    view.setModel(&concatenation);
    view.resize(300, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The pages asked of the list itself, as the explore page asks its
    // photos' model: the first one answered, the second under way.
    const auto firstPageShownAndNextAsked = [](ScriptedListModel& list) {
        list.fetchMore({});
        list.AnswerFrom(0, 10);
        if (!QTest::qWaitFor([&] { return list.rowCount() == 3; }, 2000))
            return false;
        list.fetchMore({});
        return list.Requests.size() == 2u;
    };
    ASSERT_TRUE(firstPageShownAndNextAsked(old));
    ASSERT_NE(ShownLoadingRow(view), nullptr);

    concatenation.removeSourceModel(&old);
    EXPECT_EQ(ShownLoadingRow(view), nullptr) << "the list that loads is gone from the view";
    concatenation.addSourceModel(&next);
    ASSERT_TRUE(firstPageShownAndNextAsked(next));
    EXPECT_NE(ShownLoadingRow(view), nullptr);
    old.AnswerFrom(1, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !old.IsLoadRunning(); }, 2000));
    EXPECT_NE(ShownLoadingRow(view), nullptr) << "the old list's answer does not end the new list's load";
    next.AnswerFrom(1, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.IsLoadRunning(); }, 2000));
    EXPECT_EQ(ShownLoadingRow(view), nullptr);
}

// The page's cover (the chrome's loading indicator, which also takes the
// input) stands for the first page; while the list's row shows a further
// page, the page stays usable. A list shown without a row keeps the cover.
TEST(LoadingRowPageCoverTest, CoversThePageForTheFirstPageOnlyWhileAViewShowsTheRow)
{
    ScriptedListModel list;
    const Network::DataModel::DataModelPageAdapter cover(list);
    auto view = std::make_unique<RefreshableListView>();
    view->setModel(&list);
    list.fetchMore({});
    ASSERT_EQ(list.Requests.size(), 1u);
    EXPECT_TRUE(cover.LoadingVisibility()) << "the first page";
    list.AnswerFrom(0, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 3; }, 2000));
    list.fetchMore({});
    ASSERT_EQ(list.Requests.size(), 2u);
    EXPECT_FALSE(cover.LoadingVisibility()) << "the row shows the second page";

    view.reset();
    EXPECT_TRUE(cover.LoadingVisibility()) << "no view shows a row any more";
    list.AnswerFrom(1, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.IsLoadRunning(); }, 2000));
    EXPECT_FALSE(cover.LoadingVisibility());
}

// The ring leads the words: at their left, or at their right when the list
// reads right to left.
TEST(LoadingRowDirectionTest, TheRingLeadsTheWordsInEitherDirection)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        LoadingRow row;
        QPalette colours = row.palette();
        colours.setColor(QPalette::Base, Qt::black);
        colours.setColor(QPalette::Mid, Qt::black);
        colours.setColor(QPalette::Text, Qt::white);
        colours.setColor(QPalette::Highlight, Qt::red);
        row.setPalette(colours);
        row.setLayoutDirection(direction);
        row.resize(row.sizeHint() + QSize(60, 0));
        const QImage painted = row.grab().toImage();
        // The columns where red (the ring) and light grey or white (the
        // words) were drawn.
        int ringLeft = painted.width(), ringRight = -1, textLeft = painted.width(), textRight = -1;
        for (int x = 0; x < painted.width(); ++x)
            for (int y = 0; y < painted.height(); ++y) {
                const QColor pixel = painted.pixelColor(x, y);
                if (pixel.red() > 150 && pixel.green() < 80) {
                    ringLeft = std::min(ringLeft, x);
                    ringRight = std::max(ringRight, x);
                } else if (pixel.green() > 150 && std::abs(pixel.red() - pixel.green()) < 30) {
                    textLeft = std::min(textLeft, x);
                    textRight = std::max(textRight, x);
                }
            }
        ASSERT_GE(ringRight, 0) << "the ring is drawn";
        ASSERT_GE(textRight, 0) << "the words are drawn";
        if (direction == Qt::RightToLeft)
            EXPECT_GT(ringLeft, textRight);
        else
            EXPECT_LT(ringRight, textLeft);
        // Together they stay in the middle of the plate.
        EXPECT_LE(std::abs((std::min(ringLeft, textLeft) + std::max(ringRight, textRight)) / 2 - row.width() / 2), 3);
    }
}

} // namespace
} // namespace Quorbel
