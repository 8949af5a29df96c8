#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace Quorbel {

// One picture size of an Instagram post.
struct Image {
    qint32 height = 0;
    qint32 width = 0;
    QUrl url;

    QString urlx() const { return url.toString(); }
};

struct InstagramImages {
    Image low_resolution;
    Image standard_resolution;
    Image thumbnail;
};

// One post of the user's recent media.
struct InstagramData {
    QString id;
    InstagramImages images;

    // The same post: ids are unique.
    bool operator==(const InstagramData& other) const { return !id.isEmpty() && id == other.id; }
};

void from_json(const nlohmann::json& json, Image& value);
void from_json(const nlohmann::json& json, InstagramImages& value);
void from_json(const nlohmann::json& json, InstagramData& value);

} // namespace Quorbel
