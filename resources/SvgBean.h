#pragma once

#include "resources/GradientBean.h"
#include "resources/NodeBean.h"

#include <QHash>
#include <QRectF>

#include <memory>
#include <vector>

namespace Quorbel::Svg {

// An SVG document as the drawing control shows it: its size in pixels, its
// paths in document order and its gradients by id.
class SvgBean {
public:
    int originalWidth = 0;
    int originalHeight = 0;
    float currentWidth = 0;
    float currentHeight = 0;
    float distance = 0;

    // Where the document sits once placed on a canvas; the reader leaves them.
    float cWidth = 0, cHeight = 0, upX = 0, upY = 0, centerX = 0, centerY = 0;
    bool selected = false;
    float scaleProportionX = 1, scaleProportionY = 1;
    float startAngle = 0, rotateAngle = 0;
    QRectF crect;
    float minx = 0, miny = 0, w = 0, h = 0;
    float perpendicularDistance = 0, previousTouchX = 0, previousTouchY = 0;

    std::vector<std::shared_ptr<NodeBean>> nodeList;

    // Throws SvgFormatError when the id is empty or already taken.
    void addToGradientCollection(const QString& key, std::shared_ptr<GradientBean> gradient);
    // The gradient stored under the id; nullptr when there is none.
    std::shared_ptr<GradientBean> getShader(const QString& id) const { return m_gradients.value(id); }
    qsizetype GradientCount() const { return m_gradients.size(); }

private:
    QHash<QString, std::shared_ptr<GradientBean>> m_gradients;
};

} // namespace Quorbel::Svg
