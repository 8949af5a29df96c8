/*
 * Checks the single resource item: where it is taken to come from, which identifier and address it
 * answers with, its collage geometry, its removal mark and its thumbnail. Icon tests put a fake
 * provider in the process-wide IShopPackageIcons slot and write real picture files to the local
 * folder, so decoding runs on actual bytes. A category's icon goes through the same provider but
 * handles failure differently from an item's.
 */
#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "resources/DetailInformation.h"
#include "resources/IShopPackageIcons.h"
#include "resources/ShopCategory.h"

#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

using Testing::Settle;

TEST(Detail, IsFromShopTakesTheSetValueElseRecentsAreNotAndItemsWithoutAddressesAre)
{
    struct Case {
        std::optional<bool> set;
        bool recent;
        const char* url;
        bool expected;
    };
    // The rows fix the precedence: a set value beats everything, then a recent item is not from
    // the shop, and only then does a missing address decide. The fourth row is recent and still
    // true because the value was set.
    const Case cases[] = {
        {std::nullopt, false, "", true},
        {std::nullopt, false, "https://host/a.png", false},
        {std::nullopt, true, "", false},
        {true, true, "", true},
        {false, false, "", false},
        {true, false, "https://host/a.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recent << " " << c.url);
        Detail detail;
        // Leaving the setter uncalled is a state of its own: unset without an address gives true,
        // while an explicit false gives false.
        if (c.set)
            detail.set_IsFromShop(*c.set);
        detail.IsFromRecent = c.recent;
        detail.resource_url_2048 = c.url;
        EXPECT_EQ(detail.IsFromShop(), c.expected);
        // The information object gets a copy of the item, so this also shows that the set value,
        // the recent mark and the address survive copying.
        DetailInformation information{nullptr, std::make_shared<Detail>(detail)};
        EXPECT_EQ(information.IsFromShop(), c.expected);
    }
}

TEST(Detail, IdentifierDownloadAddressAndCollageGeometry)
{
    Detail detail;
    detail.DetailUid = "uid";
    // DetailUid is the fallback; the item's own identifier takes over as soon as it is set,
    // although the uid remains.
    EXPECT_EQ(detail.DetailId(), "uid");
    detail.set_DetailId("own");
    EXPECT_EQ(detail.DetailId(), "own");

    // The 1024 address is set first to show it standing in, and then resource_url takes precedence
    // over it.
    detail.resource_url_1024 = "b";
    EXPECT_EQ(detail.ItemDownloadUrl(), "b");
    detail.resource_url = "a";
    EXPECT_EQ(detail.ItemDownloadUrl(), "a");

    // An item without paths gives an empty list and not null, so the result can be dereferenced
    // without a check.
    EXPECT_TRUE(detail.PathsPoints()->empty());
    Detail grid;
    grid.paths = QStringList{"0,0 1,0 1,0.5 0,0.5", "0,0.5 1,0.5 1,1 0,1"};
    grid.controls = QStringList{"0,2,b 1,0,t"};
    const auto paths = grid.PathsPoints();
    ASSERT_EQ(paths->size(), 2u);
    // Third corner of the second cell, the "1,1" in "0,0.5 1,0.5 1,1 0,1".
    EXPECT_EQ((*paths)[1][2], (CollagePoint{1, 1}));
    EXPECT_EQ(grid.PathsPoints(), paths) << "read once and kept";
    ASSERT_EQ(grid.ControlsPoints()->size(), 1u);
    EXPECT_EQ((*grid.ControlsPoints())[0][1].X, 1);
    Detail broken;
    broken.paths = QStringList{"0,0 1,x"};
    EXPECT_THROW(broken.PathsPoints(), CollageLayoutError);
}

// Runs the same checks on two record types that need to offer the same members; there is no common
// base involved.
template <typename Record>
void ExpectRemovalMarkRaisesOnlyItsVisibility()
{
    Record record;
    QStringList raised;
    record.SubscribePropertyChanged([&](const QString& name) { raised << name; });
    record.set_IsSelectedForRemoving(true);
    EXPECT_EQ(record.IsSelectedForRemovingVisibility(), Platform::Visibility::Visible);
    record.set_IsSelectedForRemoving(true);
    record.set_IsSelectedForRemoving(false);
    EXPECT_EQ(record.IsSelectedForRemovingVisibility(), Platform::Visibility::Collapsed);
    // Three set calls give three notifications, including the repeated true. As the whole list is
    // compared, a notification for the mark itself would fail the test.
    EXPECT_EQ(raised, QStringList(3, "IsSelectedForRemovingVisibility"));
}

TEST(Detail, TheRemovalMarkRaisesItsVisibilityEvenUnchanged)
{
    ExpectRemovalMarkRaisesOnlyItsVisibility<Detail>();
    ExpectRemovalMarkRaisesOnlyItsVisibility<DetailArgs>();
}

// Icons of a package as a fake shop hands them out: by the item's icon name,
// from files of the local folder.
class FakePackageIcons : public IShopPackageIcons {
public:
    QCoro::Task<std::optional<IO::WFile>> getDetailIconAsync(std::shared_ptr<const ShopCategory> category,
                                                             std::shared_ptr<const Detail> detailItem,
                                                             CancellationToken) override
    {
        // Noted before the icon check, so a test can see which package was asked even when the
        // item has no icon.
        askedPackage = category->packageName;
        if (detailItem->icon().isEmpty())
            co_return std::nullopt;
        co_return IO::WFile(detailItem->icon());
    }
    QCoro::Task<std::optional<IO::WFile>> getShopCategoryIconAsync(std::shared_ptr<const Category> category,
                                                                   CancellationToken) override
    {
        if (category->category_icon.isEmpty())
            co_return std::nullopt;
        co_return IO::WFile(category->category_icon);
    }
    QString askedPackage;
};

// Installs the fake for the length of one test. The slot is process-wide, so it is emptied
// afterwards; otherwise a later test would be served by this fixture's fake.
class PackageIcons : public testing::Test {
protected:
    void SetUp() override { IShopPackageIcons::SetCurrent(icons); }
    void TearDown() override { IShopPackageIcons::SetCurrent(nullptr); }

    static void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(IO::StorageFolders::LocalFolder().Path() + u'/' + name);
        // Names such as "pkg/icon.png" need their folder first, since opening a file for writing
        // does not create it. A failed assertion here leaves this helper but not the calling test.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Png(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        image.save(&bytes, "PNG");
        return bytes.data();
    }

    std::shared_ptr<FakePackageIcons> icons = std::make_shared<FakePackageIcons>();
};

