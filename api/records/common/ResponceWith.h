#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"

#include <memory>

namespace Quorbel {

// An answer whose content is one record under "response".
// JSON: the inherited members, then response.
template <typename Content>
class ResponceWith : public Responce {
public:
    std::shared_ptr<Content> response;
};

template <typename Content>
void to_json(nlohmann::json& json, const ResponceWith<Content>& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["response"] = Records::WriteObject(value.response);
}

template <typename Content>
void from_json(const nlohmann::json& json, ResponceWith<Content>& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::ReadObject(json, "response", value.response);
}

} // namespace Quorbel
