#pragma once

#include "platform/drawing/IDXDisposable.h"
#include "platform/drawing/Touch.h"

#include <memory>

namespace LumetraC {

class Layer;
class XUImage;

// A brush paints into a layer's texture when the engine draws. Stroke brushes
// lay soft dabs along the touches they are fed; whole-picture brushes (colour,
// blur, text, ...) paint their whole output whenever a touch arrives or the
// brush is added to its layer again.
class IBrush : public IDXDisposable {
public:
    // Extends the stroke by one sample, or asks a whole-picture brush to paint
    // again with its current settings.
    virtual void Add(const Touch& touch) = 0;
    // Ends the stroke; a later Add starts a new one. Ending an ended brush does nothing.
    virtual void End() = 0;
    void DXDispose() override {}

    // --- called by the layer ---

    // Paints what is pending into the brush's target texture (its parent
    // layer's, or else the texture of `owner`, the layer it was added to).
    virtual void PaintInto(Layer& owner) = 0;
    // The brush was added to a layer that already holds it.
    virtual void Readded() {}
    // True when the brush can never paint again (an ended, fully painted
    // stroke), so the layer may let it go.
    virtual bool IsSpent() const { return false; }

protected:
    // The texture of `parent` when it is set and alive, else that of `owner`.
    static std::shared_ptr<XUImage> TargetTexture(Layer& owner, const std::weak_ptr<Layer>& parent);
};

} // namespace LumetraC
