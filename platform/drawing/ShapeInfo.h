#pragma once

#include "platform/drawing/Matrix.h"

#include <QPointF>

#include <memory>

namespace LumetraC {

class Layer;
class XUImage;

// The focus shape of the tilt-shift brush, in picture pixels. As a Matrix it
// uses Width, Height, TranslationY and Rotation: a band (IsRect) is the strip
// from TranslationY to TranslationY + Height, endless along its length and
// turned by Rotation about CenterPoint; a circle has its centre at
// CenterPoint and the radius Width.
class ShapeInfo : public Matrix {
public:
    bool IsRect = true;
    // true blurs outside the shape, false inside it.
    bool IsInvert = true;
    // Blur amount, as BlurBrush takes it.
    float Blur = 3;
    // Width of the soft transition between sharp and blurred, picture pixels.
    float BrushHardness = 0;
    QPointF CenterPoint;
    // The picture that is blurred.
    std::shared_ptr<XUImage> MaskImage;
    // The layer whose texture receives the blurred picture.
    std::weak_ptr<Layer> ParentLayer;
};

} // namespace LumetraC
