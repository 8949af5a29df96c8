#pragma once

#include "platform/drawing/DabSpacing.h"
#include "platform/drawing/IBrush.h"
#include "platform/drawing/StrokePath.h"

#include <QColor>
#include <QImage>

#include <cstddef>
#include <memory>

namespace LumetraC {

enum class BrushDrawMode : int { Normal = 0, Clear = 1 };

// A stamp brush: repeats a stamp picture along the stroke, `spacing` pixels
// apart, in the brush colour, over what the layer's texture holds
// (source-over, so overlapping stamps build up to full colour), or in Clear
// mode erases under it. The stamp is fitted to a square of SetSize pixels and
// turned by SetAngle degrees; its alpha (or, for a stamp without any
// transparency, its darkness) gives the coverage. Without a stamp the brush
// lays round dabs.
class BitmapBrush : public IBrush {
public:
    BitmapBrush() = default;

    void SetTexture(std::shared_ptr<XUImage> stamp);
    void SetSize(float size);
    void SetSpacing(float spacing);
    void SetColor(const QColor& color);
    void SetAngle(float degrees);
    void SetBrushDrawMode(BrushDrawMode mode) { m_mode = mode; }
    void SetBrushDrawMode(int mode) { m_mode = mode == 1 ? BrushDrawMode::Clear : BrushDrawMode::Normal; }
    BrushDrawMode GetBrushDrawMode() const { return m_mode; }

    void Add(const Touch& touch) override;
    void End() override;
    void PaintInto(Layer& owner) override;
    bool IsSpent() const override;
    void DXDispose() override;

private:
    const QImage& Stamp();

    std::shared_ptr<XUImage> m_stampTexture;
    float m_size = 50;
    float m_spacing = 1;
    QColor m_color = Qt::black;
    float m_angle = 0;
    BrushDrawMode m_mode = BrushDrawMode::Normal;

    QImage m_stamp; // premultiplied, tinted with the colour
    bool m_stampValid = false;
    StrokePath m_path;
    std::size_t m_painted = 0;
    bool m_ended = false;
    DabSpacing m_spacingState;
};

} // namespace LumetraC
