/*
 * Copies just the ToneSettings part between settings objects, leaving SourceImage as it was; a
 * null pointer changes nothing.
 */
#include "platform/drawing/ColorBrushInfo.h"

namespace LumetraC {

void ColorBrushInfo::Copy(const ColorBrushInfo& other)
{
    static_cast<ToneSettings&>(*this) = static_cast<const ToneSettings&>(other);
}

void ColorBrushInfo::Copy(const std::shared_ptr<ColorBrushInfo>& other)
{
    if (other)
        Copy(*other);
}

} // namespace LumetraC
