/*
 * Gives a shop item its addresses, its change notifications, its checks by resource kind and its
 * JSON form. The address bases are shared by the whole process and guarded by one lock, while the
 * rest of the state belongs to the item. Most answers are worked out from the item's data record,
 * which is made empty on first use when there is none. Reading JSON goes through the setters for
 * the install flag and the data, so bound pages hear of the changes.
 */
#include "api/records/shop/ShopItem.h"

#include "api/records/common/RecordJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <mutex>

namespace Quorbel {
namespace {

struct ShopAddresses {
    std::mutex lock;
    std::function<std::optional<QString>()> resourceUrl;
    QString staticContentBase = QStringLiteral("https://static.quorbel.com/");
    QString staticImageBase = QStringLiteral("https://static.quorbel.com/shop/");
};

ShopAddresses& Addresses()
{
    // A local static is built on the first call, so the setters work even when called during the
    // start-up of other static objects.
    static ShopAddresses addresses;
    return addresses;
}

} // namespace

void ShopItem::SetResourceUrlSource(std::function<std::optional<QString>()> source)
{
    const std::lock_guard guard(Addresses().lock);
    Addresses().resourceUrl = std::move(source);
}

void ShopItem::SetDefaultStaticContentBase(const QString& base)
{
    const std::lock_guard guard(Addresses().lock);
    Addresses().staticContentBase = base;
}

void ShopItem::SetStaticImageBase(const QString& base)
{
    const std::lock_guard guard(Addresses().lock);
    Addresses().staticImageBase = base;
}

QString ShopItem::DefaultStaticContentBase()
{
    const std::lock_guard guard(Addresses().lock);
    return Addresses().staticContentBase;
}

QString ShopItem::StaticImageBase()
{
    const std::lock_guard guard(Addresses().lock);
    return Addresses().staticImageBase;
}

void ShopItem::set_IsInstalled(bool value)
{
    if (isInstalled == value)
        return;
    // The flag changes before the notifications, because both button visibilities are computed
    // from it when a listener reads them.
    isInstalled = value;
    OnPropertyChanged(QStringLiteral("IsInstalled"));
    OnPropertyChanged(QStringLiteral("InstalledBtnVisibility"));
    OnPropertyChanged(QStringLiteral("DownloadBtnVisibility"));
    OnPropertyChanged(QStringLiteral("Self"));
}

const std::shared_ptr<ShopItem::Data>& ShopItem::data() const
{
    // Needs a mutable member, since a const read may create the record. HasData turns true from
    // then on.
    if (!data1)
        data1 = std::make_shared<Data>();
    return data1;
}

void ShopItem::set_data(std::shared_ptr<Data> value)
{
    // Compares the pointers, not the contents: an equal record in another object still notifies.
    if (data1 == value)
        return;
    data1 = std::move(value);
    for (const char* name : {"data", "DownloadUrl", "ShopItemCategoryIconUrl", "ShopItemBannerUrl",
                             "IsBgImgVisibility", "DownloadBtnVisibility"})
        OnPropertyChanged(QString::fromLatin1(name));
}

QString ShopItem::DownloadUrl() const
{
    // An empty text means not worked out yet, so setting an empty address makes the next read
    // build it again.
    if (!downloadUrl.isEmpty())
        return downloadUrl;
    // With the uid abc, a package with large resources gives the base followed by
    // shop/package_v1_1024/abc, and another gives shop/package_v1/abc.
    const QString path = data()->props().has_large_res ? QStringLiteral("shop/package_v1_1024/")
                                                       : QStringLiteral("shop/package_v1/");
    downloadUrl = StaticContentBase() + path + data()->shop_item_uid;
    return downloadUrl;
}

QString ShopItem::StaticContentBase()
{
    // The source is copied under the lock and called after its release. The mutex is not
    // recursive, so a source that itself asks for one of these bases would otherwise deadlock.
    std::function<std::optional<QString>()> source;
    QString base;
    {
        const std::lock_guard guard(Addresses().lock);
        source = Addresses().resourceUrl;
        base = Addresses().staticContentBase;
    }
    if (source) {
        // Only a missing resource address falls back; an empty one is used.
        if (const auto resource = source(); resource && !resource->isNull())
            base = *resource;
    }
    return base;
}

QString ShopItem::ShopItemCategoryIconUrl() const
{
    return StaticImageBase() + QStringLiteral("package_icon/") + data()->shop_item_uid
           + QStringLiteral("_icons/category_icon.png");
}

QString ShopItem::ShopItemIconUrl(int index) const
{
    // An image preview is one picture per package and ignores the index. Otherwise the index picks
    // an icon: the prefix cat and index 3 end in cat_3.png.
    const auto& record = *data();
    if (record.PreviewType() == ShopIconsPreviewType::Image)
        return StaticImageBase() + QStringLiteral("package_preview/640/") + record.shop_item_uid
               + QStringLiteral("_preview.jpg");
    return StaticImageBase() + QStringLiteral("package_icon/") + record.shop_item_uid + QStringLiteral("_icons/")
           + record.name_prefix + QLatin1Char('_') + QString::number(index) + QStringLiteral(".png");
}

void ShopItem::set_IsDownloadingVisibility(Visibility value)
{
    // An optional without a value equals no visibility, so the first set passes this test even
    // when it sets Collapsed, the value shown until then.
    if (isDownloadingVisibility == value)
        return;
    isDownloadingVisibility = value;
    OnPropertyChanged(QStringLiteral("IsDownloadingVisibility"));
    OnPropertyChanged(QStringLiteral("InvIsDownloadingVisibility"));
}

void ShopItem::set_IsHiddenInstallButtonVisibility(Visibility value)
{
    if (isHiddenInstallButtonVisibility == value)
        return;
    isHiddenInstallButtonVisibility = value;
    OnPropertyChanged(QStringLiteral("IsHiddenInstallButtonVisibility"));
}

bool ShopItem::HasItemWithType(ItemType type) const
{
    const ShopItemProps flags = data()->props();
    switch (type) {
    case ItemType::Clipart:
        return flags.has_clipart;
    case ItemType::Frame:
        return flags.has_frame;
    case ItemType::Background:
        return flags.has_collage_bg;
    case ItemType::CollageFrame:
        return flags.has_collage_frame;
    case ItemType::TextArt:
        return flags.has_textart;
    case ItemType::Mask:
        return flags.has_mask;
    default:
        return false;
    }
}

bool ShopItem::HasItemOlyOneType(ItemType type) const
{
    const ShopItemProps flags = data()->props();
    // Text art and masks are not counted. Clipart with text art gives 1, so Clipart still holds;
    // clipart with a frame gives 2, so neither kind does.
    const int set = int(flags.has_clipart) + int(flags.has_frame) + int(flags.has_collage_bg)
                    + int(flags.has_collage_frame);
    switch (type) {
    case ItemType::Clipart:
        return flags.has_clipart && set == 1;
    case ItemType::Frame:
        return flags.has_frame && set == 1;
    case ItemType::Background:
        return flags.has_collage_bg && set == 1;
    case ItemType::CollageFrame:
        return flags.has_collage_frame && set == 1;
    default:
        return false;
    }
}

void to_json(nlohmann::json& json, const ShopItem& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["IsInstalled"] = value.IsInstalled();
    json["created"] = value.created;
    // HasData is asked first because data() would create an empty record and the item would be
    // written with it instead of null.
    json["data"] = value.HasData() ? nlohmann::json(*value.data()) : nlohmann::json(nullptr);
    json["hidden"] = value.hidden;
    // The key id carries package_id; the integer id member is not part of the JSON.
    json["id"] = value.package_id;
    json["is_new"] = value.is_new;
    json["tags"] = value.tags;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, ShopItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    bool installed = value.IsInstalled();
    Json::ReadMember(json, "IsInstalled", installed);
    value.set_IsInstalled(installed);
    Json::ReadMember(json, "created", value.created);
    // Read into a new pointer, so set_data sees another object and notifies; when nothing is read,
    // the item keeps the record it has.
    std::shared_ptr<ShopItem::Data> data;
    Records::ReadObject(json, "data", data);
    if (data)
        value.set_data(std::move(data));
    Json::ReadMember(json, "hidden", value.hidden);
    Json::ReadMember(json, "id", value.package_id);
    Json::ReadMember(json, "is_new", value.is_new);
    Json::ReadMember(json, "tags", value.tags);
    Json::ReadMember(json, "type", value.type);
}

} // namespace Quorbel
