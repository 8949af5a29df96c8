/*
 * Checks a list built from cards: the endless card supplies the rows and the address of the next
 * page, and the other cards become headers. ServeCards and ServeStream set up the routes first,
 * and NextPage then loads one page at a time. The stream's host is a parameter, so the same cards
 * can lead back to the service or to a second server. The card test runs for two item types, one
 * delivered as read and one passed through a converter.
 */
#include "api/tests/lists/FakeListItem.h"

#include "api/tests/lists/SignedInFixture.h"

#include "api/lists/InfiniteDataModel.h"
#include "api/lists/ModelStates.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel::Network::DataModel {
namespace {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCard;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeItems;
using Quorbel::Testing::FakeListItem;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::PumpUntil;

// The other stream kind: the same cards' items, delivered as another type.
struct StreamPhoto {
    QString id;
    bool operator==(const StreamPhoto& other) const { return id == other.id; }
};

// The JSON library finds this function by the namespace of its argument, so it has to stay in the
// same namespace as StreamPhoto.
void from_json(const nlohmann::json& json, StreamPhoto& photo) { Json::ReadMember(json, "id", photo.id); }

// Makes a new photo for each item and keeps just the id. The item is dereferenced unchecked, so it
// must not be null.
struct ToPhoto {
    std::shared_ptr<StreamPhoto> operator()(const std::shared_ptr<FakeListItem>& item) const
    {
        return std::make_shared<StreamPhoto>(StreamPhoto{item->id});
    }
};

class InfiniteDataModelTest : public Quorbel::Testing::SignedInFixture {
protected:

    // Cards A, B (endless, continuing at streamAddress) and C.
    void ServeCards(const QUrl& streamAddress)
    {
        // The address is captured by value because the handler is called after ServeCards has
        // returned.
        service.Route("GET", "/search/cards.json", [streamAddress](const FakeRequest&) {
            return FakeAnswer::Json(
                {{"status", "success"},
                 {"response",
                  {{{"id", "A"}, {"data", FakeItems({"a1"})}},
                   {{"id", "B"}, {"infinite", true}, {"content_url", streamAddress.toString().toStdString()},
                    {"data", FakeItems({"b1", "b2", "b3"})}},
                   {{"id", "C"}, {"data", FakeItems({"c1"})}}}}});
        });
    }
    static void ServeStream(FakeCommunityService& host)
    {
        host.Route("GET", "/stream/b.json", [](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", FakeItems({"b4", "b5"})}});
        });
    }
    static std::shared_ptr<PagingRequestController> Search() { return ByOffset("search/cards.json"); }
    template<typename Model>
    static void NextPage(Model& model)
    {
        // Asserted first, so a list that has already ended fails here and not later as a missing
        // request.
        ASSERT_TRUE(model.canFetchMore({}));
        model.fetchMore({});
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    }
};

TEST_F(InfiniteDataModelTest, CardsGiveHeadersTheStreamOfTheEndlessOneAndItsNextAddress)
{
    ServeCards(service.Url("/stream/b.json"));
    ServeStream(service);
    // A generic lambda, because the two models are unrelated template instances that share only
    // the member names used here.
    const auto check = [&](auto& model) {
        NextPage(model);
        QStringList headers;
        for (const auto& card : model.HeaderCards())
            headers << card->id;
        EXPECT_EQ(headers, (QStringList{"A", "C"}));
        ASSERT_TRUE(model.MainCardInfo());
        EXPECT_EQ(model.MainCardInfo()->id, "B");
        EXPECT_EQ(Ids(model), (QStringList{"b1", "b2", "b3"}));

        NextPage(model); // read as a plain page, headers untouched
        EXPECT_EQ(service.LastRequest().Path, "/stream/b.json");
        // The stream is on the service's own host here, so the key goes along; on another host it
        // must not.
        EXPECT_EQ(service.LastRequest().QueryValue("key"), "k3y");
        EXPECT_EQ(Ids(model), (QStringList{"b1", "b2", "b3", "b4", "b5"}));
        EXPECT_EQ(model.HeaderCards().size(), 2);

        auto refresh = model.Refresh(); // back to the cards
        ASSERT_TRUE(Quorbel::Testing::Settle(refresh).IsCompletedSuccessfully());
        EXPECT_EQ(service.LastRequest().Path, "/search/cards.json");
        // 2 and not 4: a refresh replaces the headers of the earlier load and does not append to
        // them.
        EXPECT_EQ(model.HeaderCards().size(), 2);
        EXPECT_EQ(Ids(model), (QStringList{"b1", "b2", "b3"}));
    };
    InfiniteDataModel<FakeCard, FakeListItem> cardItems(Search());
    check(cardItems);
    InfiniteDataModel<FakeCard, StreamPhoto, ToPhoto> photos(Search());
    check(photos);
}

TEST_F(InfiniteDataModelTest, StreamOnAnotherHostIsFetchedWithoutTheKeyOrTheServiceHeaders)
{
    // A second server has an address of its own, which makes the stream a foreign one for the
    // model.
    FakeCommunityService elsewhere;
    ServeCards(elsewhere.Url("/stream/b.json"));
    ServeStream(elsewhere);
    InfiniteDataModel<FakeCard, FakeListItem> model(Search());
    NextPage(model);
    NextPage(model);
    // Asserted before LastRequest is read, so that there is a request to look at.
    ASSERT_EQ(elsewhere.Requests().size(), 1);
    const FakeRequest& stream = elsewhere.LastRequest();
    EXPECT_FALSE(stream.Query.hasQueryItem("key"));
    EXPECT_FALSE(stream.Header("versioncode"));
    EXPECT_FALSE(stream.Header("deviceid"));
    // The stream went elsewhere, so the last request seen by the service is still the one for the
    // cards.
    EXPECT_TRUE(service.LastRequest().Header("versioncode")) << "the cards request is the service's own";
    // 3 items of card B and 2 of the stream: leaving out the key and the headers does not stop the
    // page from being read.
    EXPECT_EQ(Ids(model).size(), 5);
}

TEST_F(InfiniteDataModelTest, FailedCardsShowTheErrorAndAReloadDropsTheHeaders)
{
    // The handler reads this flag by reference, so flipping it changes what the same route answers
    // next.
    bool failing = true;
    service.Route("GET", "/search/cards.json", [&](const FakeRequest&) {
        // The failure is told by the status field in the answer's body, and the list has to treat
        // it as an error.
        if (failing)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "no_cards"}});
        return FakeAnswer::Json({{"status", "success"}, {"response", {{{"id", "A"}}}}});
    });
    InfiniteDataModel<FakeCard, FakeListItem> model(Search());
    NextPage(model);
    EXPECT_EQ(model.States()->NetworkErrorVisibility(), Visibility::Visible);
    EXPECT_TRUE(model.HeaderCards().isEmpty());

    failing = false;
    model.Reload();
    ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    EXPECT_EQ(model.HeaderCards().size(), 1);
    // Card A has neither data nor the endless mark, so it gives a header but no rows and no main
    // card.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.MainCardInfo());
    EXPECT_FALSE(model.canFetchMore({})) << "no endless card: the stream is empty and ends";
}

} // namespace
} // namespace Quorbel::Network::DataModel
