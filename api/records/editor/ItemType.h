#pragma once

namespace Quorbel {

// The editor's kinds of resources, which shop packages and choosers sort by.
enum class ItemType {
    Clipart = 0,
    Frame = 1,
    Background = 2,
    CollageFrame = 3,
    CollageGrid = 4,
    TextArt = 5,
    LensFlare = 6,
    DrawBackground = 7,
    Mask = 8,
    ShapeMask = 9,
    CommentsSticker = 10,
};

} // namespace Quorbel
