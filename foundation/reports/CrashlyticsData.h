#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel {

// A crash report, written as one JSON object whose members come in
// alphabetical order; a text or flag that is not set is written as null.
struct CrashlyticsData {
    QString message;
    QString device_id;
    QString user_id;
    QString platform;
    QString os_version;
    QString phone_model;
    QString phone_manufacturer;
    quint64 total_memory = 0;
    quint64 available_memory = 0;
    quint64 total_disk_space = 0;
    quint64 available_disk_space = 0;
    qint32 proc_info = 0;
    qint32 battery_level = 0;
    QString recommended_mgpx;
    QString app_package;
    QString app_version;
    QString app_name;
    std::optional<bool> is_handled;
    QString app_uid;
    QString app_type;
    QString path;
    QString sd_card_available;
    QString tracker;
    QString exception;
    QString stacktrace;
    QString language_code;
    QString more_info;
    std::optional<bool> is_touch_available;
    nlohmann::json last_events; // null: the events are not sent with reports
};

void to_json(nlohmann::json& json, const CrashlyticsData& data);

} // namespace Quorbel
