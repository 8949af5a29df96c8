/*
 * Runs the network list against a local fake service: paging by offset, following next-page
 * addresses, faults, foreign hosts, cancelling and destruction. Tests build a model from a request
 * controller, scroll it with ScrollToTheEnd and then compare the rows and states with the requests
 * the service recorded. Loads finish on the event loop, so Settled has to run before rows or
 * states are read. ByOffset gives a list that waits for its view, Plain one that loads by itself.
 */
#include "api/tests/lists/FakeListItem.h"

#include "api/tests/lists/SignedInFixture.h"

#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModel.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace Quorbel::Network::DataModel {
namespace {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeListItem;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::PumpUntil;
using Model = NetworkDataModel<FakeListItem>;

class NetworkDataModelTest : public Quorbel::Testing::SignedInFixture {
protected:
    // Always asks for the same path and adds no paging parameters, so further pages can come only
    // from addresses in the answers. The path is captured by value because the controller uses it
    // later.
    static std::shared_ptr<RequestController> Plain(const QString& path)
    {
        return std::make_shared<RequestController>([path](IUrlRequest&) { return path; }, BaseRequestController::Type::Get);
    }
    static void Settled(Model& model)
    {
        // Waits for both flags, as the items count as loaded only when neither is set.
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning() && !model.ItemsLoading(); }));
    }
    // Scrolls like a list view until the model has no more, at most `limit` times.
    static void ScrollToTheEnd(Model& model, int limit = 10)
    {
        // The second fetchMore arrives while the first load is running and must not cause another
        // request; the offset checks would show it as a repeated value. The limit keeps a list
        // that never ends from looping forever.
        for (int i = 0; i < limit && model.canFetchMore({}); ++i) {
            model.fetchMore({});
            model.fetchMore({});
            Settled(model);
        }
    }
    // Keeps the order of arrival and any repeats, so a page asked for twice shows up in the
    // comparison.
    QStringList OffsetsAsked(const QString& path) const
    {
        QStringList offsets;
        for (const FakeRequest& request : service.Requests())
            if (request.Path == path)
                offsets << request.QueryValue("offset");
        return offsets;
    }
};

