/*
 * Checks that a tool search leaves on each card the tools named in a known list, and how the model
 * ends its load when an answer is bad. One test filters cards built in memory; the other runs the
 * whole path, from a GET controller through the model to the fake service. CardsOf turns JSON into
 * cards and ToolNames turns cards back into plain name lists, so both tests compare the same
 * shape. In the service test the query text chooses the answer the fake route gives.
 */
#include "api/tests/lists/FakeListItem.h"
#include "api/tests/lists/SignedInFixture.h"

#include "api/lists/ModelStates.h"
#include "api/lists/ToolsSearchDataModel.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel::Network::DataModel {
namespace {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCard;
using Quorbel::Testing::FakeItems;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::PumpUntil;
using Model = ToolsSearchDataModelOf<FakeCard>;
using Cards = QList<std::shared_ptr<FakeCard>>;

Cards CardsOf(const nlohmann::json& cards)
{
    Cards read;
    for (const auto& card : cards)
        read.append(std::make_shared<FakeCard>(card.get<FakeCard>()));
    return read;
}

// Gives one inner list per card, so a card whose tool list is empty still counts as an entry. Each
// card must have its data set, because it is dereferenced here.
QList<QStringList> ToolNames(const Cards& cards)
{
    QList<QStringList> names;
    for (const auto& card : cards) {
        QStringList tools;
        for (const auto& tool : *card->data)
            tools << tool->name;
        names << tools;
    }
    return names;
}

TEST(ToolsSearchDataModelTest, CardsKeepOnlyTheToolsTheEditorKnows)
{
    const QStringList known{"Crop", "Curves", "Adjust"};
    struct Case {
        const char* name;
        nlohmann::json cards;
        // The outer list counts the cards that survive: {{"Crop"}, {}} is two cards, the second
        // with no tools left, while {} is no cards at all.
        QList<QStringList> kept;
    } const cases[] = {
        {"order kept", {{{"data", FakeItems({"Crop", "Warp", "Curves"})}}}, {{"Crop", "Curves"}}},
        {"exact names only", {{{"data", FakeItems({"crop", "Crop ", "Adjust"})}}}, {{"Adjust"}}},
        {"a card without tools stays beside one with",
         {{{"data", FakeItems({"Crop"})}}, {{"data", FakeItems({"Warp"})}}}, {{"Crop"}, {}}},
        {"no tool anywhere: no cards", {{{"data", FakeItems({"Warp"})}}, {{"data", FakeItems({})}}}, {}},
        {"no cards", nlohmann::json::array(), {}},
    };
    for (const Case& c : cases) {
        Cards cards = CardsOf(c.cards);
        // The filter changes the list it is given, so each case builds its own. With the known
        // names above, Crop, Warp, Curves becomes Crop, Curves.
        Model::KeepKnownTools(cards, known);
        EXPECT_EQ(ToolNames(cards), c.kept) << c.name;
    }
    // A default-made card is a malformed answer and must throw, unlike a card read with an empty
    // tool list, which is merely dropped.
    Cards withoutTools{std::make_shared<FakeCard>()};
    EXPECT_THROW(Model::KeepKnownTools(withoutTools, known), std::runtime_error);
}

class ToolsSearchAgainstTheService : public Quorbel::Testing::SignedInFixture {
protected:
    std::shared_ptr<RequestController> Search(const QString& query)
    {
        auto controller = std::make_shared<RequestController>(
            [](IUrlRequest& request) { return QStringLiteral("search/cards.json?") + request.RequestProparties()->ToQueryText(); },
            BaseRequestController::Type::Get);
        controller->SetGetParam(RequestParameters{{"q", query}});
        return controller;
    }
};

TEST_F(ToolsSearchAgainstTheService, LoadsFilteredCardsAndFailsOnNullOrToolessCards)
{
    service.Route("GET", "/search/cards.json", [](const FakeRequest& request) {
        const QString query = request.QueryValue("q");
        if (query == "null")
            return FakeAnswer::Raw("null");
        // The status says success but the card has no data, so this failure has to come from
        // handling the cards, not from the status.
        if (query == "broken")
            return FakeAnswer::Json({{"status", "success"}, {"response", {{{"id", "no data"}}}}});
        if (query == "refused")
            return FakeAnswer::Json({{"status", "error"}, {"reason", "bad_query"}});
        return FakeAnswer::Json({{"status", "success"},
                                 {"response", {{{"id", "tools"}, {"data", FakeItems({"Crop", "Warp", "Curves"})}}}}});
    });
    struct Case {
        const char* query;
        QList<QStringList> tools;
        bool error;
    } const cases[] = {{"crop", {{"Crop", "Curves"}}, false}, {"null", {}, true}, {"broken", {}, true}, {"refused", {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // Taken before the model exists, since the model sends its request without being asked and
        // the service counts over all cases.
        const int before = service.RequestCount("/search/cards.json");
        Model model(Search(c.query));
        // The same state becomes visible after a good load and after a failed one, so it serves as
        // the end of loading for every case.
        ASSERT_TRUE(PumpUntil([&] { return model.States()->contentNoDataVisibilitydef() == Visibility::Visible; }))
            << "the single page loads on its own";
        EXPECT_EQ(service.RequestCount("/search/cards.json"), before + 1);
        EXPECT_EQ(service.LastRequest().QueryValue("q"), c.query);
        EXPECT_EQ(ToolNames(model.Items()), c.tools);
        EXPECT_EQ(model.States()->NetworkErrorVisibility(), c.error ? Visibility::Visible : Visibility::Collapsed);
    }
}

} // namespace
} // namespace Quorbel::Network::DataModel
