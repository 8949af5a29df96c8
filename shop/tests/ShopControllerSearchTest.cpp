#include "shop/catalogue/ShopController.h"
#include "shop/tests/ShopTestSupport.h"

#include <gtest/gtest.h>

#include <QSet>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

const QString SearchPath = QStringLiteral("/shop/search.json");
const QString SearchConstant = QStringLiteral("/shop/search.json?market=microsoft_store&offset=0&limit=-1&");

class ShopControllerSearchTest : public testing::Test, public ShopServiceFixture {
protected:
    ShopControllerSearchTest()
    {
        // The answer names its query, so each caller can tell whose it got.
        m_service.Route("GET", SearchPath, [](const FakeRequest& request) {
            const std::string word = (request.QueryValue("q").isEmpty() ? request.QueryValue("type")
                                                                        : request.QueryValue("q")).toStdString();
            FakeAnswer answer = FakeAnswer::Json(
                {{"status", "success"},
                 {"apps", nlohmann::json::array({ItemJson(word + "_1", R"({"has_clipart":true})"),
                                                 ItemJson("ad_remover", R"({"has_clipart":true})"),
                                                 ItemJson(word + "_2", R"({"has_frame":true})")})}});
            answer.DelayMs = request.QueryValue("type") == "featured" ? 200 : 0;
            return answer;
        });
    }
    ~ShopControllerSearchTest() override { ShopController::CleanUp(); }

    QStringList Targets(const QString& path) const
    {
        QStringList targets;
        for (const FakeRequest& request : m_service.Requests()) {
            if (request.Path == path)
                targets << QString::fromUtf8(request.RawTarget);
        }
        return targets;
    }
};

TEST_F(ShopControllerSearchTest, KeywordSearchesSendTheirWordAndKeepUsableItems)
{
    const auto controller = ShopController::Instance();
    struct Case {
        QString keyword;
        QString query;
        QStringList uids;
    };
    for (const Case& c : {Case{"red", "q=red", {"red_1", "red_2"}}, Case{"", "q=", {}},
                          Case{"two words", "q=two%20words", {"two words_1", "two words_2"}}}) {
        SCOPED_TRACE(c.keyword.toStdString());
        auto searching = controller->GetSearchItems(c.keyword, CancellationToken::None());
        const ShopOutcome outcome = Settle(searching).Value();
        ASSERT_FALSE(outcome->Error());
        EXPECT_EQ(Targets(SearchPath).last(), SearchConstant + c.query);
        if (!c.keyword.isEmpty()) {
            EXPECT_EQ(Uids(outcome->Response()), c.uids);
        }
    }
    // Never held: the same word asks again.
    auto again = controller->GetSearchItems("red", CancellationToken::None());
    Settle(again);
    EXPECT_EQ(m_service.RequestCount(SearchPath), 4);
}

TEST_F(ShopControllerSearchTest, TheFeaturedSearchIsSentOnceAndOverlapsKeywordSearchesCleanly)
{
    const auto controller = ShopController::Instance();
    // The featured answer takes a while; keyword searches run meanwhile.
    auto featured = controller->GetFeaturedSearchItemsAsync(CancellationToken::None());
    auto red = controller->GetSearchItems("red", CancellationToken::None());
    auto featuredAgain = controller->GetFeaturedSearchItemsAsync(CancellationToken::None());
    auto blue = controller->GetSearchItems("blue", CancellationToken::None());
    EXPECT_EQ(Uids(Settle(red).Value()->Response()), (QStringList{"red_1", "red_2"}));
    EXPECT_EQ(Uids(Settle(blue).Value()->Response()), (QStringList{"blue_1", "blue_2"}));
    const ShopOutcome first = Settle(featured).Value();
    const ShopOutcome second = Settle(featuredAgain).Value();
    EXPECT_EQ(Uids(first->Response()), (QStringList{"featured_1", "featured_2"}));
    EXPECT_EQ(Uids(second->Response()), Uids(first->Response()));
    EXPECT_NE(second, first); // a new holder over the same items
    auto third = controller->GetFeaturedSearchItemsAsync(CancellationToken::None());
    Settle(third);

    QStringList targets = Targets(SearchPath);
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (QStringList{SearchConstant + "q=blue", SearchConstant + "q=red", SearchConstant + "type=featured"}));
}

