#pragma once

#include "api/records/common/RecordJson.h"
#include "api/records/shop/ShopBase.h"
#include "api/records/shop/ShopItem.h"

#include <QString>

namespace Quorbel {

// A row of the shop's home.
//
// JSON (after the inherited members): action, data, footer_title, icon, id,
// index, key, locked, render_type, shuffle, subtitle, title, type, version.
class ShopCard : public Responce {
public:
    ShopCard() { SetDefaultValues(); }

    QString action;
    Records::SharedList<ShopItem> data;
    QString footer_title;
    QString icon;
    QString id;
    int index = 0;
    QString key;
    bool locked = false;
    QString render_type;
    bool shuffle = false;
    QString subtitle;
    QString title;
    QString type;
    int version = 0;
};

void to_json(nlohmann::json& json, const ShopCard& value);
void from_json(const nlohmann::json& json, ShopCard& value);

} // namespace Quorbel
