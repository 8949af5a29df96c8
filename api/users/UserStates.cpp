#include "api/users/UserStates.h"

namespace Quorbel {

void UserStates::SetFollowVisibility(Platform::Visibility value)
{
    if (m_follow == value)
        return;
    m_follow = value;
    emit FollowVisibilityChanged();
}

void UserStates::SetFollowingVisibility(Platform::Visibility value)
{
    if (m_following == value)
        return;
    m_following = value;
    emit FollowingVisibilityChanged();
}

} // namespace Quorbel
