#include "api/records/shop/ShopItemData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/helpers/FormatException.h"

#include <QRegularExpression>

namespace Quorbel {
namespace {

bool SameText(const QString& a, const QString& b)
{
    return a == b && a.isNull() == b.isNull();
}

QString PackageIcon(const QString& base, const QString& uid, const QString& file)
{
    return base + QStringLiteral("package_icon/") + uid + QStringLiteral("_icons/") + file;
}

} // namespace

QString ShopItemData::banner_url() const
{
    if (!bannerUrl.isEmpty() || shop_item_uid.isNull())
        return bannerUrl;
    return PackageIcon(base_url, shop_item_uid, QStringLiteral("banner_1.jpg"));
}

QString ShopItemData::FontChooserBannerUrl() const
{
    return PackageIcon(base_url, shop_item_uid, QStringLiteral("banner_2.jpg"));
}

void ShopItemData::set_color(const QString& value)
{
    if (SameText(color1, value))
        return;
    color1 = value;
    OnPropertyChanged(QStringLiteral("color"));
}

void ShopItemData::set_description(const QString& value)
{
    if (SameText(description1, value))
        return;
    description1 = value;
    OnPropertyChanged(QStringLiteral("description"));
}

void ShopItemData::set_mini_description(const QString& value)
{
    if (SameText(miniDescription, value))
        return;
    miniDescription = value;
    OnPropertyChanged(QStringLiteral("mini_description"));
}

void ShopItemData::set_preview_count(int value)
{
    if (previewCount == value)
        return;
    previewCount = value;
    OnPropertyChanged(QStringLiteral("preview_count"));
}

ShopIconsPreviewType ShopItemData::PreviewType() const
{
    if (previewType == ShopIconsPreviewType::NotKnown && !preview_type.isEmpty())
        previewType = preview_type == QLatin1String("image") ? ShopIconsPreviewType::Image
                                                             : ShopIconsPreviewType::Icons;
    return previewType;
}

ShopIconsPreviewSize ShopItemData::PreviewSize() const
{
    if (previewSize == ShopIconsPreviewSize::NotKnown && !preview_size.isEmpty()) {
        if (preview_size == QLatin1String("medium"))
            previewSize = ShopIconsPreviewSize::Medium;
        else if (preview_size == QLatin1String("large"))
            previewSize = ShopIconsPreviewSize::Large;
        else
            previewSize = ShopIconsPreviewSize::Small;
    }
    return previewSize;
}

ShopItemProps ShopItemData::props() const
{
    if (props_json.isEmpty())
        return {};
    return ShopItemProps::Parse(props_json);
}

QVersionNumber ShopItemData::MinVersion() const
{
    if (!min_version || min_version->windows.isNull())
        return QVersionNumber({0, 0, 0, 0});
    static const QRegularExpression form(QStringLiteral("^\\d+(\\.\\d+){1,3}$"));
    if (!form.match(min_version->windows.trimmed()).hasMatch())
        throw FormatException(QStringLiteral("Not a version number: ") + min_version->windows);
    return QVersionNumber::fromString(min_version->windows.trimmed());
}

void to_json(nlohmann::json& json, const ShopItemPromotion& value)
{
    json["network"] = value.network;
}

void from_json(const nlohmann::json& json, ShopItemPromotion& value)
{
    Json::ReadMember(json, "network", value.network);
}

void to_json(nlohmann::json& json, const ItemMinVersion& value)
{
    json["windows"] = value.windows;
}

void from_json(const nlohmann::json& json, ItemMinVersion& value)
{
    Json::ReadMember(json, "windows", value.windows);
}

void to_json(nlohmann::json& json, const ShopItemData& value)
{
    json["banner_url"] = value.bannerUrl;
    json["banners_count"] = value.banners_count;
    json["base_url"] = value.base_url;
    json["brand"] = value.brand;
    json["color"] = value.color();
    json["content"] = value.content;
    json["description"] = value.description();
    json["downloads"] = value.downloads;
    json["featured"] = value.featured;
    json["featured_order"] = value.featured_order;
    json["keywords"] = value.keywords;
    json["min_version"] = value.min_version;
    json["mini_description"] = value.mini_description();
    json["price"] = value.price;
    json["name"] = value.name;
    json["name_prefix"] = value.name_prefix;
    json["popular"] = value.popular;
    json["preview_bg_url"] = value.preview_bg_url;
    json["preview_count"] = value.preview_count();
    json["preview_size"] = value.preview_size;
    json["preview_type"] = value.preview_type;
    json["promotion"] = value.promotion;
    json["props_json"] = value.props_json;
    json["provider"] = value.provider;
    json["rule"] = value.rule;
    json["shop_item_uid"] = value.shop_item_uid;
}

void from_json(const nlohmann::json& json, ShopItemData& value)
{
    QString text;
    Json::ReadMember(json, "banner_url", text);
    value.set_banner_url(text);
    Json::ReadMember(json, "banners_count", value.banners_count);
    Json::ReadMember(json, "base_url", value.base_url);
    Json::ReadMember(json, "brand", value.brand);
    text = value.color();
    Json::ReadMember(json, "color", text);
    value.set_color(text);
    Json::ReadMember(json, "content", value.content);
    text = value.description();
    Json::ReadMember(json, "description", text);
    value.set_description(text);
    Json::ReadMember(json, "downloads", value.downloads);
    Json::ReadMember(json, "featured", value.featured);
    Json::ReadMember(json, "featured_order", value.featured_order);
    Json::ReadMember(json, "price", value.price);
    Json::ReadMember(json, "keywords", value.keywords);
    Json::ReadMember(json, "min_version", value.min_version);
    text = value.mini_description();
    Json::ReadMember(json, "mini_description", text);
    value.set_mini_description(text);
    Json::ReadMember(json, "name", value.name);
    Json::ReadMember(json, "name_prefix", value.name_prefix);
    Json::ReadMember(json, "popular", value.popular);
    Json::ReadMember(json, "preview_bg_url", value.preview_bg_url);
    int count = value.preview_count();
    Json::ReadMember(json, "preview_count", count);
    value.set_preview_count(count);
    Json::ReadMember(json, "preview_size", value.preview_size);
    Json::ReadMember(json, "preview_type", value.preview_type);
    Json::ReadMember(json, "promotion", value.promotion);
    Json::ReadMember(json, "props_json", value.props_json);
    Json::ReadMember(json, "provider", value.provider);
    Json::ReadMember(json, "rule", value.rule);
    Json::ReadMember(json, "shop_item_uid", value.shop_item_uid);
}

} // namespace Quorbel
