#pragma once

#include "api/records/ItemType.h"
#include "composition/resources/CollageFrame.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel::Resources {

// One editor resource of a category: a sticker, a frame, a background, a
// collage template, a font or a mask. Inside a shop package, `icon` and `item`
// are the names of its entries.
class Detail {
public:
    virtual ~Detail() = default;

    QString name;
    ItemType type = ItemType::Clipart;
    QUrl icon_url;
    QString resource_url;
    QString resource_url_1024;
    QString resource_url_2048;
    QString blendMode;
    QString orientation;
    QString fill_type;
    QList<ImageContainer> images;
    std::optional<CollageFrame> frame;
    qint32 cellCount = 0;
    QStringList paths;
    QStringList controls;
    double frameCount = 0;
    double width = 0;
    double height = 0;

    // The record's own icon, else the frame's icon, else nothing.
    QString icon() const;
    void set_icon(const QString& value) { iconUrl = value; }
    // The record's own resource file, else the frame's picture, else nothing.
    QString item() const;
    void set_item(const QString& value) { itemUrl = value; }

    // The JSON members as stored (the icon and item members as they stand).
    const QString& IconMember() const { return iconUrl; }
    const QString& ItemMember() const { return itemUrl; }

private:
    QString iconUrl;
    QString itemUrl;
};

void to_json(nlohmann::json& json, const Detail& value);
void from_json(const nlohmann::json& json, Detail& value);

} // namespace Quorbel::Resources
