#pragma once
// Turns a face-tool entry into its effects-engine call. "None" copies the
// source; the three painted entries run their engine operation with the
// pure effect (fade 0), a strong "Face Fix" with its features kept from a
// gentle one (FaceFeatureGuard); the sub-tool entries run nothing here, since they
// open pages of their own. The engine's answer code is not examined: an
// interrupted or refused run leaves what the engine wrote and still ends
// normally. Keeps no state; runs on whatever thread calls it.
#include "effects-core/Parametrs.h"
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"

#include <QPointF>

#include <cstdint>
#include <span>

namespace Quorbel::Editor::FaceTool {

class FaceEffectDispatch {
public:
    // The engine must outlive the dispatch.
    explicit FaceEffectDispatch(Filterwerk::IEffectsWrapperStatics& engine) : m_engine(engine) {}

    // Runs entry iIndex of menu mIndex from srcByteBuffer into dstByteBuffer,
    // both WrtBmpWidthHeight pixels (truncated) of 4 bytes, and answers
    // dstByteBuffer. Throws std::out_of_range for a position outside the
    // catalogue or a "Face Fix" without its slider value, and
    // std::invalid_argument for buffers of another size.
    std::span<uint8_t> ApplyEffect(int32_t iIndex, int32_t mIndex, QPointF WrtBmpWidthHeight,
                                   std::span<const uint8_t> srcByteBuffer, std::span<uint8_t> dstByteBuffer,
                                   const Parametrs& param, bool interropFl, int32_t instanceId) const;

    // Face Fix's fixed strength of the smart blur.
    static constexpr int32_t FaceFixAmount = 60;

private:
    Filterwerk::IEffectsWrapperStatics& m_engine;
};

}  // namespace Quorbel::Editor::FaceTool
