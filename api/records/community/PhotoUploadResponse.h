#pragma once

#include "api/answers/Responce.h"

#include <QString>

#include <memory>

namespace Quorbel {

// The published photo as an upload answer describes it.
// JSON: id, license, title, type, url.
struct PhotoUploadResult {
    QString id;
    QString license;
    QString title;
    QString type;
    QString url;
};

// The answer to a photo upload or update.
// JSON: the inherited members, then id (photoID), response.
class PhotoUploadResponse : public Responce {
public:
    QString photoID;
    std::shared_ptr<PhotoUploadResult> response;

    // photoID as a decimal number; -1 when it is absent or no number.
    qint64 photoIDToLong() const;
};

void to_json(nlohmann::json& json, const PhotoUploadResult& value);
void from_json(const nlohmann::json& json, PhotoUploadResult& value);
void to_json(nlohmann::json& json, const PhotoUploadResponse& value);
void from_json(const nlohmann::json& json, PhotoUploadResponse& value);

} // namespace Quorbel
