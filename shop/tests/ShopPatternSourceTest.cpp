/*
 * Checks both kinds of background that one pattern source offers: those that come with the
 * program, listed in a JSON file among its assets, and those in installed shop packages. Each test
 * lays its files on the disk, lists the backgrounds, then fetches files of the listed items and
 * compares bytes. Files of the first kind pass through the download cache, those of the second are
 * entries read out of a package.
 */
#include "shop/packages/ShopPatternSource.h"

#include "resources/ShopCategory.h"
#include "shop/catalogue/ShopController.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/tests/PictureFixtures.h"
#include "shop/tests/ShopTestSupport.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

// Called once for the package and again for the comparison, so the encoding has to give the same
// bytes each time.
QByteArray MeadowIcon() { return SmallPng(Qt::green); }

// JPG loses detail, so the test compares the encoded bytes and not the pixels.
QByteArray Meadow()
{
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return Encoded(picture, "JPG");
}

// Neither a missing path nor an unreadable file is told apart from an empty file; comparing with
// bytes that are not empty covers all three.
QByteArray Bytes(const std::optional<QString>& path)
{
    if (!path)
        return {};
    QFile stream(*path);
    return stream.open(QIODevice::ReadOnly) ? stream.readAll() : QByteArray();
}

// Writes a file into the package folder of the running test.
void WriteAsset(const QString& path, const QByteArray& bytes)
{
    const QString full = Quorbel::Testing::CurrentQuorbelHome() + QStringLiteral("/assets/") + path;
    // Opening a file for writing does not create its folders, so they are made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The source is new for each test, but the controller is shared by the process and has to be
// cleaned up at the end of each.
class ShopPatternSourceTest : public testing::Test, public ShopServiceFixture {
protected:
    ~ShopPatternSourceTest() override { ShopController::CleanUp(); }

    // A catalogue from an earlier run, which the shop holds once the
    // refresh from the service has failed (no route).
    void Catalogue(const nlohmann::json& items)
    {
        StoreCatalogue(items);
        auto waiting = ShopController::Instance()->IsItemsHaveBeenGot(CancellationToken::None());
        Succeeded(Settle(waiting));
    }

    ShopPatternSource m_source;
};

TEST_F(ShopPatternSourceTest, PackagedBackgroundsListInFileOrderAndTheirFilesComeFromTheAssets)
{
    // Five cases: two plain entries, "Stripes" with only the large picture, "Gone" with a file
    // that is not written below, and "Nowhere" with no address at all. The last two also leave out
    // fill_type, which is then read as an empty string.
    WriteAsset("Assets/jsons/backgrounds.json", R"([
      {"name": "Dots", "type": 2, "icon_url": "ms-appx:///Assets/backgrounds/dots_thumb.png",
       "resource_url": "ms-appx:///Assets/backgrounds/dots.jpg", "fill_type": "pattern"},
      {"name": "Peach", "type": 2, "icon_url": "ms-appx:///Assets/backgrounds/peach_thumb.png",
       "resource_url": "ms-appx:///Assets/backgrounds/peach.jpg", "fill_type": "image"},
      {"name": "Stripes", "type": 2, "resource_url_1024": "ms-appx:///Assets/backgrounds/stripes.jpg",
       "fill_type": "pattern"},
      {"name": "Gone", "type": 2, "resource_url": "ms-appx:///Assets/backgrounds/gone.jpg"},
      {"name": "Nowhere", "type": 2}
    ])");
    WriteAsset("Assets/backgrounds/dots.jpg", "DOTS");
    WriteAsset("Assets/backgrounds/peach.jpg", "PEACH");
    WriteAsset("Assets/backgrounds/stripes.jpg", "STRIPES");

    auto reading = m_source.GetEditionCategoriesAsync();
    const QList<std::shared_ptr<Resources::Category>> categories = Settle(reading).Value();
    // All packaged backgrounds form a single category.
    ASSERT_EQ(categories.size(), 1);
    const auto& items = categories[0]->items;
    QStringList names, fills;
    for (const auto& item : items) {
        names << item->name;
        fills << item->fill_type;
    }
    EXPECT_EQ(names, (QStringList{"Dots", "Peach", "Stripes", "Gone", "Nowhere"}));
    EXPECT_EQ(fills, (QStringList{"pattern", "image", "pattern", "", ""}));
    EXPECT_EQ(items[0]->icon_url.toString(), "ms-appx:///Assets/backgrounds/dots_thumb.png");

    // The file comes through the download cache: the same bytes on a second
    // pick, and the large picture when only that one is named.
    const std::pair<int, QByteArray> files[] = {{0, "DOTS"}, {1, "PEACH"}, {2, "STRIPES"}, {0, "DOTS"}};
    for (const auto& [index, bytes] : files) {
        SCOPED_TRACE(index);
        auto fetching = m_source.DownloadDetailAsync(items[index], CancellationToken::None());
        EXPECT_EQ(Bytes(Settle(fetching).Value()), bytes);
    }
    // The cache finds the file under the address as the JSON gives it.
    auto cached = ShopDownloader::Instance().GetFromCacheAsync("ms-appx:///Assets/backgrounds/peach.jpg");
    EXPECT_TRUE(Settle(cached).Value());

    // An address whose file is missing is a failure, whereas an item without an address succeeds
    // with an empty answer.
    auto gone = m_source.DownloadDetailAsync(items[3], CancellationToken::None());
    EXPECT_TRUE(Settle(gone).Exception()) << "a missing file is a failed download, not a quiet nothing";
    auto nowhere = m_source.DownloadDetailAsync(items[4], CancellationToken::None());
    EXPECT_FALSE(Settle(nowhere).Value());
}

