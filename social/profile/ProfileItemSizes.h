#pragma once

namespace Quorbel {

// The sizes the profile's item templates take from the width of its list:
// posts in two, three or four columns, a collection across the list, the
// stickers two thirds of a post. A list not laid out yet (width 0) gets the
// default sizes, the only case that also sets the avatar.
struct ProfileItemSizes {
    static constexpr double DefaultItemsWidth = 220;
    static constexpr double DefaultStasheryItemWidth = 290;
    static constexpr double DefaultAvatarSize = 100;
    static constexpr double TargetItemWidth = 300;

    double ItemsWidth = DefaultItemsWidth;
    double StasheryItemWidth = DefaultStasheryItemWidth;
    double AvatarSize = DefaultAvatarSize;

    double StickerSize() const { return ItemsWidth / 1.5; }

    // The sizes for a list of width w, from the current ones.
    ProfileItemSizes ForWidth(double w) const;
};

} // namespace Quorbel