TEST_F(NetworkDataModelTest, PagesByOffsetThroughThreePagesAndEndsOnTheShortPage)
{
    Model model(ByOffset("items/offset.json", 3));
    // The condition is never true, so this just runs the event loop for 30 ms and gives an
    // unwanted early request the time to appear.
    PumpUntil([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_TRUE(service.Requests().isEmpty()) << "a paging list waits for its view";
    ScrollToTheEnd(model);
    // With a page size of 3, the 7 items arrive as 3, 3 and 1. The last page is short, so offset 9
    // is never asked for.
    EXPECT_EQ(OffsetsAsked("/items/offset.json"), (QStringList{"0", "3", "6"}));
    EXPECT_EQ(Ids(model), (QStringList{"item-0", "item-1", "item-2", "item-3", "item-4", "item-5", "item-6"}));
    EXPECT_TRUE(model.States()->PagingEnded());
    EXPECT_EQ(service.LastRequest().QueryValue("key"), "k3y");

    // A refresh starts again at the first page.
    auto refresh = model.Refresh();
    ASSERT_TRUE(Quorbel::Testing::Settle(refresh).IsCompletedSuccessfully());
    EXPECT_EQ(OffsetsAsked("/items/offset.json").last(), "0");
    EXPECT_EQ(Ids(model), (QStringList{"item-0", "item-1", "item-2"}));
    EXPECT_FALSE(model.States()->PagingEnded());
}

TEST_F(NetworkDataModelTest, FollowsNextPageAddressesFromItsFirstPage)
{
    Model model(Plain("items/pages.json"));
    EXPECT_FALSE(model.IsPageingSupported());
    // No fetchMore was called: without paging support the list loads its first page on its own
    // once the event loop runs.
    ASSERT_TRUE(PumpUntil([&] { return model.rowCount() == 3; }));
    Settled(model);
    EXPECT_TRUE(model.IsPageingSupported()) << "the first answer announced a next page";
    EXPECT_FALSE(model.States()->PagingEnded());
    ScrollToTheEnd(model);
    EXPECT_EQ(Ids(model).size(), 7);
    // Three addresses for 7 items. The last answer ends the paging, but the list still counts as
    // one that supports it.
    EXPECT_EQ(service.RequestCount("/items/pages.json"), 3);
    EXPECT_EQ(service.LastRequest().QueryValue("page"), "3");
    EXPECT_TRUE(model.States()->PagingEnded());
    EXPECT_TRUE(model.IsPageingSupported());

    auto refresh = model.Refresh();
    ASSERT_TRUE(Quorbel::Testing::Settle(refresh).IsCompletedSuccessfully());
    EXPECT_FALSE(service.LastRequest().Query.hasQueryItem("page")) << "back at the first-page address";
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(NetworkDataModelTest, FaultRoutesEndInTheirStates)
{
    // An answer of the null route ends the list quietly, while the other four routes show an error
    // and offer a refresh.
    struct Case {
        QString path;
        bool errorShown;
    } const cases[] = {
        {FakeCommunityService::Fault500Path, true},     {FakeCommunityService::FaultMalformedPath, true},
        {FakeCommunityService::FaultEmptyPath, true},   {FakeCommunityService::FaultDropPath, true},
        {FakeCommunityService::FaultNullPath, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The route constants start with a slash and the controller's paths do not, so the first
        // character is cut off.
        Model model(ByOffset(c.path.mid(1), 3));
        int errors = 0;
        QObject::connect(&model, &NetworkDataModelBase::NetworkErrorOccurred, [&] { ++errors; });
        ScrollToTheEnd(model);
        EXPECT_FALSE(model.canFetchMore({})) << "no fault lets the list ask again by itself";
        // Only a lower bound, since a request may be sent more than once; the error signal,
        // however, must come exactly once.
        EXPECT_GE(service.RequestCount(c.path), 1);
        EXPECT_EQ(errors, c.errorShown ? 1 : 0);
        EXPECT_EQ(model.States()->NetworkErrorVisibility(), c.errorShown ? Visibility::Visible : Visibility::Collapsed);
        EXPECT_EQ(model.States()->RefreshVisibility(), c.errorShown ? Visibility::Visible : Visibility::Collapsed);
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_FALSE(model.States()->IsLoading());
    }
}

TEST_F(NetworkDataModelTest, NextPageOnAnotherHostGoesWithoutTheKeyOrTheServiceHeaders)
{
    FakeCommunityService elsewhere;
    service.Route("GET", "/items/first.json", [&](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"metadata", {{"next_page", elsewhere.Url("/items/more.json").toString().toStdString()}}},
                                 {"response", {{{"id", "a"}}}}});
    });
    elsewhere.Route("GET", "/items/more.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", {{{"id", "b"}}}}});
    });
    Model model(Plain("items/first.json"));
    ASSERT_TRUE(PumpUntil([&] { return model.rowCount() == 1; }));
    Settled(model);
    // One round is enough: the first answer names a single further page, on the other server.
    ScrollToTheEnd(model, 1);
    EXPECT_EQ(Ids(model), (QStringList{"a", "b"}));
    const FakeRequest& own = service.LastRequest();
    const FakeRequest& other = elsewhere.LastRequest();
    EXPECT_EQ(own.QueryValue("key"), "k3y");
    EXPECT_FALSE(other.Query.hasQueryItem("key"));
    for (const QByteArray& header : own.HeaderNames()) {
        const QByteArray name = header.toLower();
        // Only these two headers are held back; ordinary ones may go to both servers.
        const bool serviceHeader = name == "versioncode" || name == "deviceid";
        EXPECT_FALSE(serviceHeader && other.Header(header)) << header.toStdString();
    }
    // Without this check, the loop above would also pass if the service's own request carried no
    // such headers.
    EXPECT_TRUE(own.Header("versioncode")) << "the service's own request carries its headers";
}

TEST_F(NetworkDataModelTest, CancelledRequestsFailUntilRequestingResumes)
{
    Model model(ByOffset("items/offset.json", 3));
    // Called before the first load, so the failure arises locally: the service sees 0 requests and
    // the list shows the error.
    model.CancelRequests();
    ScrollToTheEnd(model);
    EXPECT_EQ(service.RequestCount("/items/offset.json"), 0);
    EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Visible);
    // Has to come before Reload, which would otherwise fail again. Resuming alone does not count
    // as a retry, so the reload is asked for explicitly.
    model.ResumelRequesting();
    model.Reload();
    Settled(model);
    EXPECT_EQ(Ids(model), (QStringList{"item-0", "item-1", "item-2"}));
    EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Collapsed);
}

TEST_F(NetworkDataModelTest, DestroyingAListCancelsItsRequestAndReleasesItsWaiters)
{
    auto model = std::make_unique<Model>(ByOffset(FakeCommunityService::FaultStallPath.mid(1), 3));
    auto waiting = model->LoadMoreItemsAsync(0);
    // The request has to reach the service first, so that the list is destroyed in the middle of a
    // transfer and not before it began.
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(FakeCommunityService::FaultStallPath) == 1; }));
    QElapsedTimer timer;
    timer.start();
    // The waiter outlives the list. It must be released with a normal result of 0 items, not with
    // an error and not left hanging.
    model.reset();
    const auto outcome = Quorbel::Testing::Settle(waiting);
    EXPECT_LT(timer.elapsed(), 500) << "not left for the transfer time-out";
    EXPECT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_EQ(outcome.Value().Count, 0u);
}

} // namespace
} // namespace Quorbel::Network::DataModel
