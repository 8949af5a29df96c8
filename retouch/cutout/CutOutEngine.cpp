#include "retouch/cutout/CutOutEngine.h"

#include "cutout-engine/include/Maskwright/WrappCutOut.h"
#include "platform/activation/ActivationFactory.h"

#include <string>

namespace Quorbel::Editor {
namespace {

void Check(const char* operation, int32_t code)
{
    if (code != Maskwright::OK)
        throw CutOutEngineError(operation, code);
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
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("cut-out: a picture without pixels");
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    // The engine takes 32-bit lengths; a longer array would be cut short.
    if (pixels * 4 > UINT32_MAX)
        throw std::invalid_argument("cut-out: the picture is too large for the engine");
    if (bgra.size() != pixels * 4 || paint.size() != pixels)
        throw std::invalid_argument("cut-out: the arrays do not match the picture's size");
    const auto n4 = static_cast<uint32_t>(pixels * 4);
    const auto n1 = static_cast<uint32_t>(pixels);
    using Statics = Maskwright::IWrappCutOutStatics;
    std::vector<uint8_t> lab(n4);
    Check("readFromImage", Platform::Invoke(m_statics, &Statics::readFromImage, n4, bgra.data(), width, height, n4,
                                            lab.data(), width, height));
    std::vector<uint8_t> refined(n1);
    Check("shrinkMaskInBuffer",
          Platform::Invoke(m_statics, &Statics::shrinkMaskInBuffer, n4, lab.data(), width, height, n1, paint.data(),
                           width, height, n1, refined.data(), width, height, brushSize));
    Check("smoothBufferW",
          Platform::Invoke(m_statics, &Statics::smoothBufferW, n1, refined.data(), width, height, smoothing));
    return refined;
}

} // namespace Quorbel::Editor
