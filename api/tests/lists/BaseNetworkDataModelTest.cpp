/*
 * Drives the paging list model through ScriptedListModel, which records each request and lets the
 * test decide when and how it is answered. A test asks for a page, checks the request's offset,
 * answers or fails it by its index, and then runs the event loop until the load has finished.
 * After that it checks the items and the states that the page's panels show. An answer takes
 * effect only once the loop has run, so the waits between steps are needed.
 */
#include "api/tests/lists/ScriptedListModel.h"

#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QListView>

#include <gtest/gtest.h>

namespace Quorbel::Network::DataModel {
namespace {

using Quorbel::Testing::PumpUntil;
using Quorbel::Testing::ScriptedListModel;

// Replaces the connection check with the online flag, so tests can go offline without touching the
// network.
class BaseNetworkDataModelTest : public testing::Test {
protected:
    // The probe reads the flag on each call through this, so a test may change it midway. TearDown
    // removes the probe before the fixture it points to is destroyed.
    void SetUp() override { InternetAccess::SetProbe([this] { return online; }); }
    void TearDown() override { InternetAccess::SetProbe(nullptr); }

    // What the list view does: asks for more while the model says there is.
    static void ViewScrolls(ScriptedListModel& model, int times = 1)
    {
        // canFetchMore is asked again each round, as an earlier fetch may have changed the answer.
        for (int i = 0; i < times; ++i)
            if (model.canFetchMore({}))
                model.fetchMore({});
    }
    static void Pump()
    {
        // The condition is never met, so this runs the event loop for the full 20 ms. It gives
        // queued work its chance before a test claims that nothing more was requested.
        PumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    bool online = true;
};

TEST_F(BaseNetworkDataModelTest, PagesThroughThreePagesAndEndsOnTheShortPageWithoutSkippingOrDoubling)
{
    ScriptedListModel model;
    Pump();
    EXPECT_TRUE(model.Requests.empty()) << "a paging model waits for the view";
    // With pages of three, 8 items arrive as 3, 3 and 2; the short third page is what ends paging.
    const int total = 8;
    for (std::size_t page = 0; page < 3; ++page) {
        ViewScrolls(model, 4); // repeated asks while the page loads join it
        ASSERT_EQ(model.Requests.size(), page + 1);
        EXPECT_TRUE(model.States()->IsLoading());
        model.AnswerFrom(page, total);
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    }
    std::vector<int> offsets;
    for (const auto& request : model.Requests)
        offsets.push_back(request.offset);
    EXPECT_EQ(offsets, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(model.Items(), ScriptedListModel::Page(0, 8) + ScriptedListModel::Page(3, 8) + ScriptedListModel::Page(6, 8));
    EXPECT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.States()->ItemCount(), 8);
    EXPECT_TRUE(model.States()->PagingEnded());
    EXPECT_FALSE(model.States()->IsLoading());
    EXPECT_FALSE(model.canFetchMore({}));
    ViewScrolls(model);
    // Scrolling on after the end must not send a fourth request.
    EXPECT_EQ(model.Requests.size(), 3u);
}

TEST_F(BaseNetworkDataModelTest, JoinedCallersAllGetTheCountOfTheOneLoad)
{
    ScriptedListModel model;
    // The two calls ask for different amounts, yet share one request and both get its count.
    auto first = model.LoadMoreItemsAsync(50);
    auto second = model.LoadMoreItemsAsync(1);
    ASSERT_EQ(model.Requests.size(), 1u);
    // Items already repeated in the page are counted but not added twice.
    model.Answer(0, PageAnswer<QString>::Items({"a", "b", "a"}));
    EXPECT_EQ(Quorbel::Testing::Settle(first).Value().Count, 3u);
    EXPECT_EQ(Quorbel::Testing::Settle(second).Value().Count, 3u);
    EXPECT_EQ(model.Items(), (QStringList{"a", "b"}));
    // The next page moves on once; items the list holds already are skipped.
    auto third = model.LoadMoreItemsAsync(0);
    ASSERT_EQ(model.Requests.size(), 2u);
    // The offset counts the items delivered, not those kept: the list holds two, but the first
    // page had three. Going by the list's size would ask for part of that page again.
    EXPECT_EQ(model.Requests[1].offset, 3);
    model.Answer(1, PageAnswer<QString>::Items({"b", "c", "d"}));
    EXPECT_EQ(Quorbel::Testing::Settle(third).Value().Count, 3u);
    EXPECT_EQ(model.Items(), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(BaseNetworkDataModelTest, FailuresShowTheErrorAndBlockPagingUntilAReloadRetriesTheSamePage)
{
    struct Case {
        const char* name;
        bool raise; // a failed send, else an answer that reports an error
    } const cases[] = {{"failed send", true}, {"error answer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedListModel model;
        int errors = 0;
        QObject::connect(&model, &NetworkDataModelBase::NetworkErrorOccurred, [&] { ++errors; });
        // The first page succeeds, so the failure hits the second one and there are items to keep.
        ViewScrolls(model);
        model.AnswerFrom(0, 10);
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
        ViewScrolls(model);
        PageAnswer<QString> failed;
        failed.Error = std::make_exception_ptr(std::runtime_error("HTTP 500"));
        // Both ways of failing must leave the same state: one error signal, the error panels
        // visible and paging blocked but not ended.
        if (c.raise)
            model.Fail(1);
        else
            model.Answer(1, failed);
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Visible);
        EXPECT_EQ(model.States()->RefreshVisibility(), Visibility::Visible);
        EXPECT_EQ(model.States()->PagingErrorVisibility(), Visibility::Visible);
        EXPECT_FALSE(model.States()->PagingEnded());
        EXPECT_FALSE(model.canFetchMore({}));
        EXPECT_EQ(model.rowCount(), 3) << "a failed page keeps what the list holds";

        // The request goes out at once, without running the event loop.
        model.ReloadCommand()->Execute({});
        ASSERT_EQ(model.Requests.size(), 3u);
        EXPECT_EQ(model.Requests[2].offset, 3) << "the retry asks for the page that failed";
        // The error panel disappears when the retry starts, before its answer is known.
        EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Collapsed);
        model.AnswerFrom(2, 10);
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
        EXPECT_EQ(model.rowCount(), 6);
        EXPECT_TRUE(model.canFetchMore({}));
        // Online without an error showing, a reload does nothing.
        model.Reload();
        EXPECT_EQ(model.Requests.size(), 3u);
    }
}

TEST_F(BaseNetworkDataModelTest, ReloadFollowsTheConnectionAndTheErrorPanel)
{
    ScriptedListModel model;
    // Reload acts when offline without an error or online with one. In the other two combinations
    // it does nothing.
    online = false;
    model.Reload(); // offline with no error yet: the load runs and fails
    ASSERT_EQ(model.Requests.size(), 1u);
    model.Fail(0);
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    model.Reload(); // offline with the error showing: nothing
    EXPECT_EQ(model.Requests.size(), 1u);
    online = true;
    // Back online with the error still showing, so this one runs.
    auto reload = model.ReloadAsync();
    ASSERT_EQ(model.Requests.size(), 2u);
    model.AnswerFrom(1, 2);
    EXPECT_TRUE(Quorbel::Testing::Settle(reload).IsCompletedSuccessfully());
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(BaseNetworkDataModelTest, NullAnswerEndsPagingInsteadOfAskingAgain)
{
    ScriptedListModel model;
    ViewScrolls(model);
    // An answer with neither items nor an error. Taken as an ordinary page it would leave the
    // offset where it was, and the view would ask for the same page without end.
    model.Answer(0, PageAnswer<QString>{});
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    EXPECT_TRUE(model.States()->PagingEnded());
    EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Collapsed);
    ViewScrolls(model, 3);
    EXPECT_EQ(model.Requests.size(), 1u);
}

TEST_F(BaseNetworkDataModelTest, RefreshBesideARunningLoadKeepsOnlyTheRefreshedList)
{
    ScriptedListModel model;
    ViewScrolls(model);
    model.AnswerFrom(0, 20);
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    ViewScrolls(model); // page 2 under way
    ASSERT_EQ(model.Requests.size(), 2u);

    // The refresh starts from offset 0 while request 1 is still open, so two requests wait for an
    // answer at the same time.
    auto refresh = model.Refresh();
    ASSERT_EQ(model.Requests.size(), 3u) << "a refresh does not wait for the running load";
    EXPECT_EQ(model.Requests[2].offset, 0);
    EXPECT_EQ(model.rowCount(), 3) << "the old items stay until the refresh's answer";
    model.Answer(2, PageAnswer<QString>::Items({"new-0", "new-1", "new-2"}));
    EXPECT_TRUE(Quorbel::Testing::Settle(refresh).IsCompletedSuccessfully());
    EXPECT_EQ(model.Items(), (QStringList{"new-0", "new-1", "new-2"}));
    // The page that was asked for before the refresh no longer belongs.
    model.AnswerFrom(1, 20);
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    EXPECT_EQ(model.Items(), (QStringList{"new-0", "new-1", "new-2"}));
    EXPECT_FALSE(model.States()->IsLoading());
    ViewScrolls(model);
    ASSERT_EQ(model.Requests.size(), 4u);
    // The offset follows from the refreshed page alone; the dropped page has not moved it on to 6.
    EXPECT_EQ(model.Requests[3].offset, 3);
}

TEST_F(BaseNetworkDataModelTest, RefreshWithAnErrorAnswerClearsTheListAndAFailedOneKeepsIt)
{
    ScriptedListModel model;
    ViewScrolls(model);
    model.AnswerFrom(0, 20);
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    auto failedRefresh = model.Refresh();
    // A send that fails brings no new answer, so the three old items stay. An error answer further
    // down does count as the refresh's result and empties the list.
    model.Fail(1);
    Quorbel::Testing::Settle(failedRefresh);
    EXPECT_EQ(model.rowCount(), 3);
    auto errorRefresh = model.Refresh();
    PageAnswer<QString> error;
    error.Error = std::make_exception_ptr(std::runtime_error("HTTP 500"));
    model.Answer(2, error);
    Quorbel::Testing::Settle(errorRefresh);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Visible);
    // Even with an empty list the error blocks paging, so scrolling alone does not retry.
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(BaseNetworkDataModelTest, SinglePageModelLoadsOnItsOwnAndShowsItsEmptyState)
{
    for (const bool noDataHandled : {false, true}) {
        // Passing false makes a model with a single page. It offers the view nothing to fetch and
        // starts its load by itself once the event loop runs.
        ScriptedListModel model(false);
        model.SetIsNoDataHandeled(noDataHandled);
        EXPECT_FALSE(model.canFetchMore({}));
        ASSERT_TRUE(PumpUntil([&] { return !model.Requests.empty(); }));
        model.Answer(0, PageAnswer<QString>::Items({}));
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
        EXPECT_EQ(model.States()->ItemCount(), 0);
        EXPECT_TRUE(model.States()->PagingEnded());
        // The empty-list notice shows only if the model has not been told that this case is
        // handled elsewhere.
        EXPECT_EQ(model.States()->ContentNoDataVisibility(), noDataHandled ? Visibility::Collapsed : Visibility::Visible);
    }
}

TEST_F(BaseNetworkDataModelTest, ARefreshAskedBeforeTheFirstLoadStartsIsThatLoad)
{
    // A page may refresh a single-page list it has just made (a second tap
    // on its tab): the queued first load must not add the list once more.
    ScriptedListModel model(false);
    // Called before the event loop has run, so the model's own first load is still queued.
    auto refresh = model.Refresh();
    ASSERT_EQ(model.Requests.size(), 1u);
    Pump();
    EXPECT_EQ(model.Requests.size(), 1u) << "the first load was taken by the refresh";
    model.Answer(0, PageAnswer<QString>::Items({"a", "b"}));
    EXPECT_TRUE(Quorbel::Testing::Settle(refresh).IsCompletedSuccessfully());
    Pump();
    // Normally there is nothing to answer here. If a second load did go out, its different items
    // would show up in the final comparison.
    for (std::size_t late = 1; late < model.Requests.size(); ++late)
        model.Answer(late, PageAnswer<QString>::Items({"old-a", "old-b"}));
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    EXPECT_EQ(model.Items(), (QStringList{"a", "b"})) << model.Items().join(',').toStdString();
}

TEST_F(BaseNetworkDataModelTest, AListViewLoadsPagesUntilItsViewportIsFull)
{
    ScriptedListModel model;
    QListView view;
    // High enough that three rows leave space, which makes the view ask for a second page without
    // any scrolling.
    view.resize(200, 300);
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(PumpUntil([&] { return !model.Requests.empty(); })) << "the view asks for the first page";
    Pump();
    EXPECT_EQ(model.Requests.size(), 1u) << "while it loads, the view's further asks join it";
    model.AnswerFrom(0, 100);
    ASSERT_TRUE(PumpUntil([&] { return model.Requests.size() == 2; })) << "three rows do not fill the view";
    EXPECT_EQ(model.Requests[1].offset, 3);
    // With a total of 4, the page from offset 3 holds one item. It is short and ends paging,
    // although the view still has room.
    model.AnswerFrom(1, 4); // the short last page
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    Pump();
    EXPECT_EQ(model.Requests.size(), 2u);
    EXPECT_EQ(view.model()->rowCount(), 4);
}

} // namespace
} // namespace Quorbel::Network::DataModel
