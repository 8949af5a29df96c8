#pragma once

class QFrame;

namespace Quorbel {

// The tall ad slots at both sides of the community's home pages (the feed
// and explore): each holds a fresh 160 × 600 banner of the home pages' ad unit
// after Reset, and shows only off phones, on a page wider than ShownAbove,
// while its banner has an ad: a slot whose banner got none would be an empty
// strip. The page places the two frames in its layout and owns them.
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

private:
    void Show() const;

    // Whether the page has room for the slots; kept for banners that get
    // their ad later.
    mutable bool m_fits = false;
};

} // namespace Quorbel
