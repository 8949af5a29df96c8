/*
 * Leads a catalogue position to an engine run: ApplyEffectParalel adds a cancellation check to
 * ApplyEffect, which turns the position into a title for ApplyEffectOfTitle. There the title
 * selects a look record, its overlays are loaded into param, and the record's run function does
 * the work. The dispatcher itself keeps only its two references and changes no state of its own
 * between runs.
 */
#include "effects-core/EffectDispatcher.h"

#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectOperationTable.h"
#include "effects-core/EffectRun.h"

namespace Quorbel {

EffectDispatcher::EffectDispatcher(Filterwerk::IEffectsWrapperStatics& engine, IOverlayTextureLoader& overlays)
    : m_engine(engine), m_overlays(overlays)
{
}

std::span<uint8_t> EffectDispatcher::ApplyEffect(int32_t iIndex, int32_t mIndex, QPointF WrtBmpWidthHeight,
                                                 std::span<const uint8_t> srcByteBuffer,
                                                 std::span<uint8_t> dstByteBuffer, Parametrs& param, bool interropFl,
                                                 int32_t instanceId)
{
    // Entry takes the category first, the reverse of this method's order; both are int32_t, so a
    // swap would still compile.
    const QString& title = EfectCategoris::Entry(mIndex, iIndex).Key;
    return ApplyEffectOfTitle(title, WrtBmpWidthHeight, srcByteBuffer, dstByteBuffer, param, interropFl,
                              instanceId);
}

std::span<uint8_t> EffectDispatcher::ApplyEffectOfTitle(const QString& title, QPointF WrtBmpWidthHeight,
                                                        std::span<const uint8_t> srcByteBuffer,
                                                        std::span<uint8_t> dstByteBuffer, Parametrs& param,
                                                        bool interropFl, int32_t instanceId)
{
    // Built before the lookup, so whatever its constructor rejects is rejected for a title without
    // an effect too.
    EffectRun run(m_engine, WrtBmpWidthHeight.x(), WrtBmpWidthHeight.y(), srcByteBuffer, dstByteBuffer, param,
                  interropFl, instanceId);
    const LookRecord* look = EffectOperationTable::Find(title);
    if (!look) {
        return dstByteBuffer;
    }
    if (!look->overlays.isEmpty()) {
        QStringList paths;
        for (const QString& file : look->overlays) {
            paths.append(EffectOperationTable::OverlayPath(file));
        }
        // Must precede the look's run, which needs the overlays in param; an exception from the
        // loader therefore leaves before the run starts.
        m_overlays.LoadeImageSetToMasivs(paths, param);
    }
    look->run(run);
    return dstByteBuffer;
}

std::span<uint8_t> EffectDispatcher::ApplyEffectParalel(int32_t iIndex, int32_t mIndex, QPointF bmpWidthHeight,
                                                        std::span<const uint8_t> srcIntBuf,
                                                        std::span<uint8_t> dstIntBuf, Parametrs& p,
                                                        const CancellationToken& cancellationToken, bool interropFl,
                                                        int32_t instanceId)
{
    // Comes ahead of the catalogue lookup, so a cancelled run with a bad position reports the
    // cancellation.
    cancellationToken.ThrowIfCancellationRequested();
    return ApplyEffect(iIndex, mIndex, bmpWidthHeight, srcIntBuf, dstIntBuf, p, interropFl, instanceId);
}

}  // namespace Quorbel
