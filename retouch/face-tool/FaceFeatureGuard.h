#pragma once
// Keeps a face's eyes, lashes, nostrils and mouth out of a strong Face Fix.
// The smart blur reads its tones and edges at a scale that grows with the
// strength; from about 50 on that scale is wider than an eye or a mouth on a
// portrait, so a pupil takes the skin's light (its darkest grey went from 24
// to 99) and the eye's and the mouth's contrast halved. Where the source
// shows a strong tone step within a few pixels, the fix of a gentle strength,
// which keeps such features, stands in for the strong one; skin, whose grain
// and creases stay below that step, keeps the strong fix.
#include <cstdint>
#include <span>

namespace Quorbel::Editor::FaceTool {

class FaceFeatureGuard {
public:
    // The strongest Face Fix whose result keeps the features of a portrait
    // as they are; at or below it the strong fix is used as it stands.
    static constexpr int32_t GentleMaxBlur = 25;

    // The weight (0 to 255) of the gentle fix at each pixel of a picture of
    // width x height pixels of 4 bytes B, G, R, A: the grey range (max - min)
    // over the 5 x 5 pixels round it, from 0 at a range of RangeFrom to 255
    // at RangeFrom + RangeSpan, then averaged over 5 x 5 so that the skin
    // meets the features without a seam.
    static constexpr int RangeFrom = 70;
    static constexpr int RangeSpan = 50;
    static void FeatureWeights(std::span<const uint8_t> source, int32_t width, int32_t height,
                               std::span<uint8_t> weights);

    // Mixes gentle into strong by the source's feature weights, colour by
    // colour; strong keeps its alpha. All three buffers hold width x height
    // pixels of 4 bytes.
    static void KeepFeatures(std::span<const uint8_t> source, std::span<const uint8_t> gentle,
                             std::span<uint8_t> strong, int32_t width, int32_t height);
};

}  // namespace Quorbel::Editor::FaceTool
