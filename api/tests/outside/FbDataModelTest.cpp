#include "api/outside/FbDataModel.h"

#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "api/outside/FBAlbum.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeGraph.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using Network::DataModel::InternetAccess;
using nlohmann::json;

class FbDataModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InternetAccess::SetProbe([] { return true; });
        auto signing = keyring->WriteAsync(TokenKey(OutsideAccount::Facebook), "fb-token");
        Settle(signing);
    }
    void TearDown() override { InternetAccess::SetProbe(nullptr); }

    // What the list view does: asks for more while the model says there is.
    template <typename T>
    static void Load(FbDataModel<T>& model)
    {
        if (!model.canFetchMore({}))
            return;
        auto loading = model.LoadMoreItemsAsync(15);
        ASSERT_TRUE(Settle(loading).IsCompletedSuccessfully());
    }

    QStringList AlbumCursors() const
    {
        QStringList cursors;
        for (const FakeRequest& request : graph.RequestsTo("/me/albums"))
            cursors.append(request.Query.hasQueryItem("after") ? request.QueryValue("after") : QStringLiteral("-"));
        return cursors;
    }

    FakeGraph graph;
    std::unique_ptr<FakeRequestSession::Installation> installed = graph.Install();
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    QStringList errors;
    FbSessionManager manager{std::make_shared<KeyringOutsideTokens>(keyring),
                             [this](const QString& text) { errors.append(text); }, [](const QString&) {}};
};

TEST_F(FbDataModelTest, TheCursorOfAPageIsSentWithTheNextAndARepeatedCursorEndsPaging)
{
    // Both pages name the cursor "c": the second must not be asked for again.
    graph.Albums = [](const FakeRequest& request) {
        const QString id = request.Query.hasQueryItem("after") ? "a2" : "a1";
        return json{{"data", {{{"id", id.toStdString()}, {"name", "album"}}}},
                    {"paging", {{"next", "more"}, {"cursors", {{"after", "c"}}}}}};
    };
    FbDataModel<FBAlbum> model(FbDataModel<FBAlbum>::AlbumsKind, {}, &manager);
    Load(model);
    EXPECT_FALSE(model.States()->PagingEnded());
    Load(model);
    EXPECT_TRUE(model.States()->PagingEnded());
    Load(model);
    EXPECT_EQ(AlbumCursors(), (QStringList{"-", "c"}));
    ASSERT_EQ(model.Items().size(), 2);
    EXPECT_EQ(model.Items()[1].Id, "a2");
    EXPECT_EQ(model.Items()[1].CoverPhotoUri, FbSessionManager::coverPhotoDefaultUri);

    // A refresh starts the list again with the cursor it holds.
    auto refreshing = model.Refresh();
    Settle(refreshing);
    EXPECT_EQ(AlbumCursors(), (QStringList{"-", "c", "c"}));
}

TEST_F(FbDataModelTest, APageWithoutANextAddressEndsPaging)
{
    const json answers[] = {
        json{{"data", {{{"id", "a1"}}}}},
        json{{"data", {{{"id", "a1"}}}}, {"paging", {{"cursors", {{"after", "c"}}}}}},
        json{{"data", {{{"id", "a1"}}}}, {"paging", {{"next", ""}, {"cursors", {{"after", "c"}}}}}},
    };
    for (const json& answer : answers) {
        SCOPED_TRACE(answer.dump());
        graph.Albums = [&answer](const FakeRequest&) { return answer; };
        FbDataModel<FBItem> model(FbDataModel<FBItem>::AlbumsKind, {}, &manager);
        Load(model);
        EXPECT_EQ(model.Items().size(), 1);
        EXPECT_TRUE(model.States()->PagingEnded());
    }
}

TEST_F(FbDataModelTest, AnEmptyAlbumIsOneEmptyPageAndAnUnknownKindSendsNothing)
{
    graph.SetAlbumPhotos("a1", json{{"data", json::array()}});
    FbDataModel<FBItem> photos(FbDataModel<FBItem>::PhotosKind, "a1", &manager);
    Load(photos);
    Load(photos);
    EXPECT_EQ(graph.RequestsTo("/a1/photos").size(), 1);
    EXPECT_TRUE(photos.Items().isEmpty());
    EXPECT_TRUE(photos.States()->PagingEnded());
    EXPECT_TRUE(errors.isEmpty());

    FbDataModel<FBItem> other(2, "a1", &manager);
    Load(other);
    EXPECT_EQ(graph.Service.Requests().size(), 1);
    EXPECT_TRUE(other.Items().isEmpty());
}

} // namespace
} // namespace Quorbel
