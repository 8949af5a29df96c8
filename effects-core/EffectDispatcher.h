#pragma once
// Runs any effect of the catalogue: finds the title at the catalogue
// position, loads the overlay textures the effect blends in, and calls the
// effects engine with arguments taken from the run's parameter set. The
// engine calls run on the calling thread and block it, so the preview
// pipeline calls this on its worker tasks.
#include "core/async/CancellationToken.h"
#include "effects-core/IOverlayTextureLoader.h"
#include "effects-core/Parametrs.h"
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <span>

namespace Quorbel {

class EffectDispatcher {
public:
    // Both must outlive the dispatcher.
    EffectDispatcher(Filterwerk::IEffectsWrapperStatics& engine, IOverlayTextureLoader& overlays);

    // Runs entry iIndex of category mIndex on srcByteBuffer into
    // dstByteBuffer, both WrtBmpWidthHeight.x() x .y() pixels (truncated) of
    // 4 bytes, and answers dstByteBuffer. param is the run's own parameter
    // set; the overlays are loaded into it. interropFl and instanceId go to
    // every engine call (-1: the run cannot be interrupted).
    //
    // A title without an effect ("Color Splash", a category name) leaves
    // the destination untouched and calls nothing. Fails, before any engine
    // call, with std::out_of_range for a position outside the catalogue or a
    // slider, choice, colour or overlay the effect needs and param lacks;
    // with std::invalid_argument for buffers of another size or a picture
    // too small for the effect; with the loader's error when an overlay does
    // not decode. An engine call that answers a failure code fails the run
    // with EffectEngineError. An interrupted run is no failure: the
    // destination holds what the engine had done.
    std::span<uint8_t> ApplyEffect(int32_t iIndex, int32_t mIndex, QPointF WrtBmpWidthHeight,
                                   std::span<const uint8_t> srcByteBuffer, std::span<uint8_t> dstByteBuffer,
                                   Parametrs& param, bool interropFl, int32_t instanceId);

    // The same for a title already known.
    std::span<uint8_t> ApplyEffectOfTitle(const QString& title, QPointF WrtBmpWidthHeight,
                                          std::span<const uint8_t> srcByteBuffer, std::span<uint8_t> dstByteBuffer,
                                          Parametrs& param, bool interropFl, int32_t instanceId);

    // The worker form: a run whose token is already cancelled fails with
    // OperationCanceledException and touches nothing. Once started, a
    // cancel reaches the engine only through the instance identifier.
    std::span<uint8_t> ApplyEffectParalel(int32_t iIndex, int32_t mIndex, QPointF bmpWidthHeight,
                                          std::span<const uint8_t> srcIntBuf, std::span<uint8_t> dstIntBuf,
                                          Parametrs& p, const CancellationToken& cancellationToken, bool interropFl,
                                          int32_t instanceId);

private:
    Filterwerk::IEffectsWrapperStatics& m_engine;
    IOverlayTextureLoader& m_overlays;
};

}  // namespace Quorbel
