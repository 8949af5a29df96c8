#include "shop/catalogue/ShopController.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/packages/ShopManager.h"
#include "shop/tests/ShopTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

QStringList Uids(const QList<std::shared_ptr<ShopItem>>& items)
{
    QStringList uids;
    for (const auto& item : items)
        uids << item->data()->shop_item_uid;
    return uids;
}

QStringList Uids(const ShopManager::Packages& packages)
{
    QStringList uids;
    for (const auto& [item, file] : packages) {
        EXPECT_TRUE(file.has_value()) << item->data()->shop_item_uid.toStdString();
        uids << item->data()->shop_item_uid;
    }
    return uids;
}

QByteArray Bytes(const std::optional<IO::WFile>& file)
{
    if (!file)
        return {};
    QFile stream(file->FileFullPath());
    return stream.open(QIODevice::ReadOnly) ? stream.readAll() : QByteArray();
}

class ShopManagerTest : public testing::Test, public ShopServiceFixture {
protected:
    ~ShopManagerTest() override { ShopController::CleanUp(); }

    // A catalogue from an earlier run; the refresh from the service fails
    // (no route), so the stored list and its flags are what the shop holds.
    void Catalogue(const nlohmann::json& items)
    {
        StoreCatalogue(items);
        auto waiting = ShopController::Instance()->IsItemsHaveBeenGot(CancellationToken::None());
        Succeeded(Settle(waiting));
    }

    ShopManager& m_manager = ShopManager::Instance();
};

TEST_F(ShopManagerTest, ListsPackagesByKindFlagAndFilePresence)
{
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [kind, props] : {std::pair{"clip", R"({"has_clipart":true})"},
                                      std::pair{"bg", R"({"has_collage_bg":true})"},
                                      std::pair{"mask", R"({"has_mask":true})"}}) {
        for (const auto& [state, flag, file] : {std::tuple{"_flag_file", true, true}, std::tuple{"_flag_file2", true, true},
                                                std::tuple{"_flag_nofile", true, false},
                                                std::tuple{"_noflag_file", false, true},
                                                std::tuple{"_none", false, false}}) {
            const std::string uid = std::string(kind) + state;
            items.push_back(ItemJson(uid, props, flag));
            if (file)
                PutPackage(PackageUrl(QString::fromStdString(uid)), "-1\r\n");
        }
    }
    Catalogue(items);

    struct Case {
        ItemType kind;
        QStringList installed;
        QStringList notInstalled;
    };
    // Installed: flag and file, latest first. Not installed: by the flag for
    // the store's kinds, by the missing file for the others; an item whose
    // file has gone is never lost between the two.
    const QList<Case> cases = {
        {ItemType::Clipart, {"clip_flag_file2", "clip_flag_file"}, {"clip_flag_nofile", "clip_noflag_file", "clip_none"}},
        {ItemType::Background, {"bg_flag_file2", "bg_flag_file"}, {"bg_flag_nofile", "bg_none"}},
        {ItemType::Mask, {"mask_flag_file2", "mask_flag_file"}, {"mask_flag_nofile", "mask_none"}},
        {ItemType::CollageGrid, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto installed = m_manager.GetInstalledShopsItemsAsync(c.kind);
        EXPECT_EQ(Uids(Settle(installed).Value()), c.installed);
        auto missing = m_manager.GetNotInstalledShopsItemsAsync(c.kind);
        EXPECT_EQ(Uids(Settle(missing).Value()), c.notInstalled);
    }
    auto user = m_manager.GetUserShopItemsAsync(ItemType::Clipart);
    const ShopManager::InstalledPackages userPackages = Settle(user).Value();
    QStringList present;
    for (const auto& entry : userPackages)
        present << entry.first->data()->shop_item_uid;
    EXPECT_EQ(present, (QStringList{"clip_flag_file", "clip_flag_file2", "clip_noflag_file"}));

    // The flag of a package that has gone was cleared for good.
    WaitForSaves();
    const auto stored = StoredAfterRestart();
    ASSERT_TRUE(stored);
    for (const auto& item : *stored) {
        if (item->data()->shop_item_uid.endsWith("_flag_nofile")) {
            EXPECT_FALSE(item->IsInstalled()) << item->data()->shop_item_uid.toStdString();
        }
    }
}

class ShopPackageContentsTest : public ShopManagerTest {
protected:
    ShopPackageContentsTest()
    {
        Catalogue(nlohmann::json::array({ItemJson("spring", R"({"has_clipart":true})", true),
                                          ItemJson("broken", R"({"has_clipart":true})", true),
                                          ItemJson("remote", R"({"has_clipart":true})")}));
        PutPackage(PackageUrl("spring"),
                   PackFileWriter::Write({{"spring.json", m_descriptor}, {"icons/cat.png", "CATICON"},
                                          {"icons/tulip.png", "TULIPICON"}, {"svg/tulip.svg", "<svg/>"},
                                          {"fonts/cursive.ttf", "FONT"}}));
        PutPackage(PackageUrl("broken"), PackFileWriter::Write({{"icons/cat.png", "CATICON"}}));
    }

