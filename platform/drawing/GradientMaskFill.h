#pragma once

#include "platform/drawing/GradientInfo.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <vector>

namespace LumetraC {

// The gradient of a GradientInfo laid over a layer of one size, and the fill
// of that layer with a picture faded by it.
//
// The fill gives exactly the bytes of evaluating OpacityAt at every pixel
// centre and scaling each premultiplied channel by it, only faster: the
// settings are read once; the terms of a column and of a row are tabulated;
// radial distances are square roots of exact squared distances (std::hypot's
// where the two could round to different opacities), shared by the four
// pixels mirrored about the centre. Every step of the opacity rounds
// monotonically, so along a row it only rises or falls (a radial one on each
// side of the centre); the clear and the opaque ends of a row are found by
// bisection and cleared and copied, and only the ramp between is computed and
// scaled.
class GradientMaskFill {
public:
    GradientMaskFill(const GradientInfo& info, QSizeF layerSize);

    // The gradient's opacity at a position of the layer, 0..1.
    float OpacityAt(QPointF point) const;

    // `source` scaled to the layer's size when it has another one, in the
    // texture format, faded by the gradient.
    QImage Apply(const QImage& source) const;
    // The same into `target`, reusing its buffer when it already has the
    // layer's size and the texture format (a brush paints into its layer's
    // texture without allocating a picture per fill). False, with `target`
    // untouched, when there is no source or the layer is empty.
    bool ApplyInto(const QImage& source, QImage& target) const;

private:
    // Per column of the layer, the term of the pixel centre's x: its part of
    // the position along the direction (linear) or its squared distance from
    // the centre's column (radial).
    std::vector<double> ColumnTerms(int width) const;

    QSizeF m_size;
    bool m_linear;
    double m_stop;
    double m_cx;
    double m_cy;
    // Linear: the unit direction and the layer's extent along it.
    double m_ux = 0;
    double m_uy = 0;
    double m_extent = 1;
    // Radial: radius plus half the fade, and the fade's width.
    double m_edge = 0;
    double m_fade = 1;
};

} // namespace LumetraC
