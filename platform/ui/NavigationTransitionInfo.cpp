/*
 * Maps a transition kind to its reverse and to its duration, with a common answer after each
 * switch for the kinds that break out of it.
 */
#include "platform/ui/NavigationTransitionInfo.h"

namespace Quorbel::Platform {

NavigationTransitionInfo NavigationTransitionInfo::Reversed() const
{
    switch (Kind) {
    case NavigationTransitionKind::SlideFromLeft: return SlideFromRight();
    case NavigationTransitionKind::SlideFromRight: return SlideFromLeft();
    case NavigationTransitionKind::Entrance:
    case NavigationTransitionKind::Suppress:
    case NavigationTransitionKind::DrillIn: break;
    }
    // Kinds without a direction are their own reverse.
    return *this;
}

int NavigationTransitionInfo::Duration() const
{
    switch (Kind) {
    case NavigationTransitionKind::Suppress: return 0;
    case NavigationTransitionKind::SlideFromLeft:
    case NavigationTransitionKind::SlideFromRight: return 250;
    case NavigationTransitionKind::DrillIn: return 200;
    case NavigationTransitionKind::Entrance: break;
    }
    // Entrance ends here, and so would a value that has no case above.
    return 300;
}

} // namespace Quorbel::Platform