TEST_F(ShopPatternSourceTest, InstalledBackgroundPackagesWithTheirIconsAndFiles)
{
    // Only "spring" may be listed. "broken" stands before it and has no descriptor, "stickers" is
    // installed but of another kind, and "remote" is a background with neither flag nor package.
    Catalogue(nlohmann::json::array({ItemJson("broken", R"({"has_collage_bg":true})", true),
                                      ItemJson("spring", R"({"has_collage_bg":true})", true),
                                      ItemJson("stickers", R"({"has_clipart":true})", true),
                                      ItemJson("remote", R"({"has_collage_bg":true})")}));
    PutPackage(PackageUrl("broken"), PackFileWriter::Write({{"icons/a.png", "A"}}));
    PutPackage(PackageUrl("spring"),
               PackFileWriter::Write({{"spring.json", R"({"category_name": "Spring", "collage_backgrounds": [
                                          {"icon": "icons/meadow.png", "item": "bg/meadow.jpg"},
                                          {"icon": "icons/none.png", "item": "bg/none.jpg"}]})"},
                                      {"icons/meadow.png", MeadowIcon()},
                                      {"bg/meadow.jpg", Meadow()}}));
    // This package has its descriptor, so what keeps it out of the list is its kind and not a
    // fault.
    PutPackage(PackageUrl("stickers"), PackFileWriter::Write({{"stickers.json", R"({"cliparts": []})"}}));

    auto listing = m_source.GetUserShopBackgroundsAsync(CancellationToken::None());
    const QList<std::shared_ptr<Resources::ShopCategory>> categories = Settle(listing).Value();
    // The malformed package before it hides nothing of the next one.
    ASSERT_EQ(categories.size(), 1);
    const auto& spring = categories[0];
    EXPECT_EQ(spring->packageName, "spring");
    ASSERT_EQ(spring->collage_backgrounds.size(), 2);
    const auto& meadow = spring->collage_backgrounds[0];

    auto icon = m_source.getDetailIconAsync(spring, meadow);
    EXPECT_EQ(Bytes(Settle(icon).Value()), MeadowIcon());
    auto file = m_source.getSvgStreamAsync(spring, meadow, CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(file).Value()), Meadow());
    // The second background names entries that the package lacks, so both its icon and its file
    // are empty answers.
    auto noIcon = m_source.getDetailIconAsync(spring, spring->collage_backgrounds[1]);
    EXPECT_FALSE(Settle(noIcon).Value());
    auto noFile = m_source.getSvgStreamAsync(spring, spring->collage_backgrounds[1], CancellationToken::None());
    EXPECT_FALSE(Settle(noFile).Value());

    CancellationTokenSource cancelled;
    cancelled.Cancel();
    // With the token already cancelled, the listing ends as cancelled even though an installed
    // background is there to be found.
    auto stopped = m_source.GetUserShopBackgroundsAsync(cancelled.Token());
    EXPECT_TRUE(Settle(stopped).IsCanceled());
}

} // namespace
} // namespace Quorbel::Shop
