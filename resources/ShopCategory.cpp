/*
 * Holds the behaviour of a shop package's category, whose name and icon come from the package
 * itself once installed and from its catalogue entry before that. The installed flag makes that
 * choice, so changing it notifies the views of the dependent properties as well. The icon is
 * fetched and decoded asynchronously into a field that the icon property then returns. Reading
 * from JSON goes through the sticker setter, because the sticker identifiers are derived from the
 * category name and not taken from the text.
 */
#include "resources/ShopCategory.h"

#include "resources/IShopPackageIcons.h"
#include "resources/RecordListJson.h"
#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <stdexcept>

namespace Quorbel::Resources {

void ShopCategory::set_cliparts(QList<std::shared_ptr<Detail>> value)
{
    cliparts = std::move(value);
    // Read once per call: assigning Item or category_name later does not renumber the stickers, so
    // both must be set beforehand.
    const QString package = Item ? Item->data()->shop_item_uid : QString();
    for (qsizetype n = 0; n < cliparts.size(); ++n) {
        // A null element still uses up its position: with category_name "cats", the list a, null,
        // b gives "cats0" and "cats2".
        if (!cliparts[n])
            continue;
        cliparts[n]->set_DetailId(category_name + QString::number(n));
        cliparts[n]->DetailCategoryName = package;
    }
}

void ShopCategory::set_IsInstalled(bool value)
{
    isInstalled = value;
    if (value && Item)
        Item->set_IsInstalled(true);
    // The name and the icon switch source with the flag, so they are announced too, after the flag
    // is stored and listeners can read the new values.
    for (const char* property : {"IsInstalled", "name", "ItemIcon"})
        OnPropertyChanged(QString::fromLatin1(property));
}

QString ShopCategory::get_name() const
{
    if (isInstalled)
        return category_name;
    return Item ? Item->data()->name : QString();
}

QString ShopCategory::BannerUrl() const
{
    if (!Item)
        return QString();
    const auto& data = Item->data();
    // The parts are joined as they are, so base_url has to end with a slash.
    return data->base_url + QStringLiteral("package_icon/") + data->shop_item_uid + QStringLiteral("_icons/banner_2.jpg");
}

QString ShopCategory::DetailsBackgroundColor() const
{
    return Item ? Item->data()->color() : DefaultDetailsBackgroundColor;
}

QVariant ShopCategory::ItemIcon() const
{
    if (isInstalled)
        return iconImg;
    return Item ? Item->ShopItemCategoryIconUrl() : QString();
}

void ShopCategory::GetCategoryIcon()
{
    FireAndForget(GetCategoryIconAsync());
}

QCoro::Task<void> ShopCategory::GetCategoryIconAsync()
{
    // Keeps a shared category alive while its icon loads.
    std::shared_ptr<const Category> self = weak_from_this().lock();
    // An object not owned by a shared_ptr gets a pointer that owns nothing; whoever holds it must
    // keep it alive until the task ends.
    if (!self)
        self = std::shared_ptr<const Category>(std::shared_ptr<const Category>(), this);
    // Cleared before the first suspension, so an earlier icon does not survive a failed or empty
    // load.
    iconImg = QImage();
    const std::shared_ptr<IShopPackageIcons> icons = IShopPackageIcons::Current();
    if (!icons)
        throw std::logic_error("no access to shop packages has been set up");
    auto finding = icons->getShopCategoryIconAsync(self, CancellationToken::None());
    const std::optional<IO::WFile> file = co_await finding;
    if (!file)
        co_return;
    std::unique_ptr<QIODevice> stream = co_await file->OpenAsync();
    const QByteArray bytes = stream->readAll();
    // Closes the file before the decoding, which needs just the bytes.
    stream.reset();
    auto decoding = IO::Detail::RunOnPoolAsync([bytes] { return Imaging::ImageDecoder::Decode(bytes); });
    iconImg = co_await decoding;
    OnPropertyChanged(QStringLiteral("iconImg"));
    // ItemIcon returns iconImg for an installed package, so its listeners need their own notice.
    OnPropertyChanged(QStringLiteral("ItemIcon"));
}

void to_json(nlohmann::json& json, const ShopCategory& value)
{
    to_json(json, static_cast<const Category&>(value));
    json["category_name"] = value.category_name;
    json["cliparts"] = Resources::WriteList(value.cliparts);
    json["collage_backgrounds"] = Resources::WriteList(value.collage_backgrounds);
    json["collage_frames"] = Resources::WriteList(value.collage_frames);
    json["frames"] = Resources::WriteList(value.frames);
    json["masks"] = Resources::WriteList(value.masks);
    json["texts"] = Resources::WriteList(value.texts);
}

void from_json(const nlohmann::json& json, ShopCategory& value)
{
    from_json(json, static_cast<Category&>(value));
    Json::ReadMember(json, "category_name", value.category_name);
    // After category_name, which the numbering uses.
    QList<std::shared_ptr<Detail>> cliparts = value.cliparts;
    // Starts from a copy of the present list, because ReadList leaves it alone when the member is
    // missing. The setter then overwrites the identifiers that were read. Item is not read from
    // JSON, so the package name is empty unless Item was set before.
    Resources::ReadList(json, "cliparts", cliparts);
    value.set_cliparts(std::move(cliparts));
    Resources::ReadList(json, "collage_backgrounds", value.collage_backgrounds);
    Resources::ReadList(json, "collage_frames", value.collage_frames);
    Resources::ReadList(json, "frames", value.frames);
    Resources::ReadList(json, "masks", value.masks);
    Resources::ReadList(json, "texts", value.texts);
}

} // namespace Quorbel::Resources
