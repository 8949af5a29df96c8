#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "api/records/shop/ShopItem.h"
#include "core/async/LifetimeToken.h"
#include "platform/ui/Visibility.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Quorbel {

// A short item record of the category lists, with its similar items.
//
// JSON: data ({shop_item_uid}), id, similar_items.
class ShopMiniItem {
public:
    struct ShopMiniData {
        QString shop_item_uid;
    };

    class CategoryData;
    class ShopCategoryData;

    std::optional<ShopMiniData> data;
    QString id;
    std::optional<QStringList> similar_items;
};

// One browse category row. Setting localName fills Items from the locally
// kept shop items of that kind ("Stickers", "Backgrounds", "Fonts", "Masks",
// "Collages", "Frames"); the items arrive later through the Items
// notification, and the row may be gone by then.
//
// JSON (after the inherited members): image, localName, name.
class ShopMiniItem::CategoryData : public Responce {
public:
    CategoryData() { SetDefaultValues(); }

    QString image;
    QString lName; // kept for the shop pages

    const QString& localName() const { return localName1; }
    void set_localName(const QString& value);
    const QString& name() const { return name1; }
    // Raises name and TextHeaderVisibility on every set.
    void set_name(const QString& value);
    const Records::SharedList<ShopItem>& Items() const { return items; }
    // Raises Items and ItemsCount on every set.
    void set_Items(Records::SharedList<ShopItem> value);

    int ItemsCount() const { return items ? static_cast<int>(items->size()) : 0; }
    Platform::Visibility TextHeaderVisibility() const { return Platform::ToVisibility(!name1.isEmpty()); }

    // Runs the query for localName's kind; other names leave Items as they
    // are. A failure of the query goes to the application's failure handler.
    QCoro::Task<> GetItemsFromBasa();

private:
    QString localName1;
    QString name1;
    Records::SharedList<ShopItem> items;
    LifetimeToken lifetime;
};

// The answer that lists the browse categories.
class ShopMiniItem::ShopCategoryData : public Responce {
public:
    ShopCategoryData() { SetDefaultValues(); }
    Records::SharedList<CategoryData> data;
};

void to_json(nlohmann::json& json, const ShopMiniItem::ShopMiniData& value);
void from_json(const nlohmann::json& json, ShopMiniItem::ShopMiniData& value);
void to_json(nlohmann::json& json, const ShopMiniItem& value);
void from_json(const nlohmann::json& json, ShopMiniItem& value);
void to_json(nlohmann::json& json, const ShopMiniItem::CategoryData& value);
void from_json(const nlohmann::json& json, ShopMiniItem::CategoryData& value);
void to_json(nlohmann::json& json, const ShopMiniItem::ShopCategoryData& value);
void from_json(const nlohmann::json& json, ShopMiniItem::ShopCategoryData& value);

} // namespace Quorbel
