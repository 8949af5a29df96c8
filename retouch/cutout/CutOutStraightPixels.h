#pragma once

#include <QImage>

#include <cstdint>
#include <span>

namespace Quorbel::Editor {

// A premultiplied picture (Format_ARGB32_Premultiplied) as straight BGRA
// bytes, byte for byte what Qt's own conversion to Format_ARGB32 gives, in
// bands over the cores. Qt unpremultiplies each channel from its value and
// the pixel's alpha alone; a table of Qt's answers for every such pair
// stands in for the division, and the bands write the caller's fresh pages
// themselves. Runs on any thread; `straight` holds width x height x 4 bytes.
void CutOutStraightPixels(const QImage& premultiplied, std::span<uint8_t> straight);

} // namespace Quorbel::Editor