TEST_F(PackageIcons, AnItemIconIsDrawnAt144DotsPerInchAndAMissingOneChangesNothing)
{
    auto category = std::make_shared<ShopCategory>();
    category->packageName = "spring";
    Write("pkg/icon.png", Png({20, 10}));
    Write("pkg/broken.png", "no picture");

    auto item = std::make_shared<Detail>();
    QStringList raised;
    item->SubscribePropertyChanged([&](const QString& name) { raised << name; });
    // Having no icon counts as success: the answer is true, while the picture and the file stay
    // empty.
    EXPECT_TRUE(Settle(item->UpdateIconImg(category)).Value());
    EXPECT_TRUE(item->itemImg().isNull());
    EXPECT_FALSE(item->iconFile.has_value());
    EXPECT_EQ(icons->askedPackage, "spring");

    item->set_icon("pkg/icon.png");
    EXPECT_TRUE(Settle(item->UpdateIconImg(category)).Value());
    // The scale is 144 / 96 = 1.5, so 20 by 10 becomes 30 by 15. The matching device pixel ratio
    // keeps the logical size at 20 by 10.
    EXPECT_EQ(item->itemImg().size(), QSize(30, 15));
    EXPECT_DOUBLE_EQ(item->itemImg().devicePixelRatio(), 1.5);
    EXPECT_EQ(item->itemImg().pixelColor(15, 7), QColor(Qt::blue));
    // One entry after two updates: the earlier update without an icon raised nothing.
    EXPECT_EQ(raised, QStringList{"itemImg"});

    item->set_icon("pkg/broken.png");
    EXPECT_FALSE(Settle(item->UpdateIconImg(category)).Value());
    EXPECT_EQ(item->itemImg().size(), QSize(30, 15)) << "a failure keeps the last thumbnail";

    IShopPackageIcons::SetCurrent(nullptr);
    // With no provider installed the update answers false instead of throwing.
    EXPECT_FALSE(Settle(item->UpdateIconImg(category)).Value());
}

TEST_F(PackageIcons, ACategoryIconIsDecodedFromItsPackage)
{
    Write("pkg/category.png", Png({12, 12}));
    auto category = std::make_shared<ShopCategory>();
    QStringList raised;
    category->SubscribePropertyChanged([&](const QString& name) { raised << name; });
    // As with items, a missing icon name is no error; the task completes and nothing is raised.
    ASSERT_TRUE(Settle(category->GetCategoryIconAsync()).IsCompletedSuccessfully());
    EXPECT_TRUE(category->iconImg.isNull());
    EXPECT_TRUE(raised.isEmpty());

    category->category_icon = "pkg/category.png";
    ASSERT_TRUE(Settle(category->GetCategoryIconAsync()).IsCompletedSuccessfully());
    EXPECT_EQ(category->iconImg.size(), QSize(12, 12));
    // ItemIcon depends on the decoded picture, so it is announced as well, after the picture
    // itself.
    EXPECT_EQ(raised, (QStringList{"iconImg", "ItemIcon"}));
    category->set_IsInstalled(true);
    // Once installed, the category answers with the decoded picture. Had it held an address
    // instead, value<QImage>() would give an empty image and the size would not match.
    EXPECT_EQ(category->ItemIcon().value<QImage>().size(), QSize(12, 12));

    category->category_icon = "pkg/missing.png";
    // Unlike an item's thumbnail, a failed category icon is passed on as a fault, and the picture
    // decoded before is cleared.
    EXPECT_TRUE(Settle(category->GetCategoryIconAsync()).IsFaulted());
    EXPECT_TRUE(category->iconImg.isNull());
}

} // namespace
} // namespace Quorbel::Resources
