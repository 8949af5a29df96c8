/*
 * Both setters ignore an unchanged value, so bindings hear only of real changes: setting Collapsed
 * on a fresh object raises nothing.
 */
#include "api/records/community/TagStates.h"

namespace Quorbel {

void TagStates::set_FollowVisibility(Visibility value)
{
    if (followVisibility == value)
        return;
    followVisibility = value;
    OnPropertyChanged(QStringLiteral("FollowVisibility"));
}

void TagStates::set_FollowingVisibility(Visibility value)
{
    if (followingVisibility == value)
        return;
    followingVisibility = value;
    OnPropertyChanged(QStringLiteral("FollowingVisibility"));
}

} // namespace Quorbel
