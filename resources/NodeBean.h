#pragma once

#include "resources/SvgPaint.h"

#include <QString>

#include <memory>

namespace Quorbel::Svg {

// One path of an SVG document: its paint, its gradient (shader, or
// "noShader" for a solid fill), its opacity 0..255 and its path data as
// written.
struct NodeBean {
    static inline const QString NoShader = QStringLiteral("noShader");

    QString shader = NoShader;
    quint8 opacity = 255;
    bool changeable = false;
    float blurRadius = 0;
    std::shared_ptr<Paint> paint = std::make_shared<Paint>();
    QString pathData;

    bool isBlurred() const { return blurRadius > 0; }
};

} // namespace Quorbel::Svg
