#pragma once

#include "platform/drawing/IBrush.h"

#include <memory>

namespace LumetraC {

// The common part of the whole-picture brushes: they paint their whole
// output into the target texture at the next draw after a touch arrived, the
// brush was added to its layer again, or one of its settings changed. The
// touches' points are not used.
class PictureBrush : public IBrush {
public:
    void Add(const Touch& touch) override;
    void End() override {}
    void PaintInto(Layer& owner) override;
    void Readded() override { m_pending = true; }

protected:
    PictureBrush() = default;

    // The layer whose texture is painted; none paints the layer the brush was added to.
    virtual std::weak_ptr<Layer> Parent() const { return {}; }
    virtual void Render(Layer& owner, XUImage& target) = 0;
    // A setting changed: paint again at the next draw.
    void Invalidate() { m_pending = true; }

private:
    bool m_pending = false;
};

} // namespace LumetraC
