#include "resources/LocalResourceManager.h"

#include "resources/ColorCategory.h"
#include "core/json/QStringJson.h"
#include "foundation/storage/StorageManager.h"

#include "resources/ItemTypeJson.h"
#include "resources/JsonResourcesReader.h"
#include "resources/RecordListJson.h"

namespace Quorbel::Resources {

namespace {

enum class ListShape { None, Categories, Items };

ListShape ShapeOf(ItemType type)
{
    switch (type) {
    case ItemType::Clipart:
    case ItemType::Frame:
    case ItemType::CollageFrame:
    case ItemType::CollageGrid:
    case ItemType::TextArt:
    case ItemType::Mask:
    case ItemType::ShapeMask:
        return ListShape::Categories;
    case ItemType::Background:
    case ItemType::DrawBackground:
    case ItemType::LensFlare:
        return ListShape::Items;
    case ItemType::CommentsSticker:
        break;
    }
    return ListShape::None;
}

// A top-level array of records, read by the list rules (null entries stay null).
template <typename T>
struct RecordArray {
    QList<std::shared_ptr<T>> records;
};

template <typename T>
void from_json(const nlohmann::json& json, RecordArray<T>& value)
{
    if (!json.is_array())
        throw nlohmann::json::type_error::create(302, "type must be array, but is " + std::string(json.type_name()),
                                                 &json);
    Resources::ReadList(nlohmann::json{{"list", json}}, "list", value.records);
}

// Our own lists hold no gaps: a null entry is a damaged file, said as such
// rather than handed to a chooser.
void CheckNoGaps(const Categories& categories, const QString& address)
{
    for (const auto& category : categories) {
        if (!category)
            throw JsonReadException(address, QStringLiteral("a category is null"));
        for (const auto& item : category->items) {
            if (!item)
                throw JsonReadException(address, QStringLiteral("an item of \"%1\" is null").arg(category->category));
        }
    }
}

} // namespace

LocalResourceManager& LocalResourceManager::Instance()
{
    static LocalResourceManager manager;
    return manager;
}

QString LocalResourceManager::GetJsonFileName(ItemType type)
{
    switch (type) {
    case ItemType::Clipart:
        return QStringLiteral("cliparts");
    case ItemType::Frame:
        return QStringLiteral("frames");
    case ItemType::Background:
        return QStringLiteral("backgrounds");
    case ItemType::CollageFrame:
        return QStringLiteral("collage_frames");
    case ItemType::CollageGrid:
        return QStringLiteral("collage_meta");
    case ItemType::TextArt:
        return QStringLiteral("font");
    case ItemType::LensFlare:
        return QStringLiteral("lens_flares");
    case ItemType::DrawBackground:
        return QStringLiteral("draw_bg");
    case ItemType::Mask:
        return QStringLiteral("mask");
    case ItemType::ShapeMask:
        return QStringLiteral("shape");
    case ItemType::CommentsSticker:
        break;
    }
    return QStringLiteral("");
}

QCoro::Task<std::optional<Categories>> LocalResourceManager::GetEditionCategoriesAsync(ItemType type) const
{
    const ListShape shape = ShapeOf(type);
    if (shape == ListShape::None)
        co_return std::nullopt;
    const QString address = QStringLiteral("ms-appx:///Assets/jsons/") + GetJsonFileName(type) + QStringLiteral(".json");
    Categories categories;
    if (shape == ListShape::Categories) {
        auto reading = JsonResourcesReader::ReadFromFileAsync<RecordArray<Category>>(address);
        categories = (co_await reading).records;
    } else {
        auto reading = JsonResourcesReader::ReadFromFileAsync<RecordArray<Detail>>(address);
        const RecordArray<Detail> items = co_await reading;
        auto category = std::make_shared<Category>();
        category->set_items(items.records);
        categories.push_back(std::move(category));
    }
    CheckNoGaps(categories, address);
    for (const auto& category : categories) {
        category->type = type;
        for (const auto& item : category->items)
            item->set_IsFromShop(false);
    }
    co_return categories;
}

const QStringList LocalResourceManager::FillColors = {
    QStringLiteral("#FF3591"), QStringLiteral("#CE1E72"), QStringLiteral("#00C4F5"),
    QStringLiteral("#0370C9"), QStringLiteral("#004177"), QStringLiteral("#7852A2"),
    QStringLiteral("#F73838"), QStringLiteral("#BADE29"), QStringLiteral("#FFCE02")};

QCoro::Task<std::shared_ptr<ColorCategory>> LocalResourceManager::GetColorfillBackgrounds(QString key) const
{
    auto category = std::make_shared<ColorCategory>();
    category->lstColors = FillColors;
    auto reading = StorageManager<QStringList>::Instance().GetValue(key);
    const QStringList stored = co_await reading;
    for (const QString& colour : stored) {
        if (!category->lstColors.contains(colour))
            category->lstColors.insert(0, colour);
    }
    co_return category;
}

} // namespace Quorbel::Resources
