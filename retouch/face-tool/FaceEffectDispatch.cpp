#include "retouch/face-tool/FaceEffectDispatch.h"

#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceFeatureGuard.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Quorbel::Editor::FaceTool {

std::span<uint8_t> FaceEffectDispatch::ApplyEffect(int32_t iIndex, int32_t mIndex, QPointF WrtBmpWidthHeight,
                                                   std::span<const uint8_t> srcByteBuffer,
                                                   std::span<uint8_t> dstByteBuffer, const Parametrs& param,
                                                   bool interropFl, int32_t instanceId) const
{
    const QString& title = FaceCatalogue::Entry(mIndex, iIndex).Key;
    const auto w = static_cast<int32_t>(WrtBmpWidthHeight.x());
    const auto h = static_cast<int32_t>(WrtBmpWidthHeight.y());
    const std::size_t bytes = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4;
    if (srcByteBuffer.size() != bytes || dstByteBuffer.size() != bytes) {
        throw std::invalid_argument("the face buffers differ from the picture's size");
    }
    const auto srcLength = static_cast<uint32_t>(srcByteBuffer.size());
    const auto dstLength = static_cast<uint32_t>(dstByteBuffer.size());
    const uint8_t* src = srcByteBuffer.data();
    uint8_t* dst = dstByteBuffer.data();
    if (title == FaceCatalogue::None) {
        std::ranges::copy(srcByteBuffer, dstByteBuffer.begin());
    } else if (title == FaceCatalogue::FaceFix) {
        if (!param.defaultValue || param.defaultValue->empty()) {
            throw std::out_of_range("Face Fix needs its strength");
        }
        const auto maxBlur = static_cast<int32_t>(param.defaultValue->front());
        // Above the gentle strength the eyes and the mouth take a gentle fix
        // (FaceFeatureGuard); the strong call comes last, as the one the user
        // asked for.
        std::vector<uint8_t> gentle;
        int32_t gentleResult = -1;
        if (maxBlur > FaceFeatureGuard::GentleMaxBlur) {
            gentle.resize(srcByteBuffer.size());
            gentleResult = m_engine.effect_smartblur(srcLength, src, w, h, dstLength, gentle.data(), w, h,
                                                     FaceFeatureGuard::GentleMaxBlur, FaceFixAmount, 0, interropFl,
                                                     instanceId);
        }
        const int32_t strongResult = m_engine.effect_smartblur(srcLength, src, w, h, dstLength, dst, w, h, maxBlur,
                                                               FaceFixAmount, 0, interropFl, instanceId);
        // A refused run (a code other than 0) leaves what the engine wrote,
        // unmixed.
        if (gentleResult == 0 && strongResult == 0) {
            FaceFeatureGuard::KeepFeatures(srcByteBuffer, gentle, dstByteBuffer, w, h);
        }
    } else if (title == FaceCatalogue::Suntan) {
        m_engine.effect_sunlesstan(srcLength, src, w, h, dstLength, dst, w, h, param.rbtnValue, 0, interropFl,
                                   instanceId);
    } else if (title == FaceCatalogue::TeethWhiten) {
        m_engine.effect_teethWhiten(srcLength, src, w, h, dstLength, dst, w, h, 0, interropFl, instanceId);
    }
    // The engine's face effects make every pixel opaque; the picture keeps
    // its own transparency (a tilted picture's corners, a cut-out's
    // surroundings), which a face effect has no reason to change.
    if (title == FaceCatalogue::FaceFix || title == FaceCatalogue::Suntan || title == FaceCatalogue::TeethWhiten) {
        for (std::size_t alpha = 3; alpha < bytes; alpha += 4)
            dst[alpha] = src[alpha];
    }
    return dstByteBuffer;
}

}  // namespace Quorbel::Editor::FaceTool
