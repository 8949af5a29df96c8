#include "platform/drawing/PictureBrush.h"

#include "platform/drawing/XUImage.h"

namespace LumetraC {

void PictureBrush::Add(const Touch&)
{
    m_pending = true;
}

void PictureBrush::PaintInto(Layer& owner)
{
    if (!m_pending)
        return;
    const std::shared_ptr<XUImage> target = TargetTexture(owner, Parent());
    if (!target || !target->IsLoaded())
        return; // stays pending until there is something to paint into
    m_pending = false;
    Render(owner, *target);
}

} // namespace LumetraC
