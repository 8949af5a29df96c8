#pragma once

#include "platform/drawing/PictureBrush.h"

#include <QColor>

#include <memory>

namespace LumetraC {

// Frames a picture with an outer and an inner border, painted into a canvas
// larger than the picture by GetMax on every side (the page's border layer).
//
// Sizes are slider units 0..100: a border of v units is v / 100 × 15 % of
// the picture's mean side wide, so GetMax, the room two borders of 100 need,
// is 30 % of the mean side. The radius (0..100) rounds the outer corners by
// up to half the framed picture's shorter side; the opacity (0..100) applies
// to the borders in opacity mode.
//
// Outside (the default): the canvas holds the picture, with the inner and
// then the outer border around it; TranslateX/TranslateY is the spare margin
// left around the outer border. Opacity mode: the borders lie over the
// picture's edge (outer at the edge, inner inside it) and the picture itself
// is not painted (the layer below shows it); the spare margin is GetMax.
// Colours are 0x00RRGGBB; the brush starts with inner 25, outer 50, radius
// 0, opacity 100, a white outer and a black inner border, outside.
class BorderBrush : public PictureBrush {
public:
    explicit BorderBrush(std::shared_ptr<XUImage> picture);

    void SetInnerSize(float size);
    void SetOuterSize(float size);
    void SetRadius(float radius);
    void SetOpacity(float opacity);
    void SetInnerColor(unsigned int rgb);
    void SetOuterColor(unsigned int rgb);
    void IsOpacityMode(bool opacityMode);

    // Canvas pixels.
    float GetMax() const;
    float GetWidth() const;
    float GetHeigth() const;
    float TranslateX() const;
    float TranslateY() const;

    void DXDispose() override;

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    float Pixels(float units) const;

    std::shared_ptr<XUImage> m_picture;
    float m_inner = 25;
    float m_outer = 50;
    float m_radius = 0;
    float m_opacity = 100;
    QColor m_innerColor = Qt::black;
    QColor m_outerColor = Qt::white;
    bool m_opacityMode = false;
};

} // namespace LumetraC
