#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel::Resources {

// One photo box of a collage frame, in the frame picture's pixels.
struct ImageInfo {
    qint32 posX = 0;
    qint32 posY = 0;
    qint32 width = 0;
    qint32 height = 0;
    double angle = 0;
};

struct ImageContainer {
    std::optional<ImageInfo> image;
};

// The frame part of a collage template: its icon, its picture and its boxes.
struct CollageFrame {
    QString iconUrl;
    QString url;
    QList<ImageContainer> images;
};

void to_json(nlohmann::json& json, const ImageInfo& value);
void from_json(const nlohmann::json& json, ImageInfo& value);
void to_json(nlohmann::json& json, const ImageContainer& value);
void from_json(const nlohmann::json& json, ImageContainer& value);
void to_json(nlohmann::json& json, const CollageFrame& value);
void from_json(const nlohmann::json& json, CollageFrame& value);

} // namespace Quorbel::Resources
