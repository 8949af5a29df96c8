#pragma once

#include "api/records/shop/ShopItemProps.h"
#include "core/events/NotifyPropertyChanged.h"

#include <QString>
#include <QStringList>
#include <QVersionNumber>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel {

// Promotion details of a shop package.
struct ShopItemPromotion {
    QString network;
};

// The lowest app version that can use a package, as a version text.
struct ItemMinVersion {
    QString windows;
};

enum class ShopIconsPreviewType { NotKnown = 0, Icons = 1, Image = 2 };
enum class ShopIconsPreviewSize { NotKnown = 0, Small = 1, Medium = 2, Large = 3 };

// The description of a shop package (the "data" of a shop item): names,
// texts, picture addresses on the static content host and the feature flags.
class ShopItemData : public NotifyPropertyChanged {
public:
    // The stored banner address when it is not empty (or when there is no
    // package uid to compose one from); otherwise the first banner under
    // base_url.
    QString banner_url() const;
    void set_banner_url(const QString& value) { bannerUrl = value; }
    const QString& color() const { return color1; }
    void set_color(const QString& value);
    const QString& description() const { return description1; }
    void set_description(const QString& value);
    const QString& mini_description() const { return miniDescription; }
    void set_mini_description(const QString& value);
    int preview_count() const { return previewCount; }
    void set_preview_count(int value);

    int banners_count = 0;
    QString base_url;
    QString brand;
    QString content;
    qint64 downloads = 0;
    bool featured = false;
    double featured_order = 0;
    std::optional<QStringList> keywords;
    std::optional<ItemMinVersion> min_version;
    QString name;
    QString name_prefix;
    bool popular = false;
    QString preview_bg_url;
    QString preview_size;
    // The shop reads it only to tell free items: no price means free.
    std::optional<double> price;
    QString preview_type;
    std::optional<ShopItemPromotion> promotion;
    QString props_json;
    QString provider;
    QString rule;
    QString shop_item_uid;

    // A plain flag the shop pages set on new categories.
    bool IsNewCategory = false;

    // Worked out from preview_type / preview_size once they hold text, then kept.
    ShopIconsPreviewType PreviewType() const;
    ShopIconsPreviewSize PreviewSize() const;
    // The feature flags of props_json; all false when it is absent, empty or
    // not valid.
    ShopItemProps props() const;
    // 0.0.0.0 without a version text; a text that is not a version number
    // raises FormatException.
    QVersionNumber MinVersion() const;
    QString FontChooserBannerUrl() const;

    void OnPropertyChanged1(const QString& propertyName) const { OnPropertyChanged(propertyName); }

private:
    QString bannerUrl;
    QString color1;
    QString description1;
    QString miniDescription;
    int previewCount = 0;
    mutable ShopIconsPreviewType previewType = ShopIconsPreviewType::NotKnown;
    mutable ShopIconsPreviewSize previewSize = ShopIconsPreviewSize::NotKnown;

    friend void to_json(nlohmann::json& json, const ShopItemData& value);
};

void to_json(nlohmann::json& json, const ShopItemPromotion& value);
void from_json(const nlohmann::json& json, ShopItemPromotion& value);
void to_json(nlohmann::json& json, const ItemMinVersion& value);
void from_json(const nlohmann::json& json, ItemMinVersion& value);
void to_json(nlohmann::json& json, const ShopItemData& value);
void from_json(const nlohmann::json& json, ShopItemData& value);

} // namespace Quorbel
