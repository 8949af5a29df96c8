#pragma once

#include <QImage>

#include <optional>

namespace Quorbel::Editor {

// The part of a free-crop render to keep: the bounding box of the pixels
// that are not fully clear, as straight ARGB, everything outside the painted
// area all zero. Nothing when that box is narrower or lower than MinSide.
struct FreeCropCut {
    static constexpr int MinSide = 4;

    static std::optional<QImage> KeptArea(const QImage& rendered);
};

} // namespace Quorbel::Editor
