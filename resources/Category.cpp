#include "resources/Category.h"

#include "resources/RecordListJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/info/QuorbelConst.h"

namespace Quorbel::Resources {

void Category::set_items(QList<std::shared_ptr<Detail>> value)
{
    items = std::move(value);
    int n = 0;
    for (const auto& item : items) {
        if (!item || !item->DetailId().isEmpty())
            continue;
        item->set_DetailId(category + QString::number(n));
        ++n;
    }
}

QString Category::IconUri() const { return iconUri.isEmpty() ? IconFolder + category_icon : iconUri; }

QString Category::SelectedIconUri() const
{
    return IconFolder + (category_icon_selected.isEmpty() ? category_icon : category_icon_selected);
}

void Category::set_IsSelected(bool value)
{
    isSelected = value;
    for (const char* property : {"IsSelected", "IsSelectedVisibility", "ItemIcon", "TextColoreBrush"})
        OnPropertyChanged(QString::fromLatin1(property));
}

QBrush Category::TextColoreBrush() const { return isSelected ? QuorbelConst::MagendsBrush : QuorbelConst::BlackBrush; }

QString Category::BannerUrl() const { return IconFolder + category_icon; }

QVariant Category::ItemIcon() const { return isSelected ? SelectedIconUri() : IconUri(); }

void to_json(nlohmann::json& json, const Category& value)
{
    json = nlohmann::json::object();
    json["category"] = value.category;
    json["category_icon"] = value.category_icon;
    json["fonts_real_name"] = value.fonts_real_name;
    json["is_local"] = value.is_local;
    json["items"] = Resources::WriteList(value.items);
    json["name"] = value.name;
}

void from_json(const nlohmann::json& json, Category& value)
{
    Json::ReadMember(json, "category", value.category);
    Json::ReadMember(json, "category_icon", value.category_icon);
    Json::ReadMember(json, "fonts_real_name", value.fonts_real_name);
    Json::ReadMember(json, "is_local", value.is_local);
    Json::ReadMember(json, "name", value.name);
    // After the key, so that the numbering sees it.
    QList<std::shared_ptr<Detail>> items = value.items;
    Resources::ReadList(json, "items", items);
    value.set_items(std::move(items));
}

} // namespace Quorbel::Resources
