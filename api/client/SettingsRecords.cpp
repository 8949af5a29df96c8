#include "api/client/SettingsRecords.h"

#include "api/client/ClientDefaults.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

using Json::ReadMember;

namespace {

QUrl OrDefault(const std::optional<QString>& member, const QUrl& fallback)
{
    return member ? QUrl(*member) : fallback;
}

} // namespace

QUrl Api::Base_url() const
{
    return OrDefault(base_url, ClientDefaults::Current().MainApiAddress);
}

QUrl Api::Notification_url() const
{
    return OrDefault(notification_url, ClientDefaults::Current().MainApiAddress);
}

QUrl Api::Retry_url() const
{
    return OrDefault(retry_url, ClientDefaults::Current().MainApiAddress);
}

QUrl Api::Upload_url() const
{
    return OrDefault(upload_url, ClientDefaults::Current().UploadAddress);
}

void to_json(nlohmann::json& json, const Api& value)
{
    json["base_url"] = value.base_url;
    json["notification_url"] = value.notification_url;
    json["retry_url"] = value.retry_url;
    json["upload_url"] = value.upload_url;
}

void from_json(const nlohmann::json& json, Api& value)
{
    ReadMember(json, "base_url", value.base_url);
    ReadMember(json, "notification_url", value.notification_url);
    ReadMember(json, "retry_url", value.retry_url);
    ReadMember(json, "upload_url", value.upload_url);
}

void to_json(nlohmann::json& json, const Tab& value)
{
    json["hide_after_submit"] = value.hide_after_submit;
    json["hide_before_voting"] = value.hide_before_voting;
    json["render_type"] = value.render_type;
    json["show_user_info"] = value.show_user_info;
    json["title"] = value.title;
    json["url"] = value.url;
}

void from_json(const nlohmann::json& json, Tab& value)
{
    ReadMember(json, "hide_after_submit", value.hide_after_submit);
    ReadMember(json, "hide_before_voting", value.hide_before_voting);
    ReadMember(json, "render_type", value.render_type);
    ReadMember(json, "show_user_info", value.show_user_info);
    ReadMember(json, "title", value.title);
    ReadMember(json, "url", value.url);
}

void to_json(nlohmann::json& json, const Contest& value)
{
    json["tabs"] = value.tabs;
    json["version"] = value.version;
}

void from_json(const nlohmann::json& json, Contest& value)
{
    ReadMember(json, "tabs", value.tabs);
    ReadMember(json, "version", value.version);
}

void to_json(nlohmann::json& json, const MagicEffectData& value)
{
    json["icon"] = value.icon;
    json["title"] = value.title;
    json["uid"] = value.uid;
}

void from_json(const nlohmann::json& json, MagicEffectData& value)
{
    ReadMember(json, "icon", value.icon);
    ReadMember(json, "title", value.title);
    ReadMember(json, "uid", value.uid);
}

void to_json(nlohmann::json& json, const ExperementItem& value)
{
    json["name"] = value.name;
    json["variant"] = value.variant;
}

void from_json(const nlohmann::json& json, ExperementItem& value)
{
    ReadMember(json, "name", value.name);
    ReadMember(json, "variant", value.variant);
}

void to_json(nlohmann::json& json, const AnalyticsLog& value)
{
    json["log_info"] = value.log_info;
    json["session_timeout"] = value.session_timeout;
}

void from_json(const nlohmann::json& json, AnalyticsLog& value)
{
    ReadMember(json, "log_info", value.log_info);
    ReadMember(json, "session_timeout", value.session_timeout);
}

void to_json(nlohmann::json& json, const RateUsProps& value)
{
    json["rate_us_position"] = value.rate_us_position;
    json["rate_us_show_index"] = value.rate_us_show_index;
    json["rate_us_show_on_update"] = value.rate_us_show_on_update;
}

void from_json(const nlohmann::json& json, RateUsProps& value)
{
    ReadMember(json, "rate_us_position", value.rate_us_position);
    ReadMember(json, "rate_us_show_index", value.rate_us_show_index);
    ReadMember(json, "rate_us_show_on_update", value.rate_us_show_on_update);
}

void to_json(nlohmann::json& json, const Watermark& value)
{
    json["enabled"] = value.enabled;
    json["scale"] = value.scale;
    json["scale_landscape"] = value.scale_landscape;
    json["scale_portrait"] = value.scale_portrait;
    json["text_color"] = value.text_color;
    json["text_scale"] = value.text_scale;
    json["version"] = value.version;
    json["watermark_url"] = value.watermark_url;
    json["x"] = value.x;
    json["y"] = value.y;
}

void from_json(const nlohmann::json& json, Watermark& value)
{
    ReadMember(json, "enabled", value.enabled);
    ReadMember(json, "scale", value.scale);
    ReadMember(json, "scale_landscape", value.scale_landscape);
    ReadMember(json, "scale_portrait", value.scale_portrait);
    ReadMember(json, "text_color", value.text_color);
    ReadMember(json, "text_scale", value.text_scale);
    ReadMember(json, "version", value.version);
    ReadMember(json, "watermark_url", value.watermark_url);
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
}

void to_json(nlohmann::json& json, const AdsConfig& value)
{
    json["enabled"] = value.enabled;
    json["interval"] = value.interval;
    json["name"] = value.name;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, AdsConfig& value)
{
    ReadMember(json, "enabled", value.enabled);
    ReadMember(json, "interval", value.interval);
    ReadMember(json, "name", value.name);
    ReadMember(json, "type", value.type);
}

} // namespace Quorbel
