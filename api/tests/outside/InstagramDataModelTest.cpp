#include "api/outside/InstagramDataModel.h"

#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "api/outside/InstagramPageingRequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using Network::DataModel::InternetAccess;
using nlohmann::json;
using C = QuorbelRequestUrlConstructor;

const QString MediaPath = QStringLiteral("/v1/users/u1/media/recent/");

class InstagramDataModelTest : public ::testing::Test {
protected:
    InstagramDataModelTest()
    {
        InternetAccess::SetProbe([] { return true; });
        auto session = std::make_shared<FakeRequestSession>();
        session->ServiceAddresses.SetBaseAddress(OutsideService::Instagram, service.BaseUrl());
        installed = FakeRequestSession::Install(std::move(session));
        // Newest first, "p<n-1>" … "p0"; a page is the posts after max_id.
        service.Route("GET", MediaPath, [this](const FakeRequest& request) {
            json data = json::array();
            const int count = request.QueryValue("count").toInt();
            int next = posts - 1;
            if (request.Query.hasQueryItem("max_id"))
                next = request.QueryValue("max_id").mid(1).toInt() - 1;
            for (; next >= 0 && static_cast<int>(data.size()) < count; --next)
                data.push_back({{"id", QStringLiteral("p%1").arg(next).toStdString()},
                                {"images", {{"thumbnail", {{"url", "http://pics/t.jpg"}, {"width", 150}, {"height", 150}}}}}});
            return FakeAnswer::Json({{"data", data}});
        });
    }
    ~InstagramDataModelTest() override { InternetAccess::SetProbe(nullptr); }

    std::shared_ptr<InstagramPageingRequestController> Controller() const
    {
        auto controller = std::make_shared<InstagramPageingRequestController>(
            [](IUrlRequest& request) { return C::GetInstagramBaseUrl(request); },
            [](IUrlRequest& request) { return C::GetInstagramMyImagesUrl(request); }, BaseRequestController::Type::Get);
        controller->PageSizeKey = "count";
        controller->OffestKey = "max_id";
        controller->Parameters().Set("user_id", "u1");
        controller->SetAuthorizationProparty({"Bearer", "ig-token"});
        return controller;
    }

    // What the list view does: asks for more while the model says there is.
    static void ScrollToEnd(InstagramDataModel& model)
    {
        for (int i = 0; i < 10 && model.canFetchMore({}); ++i) {
            auto loading = model.LoadMoreItemsAsync(20);
            ASSERT_TRUE(Settle(loading).IsCompletedSuccessfully());
        }
    }

    QStringList Cursors() const
    {
        QStringList cursors;
        for (const FakeRequest& request : service.Requests()) {
            EXPECT_EQ(request.QueryValue("count"), "20");
            EXPECT_EQ(request.Header("Authorization"), QByteArray("Bearer ig-token"));
            EXPECT_FALSE(request.Query.hasQueryItem("access_token"));
            cursors.append(request.Query.hasQueryItem("max_id") ? request.QueryValue("max_id") : QStringLiteral("-"));
        }
        return cursors;
    }

    FakeCommunityService service;
    std::unique_ptr<FakeRequestSession::Installation> installed;
    int posts = 45;
};

TEST_F(InstagramDataModelTest, PagesOfTwentyAfterTheLastPostUntilAnEmptyPage)
{
    struct Case {
        int posts;
        QStringList cursors;
    } const cases[] = {
        {45, {"-", "p25", "p5", "p0"}},
        {20, {"-", "p0"}},
        {0, {"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posts);
        posts = c.posts;
        const int before = static_cast<int>(service.Requests().size());
        InstagramDataModel model(Controller());
        ScrollToEnd(model);
        EXPECT_EQ(model.Items().size(), c.posts);
        EXPECT_TRUE(model.States()->PagingEnded());
        EXPECT_EQ(Cursors().mid(before), c.cursors);
    }
}

TEST_F(InstagramDataModelTest, ReadsThePostsImages)
{
    InstagramDataModel model(Controller());
    ScrollToEnd(model);
    ASSERT_FALSE(model.Items().isEmpty());
    EXPECT_EQ(model.Items().first()->id, "p44");
    EXPECT_EQ(model.Items().first()->images.thumbnail.urlx(), "http://pics/t.jpg");
    EXPECT_EQ(model.Items().first()->images.thumbnail.width, 150);
    EXPECT_TRUE(model.Items().first()->images.standard_resolution.url.isEmpty());
}

} // namespace
} // namespace Quorbel
