#pragma once

#include "core/events/NotifyPropertyChanged.h"
#include "platform/ui/Visibility.h"

namespace Quorbel {

// The bindable follow state of a hashtag entry: the follow button and the
// following mark, both collapsed until set.
class TagStates : public NotifyPropertyChanged {
public:
    using Visibility = Platform::Visibility;

    Visibility FollowVisibility() const { return followVisibility; }
    void set_FollowVisibility(Visibility value);
    Visibility FollowingVisibility() const { return followingVisibility; }
    void set_FollowingVisibility(Visibility value);

private:
    Visibility followVisibility = Visibility::Collapsed;
    Visibility followingVisibility = Visibility::Collapsed;
};

} // namespace Quorbel
