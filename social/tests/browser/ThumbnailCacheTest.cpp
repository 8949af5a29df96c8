#include "social/browser/ThumbnailCache.h"

#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeFeed.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QListView>

#include <gtest/gtest.h>

namespace Quorbel::Testing {
namespace {

constexpr QSize Side(48, 48);

// Pictures of a list at the fake's addresses, into a cache of a small budget.
class ThumbnailCacheTest : public testing::Test {
protected:
    ThumbnailCacheTest() { FakeFeed::AddRoutes(service); }

    QString Address(int n) const
    {
        return service.Url(FakeFeed::ImagePrefix + QString::number(n) + QStringLiteral(".png")).toString();
    }

    // Asks for pictures first … end - 1, as rows scrolled past do, and waits
    // for each to arrive.
    void Show(ThumbnailCache& cache, int first, int end)
    {
        for (int n = first; n < end; ++n) {
            const int before = arrivals;
            cache.Get(Address(n), Side);
            ASSERT_TRUE(PumpUntil([&] { return arrivals > before; })) << "picture " << n;
        }
    }

    FakeCommunityService service;
    int arrivals = 0;
};

TEST_F(ThumbnailCacheTest, HoldsNoMoreThanItsBudgetAndLoadsAPictureThatWentAgain)
{
    const int one = ThumbnailCache::Cost(QPixmap(Side));
    const int budget = 10 * one;
    ThumbnailCache cache([this] { ++arrivals; }, nullptr, budget);
    Show(cache, 0, 60);
    EXPECT_LE(cache.HeldKiB(), budget);
    EXPECT_GE(cache.HeldCount(), 5) << "the budget holds the latest pictures";
    const QPixmap latest = cache.Get(Address(59), Side);
    ASSERT_FALSE(latest.isNull()) << "the latest is held";
    EXPECT_EQ(latest.height(), Side.height()) << "scaled to cover the size asked";

    // The first went for the later ones; shown again, it comes again.
    const int before = arrivals;
    EXPECT_TRUE(cache.Get(Address(0), Side).isNull());
    ASSERT_TRUE(PumpUntil([&] { return arrivals > before; })) << "a picture that went is asked for again";
    EXPECT_FALSE(cache.Get(Address(0), Side).isNull());
    EXPECT_LE(cache.HeldKiB(), budget);
}

TEST_F(ThumbnailCacheTest, LetsGoOfEveryPictureWhenItsViewIsHidden)
{
    QListView view;
    view.show();
    ThumbnailCache cache([this] { ++arrivals; }, &view);
    Show(cache, 0, 8);
    EXPECT_EQ(cache.HeldCount(), 8);

    // One more on its way as the view goes: it is not kept either.
    cache.Get(Address(8), Side);
    view.hide();
    EXPECT_EQ(cache.HeldCount(), 0);
    EXPECT_EQ(cache.HeldKiB(), 0);
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(FakeFeed::ImagePrefix + QStringLiteral("8.png")) > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(cache.HeldCount(), 0);

    // Shown again, the rows bring their pictures back.
    view.show();
    Show(cache, 0, 2);
    EXPECT_EQ(cache.HeldCount(), 2);
}

} // namespace
} // namespace Quorbel::Testing