    ShopManager::Package Installed(const QString& uid)
    {
        auto listing = m_manager.GetInstalledShopsItemsAsync(ItemType::Clipart);
        const ShopManager::Packages packages = Settle(listing).Value();
        for (const auto& package : packages) {
            if (package.first->data()->shop_item_uid == uid)
                return package;
        }
        ADD_FAILURE() << "not installed: " << uid.toStdString();
        return {};
    }

    const QByteArray m_descriptor = R"({"category_icon": "icons/cat.png",
        "cliparts": [{"icon": "icons/tulip.png", "item": "svg/tulip.svg"}, {"icon": "icons/none.png"}],
        "texts": [{"text_font_type_path": "fonts/cursive.ttf"}]})";
};

TEST_F(ShopPackageContentsTest, ReadsTheDescriptorAndEntriesOfAnInstalledPackage)
{
    auto reading = m_manager.getShopCategoriesAsync(Installed("spring"), CancellationToken::None());
    const std::shared_ptr<Resources::ShopCategory> category = Settle(reading).Value();
    ASSERT_TRUE(category);
    EXPECT_EQ(category->packageName, "spring");
    ASSERT_EQ(category->cliparts.size(), 2);

    auto icon = m_manager.getShopCategoryIconAsync(category, CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(icon).Value()), "CATICON");
    auto detailIcon = m_manager.getDetailIconAsync(category, category->cliparts[0], CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(detailIcon).Value()), "TULIPICON");
    auto svg = m_manager.getSvgStreamAsync(category, category->cliparts[0], CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(svg).Value()), "<svg/>");
    auto font = m_manager.getFontDetailAsync(category, category->texts[0], CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(font).Value()), "FONT");
    auto missing = m_manager.getDetailIconAsync(category, category->cliparts[1], CancellationToken::None());
    EXPECT_FALSE(Settle(missing).Value());
}

TEST_F(ShopPackageContentsTest, APackageWithoutDescriptorIsUninstalledAndReported)
{
    const ShopManager::Package broken = Installed("broken");
    auto reading = m_manager.getShopCategoriesAsync(broken, CancellationToken::None());
    try {
        Settle(reading).Value();
        ADD_FAILURE() << "read";
    } catch (const InvalidShopPackageException& error) {
        EXPECT_EQ(error.Shop, broken.first);
        EXPECT_EQ(error.Message(), "Please Install Name of broken package");
    }
    auto present = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("broken"));
    EXPECT_FALSE(Settle(present).Value());
    EXPECT_FALSE(broken.first->IsInstalled());
    WaitForSaves();
    const auto stored = StoredAfterRestart();
    EXPECT_FALSE(stored->at(1)->IsInstalled());
    EXPECT_TRUE(stored->at(0)->IsInstalled());
}

TEST_F(ShopPackageContentsTest, ACancelledReadDeletesNothing)
{
    CancellationTokenSource source;
    source.Cancel();
    auto reading = m_manager.getShopCategoriesAsync(Installed("broken"), source.Token());
    EXPECT_TRUE(Settle(reading).IsCanceled());
    auto present = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("broken"));
    EXPECT_TRUE(Settle(present).Value());
}

TEST_F(ShopPackageContentsTest, EntriesOfAPackageNotOnTheDeviceAreNothingAndDownloadNothing)
{
    ServePackage("remote", PackFileWriter::Write({{"icons/cat.png", "CATICON"}}));
    auto category = std::make_shared<Resources::ShopCategory>();
    category->packageName = "remote";
    category->category_icon = "icons/cat.png";
    auto detail = std::make_shared<Resources::Detail>();
    detail->set_icon("icons/cat.png");
    detail->set_item("icons/cat.png");
    auto icon = m_manager.getShopCategoryIconAsync(category, CancellationToken::None());
    EXPECT_FALSE(Settle(icon).Value());
    auto detailIcon = m_manager.getDetailIconAsync(category, detail, CancellationToken::None());
    EXPECT_FALSE(Settle(detailIcon).Value());
    auto svg = m_manager.getSvgStreamAsync(category, detail, CancellationToken::None());
    EXPECT_FALSE(Settle(svg).Value());
    EXPECT_EQ(m_service.RequestCount(PackagePath("remote")), 0);
}

} // namespace
} // namespace Quorbel::Shop
