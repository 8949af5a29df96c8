#pragma once

#include "platform/ui/Visibility.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace Quorbel {

// One picture size of a OneDrive photo.
struct Img {
    QString source;
    QString type;
};

// A folder, album or photo of a OneDrive listing.
struct SkyDriveData {
    QString id;
    QString name;
    QString parent_id;
    QString upload_location;
    QString link;
    QString type;
    QString picture;
    QString source;
    qint32 count = 0;
    QList<Img> images;

    // Photos show no folder mark; albums and folders do.
    Platform::Visibility FolderVisibility() const { return Platform::ToVisibility(type != QLatin1String("photo")); }
    bool operator==(const SkyDriveData& other) const { return !id.isEmpty() && id == other.id; }
};

void from_json(const nlohmann::json& json, Img& value);
void from_json(const nlohmann::json& json, SkyDriveData& value);

} // namespace Quorbel
