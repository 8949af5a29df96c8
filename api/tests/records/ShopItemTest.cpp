/*
 * Covers the shop item record: its JSON form, the kinds told from its feature flags, the addresses
 * it composes, and its change notifications. The flags come as JSON text inside a field of the
 * item's data, so most tests build an item from such a text and question it. Some answers are
 * worked out once and then kept by the item, which decides where a test needs a fresh one. The
 * source of the resource address is static and shared by all items, so a test that sets it has to
 * clear it again.
 */
#include "api/records/shop/ShopItem.h"
#include "api/records/shop/ShopItemContainer.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

using Platform::Visibility;

// The flag text goes in unparsed, so broken JSON can be passed as well; it is the item that reads
// it when asked for a kind.
std::shared_ptr<ShopItem> ItemWithProps(const char* propsJson)
{
    auto item = std::make_shared<ShopItem>();
    item->data()->props_json = QString::fromUtf8(propsJson);
    return item;
}


TEST(ShopItem, ReadsAndWritesItsRecordWithThePackageIdAlias)
{
    const auto json = nlohmann::json::parse(R"({
        "status": "success", "IsInstalled": true, "created": "2024-01-02 10:00:00",
        "id": "pkg-42", "is_new": true, "hidden": false, "tags": ["love", "retro"], "type": "shop",
        "unknown": {"ignored": 1},
        "data": {"name": "Hearts", "shop_item_uid": "com.quorbel.hearts", "base_url": "https://cdn.test/",
                 "downloads": 12345678901, "featured_order": 2.5, "keywords": ["heart"],
                 "min_version": {"windows": "3.1.2"}, "promotion": {"network": "net"},
                 "props_json": "{\"has_clipart\":true,\"has_large_res\":true}", "preview_count": 4}
    })");
    // Reading covers an unknown key, a download count beyond 32 bits, and min_version, which
    // arrives as an object keyed by platform.
    const auto item = json.get<ShopItem>();
    EXPECT_TRUE(item.IsInstalled());
    EXPECT_EQ(item.package_id, "pkg-42");
    EXPECT_EQ(item.tags, (QStringList{"love", "retro"}));
    EXPECT_EQ(item.data()->downloads, 12345678901);
    EXPECT_EQ(item.data()->MinVersion(), QVersionNumber(3, 1, 2));
    EXPECT_EQ(item.data()->preview_count(), 4);
    EXPECT_TRUE(item.HasItemWithType(ItemType::Clipart));

    // The id is read from "id" and must go out under that key alone, never as package_id, or a
    // stored list would lose it on the next read.
    const nlohmann::json written = item;
    EXPECT_EQ(written.at("id"), "pkg-42");
    EXPECT_FALSE(written.contains("package_id"));
    EXPECT_EQ(written.at("IsInstalled"), true);
    // The flags stay a string within the JSON and are not unfolded into an object.
    EXPECT_EQ(written.at("data").at("props_json"), R"({"has_clipart":true,"has_large_res":true})");
    EXPECT_EQ(written.get<ShopItem>().data()->shop_item_uid, "com.quorbel.hearts") << "the kept list reads back";

    const auto container = nlohmann::json::parse(R"({"status":"success","response":{"id":"x"}})")
                               .get<ShopItemContainer>();
    ASSERT_TRUE(container.response);
    EXPECT_EQ(container.response->package_id, "x");
}

TEST(ShopItem, InvalidFeatureFlagsReadAllFalseWithoutFailing)
{
    // In turn: broken JSON, an array, a flag that is no boolean, no text, and a JSON null. None
    // may throw, since items come from outside and one bad record must not stop a list.
    for (const char* props : {"{not json", "[true]", R"({"has_clipart":"yes"})", "", "null"}) {
        const auto item = ItemWithProps(props);
        for (const ItemType type : {ItemType::Clipart, ItemType::Frame, ItemType::Background,
                                    ItemType::CollageFrame, ItemType::TextArt, ItemType::Mask}) {
            EXPECT_FALSE(item->HasItemWithType(type)) << props;
            EXPECT_FALSE(item->HasItemOlyOneType(type)) << props;
        }
        // With no uid set the address ends at the folder. It is the plain folder, not the _1024
        // one, because has_large_res reads false as well.
        EXPECT_TRUE(item->DownloadUrl().endsWith("shop/package_v1/")) << props;
    }
}

