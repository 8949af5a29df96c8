#pragma once

#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/PictureBrush.h"

#include <QPointF>

#include <memory>
#include <vector>

namespace LumetraC {

// Bends a picture into a little planet seen from above, by a stereographic
// projection: the picture's width wraps around the centre, its bottom row
// becomes the centre of the planet, its horizon row (chosen by `horizont`)
// the planet's rim where the stereographic radius reaches 1, and the rows
// above it the sky around. The output is square.
//
// SetValues: zoom 0..100 (50 neutral; larger gives a larger planet, the
// radius factor is 2^((50 − zoom) / 25)), rotate in degrees (turns the
// planet), blur 0..100 (cross-fades up to a quarter of the picture's width
// across the seam where its left and right edges meet), linear (non-zero:
// a linear radius instead of the stereographic one), fromTop (non-zero: the
// sky in the centre, the ground outside), horizont 0..100 (the horizon row,
// as a percentage of the height from the top).
class TinyPlanetBrush : public PictureBrush {
public:
    TinyPlanetBrush() = default;

    void SetTexture(std::shared_ptr<XUImage> input, const BitmapInfo& output);
    void SetValues(float zoom, float rotate, float blur, float linear, float fromTop, float horizont);

    // The picture position that output pixel position `point` shows, for an
    // output of `side` × `side` pixels and a picture of `width` × `height`.
    QPointF SourcePoint(QPointF point, double side, double width, double height) const;

protected:
    void Render(Layer& owner, XUImage& target) override;

private:
    // Each output pixel's angle φ = atan2(|dx|, |dy|) and radius in one
    // quarter of the square, for the side it was made for: the same at every
    // draw, whatever the values.
    struct Quadrant {
        int side = 0;
        int n = 0;
        std::vector<float> angle;
        std::vector<float> radius;
    };
    const Quadrant& QuadrantFor(int side);

    std::shared_ptr<XUImage> m_input;
    Quadrant m_quadrant;
    BitmapInfo m_output;
    float m_zoom = 50;
    float m_rotate = 180;
    float m_blur = 50;
    bool m_linear = false;
    bool m_fromTop = false;
    float m_horizont = 50;
};

} // namespace LumetraC
