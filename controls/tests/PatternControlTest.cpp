/*
 * Drives a PatternControl over an in-memory pattern source and checks the list it builds, the
 * names of its tiles and the files it reports for picks. Each test fills the source's lists and
 * icon path first, then runs Init, which gathers packaged details ahead of shop ones. Picks go by
 * index into that combined list, and a resolved pick comes back through PatternChanged. The
 * coroutines are run to their end with QCoro::waitFor, so the checks after it see settled state.
 */
#include "resources/ShopCategory.h"
#include "controls/panels/PatternControl.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QCoro/QCoroTimer>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <vector>

namespace Quorbel::Controls {
namespace {

using Resources::Category;
using Resources::Detail;
using Resources::ShopCategory;

// Without an icon path icon_url stays a default, empty QUrl, as for the shop details here, whose
// icons come from getDetailIconAsync instead.
std::shared_ptr<Detail> MakeDetail(const QString& name, const QString& icon = {})
{
    auto detail = std::make_shared<Detail>();
    detail->name = name;
    if (!icon.isEmpty())
        detail->icon_url = QUrl::fromLocalFile(icon);
    return detail;
}

// A small picture on disk for the tiles' icons; empty when it could not be written.
QString SavedIcon(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("icon.png");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    return picture.save(path) ? path : QString();
}

// Backgrounds from memory; a fetch of a resource named "slow" takes a while.
class FakePatterns : public IPatternSource {
public:
    QCoro::Task<QList<std::shared_ptr<Category>>> GetEditionCategoriesAsync() override { co_return local; }
    QCoro::Task<QList<std::shared_ptr<ShopCategory>>> GetUserShopBackgroundsAsync(CancellationToken) override
    {
        co_return shop;
    }
    // Decides whether a shop detail can be listed: no value for names starting with "broken", the
    // shared icon path for the rest.
    QCoro::Task<std::optional<QString>> getDetailIconAsync(std::shared_ptr<ShopCategory>, std::shared_ptr<Detail> d) override
    {
        if (d->name.startsWith("broken"))
            co_return std::nullopt;
        co_return std::optional<QString>(icon); // a copy: the member must stay
    }
    // Answers a pick of a shop detail. "gone" has an icon but no content here, so it can be listed
    // and still not resolve.
    QCoro::Task<std::optional<QString>> getSvgStreamAsync(std::shared_ptr<ShopCategory>, std::shared_ptr<Detail> d,
                                                          CancellationToken) override
    {
        if (d->name == "gone")
            co_return std::nullopt;
        co_return "shop:" + d->name;
    }
    QCoro::Task<std::optional<QString>> DownloadDetailAsync(std::shared_ptr<Detail> d, CancellationToken token) override
    {
        if (d->name == "slow") {
            // The timer lives in the coroutine frame, so it survives the suspension at co_await
            // below.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(50);
            co_await timer;
        }
        // Checked after the wait, so a cancel that arrives during the 50 ms ends the fetch with an
        // exception instead of a path.
        token.ThrowIfCancellationRequested();
        co_return "local:" + d->name;
    }
    // Set these before Init: the getters hand out copies of the lists as they are at the call,
    // though the details inside stay shared.
    QList<std::shared_ptr<Category>> local;
    QList<std::shared_ptr<ShopCategory>> shop;
    QString icon;
};

TEST(PatternControlTest, ListsPackagedThenShopBackgroundsAndResolvesPicks)
{
    // Declared first so that it is destroyed last: the directory and the icon in it are removed
    // with this object.
    QTemporaryDir dir;
    const QString icon = SavedIcon(dir);
    ASSERT_FALSE(icon.isEmpty());

    auto source = std::make_shared<FakePatterns>();
    source->icon = icon;
    auto first = std::make_shared<Category>();
    first->items = {MakeDetail("one", icon), MakeDetail("slow", icon)};
    source->local = {first};
    auto package = std::make_shared<ShopCategory>();
    package->collage_backgrounds = {MakeDetail("broken-1"), MakeDetail("shop-a"), MakeDetail("gone")};
    source->shop = {package};

    PatternControl patterns(source);
    patterns.Dispose(); // before loading: nothing to do
    EXPECT_FALSE(patterns.BackgroundPatterns().has_value());
    QCoro::waitFor(patterns.Init());
    ASSERT_TRUE(patterns.BackgroundPatterns().has_value());
    // The broken icon joins neither list; the rest keep their own resources.

    ASSERT_EQ(patterns.BackgroundPatterns()->size(), 4);
    ASSERT_EQ(patterns.BackgroundDetails().size(), 4);
    // Two packaged details take indexes 0 and 1; with "broken-1" dropped, "shop-a" moves up to 2
    // and "gone" to 3.
    EXPECT_EQ(patterns.BackgroundDetails()[2].detail->name, "shop-a");
    EXPECT_EQ(patterns.BackgroundDetails()[3].detail->name, "gone");

    std::vector<QString> files;
    QObject::connect(&patterns, &PatternControl::PatternChanged, [&](const QString& f) { files.push_back(f); });
    QCoro::waitFor(patterns.CategoryDetailsCtrl_DetailSelected(0));
    QCoro::waitFor(patterns.CategoryDetailsCtrl_DetailSelected(2));
    // The prefixes show the route taken: index 0 went through DownloadDetailAsync, index 2 through
    // getSvgStreamAsync.
    EXPECT_EQ(files, (std::vector<QString>{"local:one", "shop:shop-a"}));

    // Cancelled during the fetch: nothing reported, and the next pick works.
    auto slow = patterns.CategoryDetailsCtrl_DetailSelected(1);
    // A QCoro task starts running when called, and no event loop has run since, so the 50 ms timer
    // is still pending here.
    patterns.CancelLoading();
    QCoro::waitFor(std::move(slow));
    EXPECT_EQ(files.size(), 2u);
    QCoro::waitFor(patterns.CategoryDetailsCtrl_DetailSelected(0));
    EXPECT_EQ(files.size(), 3u);
}

// A tile shows the pattern alone: a screen reader says the name its package
// gives it, and a nameless one by its place in the list.
TEST(PatternControlTest, TilesAreNamedByTheirPackagesNames)
{
    QTemporaryDir dir;
    const QString icon = SavedIcon(dir);
    ASSERT_FALSE(icon.isEmpty());
    auto source = std::make_shared<FakePatterns>();
    source->icon = icon;
    auto packaged = std::make_shared<Category>();
    // A name of one space counts as nameless.
    packaged->items = {MakeDetail("Pink dots", icon), MakeDetail(" ", icon)};
    source->local = {packaged};
    auto package = std::make_shared<ShopCategory>();
    package->collage_backgrounds = {MakeDetail("Blue stripes")};
    source->shop = {package};

    PatternControl patterns(source);
    QCoro::waitFor(patterns.Init());
    const auto* const tiles = patterns.findChild<QListWidget*>();
    ASSERT_NE(tiles, nullptr);
    QStringList names;
    for (int row = 0; row < tiles->count(); ++row)
        names << tiles->item(row)->data(Qt::AccessibleTextRole).toString();
    // The nameless tile is at row 1, and its number counts from one, hence 2.
    EXPECT_EQ(names, (QStringList{"Pink dots", NumberedName(AppResources::category_pattern(), 2), "Blue stripes"}));
}

} // namespace
} // namespace Quorbel::Controls
