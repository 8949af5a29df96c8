/*
 * Copies the whole record, settings and stroke; IsUndo is overwritten too, so mark the copy for
 * replay afterwards.
 */
#include "platform/drawing/MaskBrushInfo.h"

namespace LumetraC {

void MaskBrushInfo::CopyPath(MaskBrushInfo& target) const
{
    if (&target == this)
        return;
    target = *this;
}

void MaskBrushInfo::CopyPath(const std::shared_ptr<MaskBrushInfo>& target) const
{
    if (target)
        CopyPath(*target);
}

} // namespace LumetraC
