#pragma once

#include "api/answers/Responce.h"
#include "api/users/User.h"

#include <memory>

namespace Quorbel {

// The answer to following or unfollowing a hashtag: the signed-in user as the
// service now has it.
// JSON: the inherited members, then user.
class FollowTagResponse : public Responce {
public:
    std::shared_ptr<User> user;
};

void to_json(nlohmann::json& json, const FollowTagResponse& value);
void from_json(const nlohmann::json& json, FollowTagResponse& value);

} // namespace Quorbel
