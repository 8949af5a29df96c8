#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Maskwright {
class IWrappCutOutStatics;
}

namespace Quorbel::Editor {

// The cut-out engine refused a call; Code is its result code.
class CutOutEngineError : public std::runtime_error {
public:
    CutOutEngineError(const char* operation, int32_t code);
    int32_t Code;
};

// The page's road to the cut-out engine: the statics are activated once by
// runtime class name, every array is checked against its sizes before it
// crosses, and every answer but OK becomes an exception, so a caller never
// goes on with an output the engine left untouched.
class CutOutEngine {
public:
    // Throws Platform::ActivationException when the library cannot be had.
    CutOutEngine();

    // The refined mask (0..255 a pixel, smoothed by `smoothing`) of the
    // painted mask `paint` (0 or 255 a pixel) over the BGRA picture; both of
    // width x height. brushSize is the brush width in the picture's pixels.
    std::vector<uint8_t> Refine(std::span<const uint8_t> bgra, std::span<const uint8_t> paint, int32_t width,
                                int32_t height, int32_t brushSize, uint32_t smoothing = 30) const;

    // Refine in two steps: the picture read into the engine's colour space,
    // which depends on the picture alone and so serves every refinement of
    // it, and the refinement of a painted mask over that reading.
    std::vector<uint8_t> ReadPicture(std::span<const uint8_t> bgra, int32_t width, int32_t height) const;
    std::vector<uint8_t> RefineRead(std::span<const uint8_t> read, std::span<const uint8_t> paint, int32_t width,
                                    int32_t height, int32_t brushSize, uint32_t smoothing = 30) const;

private:
    Maskwright::IWrappCutOutStatics* m_statics;
};

} // namespace Quorbel::Editor