TEST(ShopItem, KindQuestionsFollowTheFlags)
{
    struct Case {
        const char* props;
        ItemType type;
        bool with;
        // Not the same as one flag being set. Text art and masks do not count against another
        // kind, so clipart with text art is still only clipart, but clipart with a frame is not.
        // Text art or a mask alone gives false too.
        bool onlyOne;
    };
    // has_collage_bg answers for Background, has_large_res is no kind and changes nothing, and
    // LensFlare has no flag here to match.
    const Case cases[] = {
        {R"({"has_clipart":true,"has_textart":true})", ItemType::Clipart, true, true},
        {R"({"has_clipart":true,"has_frame":true})", ItemType::Clipart, true, false},
        {R"({"has_clipart":true,"has_mask":true,"has_large_res":true})", ItemType::Clipart, true, true},
        {R"({"has_collage_bg":true})", ItemType::Background, true, true},
        {R"({"has_collage_frame":true})", ItemType::CollageFrame, true, true},
        {R"({"has_textart":true})", ItemType::TextArt, true, false},
        {R"({"has_mask":true})", ItemType::Mask, true, false},
        {R"({"has_frame":true})", ItemType::Frame, true, true},
        {R"({"has_frame":true})", ItemType::LensFlare, false, false},
    };
    for (const auto& c : cases) {
        const auto item = ItemWithProps(c.props);
        EXPECT_EQ(item->HasItemWithType(c.type), c.with) << c.props;
        EXPECT_EQ(item->HasItemOlyOneType(c.type), c.onlyOne) << c.props;
    }
}

TEST(ShopItem, ComposesAddressesOnTheStaticHosts)
{
    ShopItem bare;
    const auto first = bare.data();
    // data() makes the record on first use and must hand out the same one afterwards, or values
    // set through it would be lost.
    EXPECT_EQ(bare.data(), first) << "the made record is kept";
    // The uid forms the folder name, so without one the folder is just "_icons".
    EXPECT_EQ(bare.ShopItemCategoryIconUrl(), ShopItem::StaticImageBase() + "package_icon/_icons/category_icon.png");
    EXPECT_TRUE(bare.data()->banner_url().isNull()) << "no uid: the stored (empty) banner";

    auto large = ItemWithProps(R"({"has_large_res":true})");
    large->data()->shop_item_uid = "uid";
    large->data()->base_url = "https://cdn.test/";
    large->data()->name_prefix = "pre";
    // has_large_res selects the _1024 folder. This first call also fixes the address for the life
    // of the item, as the next lines show.
    EXPECT_EQ(large->DownloadUrl(), ShopItem::DefaultStaticContentBase() + "shop/package_v1_1024/uid");
    large->data()->shop_item_uid = "changed";
    EXPECT_TRUE(large->DownloadUrl().endsWith("/uid")) << "kept once worked out";
    // Put back because the banner and icon addresses below are worked out from the current uid.
    large->data()->shop_item_uid = "uid";
    // Banners start from the record's own base_url, while icons start from the static image base.
    EXPECT_EQ(large->ShopItemBannerUrl(), "https://cdn.test/package_icon/uid_icons/banner_1.jpg");
    EXPECT_EQ(large->data()->FontChooserBannerUrl(), "https://cdn.test/package_icon/uid_icons/banner_2.jpg");
    EXPECT_EQ(large->ShopItemIconUrl(3), ShopItem::StaticImageBase() + "package_icon/uid_icons/pre_3.png");
    large->data()->preview_type = "image";
    // For the "image" preview the number 3 plays no part: there is one picture per package. The
    // changed result also shows that this address, unlike DownloadUrl(), is not kept.
    EXPECT_EQ(large->ShopItemIconUrl(3), ShopItem::StaticImageBase() + "package_preview/640/uid_preview.jpg");

    ShopItem::SetResourceUrlSource([] { return std::optional<QString>(QString("")); });
    // A new item for each source, because one that has already worked out its download address
    // would not ask again.
    ShopItem emptyResource;
    emptyResource.data()->shop_item_uid = "u";
    EXPECT_EQ(emptyResource.DownloadUrl(), "shop/package_v1/u") << "an empty resource address is used as it is";
    // A source that answers without a value falls back to the built-in host, unlike one that
    // answers with a text.
    ShopItem::SetResourceUrlSource([] { return std::optional<QString>(); });
    ShopItem noResource;
    EXPECT_EQ(noResource.DownloadUrl(), ShopItem::DefaultStaticContentBase() + "shop/package_v1/");
    // The source outlives this test; left in place, it would alter the download addresses of later
    // ones.
    ShopItem::SetResourceUrlSource({});
}

