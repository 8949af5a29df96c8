/*
 * Picks the texture a brush paints into; the lock keeps the parent alive during the lookup.
 */
#include "platform/drawing/IBrush.h"

#include "platform/drawing/Layer.h"

namespace LumetraC {

std::shared_ptr<XUImage> IBrush::TargetTexture(Layer& owner, const std::weak_ptr<Layer>& parent)
{
    if (const auto layer = parent.lock())
        return layer->GetTexture();
    return owner.GetTexture();
}

} // namespace LumetraC
