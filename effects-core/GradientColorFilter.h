#pragma once
// "Gradient Color": the picture turned grey and tinted with a two-colour
// vertical gradient through an overlay blend, brightened, given some colour
// back and faded against the untouched picture. The engine has no such
// effect, so it is built here from three small pixel routines and the
// engine's resampling and fade.
//
// The pixel routines see their arrays as blue, green, red, alpha pixels and
// change bytes 0..2 of every whole pixel.
#include "effects-core/MyImage.h"
#include "effects-core/Parametrs.h"

#include <QColor>

#include <cstdint>
#include <memory>
#include <span>

namespace Quorbel::Editor::Effects {

// Each entry is a weight x 255, truncated; rows give red, green and blue from
// red, green and blue.
struct SaturationMatrix {
    int32_t rr = 255, rg = 0, rb = 0;
    int32_t gr = 0, gg = 255, gb = 0;
    int32_t br = 0, bg = 0, bb = 255;
};

class GradientColorFilter {
public:
    // saturate -1 makes the picture grey, 0 keeps it, above 0 strengthens the
    // colours. Answers the matrix it used.
    static SaturationMatrix SetSaturation(std::span<uint8_t> pixByteBuffer, double saturate);
    // brightness is kept within -255..255 and contrast within -100..100.
    static void SetBrightnessAndContrast(std::span<uint8_t> pixByteBuffer, int32_t brightness, double contrast);
    // Overlay blend of over onto source into dest, opaque. Every array must
    // be as long as dest (std::invalid_argument otherwise).
    static void SetOverlay(std::span<const uint8_t> source, std::span<const uint8_t> over, std::span<uint8_t> dest);

    // color with its hue turned by degrees, alpha kept.
    static QColor ShiftHue(const QColor& color, double degrees);

    // The whole filter on wrtBmp for the two picked colours: the picture is
    // laid out at imgW x imgH and rendered at its pixel size divided by
    // percent (the display's pixels per layout unit), which is where the
    // blend runs; the result has wrtBmp's size. p.defaultValue[0] is the hue
    // shift in degrees, [1] the fade (100: the picture unchanged).
    // A parameter set without those two values, a non-positive layout size
    // or percent throws std::invalid_argument. A failure of the engine is
    // logged and answers wrtBmp itself, so the preview keeps the picture.
    static std::shared_ptr<MyImage> LinerGradientFilter(std::shared_ptr<MyImage> wrtBmp, const Parametrs& p,
                                                        const QColor& firstStop, const QColor& secondStop,
                                                        double imgW, double imgH, double percent);
};

}  // namespace Quorbel::Editor::Effects
