#pragma once

#include "api/records/common/RecordJson.h"
#include "api/records/shop/ShopItem.h"

#include <QStringList>

#include <memory>

namespace Quorbel {

// The answer of a shop search: the found items and theme tags.
class ShopSearchData : public Responce {
public:
    ShopSearchData() { SetDefaultValues(); }

    const Records::SharedList<ShopItem>& apps() const { return apps1; }
    // Raises apps when the list is another object.
    void set_apps(Records::SharedList<ShopItem> value);
    const std::shared_ptr<QStringList>& tags() const { return tags1; }
    // Raises tags when the list is another object.
    void set_tags(std::shared_ptr<QStringList> value);

private:
    Records::SharedList<ShopItem> apps1;
    std::shared_ptr<QStringList> tags1;
};

void to_json(nlohmann::json& json, const ShopSearchData& value);
void from_json(const nlohmann::json& json, ShopSearchData& value);

} // namespace Quorbel
