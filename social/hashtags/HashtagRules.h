#pragma once

#include <QString>

namespace Quorbel {

class ExploreDataItem;
class Photo;
class TagData;

// The rules of the hashtag page that depend on nothing but their inputs: the
// tag's name from what opened the page, the header's colours, the sizes of
// the two lists and where ads go.
struct HashtagRules {
    // Explore links name the tag in their first query parameter ("…?tag=sea");
    // anything else is named by the item's title, which explore chips write
    // with a leading "#".
    static QString TagName(const ExploreDataItem& item);

    // Whether the tag's record is the one asked for by that name: the same
    // tag, letter case and a leading "#" aside. A record without its name
    // (a list read as one, say) is not.
    static bool IsTagAsked(const TagData& record, const QString& name);

    // Takes the look of the explore chip that opened the page, then picks the
    // text colour for the background: dark grey on white, white on anything
    // else. Answers whether the follow icons turn magenta (white background).
    // A background of fewer than six digits is no colour: the tag keeps its
    // colours.
    static bool ApplyColours(TagData& tag, const ExploreDataItem& item);

    // The popular list shows one photo per row at 16:9 of the tab width, the
    // recent one a square grid of three to six columns. Before the first
    // layout (width 0) both are 280.
    static double PopularItemHeight(double tabWidth);
    static double RecentItemSize(double tabWidth);

    static constexpr double SideAdsMinWidth = 1344;
    static constexpr double PopularAdMinWidth = 728;
    static bool SideAdsVisible(bool isPhone, double pageWidth);
    // Every fourth popular photo carries a 728 × 90 banner below it, where
    // the tab is wider than the banner.
    static bool PopularAdAt(int position, bool isPhone, double tabWidth);

    // A photo that others may rework: tagged so, or saying so in its text.
    static bool IsReworkable(const Photo& photo);
};

} // namespace Quorbel
