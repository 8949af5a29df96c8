/*
 * Turns a filled CrashlyticsData into the one JSON object that is stored or posted as the report,
 * each member under the name of its field.
 */
#include "foundation/reports/CrashlyticsData.h"

#include "core/json/QtJson.h"

namespace Quorbel {

// Assigning a record to a json value finds this function by argument-dependent lookup, so it has
// to stay in the record's namespace. The braces give an object because every entry is a pair that
// starts with a string; one entry of another shape would turn the whole value into an array. A
// null last_events still makes such a pair.
void to_json(nlohmann::json& json, const CrashlyticsData& data)
{
    // nlohmann::json keeps object members sorted by name, which is the order
    // the report is read in.
    json = nlohmann::json{
        {"app_name", data.app_name},
        {"app_package", data.app_package},
        {"app_type", data.app_type},
        {"app_uid", data.app_uid},
        {"app_version", data.app_version},
        {"available_disk_space", data.available_disk_space},
        {"available_memory", data.available_memory},
        {"battery_level", data.battery_level},
        {"device_id", data.device_id},
        {"exception", data.exception},
        {"is_handled", data.is_handled},
        {"is_touch_available", data.is_touch_available},
        {"language_code", data.language_code},
        {"last_events", data.last_events},
        {"message", data.message},
        {"more_info", data.more_info},
        {"os_version", data.os_version},
        {"path", data.path},
        {"phone_manufacturer", data.phone_manufacturer},
        {"phone_model", data.phone_model},
        {"platform", data.platform},
        {"proc_info", data.proc_info},
        {"recommended_mgpx", data.recommended_mgpx},
        {"sd_card_available", data.sd_card_available},
        {"stacktrace", data.stacktrace},
        {"total_disk_space", data.total_disk_space},
        {"total_memory", data.total_memory},
        {"tracker", data.tracker},
        {"user_id", data.user_id},
    };
}

} // namespace Quorbel
