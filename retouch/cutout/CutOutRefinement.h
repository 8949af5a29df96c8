#pragma once

#include "effects-core/MyImage.h"
#include "retouch/cutout/CutOutMaskBytes.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Quorbel::Editor {

// The way from a painted mask to the cut: the mask (layer size, straight
// BGRA, red where painted) brought to the size of the photo the cut-out
// engine works on, refined there, and brought back to layer size as the mask
// layer's texture (red, the refined mask as alpha, premultiplied). Runs on
// any thread: what it reads is shared read-only, what it writes its own.
struct CutOutRefinement {
    // The engine's refinement of a painted mask (0 or 255 a pixel) over the
    // photo; replaceable by tests.
    using Refiner = std::function<std::vector<uint8_t>(std::span<const uint8_t> bgra, std::span<const uint8_t> paint,
                                                       int32_t width, int32_t height, int32_t brushSize)>;
    struct Refined {
        // Layer size, in the texture's format (premultiplied BGRA), so that
        // the mask layer takes it as it is: converted here, in place, on the
        // refinement's thread rather than copied on the UI thread after the
        // click (48 MB at 12 MP). A picture rather than a vector: its bytes
        // are not cleared before the bands that enlarge the mask write every
        // one of them, each band touching its own fresh pages (one thread
        // clearing 48 MB cost 30 ms at 12 MP).
        QImage mask;
        bool anyKept = false;
    };

    std::shared_ptr<const CutOutMaskBytes> painted;
    int layerWidth = 0;
    int layerHeight = 0;
    std::shared_ptr<const Effects::MyImage> photo;
    // The engine's reading of the photo; without it the engine reads it.
    std::shared_ptr<const std::vector<uint8_t>> photoRead;
    // The brush width in the photo's pixels.
    int brushSize = 0;
    // Empty: the cut-out engine.
    Refiner refine;

    // None when nothing is painted. Throws what the engine throws.
    std::optional<Refined> Run() const;
};

} // namespace Quorbel::Editor
