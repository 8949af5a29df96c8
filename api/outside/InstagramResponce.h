#pragma once

#include "api/answers/IResponce.h"
#include "api/outside/InstagramData.h"

#include <QList>
#include <QString>

#include <optional>

namespace Quorbel {

// The part of an Instagram answer that carries its error text; the answers
// this client reads do not fill it.
struct InstagramMeta {
    QString error_message;
};

// A page of the user's recent media; a success when it has "data".
struct InstagramResponce : IResponce {
    std::optional<QList<InstagramData>> data;
    InstagramMeta meta;

    bool get_IsSucsses() const override { return data.has_value(); }
    QString get_ErrorRisson() const override { return meta.error_message; }
};

void from_json(const nlohmann::json& json, InstagramResponce& value);

} // namespace Quorbel
