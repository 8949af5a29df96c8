/*
 * Feeds one search answer and its follow-up stream to two kinds of list model and checks that both
 * split the cards alike. The fixture registers both routes in its constructor, before a test
 * creates a model. Stream then loads two pages, the first from the cards and the second from the
 * address the endless card names, and collects the ids to compare.
 */
#include "api/tests/lists/SignedInFixture.h"

#include "api/lists/InfiniteCardModels.h"
#include "api/lists/ToolsSearchDataModel.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel::Network::DataModel {
namespace {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::PumpUntil;

class InfiniteCardModelsTest : public Quorbel::Testing::SignedInFixture {
protected:
    InfiniteCardModelsTest()
    {
        // Built up front and captured by value, because the handler runs after the constructor has
        // returned.
        const std::string stream = service.Url("/stickers/stream.json").toString().toStdString();
        service.Route("GET", "/search/stickers.json", [stream](const FakeRequest&) {
            const auto sticker = [](const char* id) {
                return nlohmann::json{{"id", id}, {"type", "sticker"}, {"url", std::string("https://img.example/") + id}};
            };
            // B alone is marked infinite, so its items become the rows while A and C become
            // headers. The item of C has a name but no id, unlike the stickers.
            return FakeAnswer::Json({{"status", "success"},
                                     {"response",
                                      {{{"id", "A"}, {"type", "stickers"}, {"data", {sticker("a1")}}},
                                       {{"id", "B"}, {"type", "stickers"}, {"infinite", true}, {"content_url", stream},
                                        {"data", {sticker("b1"), sticker("b2"), sticker("b3")}}},
                                       {{"id", "C"}, {"type", "tools"}, {"data", {{{"name", "Crop"}}}}}}}});
        });
        service.Route("GET", "/stickers/stream.json", [](const FakeRequest&) {
            // The stream answers with bare items, not with cards around them.
            return FakeAnswer::Json({{"status", "success"}, {"response", {{{"id", "b4"}, {"type", "sticker"}}}}});
        });
    }

    template<typename Model>
    void Stream(Model& model, QStringList& headers, QStringList& ids)
    {
        // The cards give b1 to b3 and the stream adds b4, so two rounds end with 4 rows.
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(model.canFetchMore({}));
            model.fetchMore({});
            ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
        }
        for (const auto& card : model.HeaderCards())
            headers << card->id;
        ids = Ids(model);
        // Still B after the second page: the stream's plain items do not replace the main card.
        EXPECT_EQ(model.MainCardInfo()->id, "B");
        EXPECT_EQ(service.LastRequest().Path, "/stickers/stream.json");
    }
};

TEST_F(InfiniteCardModelsTest, BothStreamKindsReadTheSameCards)
{
    InfiniteCardDataModel photos(ByOffset("search/stickers.json"));
    InfiniteNetworkDataModel cardItems(ByOffset("search/stickers.json"));
    QStringList photoHeaders, photoIds, itemHeaders, itemIds;
    Stream(photos, photoHeaders, photoIds);
    Stream(cardItems, itemHeaders, itemIds);
    EXPECT_EQ(photoHeaders, (QStringList{"A", "C"}));
    EXPECT_EQ(photoIds, (QStringList{"b1", "b2", "b3", "b4"}));
    EXPECT_EQ(itemHeaders, photoHeaders);
    EXPECT_EQ(itemIds, photoIds);
    EXPECT_EQ(photos.At(0)->url(), QUrl("https://img.example/b1"));
}

} // namespace
} // namespace Quorbel::Network::DataModel
