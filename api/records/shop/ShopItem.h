#pragma once

#include "api/records/editor/ItemType.h"
#include "api/records/shop/ShopBase.h"
#include "api/records/shop/ShopItemData.h"
#include "platform/ui/Visibility.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

// One downloadable shop package: its JSON record (kept on the device with the
// install flag) and what the shop pages and resource choosers bind to.
//
// JSON: the inherited members, then IsInstalled, created, data, hidden, id
// (package_id), is_new, tags, type.
class ShopItem : public ShopBase {
public:
    using Data = ShopItemData;
    using Visibility = Platform::Visibility;

    bool IsInstalled() const { return isInstalled; }
    // Raises IsInstalled, InstalledBtnVisibility, DownloadBtnVisibility, Self.
    void set_IsInstalled(bool value);

    // Never absent: an item without one makes an empty record and keeps it.
    const std::shared_ptr<Data>& data() const;
    // Another object raises data, DownloadUrl, ShopItemCategoryIconUrl,
    // ShopItemBannerUrl, IsBgImgVisibility, DownloadBtnVisibility.
    void set_data(std::shared_ptr<Data> value);
    bool HasData() const { return data1 != nullptr; }

    QString created;
    bool hidden = false;
    QString package_id; // JSON "id"
    bool is_new = false;
    std::optional<QStringList> tags;
    QString type;

    // Kept for the shop pages; the item does nothing with them.
    int id = 0;
    QDateTime InstallDate;
    QString PackagePath;
    QString CategoryUrl;
    QString Icon;
    QString PreviewIconUrl;
    QString NetworkProviderIconUrl;
    QList<std::shared_ptr<ShopItem>> SimilarItems;

    const ShopItem* Self() const { return this; }

    // Worked out once on the static content base and kept; a set value wins.
    QString DownloadUrl() const;
    void set_DownloadUrl(const QString& value) { downloadUrl = value; }

    QString ShopItemCategoryIconUrl() const;
    QString ShopItemIconUrl(int index) const;
    QString ShopItemBannerUrl() const { return data()->banner_url(); }

    Visibility IsBgImgVisibility() const { return Platform::ToVisibility(!data()->preview_bg_url.isEmpty()); }
    Visibility InstalledBtnVisibility() const { return Platform::ToVisibility(isInstalled); }
    Visibility DownloadBtnVisibility() const { return Platform::ToVisibility(!isInstalled); }

    // Collapsed, and Visible for the install button, until first set; the
    // first set always stores and notifies.
    Visibility IsDownloadingVisibility() const { return isDownloadingVisibility.value_or(Visibility::Collapsed); }
    void set_IsDownloadingVisibility(Visibility value);
    Visibility InvIsDownloadingVisibility() const
    {
        return IsDownloadingVisibility() == Visibility::Visible ? Visibility::Collapsed : Visibility::Visible;
    }
    Visibility IsHiddenInstallButtonVisibility() const
    {
        return isHiddenInstallButtonVisibility.value_or(Visibility::Visible);
    }
    void set_IsHiddenInstallButtonVisibility(Visibility value);

    bool HasItemWithType(ItemType type) const;
    // The kind's own flag set and the other three of clipart, frame, collage
    // background and collage frame clear.
    bool HasItemOlyOneType(ItemType type) const;
    bool IsSimilar(const ShopItem& other) const { return package_id == other.package_id; }

    // Where package files and pictures live. The resource address of the
    // downloaded settings wins over the built-in static content base; the
    // client wires its source at start.
    static void SetResourceUrlSource(std::function<std::optional<QString>()> source);
    static void SetDefaultStaticContentBase(const QString& base);
    static void SetStaticImageBase(const QString& base);
    static QString DefaultStaticContentBase();
    // The base that package and resource addresses start with now: the
    // downloaded settings' resource address, else the built-in one.
    static QString StaticContentBase();
    static QString StaticImageBase();

private:
    bool isInstalled = false;
    mutable std::shared_ptr<Data> data1;
    mutable QString downloadUrl;
    std::optional<Visibility> isDownloadingVisibility;
    std::optional<Visibility> isHiddenInstallButtonVisibility;
};

void to_json(nlohmann::json& json, const ShopItem& value);
void from_json(const nlohmann::json& json, ShopItem& value);

} // namespace Quorbel
