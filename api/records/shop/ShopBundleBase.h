#pragma once

#include "api/records/shop/ShopBase.h"

#include <QBrush>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel {

// The common part of a bundle: a named set of packages with a picture and
// the colour of its icon background.
//
// JSON (after the inherited members): background_color, bundle_uid,
// description, id, name, photo.
class ShopBundleBase : public ShopBase {
public:
    static inline const QString DefaultBackgroundColor = QStringLiteral("#bede7b");

    const QString& background_color() const { return backgroundColor; }
    // Raises background_color and IconBackground when the text changes.
    void set_background_color(const QString& value);

    // The icon background; a bundle without a colour takes the default colour
    // first (with its notifications). A colour that is not hexadecimal raises
    // FormatException; a text of another length gives nothing.
    std::optional<QBrush> IconBackground();

    // The text form of photo; a null text while there is no picture.
    QString photox() const { return photo.isEmpty() ? QString() : photo.toString(); }

    QString bundle_uid;
    QString description;
    QString id;
    QString name;
    QUrl photo;

private:
    QString backgroundColor;
};

void to_json(nlohmann::json& json, const ShopBundleBase& value);
void from_json(const nlohmann::json& json, ShopBundleBase& value);

} // namespace Quorbel
