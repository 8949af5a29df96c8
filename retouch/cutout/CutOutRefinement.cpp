/*
 * Takes the painted mask down to the photo's size, turns it into a strict 0 or 255 mask, has it
 * refined, and brings the result back to layer size as a texture. One working buffer holds first
 * the reduced paint and then the refined mask. No value means nothing was painted, while anyKept
 * false means the refinement left nothing visible.
 */
#include "retouch/cutout/CutOutRefinement.h"

#include "effects-core/WorkingImageScaler.h"
#include "platform/drawing/PixelMath.h"
#include "retouch/cutout/CutOutEngine.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// Red bytes below this are the brush's fringe, not paint.
constexpr uint8_t PaintedRed = 3;
constexpr uint32_t EdgeSmoothing = 30;

} // namespace

std::optional<CutOutRefinement::Refined> CutOutRefinement::Run() const
{
    const int lw = layerWidth;
    const int lh = layerHeight;
    const int w = photo->PixelWidth();
    const int h = photo->PixelHeight();
    const bool reduced = w != lw || h != lh;
    // The layer-size buffers are read and written in place: at 12 MP each
    // copy of one costs tens of milliseconds.
    Effects::MyImage scaled(w, h);
    if (reduced)
        Effects::WorkingImageScaler::ResampleInto(*painted, lw, lh, scaled.ImageBuffer(), w, h);
    else
        std::copy(painted->begin(), painted->end(), scaled.ImageBuffer().begin());
    const std::span<uint8_t> bytes = scaled.ImageBuffer();
    std::vector<uint8_t> maskIn(std::size_t(w) * h);
    bool any = false;
    for (std::size_t i = 0; i < maskIn.size(); ++i) {
        // Byte 2 of a BGRA pixel is red: a value of 2 counts as unpainted, 3 as fully painted.
        maskIn[i] = bytes[4 * i + 2] >= PaintedRed ? 255 : 0;
        any = any || maskIn[i];
    }
    if (!any)
        return std::nullopt;
    // A replaced refiner goes first, then the engine with the reading made earlier, and last the
    // engine reading the photo itself.
    const std::vector<uint8_t> maskOut =
        refine ? refine(photo->ImageBuffer(), maskIn, w, h, brushSize)
        : photoRead ? CutOutEngine().RefineRead(*photoRead, maskIn, w, h, brushSize, EdgeSmoothing)
                    : CutOutEngine().Refine(photo->ImageBuffer(), maskIn, w, h, brushSize, EdgeSmoothing);
    // The loop below writes by the size of maskOut, so a longer mask would run past the working
    // buffer.
    if (maskOut.size() != maskIn.size())
        throw std::length_error("cut-out: the refined mask has another size");
    for (std::size_t i = 0; i < maskOut.size(); ++i) {
        bytes[4 * i] = 0;
        bytes[4 * i + 1] = 0;
        // Red stays full under partial alpha: a mask value of 128 becomes red 255 with alpha 128,
        // and the softness lies in the alpha alone.
        bytes[4 * i + 2] = maskOut[i] ? 255 : 0;
        bytes[4 * i + 3] = maskOut[i];
    }
    Refined result;
    result.mask = QImage(lw, lh, QImage::Format_ARGB32);
    // QImage reports a failed allocation as a null picture rather than by throwing.
    if (result.mask.isNull())
        throw std::bad_alloc();
    const std::span<uint8_t> mask(result.mask.bits(), std::size_t(result.mask.sizeInBytes()));
    if (reduced)
        Effects::WorkingImageScaler::ResampleInto(bytes, w, h, mask, lw, lh);
    else
        std::copy(bytes.begin(), bytes.end(), mask.begin());
    // Starts at the first alpha byte and stops at the first one that is not zero.
    for (std::size_t i = 3; i < mask.size() && !result.anyKept; i += 4)
        result.anyKept = mask[i] != 0;
    // The same conversion the texture would make of straight pixels.
    result.mask.convertTo(LumetraC::PixelMath::kTextureFormat);
    return result;
}

} // namespace Quorbel::Editor
