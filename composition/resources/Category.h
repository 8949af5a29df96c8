#pragma once

#include "composition/resources/Detail.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>

namespace Quorbel::Resources {

// A group of editor resources under a name and an icon. Inside a shop
// package, `category_icon` is the entry name of the icon.
class Category {
public:
    virtual ~Category() = default;

    QString name;
    QString category;
    QString category_icon;
    QList<std::shared_ptr<Detail>> items;
    bool is_local = false;
    QStringList fonts_real_name;
};

void to_json(nlohmann::json& json, const Category& value);
void from_json(const nlohmann::json& json, Category& value);

} // namespace Quorbel::Resources
