/*
 * Maps a photo upload answer and its nested result to and from JSON, and turns the photo's text
 * identifier into a number. The identifier stays text in the record, so it is written back as it
 * was read, and photoIDToLong parses it anew on each call.
 */
#include "api/records/community/PhotoUploadResponse.h"

#include "api/records/common/RecordJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

qint64 PhotoUploadResponse::photoIDToLong() const
{
    // Identifiers are plain ASCII digits, whatever the user's locale.
    bool ok = false;
    // Spaces at the ends are ignored, so " 123 " gives 123. Empty text, stray letters or a number
    // too large for 64 bits clear ok and give -1.
    const qint64 number = photoID.trimmed().toLongLong(&ok, 10);
    return ok ? number : -1;
}

void to_json(nlohmann::json& json, const PhotoUploadResult& value)
{
    json["id"] = value.id;
    json["license"] = value.license;
    json["title"] = value.title;
    json["type"] = value.type;
    json["url"] = value.url;
}

void from_json(const nlohmann::json& json, PhotoUploadResult& value)
{
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "license", value.license);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "url", value.url);
}

void to_json(nlohmann::json& json, const PhotoUploadResponse& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["id"] = value.photoID;
    json["response"] = Records::WriteObject(value.response);
}

void from_json(const nlohmann::json& json, PhotoUploadResponse& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "id", value.photoID);
    Records::ReadObject(json, "response", value.response);
}

} // namespace Quorbel
