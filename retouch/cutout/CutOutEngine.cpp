/*
 * Turns the engine's calls on raw arrays and status codes into calls that take spans, return
 * vectors and throw on failure. A refinement has two stages: ReadPicture converts the BGRA picture
 * into the engine's own reading, then RefineRead fits a painted mask to that reading. Refine
 * chains both, while a caller with several masks for one picture can keep the reading and repeat
 * only the second stage. Sizes are checked before each engine call, since the engine gets bare
 * pointers with lengths.
 */
#include "retouch/cutout/CutOutEngine.h"

#include "cutout-engine/include/Maskwright/WrappCutOut.h"
#include "platform/activation/ActivationFactory.h"

#include <string>
#include <utility>

namespace Quorbel::Editor {
namespace {

void Check(const char* operation, int32_t code)
{
    if (code != Maskwright::OK)
        throw CutOutEngineError(operation, code);
}

// A picture's pixel count and byte length, checked against what the engine
// takes: 32-bit lengths, so that a longer array is not cut short.
std::pair<uint32_t, uint32_t> Lengths(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("cut-out: a picture without pixels");
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    // Four bytes a pixel make this the tighter limit, so the pixel count fits as well: 32768 ×
    // 32767 passes, 32768 × 32768 gives 4294967296 bytes, one more than UINT32_MAX, and throws.
    if (pixels * 4 > UINT32_MAX)
        throw std::invalid_argument("cut-out: the picture is too large for the engine");
    return {static_cast<uint32_t>(pixels), static_cast<uint32_t>(pixels * 4)};
}

} // namespace

CutOutEngineError::CutOutEngineError(const char* operation, int32_t code)
    : std::runtime_error(std::string("cut-out engine: ") + operation + " refused with " + std::to_string(code)),
      Code(code)
{
}

CutOutEngine::CutOutEngine()
    : m_statics(Platform::GetActivationFactoryAs<Maskwright::IWrappCutOutStatics>(
          QString::fromLatin1(Maskwright::kRuntimeClassName)))
{
}

std::vector<uint8_t> CutOutEngine::Refine(std::span<const uint8_t> bgra, std::span<const uint8_t> paint,
                                          int32_t width, int32_t height, int32_t brushSize, uint32_t smoothing) const
{
    return RefineRead(ReadPicture(bgra, width, height), paint, width, height, brushSize, smoothing);
}

std::vector<uint8_t> CutOutEngine::ReadPicture(std::span<const uint8_t> bgra, int32_t width, int32_t height) const
{
    const uint32_t n4 = Lengths(width, height).second;
    if (bgra.size() != n4)
        throw std::invalid_argument("cut-out: the arrays do not match the picture's size");
    std::vector<uint8_t> lab(n4);
    Check("readFromImage", Platform::Invoke(m_statics, &Maskwright::IWrappCutOutStatics::readFromImage, n4,
                                            bgra.data(), width, height, n4, lab.data(), width, height));
    return lab;
}

std::vector<uint8_t> CutOutEngine::RefineRead(std::span<const uint8_t> read, std::span<const uint8_t> paint,
                                              int32_t width, int32_t height, int32_t brushSize,
                                              uint32_t smoothing) const
{
    const auto [n1, n4] = Lengths(width, height);
    // The reading holds four bytes a pixel, the mask one: a 4 × 2 picture needs 32 and 8.
    if (read.size() != n4 || paint.size() != n1)
        throw std::invalid_argument("cut-out: the arrays do not match the picture's size");
    using Statics = Maskwright::IWrappCutOutStatics;
    std::vector<uint8_t> refined(n1);
    Check("shrinkMaskInBuffer",
          Platform::Invoke(m_statics, &Statics::shrinkMaskInBuffer, n4, read.data(), width, height, n1, paint.data(),
                           width, height, n1, refined.data(), width, height, brushSize));
    // Smoothing works in place on the shrunken mask, so it has to come second; if shrinking fails,
    // Check throws and this is not reached.
    Check("smoothBufferW",
          Platform::Invoke(m_statics, &Statics::smoothBufferW, n1, refined.data(), width, height, smoothing));
    return refined;
}

} // namespace Quorbel::Editor
