#pragma once

#include "core/files/WFile.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

namespace Quorbel::Resources {

// One part of a lens flare, drawn along the axis from the light source to
// its destination.
struct LensFlareComponent {
    // "vector" for an SVG drawing, anything else for a raster picture.
    QString type;
    // Where its centre sits on the axis: 0 at the source, 1 at the destination.
    double dist = 0;
    // A fixed offset added to its position.
    double pdist = 0;
    // Whether the flare's rotation turns it.
    bool rotatable = false;
};

// A lens flare's definition: the "info.json" entry of its package (name,
// maxSrcToDst, components), with what the program adds on reading it.
class LensFlareDetailData {
public:
    QString name;
    qint32 maxSrcToDst = 0;
    QList<LensFlareComponent> components;

    // The package's address, copied from the flare item.
    QString resource_url;
    qint32 Index = 0;
    // The extracted component files, in component order.
    QList<IO::WFile> ComponentnsFile;

    // Index + 1 in decimal: the flare at index 0 is "1".
    QString LensFlareId() const { return QString::number(qint64(Index) + 1); }
};

void to_json(nlohmann::json& json, const LensFlareComponent& value);
void from_json(const nlohmann::json& json, LensFlareComponent& value);
void to_json(nlohmann::json& json, const LensFlareDetailData& value);
void from_json(const nlohmann::json& json, LensFlareDetailData& value);

} // namespace Quorbel::Resources
