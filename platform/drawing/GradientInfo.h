#pragma once

#include <memory>

namespace LumetraC {

class XUImage;

// Settings of the gradient mask.
//
// Linear (m_gradientMode true): the picture fades out along the direction
// m_angle (degrees, clockwise from the x axis) across the layer; the fade is
// half the layer's extent in that direction wide and centred at
// m_gradientStop (0..1 of the extent): opaque after it, clear before.
// Radial (false): opaque inside a circle about the layer's centre of radius
// m_radiusCoefficient percent of half the diagonal, fading out over
// m_gradientStop × half the diagonal across the circle's edge.
// m_effectMode is kept for the pages; it does not change the mask.
struct GradientInfo {
    bool m_gradientMode = true;
    float m_angle = 0;
    float m_gradientStop = 0.5f;
    float m_radiusCoefficient = 0;
    bool m_effectMode = false;
    std::shared_ptr<XUImage> SourceImage;
};

} // namespace LumetraC
