/*
 * Checks which template each selector picks for a given item. Named makes a template whose widget
 * carries the name of its slot, and Built runs the chosen template to get that name back, because
 * callables cannot be compared with each other. The test fills the selectors, makes items that
 * differ in one deciding property or type, and collects the answers in a table that is compared at
 * the end. The selectors must be filled before the table, since its initialisers already call
 * them. The page size selector is checked on its own, as it returns a style name and not a
 * template.
 */
#include "api/records/community/BannerData.h"
#include "api/records/community/CardData.h"
#include "api/records/community/CardItem.h"
#include "api/records/community/MultipleData.h"
#include "api/records/community/Photo.h"
#include "api/records/shop/ShopItem.h"
#include "api/records/community/StasheryItem.h"
#include "api/users/SimpleUser.h"
#include "resources/ColorCategory.h"
#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "resources/ShopCategory.h"
#include "controls/selectors/AdTemplateSelector.h"
#include "controls/selectors/BannerAdTemplateSelector.h"
#include "controls/selectors/ChallangeAdTemplateSelector.h"
#include "controls/selectors/ChoosePicDrawDataSelector.h"
#include "controls/selectors/CommentItemsDataTemplateSelector.h"
#include "controls/selectors/DrawOnPageSizesStyleSelector.h"
#include "controls/selectors/ExploreDataTemplateSelector.h"
#include "controls/selectors/ExploreItemSelector.h"
#include "controls/selectors/MultiSelectionPreviewDataSelector.h"
#include "controls/selectors/ProfileItemsDataTemplateSelector.h"
#include "controls/selectors/ResourceCategoryViewDataSelector.h"
#include "controls/selectors/ResourceDetailViewDataSelector.h"
#include "controls/selectors/ShopDataSelector.h"
#include "controls/selectors/ShopTopViewSelector.h"
#include "controls/selectors/StickerEditorSearchDataSelector.h"
#include "import/chooser/ChoosePicCategoryDataSelector.h"
#include "import/chooser/ChoosePicRecentDataSelector.h"
#include "import/draw/BackgroundItem.h"
#include "import/draw/CanvasSizeItem.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Quorbel {
namespace {

using Controls::ChoosePicCategoryItem;
using Resources::Category;
using Resources::ColorCategory;
using Resources::Detail;
using Resources::DetailArgs;
using Resources::ShopCategory;
using Controls::ChoosePicRecentItem;
using Template = TabControlItem::DataTemplate;

// Every template builds a widget named after the template; the base answer
// builds none.
Template Named(const char* name)
{
    // Captures the pointer and not the text, so name must outlive the template. The string
    // literals passed by SET do. Whoever calls the template owns the widget it returns.
    return [name] {
        auto* widget = new QWidget;
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
}

// Takes ownership of the widget and destroys it on return; the name is returned by value and stays
// valid. An empty template must be caught first, as there is nothing to call, and "base" stands
// for it in the table.
QString Built(const Template& chosen)
{
    if (!chosen)
        return QStringLiteral("base");
    const std::unique_ptr<QWidget> widget(chosen());
    return widget->objectName();
}

// Turns the member's name into the widget's name, so a slot and its label cannot drift apart.
// Renaming a member also means changing the strings expected in the table.
#define SET(selector, name) selector.name = Named(#name)

// Creates a default value and runs the setters on it from left to right. The result can be changed
// until it is stored in a const pointer variable, and even then the object itself is not const.
template<typename T, typename... Set>
std::shared_ptr<T> Made(Set&&... set)
{
    auto value = std::make_shared<T>();
    (set(*value), ...);
    return value;
}

// Slots are filled with distinct names, so a wrong choice shows up as the name of the slot that
// was taken instead.
TEST(TemplateSelectorsTest, EachSelectorChoosesItsTemplateByTheItemsKind)
{
    // Looks at whether there is an item: null gives AdTemplate, while the photo gives
    // StandartTemplate. The challenge selector next to it is expected to do the same.
    AdTemplateSelector ad;
    SET(ad, StandartTemplate);
    SET(ad, AdTemplate);
    ChallangeAdTemplateSelector challenge;
    SET(challenge, StandartTemplate);
    SET(challenge, AdTemplate);
    // Unlike the two before it, this one reads the item. Only a BannerData with isAd unset is
    // expected to get StandartTemplate; an ad banner and an object of another type both get
    // AdTemplate.
    BannerAdTemplateSelector banner;
    SET(banner, StandartTemplate);
    SET(banner, AdTemplate);
    // Decided by the card's license: "premium" takes the first slot, and "free" takes the second.
    StickerEditorSearchDataSelector sticker;
    SET(sticker, PremiumStickerTemplate);
    SET(sticker, RWKStickerTemplate);
    // The item's type decides first, and for a StasheryItem its type text then splits saved
    // stickers from the others. A CardItem matches none of these and leaves the answer empty.
    ProfileItemsDataTemplateSelector profile;
    SET(profile, PhotoTemplate);
    SET(profile, UserTemplate);
    SET(profile, StasheryTemplate);
    SET(profile, StasheryTemplateSaved);
    // There is no slot for saved stickers here, so the saved one is expected under the plain
    // StasheryTemplate, in contrast to the profile selector.
    CommentItemsDataTemplateSelector comment;
    SET(comment, LikeOrRepostTemplate);
    SET(comment, StasheryTemplate);
    // Works on DetailArgs, so it can weigh the parent category as well as the item itself.
    MultiSelectionPreviewDataSelector preview;
    SET(preview, LocalDetailTemplate);
    SET(preview, ShopDetailTemplate);
    // The third slot is the answer for something that is not a Detail, which the table tries with
    // a ShopItem. A recent detail counts as one from the shop.
    ResourceDetailViewDataSelector detail;
    SET(detail, LocalDetailTemplate);
    SET(detail, ShopDetailTemplate);
    SET(detail, ShoItemIconTemplate);
    // For a ShopCategory the installed flag decides: set gives ShopCategoryTemplate, unset gives
    // ShopItemTemplate. A plain Category gets the local slot unless it is the recent one, which
    // shares the template of installed shop categories.
    ResourceCategoryViewDataSelector category;
    SET(category, LocalCategoryTemplate);
    SET(category, ShopCategoryTemplate);
    SET(category, ShopItemTemplate);
    SET(category, ColorCategoryTemplate);
    Controls::ChoosePicCategoryDataSelector source;
    SET(source, FolderIconTemplate);
    SET(source, SVGTemplate);
    SET(source, PNGTemplate);
    SET(source, MoreTemplate);
    // Copied after the slots were filled, so both hold the same templates and differ in IsPhone
    // alone. A copy taken earlier would have empty slots.
    Controls::ChoosePicCategoryDataSelector phoneSource = source;
    phoneSource.IsPhone = true;
    // Without any flag on the item, and also for null, the answer is WFileTemplate.
    Controls::ChoosePicRecentDataSelector recent;
    SET(recent, CameraTemplate);
    SET(recent, BackgroundTemplate);
    SET(recent, WFileTemplate);
    SET(recent, PhotoFileTemplate);
    ChoosePicDrawDataSelector<Import::BackgroundItem> draw;
    SET(draw, DrawOnPhotoTemplate);
    SET(draw, BlankTemplate);
    SET(draw, BackgroundTemplate);
    // The table reaches each of these slots at least once. Square photo cards have no slot, and
    // their row expects the empty answer. That row calls ForKind directly with the kind, while the
    // others go through a CardData and its texts.
    ExploreDataTemplateSelector explore;
    SET(explore, BannerCardWithDots);
    SET(explore, SimpleBannerCard);
    SET(explore, PhotoCollageCard);
    SET(explore, PhotoGridCard);
    SET(explore, UserCard);
    SET(explore, TagCard);
    SET(explore, StudioCard);
    SET(explore, NoTypeCard);
    SET(explore, PhotoInfiniteCard);
    SET(explore, RecentSearchCard);
    SET(explore, StickerCard);
    SET(explore, ShopStickerCard);
    SET(explore, ToolCard);
    SET(explore, ToolInfiniteCard);
    // PhotoTemplate is the fallback: it is expected for a MultipleData without a shop item and
    // also for an object that is no MultipleData at all.
    ExploreItemSelector exploreItem;
    SET(exploreItem, PhotoTemplate);
    SET(exploreItem, ShopItemTemplate);
    // Anything that is not a shop item means the "view more" tile, and null stands for that here.
    ShopTopViewSelector shopTop;
    SET(shopTop, ShopItemTemplate);
    SET(shopTop, ShopViewMoreTemplate);
    // Both slots are filled although the one row for this selector expects "base". That way the
    // empty answer cannot come from a slot nobody set.
    ShopDataSelector shop;
    SET(shop, ShopItemTemplate);
    SET(shop, ShopBundleTemplate);

    const auto photo = std::make_shared<Photo>();
    const auto user = std::make_shared<SimpleUser>();
    // The two differ in their type text alone, so a different answer for them can only come from
    // that text.
    const auto stashed = Made<StasheryItem>([](StasheryItem& s) { s.type = QStringLiteral("sticker"); });
    const auto saved = Made<StasheryItem>([](StasheryItem& s) { s.type = QStringLiteral("saved_sticker"); });
    const auto adBanner = Made<BannerData>([](BannerData& b) { b.isAd = true; });
    const auto plainBanner = std::make_shared<BannerData>();
    const auto premium = Made<CardItem>([](CardItem& c) { c.license = QStringLiteral("premium"); });
    const auto free = Made<CardItem>([](CardItem& c) { c.license = QStringLiteral("free"); });
    const auto shopCategory = std::make_shared<ShopCategory>();
    const auto installed = Made<ShopCategory>([](ShopCategory& c) { c.set_IsInstalled(true); });
    // The text "recent_category" is what sets this one apart; "frames" below is an ordinary
    // category name, and both objects have the same class.
    const auto recentCategory = Made<Category>([](Category& c) { c.category = QStringLiteral("recent_category"); });
    const auto localCategory = Made<Category>([](Category& c) { c.category = QStringLiteral("frames"); });
    const auto colors = std::make_shared<ColorCategory>();
    const auto localDetail = Made<Detail>([](Detail& d) { d.set_IsFromShop(false); });
    // Only the recent flag is set, so a shop template chosen for this detail must come from that
    // flag.
    const auto recentDetail = Made<Detail>([](Detail& d) { d.IsFromRecent = true; });
    const auto shopDetail = Made<Detail>([](Detail& d) { d.set_IsFromShop(true); });
    // Holds the same detail as local further down and differs from it in the parent category
    // alone. The preview selector must answer ShopDetailTemplate here and LocalDetailTemplate
    // there, which shows that the category is read.
    const auto inShop = Made<DetailArgs>([&](DetailArgs& a) {
        a.Item = localDetail;
        a.ParentCategory = shopCategory;
    });
    // The counterpart: the category is local and the item is recent, so here the item has to bring
    // about the shop template.
    const auto ofRecent = Made<DetailArgs>([&](DetailArgs& a) {
        a.Item = recentDetail;
        a.ParentCategory = localCategory;
    });
    const auto local = Made<DetailArgs>([&](DetailArgs& a) {
        a.Item = localDetail;
        a.ParentCategory = localCategory;
    });
    const auto shopItem = std::make_shared<ShopItem>();
    // MultipleData wraps one object. The explore item selector has to look inside, since the
    // wrapper's class is the same whether it holds a shop item or a photo.
    const auto withShopItem = std::make_shared<MultipleData>(shopItem);
    const auto withoutShopItem = std::make_shared<MultipleData>(photo);
    // The parameter premium is a flag and hides the CardItem of that name above. The table uses
    // the returned pointer as a temporary, which lives past the selector call; what is kept is the
    // chosen template, and that does not refer to the card.
    const auto card = [](const char* type, const char* render, bool infinite, bool premium) {
        return Made<CardData>([=](CardData& c) {
            c.type = QString::fromLatin1(type);
            c.render_type = QString::fromLatin1(render);
            c.infinite = infinite;
            c.premium = premium;
        });
    };
    ChoosePicCategoryItem folder;
    // Two flags are set to test their order. On the desktop the folder flag wins and gives
    // FolderIconTemplate; on the phone it is passed over and the PNG flag gives PNGTemplate.
    folder.IsFolder = true;
    folder.IsPNGPath = true;
    ChoosePicCategoryItem more;
    // Also marked as a folder, so that MoreTemplate is right only if IsMore is looked at before
    // IsFolder.
    more.IsMore = true;
    more.IsFolder = true;
    ChoosePicCategoryItem png;
    png.IsPNGPath = true;
    // Has no flag set and is expected to get SVGTemplate, the same answer as for null.
    const ChoosePicCategoryItem svg;
    ChoosePicRecentItem camera;
    camera.IsCamera = true;
    ChoosePicRecentItem background;
    background.IsBackground = true;
    ChoosePicRecentItem file;
    file.IsFile = true;
    const ChoosePicRecentItem stored;
    // The factories decide the kind of background. The picture can be made from empty arguments
    // because the selector is tested on the kind, not on the content.
    const auto drawOnPhoto = Import::BackgroundItem::DrawOnPhoto();
    const auto blank = Import::BackgroundItem::Blank();
    const auto picture = Import::BackgroundItem::Picture({}, {}, {}, {});

    // The chosen template is stored when the table is built, so the selectors have run before the
    // first comparison. The text in what is printed on failure and names the row.
    struct Case {
        const char* what;
        Template chosen;
        const char* expected;
    } const cases[] = {
        {"ad: null", ad.SelectTemplateCore(nullptr), "AdTemplate"},
        {"ad: any item", ad.SelectTemplateCore(photo.get()), "StandartTemplate"},
        {"challenge ad: null", challenge.SelectTemplateCore(nullptr), "AdTemplate"},
        {"challenge ad: any item", challenge.SelectTemplateCore(user.get()), "StandartTemplate"},
        {"banner: not an ad", banner.SelectTemplateCore(plainBanner.get()), "StandartTemplate"},
        {"banner: an ad", banner.SelectTemplateCore(adBanner.get()), "AdTemplate"},
        {"banner: not a banner", banner.SelectTemplateCore(photo.get()), "AdTemplate"},
        {"sticker: premium", sticker.SelectTemplateCore(premium.get()), "PremiumStickerTemplate"},
        {"sticker: free", sticker.SelectTemplateCore(free.get()), "RWKStickerTemplate"},
        {"profile: photo", profile.SelectTemplateCore(photo.get()), "PhotoTemplate"},
        {"profile: user", profile.SelectTemplateCore(user.get()), "UserTemplate"},
        {"profile: saved sticker", profile.SelectTemplateCore(saved.get()), "StasheryTemplateSaved"},
        {"profile: stashed", profile.SelectTemplateCore(stashed.get()), "StasheryTemplate"},
        {"profile: other", profile.SelectTemplateCore(premium.get()), "base"},
        {"comments: user", comment.SelectTemplateCore(user.get()), "LikeOrRepostTemplate"},
        {"comments: stashed", comment.SelectTemplateCore(saved.get()), "StasheryTemplate"},
        {"comments: other", comment.SelectTemplateCore(photo.get()), "base"},
        {"preview: shop category", preview.SelectTemplateCore(inShop.get()), "ShopDetailTemplate"},
        {"preview: recent item", preview.SelectTemplateCore(ofRecent.get()), "ShopDetailTemplate"},
        {"preview: local", preview.SelectTemplateCore(local.get()), "LocalDetailTemplate"},
        {"detail: from the shop", detail.SelectTemplateCore(shopDetail.get()), "ShopDetailTemplate"},
        {"detail: recent", detail.SelectTemplateCore(recentDetail.get()), "ShopDetailTemplate"},
        {"detail: local", detail.SelectTemplateCore(localDetail.get()), "LocalDetailTemplate"},
        {"detail: not a detail", detail.SelectTemplateCore(shopItem.get()), "ShoItemIconTemplate"},
        {"category: shop, installed", category.SelectTemplateCore(installed.get()), "ShopCategoryTemplate"},
        {"category: shop, not installed", category.SelectTemplateCore(shopCategory.get()), "ShopItemTemplate"},
        {"category: colours", category.SelectTemplateCore(colors.get()), "ColorCategoryTemplate"},
        {"category: recent", category.SelectTemplateCore(recentCategory.get()), "ShopCategoryTemplate"},
        {"category: local", category.SelectTemplateCore(localCategory.get()), "LocalCategoryTemplate"},
        {"source: none", source.SelectTemplateCore(nullptr), "SVGTemplate"},
        {"source: more", source.SelectTemplateCore(&more), "MoreTemplate"},
        {"source: folder, desktop", source.SelectTemplateCore(&folder), "FolderIconTemplate"},
        {"source: folder, phone", phoneSource.SelectTemplateCore(&folder), "PNGTemplate"},
        {"source: png", source.SelectTemplateCore(&png), "PNGTemplate"},
        {"source: svg", source.SelectTemplateCore(&svg), "SVGTemplate"},
        {"recent: none", recent.SelectTemplateCore(nullptr), "WFileTemplate"},
        {"recent: camera", recent.SelectTemplateCore(&camera), "CameraTemplate"},
        {"recent: background", recent.SelectTemplateCore(&background), "BackgroundTemplate"},
        {"recent: picture", recent.SelectTemplateCore(&file), "PhotoFileTemplate"},
        {"recent: stored", recent.SelectTemplateCore(&stored), "WFileTemplate"},
        {"draw: none", draw.SelectTemplateCore(nullptr), "BackgroundTemplate"},
        {"draw: on a photo", draw.SelectTemplateCore(&drawOnPhoto), "DrawOnPhotoTemplate"},
        {"draw: blank", draw.SelectTemplateCore(&blank), "BlankTemplate"},
        {"draw: picture", draw.SelectTemplateCore(&picture), "BackgroundTemplate"},
        {"explore: no type", explore.SelectTemplateCore(card("", "", false, false).get()), "NoTypeCard"},
        {"explore: banner", explore.SelectTemplateCore(card("banner_card", "", false, false).get()), "BannerCardWithDots"},
        {"explore: slide banner", explore.SelectTemplateCore(card("banner_card", "slide_banner", false, false).get()),
         "SimpleBannerCard"},
        {"explore: collage", explore.SelectTemplateCore(card("photo_card", "", false, false).get()), "PhotoCollageCard"},
        {"explore: grid", explore.SelectTemplateCore(card("photo_card", "grid", false, false).get()), "PhotoGridCard"},
        {"explore: square", explore.ForKind(CardType::PhotoSquareCard, false), "base"},
        {"explore: infinite photos", explore.SelectTemplateCore(card("photo_card", "vertical_grid", true, false).get()),
         "PhotoInfiniteCard"},
        {"explore: recent", explore.SelectTemplateCore(card("recent_searches_card", "", false, false).get()),
         "RecentSearchCard"},
        {"explore: sticker", explore.SelectTemplateCore(card("sticker_card", "", false, false).get()), "StickerCard"},
        {"explore: shop sticker", explore.SelectTemplateCore(card("sticker_card", "", false, true).get()),
         "ShopStickerCard"},
        {"explore: user", explore.SelectTemplateCore(card("user_card", "", false, false).get()), "UserCard"},
        {"explore: tag", explore.SelectTemplateCore(card("tag_card", "", false, false).get()), "TagCard"},
        {"explore: studio", explore.SelectTemplateCore(card("studio_card", "", false, false).get()), "StudioCard"},
        {"explore: tool", explore.SelectTemplateCore(card("tool_card", "", false, false).get()), "ToolCard"},
        {"explore: endless tools", explore.SelectTemplateCore(card("tool_card", "", true, false).get()),
         "ToolInfiniteCard"},
        {"explore: not a card", explore.SelectTemplateCore(photo.get()), "base"},
        {"explore item: shop item", exploreItem.SelectTemplateCore(withShopItem.get()), "ShopItemTemplate"},
        {"explore item: photo", exploreItem.SelectTemplateCore(withoutShopItem.get()), "PhotoTemplate"},
        {"explore item: other", exploreItem.SelectTemplateCore(photo.get()), "PhotoTemplate"},
        {"shop top: item", shopTop.SelectTemplateCore(shopItem.get()), "ShopItemTemplate"},
        {"shop top: other", shopTop.SelectTemplateCore(nullptr), "ShopViewMoreTemplate"},
        {"shop: item", shop.SelectTemplateCore(shopItem.get()), "base"},
    };
    // The widgets are built here, one at a time, and each is gone before the next row. A failing
    // row does not stop the ones after it.
    for (const Case& c : cases)
        EXPECT_EQ(Built(c.chosen), QString::fromLatin1(c.expected)) << c.what;

    // Both sizes are 1 by 1, so the measure cannot be what separates them. The last constructor
    // argument is true for the custom one and left at its default for the square, which falls to
    // RotateStyle.
    DrawOnPageSizesStyleSelector<Import::CanvasSizeItem> sizes;
    sizes.RotateStyle = QStringLiteral("rotate");
    sizes.CustomStyle = QStringLiteral("custom");
    const Import::CanvasSizeItem custom(1, 1, QStringLiteral("Custom"), false, true);
    const Import::CanvasSizeItem square(1, 1, QStringLiteral("1:1"), false);
    EXPECT_EQ(sizes.SelectStyleCore(&custom), "custom");
    EXPECT_EQ(sizes.SelectStyleCore(&square), "rotate");
}

} // namespace
} // namespace Quorbel
