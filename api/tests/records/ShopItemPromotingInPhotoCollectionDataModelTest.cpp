/*
 * Checks how promoted shop packages are woven into a paged photo list. A fake source supplies the
 * switch, the list of promoted ids and the catalogue, while a fake route hands out photos numbered
 * on from request to request. Sequence() flattens the mixed list into text, so that a whole
 * expected order can be compared at once. The model shares the source's id list and changes it in
 * place, which the tests both check and have to guard against.
 */
#include "api/records/community/ShopItemPromotingInPhotoCollectionDataModel.h"

#include "api/records/community/Photo.h"
#include "api/tests/lists/SignedInFixture.h"

#include "core/json/QtJson.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::PumpUntil;

// Its members are public so that a test can take away one condition of promotion at a time. An
// absent Catalogue and one that lacks the promoted ids are separate cases.
class FakePromotion : public IShopPromotionSource {
public:
    bool Promote = true;
    std::shared_ptr<QStringList> Promoted;
    std::optional<Items> Catalogue;

    bool PromoteShopItemsInSocial() const override { return Promote; }
    std::shared_ptr<QStringList> ShuffledPromotingShopItems() override { return Promoted; }
    QCoro::Task<std::optional<Items>> GetShopItems() override
    {
        std::optional<Items> copy = Catalogue; // the task takes its value by move
        co_return copy;
    }
};

std::shared_ptr<ShopItem> Package(const char* uid)
{
    auto item = std::make_shared<ShopItem>();
    item->data()->shop_item_uid = QString::fromLatin1(uid);
    return item;
}

// "p12" for a photo, "[a]" for a package.
QStringList Sequence(const ShopItemPromotingInPhotoCollectionDataModel& model)
{
    // An item holds either a photo or a package, so a null Photo means that ShopItem may be read.
    QStringList sequence;
    for (const auto& item : model.Items())
        sequence << (item->Photo ? item->Photo->id()
                                 : QStringLiteral("[%1]").arg(item->ShopItem->data()->shop_item_uid));
    return sequence;
}

QStringList Photos(int from, int to)
{
    QStringList ids;
    for (int i = from; i <= to; ++i)
        ids << QStringLiteral("p%1").arg(i);
    return ids;
}

class ShopItemPromotingInPhotoCollectionDataModelTest : public Testing::SignedInFixture {
protected:
    ShopItemPromotingInPhotoCollectionDataModelTest()
    {
        // 25 photos on the first request, the next 25 on every later one.
        service.Route("GET", "/explore/photos.json", [this](const FakeRequest&) {
            auto photos = nlohmann::json::array();
            for (int i = 1; i <= 25; ++i)
                photos.push_back({{"id", QStringLiteral("p%1").arg(served + i).toStdString()}});
            served += 25;
            return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
        });
        // The catalogue holds the same packages in the opposite order, so a result that begins
        // with [a] proves that the promoted list sets the order. The id "missing" has no package
        // and must be skipped without using up a turn.
        promotion->Promoted = std::make_shared<QStringList>(QStringList{"a", "missing", "b"});
        promotion->Catalogue = IShopPromotionSource::Items{Package("b"), Package("a")};
    }

    void Load(ShopItemPromotingInPhotoCollectionDataModel& model)
    {
        auto refresh = model.Refresh();
        ASSERT_TRUE(Testing::Settle(refresh).IsCompletedSuccessfully());
    }

    // Counts photos over all requests and ignores the offset asked for, so a refresh brings p26 to
    // p50 instead of the first page again.
    int served = 0;
    std::shared_ptr<FakePromotion> promotion = std::make_shared<FakePromotion>();
};

TEST_F(ShopItemPromotingInPhotoCollectionDataModelTest, APackageStandsBeforeEveryTenthPhotoInTurn)
{
    ShopItemPromotingInPhotoCollectionDataModel model(ByOffset("explore/photos.json", 25), promotion);
    Load(model);
    // 25 photos hold two tenth places, p10 and p20, so 27 items result, with the packages at
    // indexes 9 and 20.
    EXPECT_EQ(Sequence(model), Photos(1, 9) + QStringList{"[a]"} + Photos(10, 19) + QStringList{"[b]"} + Photos(20, 25))
        << Sequence(model).join(' ').toStdString();
    EXPECT_EQ(*promotion->Promoted, (QStringList{"a", "b"})) << "a package the shop lacks leaves the list";

    // The count goes on across a refresh: the 30th photo is the 5th of the
    // next answer; the packages take turns, so one may stand twice.
    Load(model);
    // The running count puts packages before p30, p40 and p50. Had it begun again at the refresh,
    // the first would stand before p35, the tenth photo of this answer.
    const QStringList expected = Photos(26, 29) + QStringList{"[a]"} + Photos(30, 39) + QStringList{"[b]"}
        + Photos(40, 49) + QStringList{"[a]", "p50"};
    EXPECT_EQ(Sequence(model).join(' ').toStdString(), expected.join(' ').toStdString());

    const auto photos = model.GetPhotos();
    ASSERT_EQ(photos.size(), 25);
    // Items 0 to 3 are p26 to p29, item 4 is [a], and item 6 is p31. Without the package p31 is
    // the sixth photo, hence index 5.
    EXPECT_EQ(model.GetPhotoIndex(*model.Items().at(6)), 5);
    EXPECT_EQ(model.GetPhotoIndex(*model.Items().at(4)), -1) << "a package is no photo of the list";
}

TEST_F(ShopItemPromotingInPhotoCollectionDataModelTest, WithoutPromotionListOrCatalogueOnlyPhotos)
{
    // Each entry breaks one condition and leaves the others intact, so a model that ignores just
    // that one would show a package and fail.
    const std::function<void(FakePromotion&)> withouts[] = {
        [](FakePromotion& p) { p.Promote = false; },
        [](FakePromotion& p) { p.Promoted = std::make_shared<QStringList>(); },
        [](FakePromotion& p) { p.Promoted.reset(); },
        [](FakePromotion& p) { p.Catalogue.reset(); },
        [](FakePromotion& p) { p.Catalogue = IShopPromotionSource::Items{Package("z")}; },
    };
    for (const auto& without : withouts) {
        // The route counts on between loads; without the reset the second case would get p26 to
        // p50.
        served = 0;
        auto source = std::make_shared<FakePromotion>(*promotion);
        // Copying the source copies only the pointer to the id list. The model removes ids it
        // cannot find, and the catalogue with only "z" would empty the list for the other cases
        // too, so each source gets a list of its own.
        source->Promoted = promotion->Promoted ? std::make_shared<QStringList>(*promotion->Promoted) : nullptr;
        without(*source);
        ShopItemPromotingInPhotoCollectionDataModel model(ByOffset("explore/photos.json", 25), source);
        Load(model);
        EXPECT_EQ(Sequence(model), Photos(1, 25));
    }
}

} // namespace
} // namespace Quorbel
