/*
 * Resolves an effect title to a look that can run, and supplies overlay paths and a linear range
 * mapping.
 */
#include "effects-core/EffectOperationTable.h"

#include "effects-core/looks/LookRecords.h"

namespace Quorbel {

const LookRecord* EffectOperationTable::Find(const QString& title)
{
    const LookRecord* look = LookRecords::Find(title);
    return look && look->run ? look : nullptr;
}

QString EffectOperationTable::OverlayPath(const QString& file)
{
    return QStringLiteral("ms-appx:///Assets/overlays/") + file;
}

float EffectOperationTable::MapValue(float value, float maxV, float minV, float toMaxV, float toMinV)
{
    // Nothing is clamped: 150 on 0 to 100, mapped to 0 to 1, gives 1.5.
    return toMinV + ((value - minV) / (maxV - minV)) * (toMaxV - toMinV);
}

}  // namespace Quorbel