TEST_F(ShopControllerSearchTest, CardsAndTheItemsOfACard)
{
    m_service.Route("GET", QStringLiteral("/shop/show/k1.json"), [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"response", nlohmann::json::array({ItemJson("z", ""), ItemJson("y", R"({"has_frame":true})")})}});
    });
    PutPackage(PackageUrl("y"), "-1\r\n");
    const auto controller = ShopController::Instance();
    auto show = controller->GetSearchCardShowItems("k1", CancellationToken::None());
    const ShopOutcome items = Settle(show).Value();
    ASSERT_FALSE(items->Error());
    // No usability filter; each flag brought into line with the cache.
    EXPECT_EQ(Uids(items->Response()), (QStringList{"z", "y"}));
    EXPECT_FALSE(items->Response()[0]->IsInstalled());
    EXPECT_TRUE(items->Response()[1]->IsInstalled());
    EXPECT_EQ(Targets("/shop/show/k1.json"), QStringList{"/shop/show/k1.json"});

    struct Case {
        const char* name;
        FakeAnswer answer;
        bool error;
    };
    const std::vector<Case> cases{
        {"cards", FakeAnswer::Json({{"status", "success"},
                                    {"response", nlohmann::json::array({{{"id", "c1"}, {"title", "Summer"}, {"action", "x=summer"}}})}}),
         false},
        {"an error answer", FakeAnswer::Json({{"status", "error"}}), true},
        {"no answer", FakeAnswer::Drop(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeAnswer answer = c.answer;
        m_service.Route("GET", QStringLiteral("/shop/cards.json"), [answer](const FakeRequest&) { return answer; });
        auto carding = controller->GetSearchCardItems(CancellationToken::None());
        const ShopCardOutcome cards = Settle(carding).Value();
        EXPECT_EQ(static_cast<bool>(cards->Error()), c.error);
        EXPECT_EQ(cards->HasResponse(), !c.error);
        if (!c.error) {
            EXPECT_EQ(cards->Response().first()->title, "Summer");
        }
    }
    EXPECT_EQ(Targets("/shop/cards.json").first(), "/shop/cards.json?type=search");
}

TEST_F(ShopControllerSearchTest, SimilarItemsAreAtMostFourteenNotYetDownloaded)
{
    nlohmann::json catalogue = nlohmann::json::array();
    QStringList named;
    for (int i = 0; i < 24; ++i) {
        const std::string uid = "s" + std::to_string(i);
        catalogue.push_back(ItemJson(uid, R"({"has_clipart":true})"));
        if (i < 20)
            named << QString::fromStdString(uid);
    }
    m_service.Route("GET", ItemsPath, [catalogue](const FakeRequest&) { return CatalogueAnswer(catalogue); });
    const auto controller = ShopController::Instance();

    auto similar = controller->GetSimilarItems(named, CancellationToken::None());
    const QStringList first = Uids(Settle(similar).Value());
    EXPECT_EQ(first.size(), ShopController::MaxSimilarItems);
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), first.size());
    for (const QString& uid : first)
        EXPECT_TRUE(named.contains(uid)) << uid.toStdString();

    // Downloaded packages are skipped: with 8 of the 20 in the cache, 12 remain.
    for (int i = 0; i < 8; ++i)
        PutPackage(PackageUrl(named[i]), "-1\r\n");
    auto fewer = controller->GetSimilarItems(named, CancellationToken::None());
    const QStringList left = Uids(Settle(fewer).Value());
    EXPECT_EQ(left.size(), 12);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(left.contains(named[i]));

    auto unknown = controller->GetSimilarItems({"nope", "nothing"}, CancellationToken::None());
    EXPECT_TRUE(Settle(unknown).Value().isEmpty());
    controller->ResetSimilars(); // empty: nothing to do
    EXPECT_TRUE(controller->SimilarList.isEmpty());
}

} // namespace
} // namespace Quorbel::Shop
