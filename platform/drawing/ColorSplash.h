#pragma once

#include "platform/drawing/ColorMath.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

// The colour-splash look: up to three kept colours, each a range of hues,
// everything else grey or sepia.
namespace LumetraC::ColorSplash {

enum class Rendition { Gray = 0, Sepia = 1 };

struct Slot {
    bool active = false;
    float hue = 0;          // fraction of a turn, from the picked colour
    float below = 1.f / 9;  // hues kept below `hue`, fraction of a turn
    float above = 1.f / 9;  // hues kept above it
};

using Slots = std::array<Slot, 3>;

// Grey is the Rec. 601 luma; sepia the common sepia matrix (0.393 0.769
// 0.189 / 0.349 0.686 0.168 / 0.272 0.534 0.131), clipped.
ColorMath::Rgb Render(ColorMath::Rgb c, Rendition rendition);

// How much of its own colour a pixel keeps, 0..1: 1 when its hue lies in a
// slot's range (with a soft edge of 0.02 turn outside it), faded out for
// pixels too grey (saturation below 0.2) or too dark (value below 0.15) to
// have a meaningful hue.
float KeepWeight(ColorMath::Rgb c, const Slots& slotSet);

// The whole picture in the rendition (premultiplied in, premultiplied out).
QImage RenderPicture(const QImage& picture, Rendition rendition);
// The picture with the slots' colours kept and everything else rendered.
QImage Splash(const QImage& picture, const Slots& slotSet, Rendition rendition);

// What the splash needs of a picture whatever the slots: each pixel's hue
// (16 bits of a turn) and how colourful it is (16 bits), found once, so that
// a change of the slots only looks its hue up in a table.
struct HueMap {
    QImage picture; // in the texture format
    std::vector<std::uint32_t> hues;
    qint64 source = 0; // the cache key of the picture it was found for
    bool IsFor(const QImage& other) const { return !picture.isNull() && source == other.cacheKey(); }
};
HueMap MapHues(const QImage& picture);
QImage Splash(const HueMap& map, const Slots& slotSet, Rendition rendition);

} // namespace LumetraC::ColorSplash
