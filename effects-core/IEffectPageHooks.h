#pragma once
// What the effect parameter table changes on the effect page besides the
// parameter set it fills: the centre cursor, the blend mode, the reset of
// "None", and the page's working image. The page implements it; the table
// needs no widget.
#include "effects-core/MyImage.h"
#include "effects-core/Parametrs.h"

#include <QPointF>

#include <cstdint>
#include <memory>

namespace Quorbel {

class IEffectPageHooks {
public:
    virtual ~IEffectPageHooks() = default;

    // The page's own parameter set, whose preview hint (mipmapMode) the
    // table clears on every choice and some effects set again.
    virtual Parametrs& PageParametrs() = 0;

    // Hides the effect-centre cursor; an effect with a centre shows it again.
    virtual void CollapseEffectCursor() = 0;
    // The centre the user last placed, in percent of the picture.
    virtual QPointF EffectCentre() const = 0;
    // Places the cursor at the centre of param (percent of the picture).
    virtual void CursorInitTransform(const Parametrs& param) = 0;

    // "None" was chosen: the page puts its centre back at 50 %, 50 % with
    // the cursor at its resting offset and, when an effect had been applied,
    // returns to the picture as it was before.
    virtual void ResetForNone() = 0;

    // The drawing engine's blend mode the preview blends the effect with.
    virtual void SetCurentBlendmode(int32_t blendMode) = 0;

    // The full-size source level of the working image; null when there is
    // none.
    virtual std::shared_ptr<Editor::Effects::MyImage> LastSourceImage() = 0;
};

}  // namespace Quorbel
