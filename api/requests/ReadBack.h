#pragma once

#include "api/requests/RequestController.h"
#include "api/urls/RequestParameters.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace Quorbel {

// Asks the service what it holds, to settle a change whose answer never
// came: reads a record or list and lets decide tell from the body whether
// the change is there. The check of an UnsettledChange.
class ReadBack {
public:
    // True when the body holds the change, false when it shows it was not
    // made, nothing when the body is not the answer asked for.
    using Decide = std::function<std::optional<bool>(const nlohmann::json& body)>;

    // A GET of url with query; nothing when no answer came, its status
    // failed, its body is no JSON or decide could not tell.
    static QCoro::Task<std::optional<bool>> Ask(RequestController::GetUrlDelegate url, RequestParameters query,
                                                Decide decide);

    // The body is a successful answer ("status": "success"); its
    // "response" member, or nothing.
    static const nlohmann::json* Response(const nlohmann::json& body);
};

} // namespace Quorbel
