#pragma once

#include "foundation/analytics/Data.h"

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

namespace Quorbel::Analytics {

// One analytics event as a typed record: JSON "data", "event_type",
// "timestamp".
struct Event {
    Analytics::Data data;
    QString event_type;
    qint64 timestamp = 0;
};

void to_json(nlohmann::json& json, const Event& event);
void from_json(const nlohmann::json& json, Event& event);

} // namespace Quorbel::Analytics
