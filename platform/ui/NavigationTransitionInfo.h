#pragma once

namespace Quorbel::Platform {

// How a frame brings in the page it navigates to. The page that is left goes
// at once; only the new page moves.
enum class NavigationTransitionKind {
    Entrance,       // rises a little while it fades in: the default
    Suppress,       // appears at once
    SlideFromLeft,  // slides in from the left edge
    SlideFromRight, // slides in from the right edge
    DrillIn,        // fades in, quicker than the entrance
};

struct NavigationTransitionInfo {
    NavigationTransitionKind Kind = NavigationTransitionKind::Entrance;

    static NavigationTransitionInfo Suppress() { return {NavigationTransitionKind::Suppress}; }
    static NavigationTransitionInfo SlideFromLeft() { return {NavigationTransitionKind::SlideFromLeft}; }
    static NavigationTransitionInfo SlideFromRight() { return {NavigationTransitionKind::SlideFromRight}; }
    static NavigationTransitionInfo DrillIn() { return {NavigationTransitionKind::DrillIn}; }

    // The transition that undoes this one when its page is left by going
    // back: a page that slid in from the right is returned from the left.
    NavigationTransitionInfo Reversed() const;
    // Milliseconds the new page moves; 0 for Suppress.
    int Duration() const;

    bool operator==(const NavigationTransitionInfo&) const = default;
};

} // namespace Quorbel::Platform