TEST(ShopItem, BuiltInPictureAndPackageAddressesAreHttps)
{
    ShopItem item;
    item.data()->shop_item_uid = "uid";
    item.data()->name_prefix = "pre";
    // DownloadUrl() gives the built-in host only while no resource source supplies another, so
    // this check depends on other tests clearing theirs.
    QStringList addresses{ShopItem::StaticImageBase(), ShopItem::DefaultStaticContentBase(),
                          item.ShopItemCategoryIconUrl(), item.ShopItemIconUrl(1), item.DownloadUrl()};
    // The icon address has two forms, numbered icon and single preview, and both belong in the
    // list.
    item.data()->preview_type = "image";
    addresses << item.ShopItemIconUrl(1);
    for (const QString& address : addresses)
        EXPECT_TRUE(address.startsWith("https://static.quorbel.com/")) << address.toStdString();
}

TEST(ShopItem, PreviewKindsAndVersionsAreReadFromTheirTexts)
{
    struct Case {
        const char* type;
        ShopIconsPreviewType expected;
    };
    // The match is case-sensitive: "Image" is not "image" and falls to Icons, as a text that is
    // present but not recognised. Only an absent text gives NotKnown.
    for (const Case& c : {Case{"image", ShopIconsPreviewType::Image}, Case{"Image", ShopIconsPreviewType::Icons},
                          Case{nullptr, ShopIconsPreviewType::NotKnown}}) {
        ShopItemData record;
        record.preview_type = c.type ? QString::fromUtf8(c.type) : QString();
        EXPECT_EQ(record.PreviewType(), c.expected) << (c.type ? c.type : "absent");
    }
    ShopItemData sizes;
    // NotKnown is not kept, so the size set next is still read. Once Large has been found, a later
    // "medium" no longer matters.
    EXPECT_EQ(sizes.PreviewSize(), ShopIconsPreviewSize::NotKnown);
    sizes.preview_size = "large";
    EXPECT_EQ(sizes.PreviewSize(), ShopIconsPreviewSize::Large);
    sizes.preview_size = "medium";
    EXPECT_EQ(sizes.PreviewSize(), ShopIconsPreviewSize::Large) << "kept once known";

    ShopItemData version;
    EXPECT_EQ(version.MinVersion(), QVersionNumber({0, 0, 0, 0}));
    version.min_version = ItemMinVersion{"1.2.3.4"};
    EXPECT_EQ(version.MinVersion(), QVersionNumber({1, 2, 3, 4}));
    version.min_version = ItemMinVersion{"beta"};
    EXPECT_THROW(version.MinVersion(), std::invalid_argument);
}

TEST(ShopItem, NotifiesOnlyRealChangesInOrder)
{
    ShopItem item;
    QStringList names;
    item.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });

    // False is already the value, so nothing may be raised.
    item.set_IsInstalled(false);
    EXPECT_TRUE(names.isEmpty());
    item.set_IsInstalled(true);
    // Both button states follow from IsInstalled and are announced after it, so that whoever
    // listens reads the new value; Self comes last.
    EXPECT_EQ(names, (QStringList{"IsInstalled", "InstalledBtnVisibility", "DownloadBtnVisibility", "Self"}));
    EXPECT_EQ(item.InstalledBtnVisibility(), Visibility::Visible);
    EXPECT_EQ(item.DownloadBtnVisibility(), Visibility::Collapsed);

    names.clear();
    auto record = std::make_shared<ShopItemData>();
    item.set_data(record);
    // The same record again is no change: the six names below come from the first call alone.
    item.set_data(record);
    // The addresses and visibilities derived from the record are announced with it, since
    // replacing it can change them all.
    EXPECT_EQ(names, (QStringList{"data", "DownloadUrl", "ShopItemCategoryIconUrl", "ShopItemBannerUrl",
                                  "IsBgImgVisibility", "DownloadBtnVisibility"}));

    names.clear();
    EXPECT_EQ(item.IsDownloadingVisibility(), Visibility::Collapsed);
    EXPECT_EQ(item.InvIsDownloadingVisibility(), Visibility::Visible);
    EXPECT_EQ(item.IsHiddenInstallButtonVisibility(), Visibility::Visible);
    // Two equal sets give one pair of notifications. The first counts as a change because no value
    // had been set yet, although the getter already answered Collapsed.
    item.set_IsDownloadingVisibility(Visibility::Collapsed);
    item.set_IsDownloadingVisibility(Visibility::Collapsed);
    item.set_IsHiddenInstallButtonVisibility(Visibility::Visible);
    EXPECT_EQ(names, (QStringList{"IsDownloadingVisibility", "InvIsDownloadingVisibility",
                                  "IsHiddenInstallButtonVisibility"}))
        << "the first set notifies even with the default value";

    ShopItem other;
    other.package_id = item.package_id;
    EXPECT_TRUE(item.IsSimilar(other)) << "two absent ids are the same package";
    other.package_id = "b";
    EXPECT_FALSE(item.IsSimilar(other));
}

} // namespace
} // namespace Quorbel
