#pragma once

class QFrame;

namespace Quorbel {

// The tall ad slots at both sides of the community's home pages (the feed
// and explore): 160 wide, each holding a fresh 160 × 600 banner of the home
// pages' ad unit after Reset, and shown only off phones on a page wider than
// ShownAbove. The page places the two frames in its layout and owns them.
struct SideAdSlots {
    static constexpr int Width = 160;
    static constexpr int ShownAbove = 1344;

    SideAdSlots();

    QFrame* const adSectionLeft;
    QFrame* const adSectionRight;

    // Puts a new banner into each slot (none on a phone).
    void Reset() const;
    // Shows or hides both for the page's new width.
    void FitWidth(int pageWidth) const;
};

} // namespace Quorbel
