#pragma once

#include "platform/drawing/SVGGradient.h"
#include "platform/drawing/SVGNodeBean.h"

#include <QHash>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace LumetraC {

// A parsed SVG picture: its size, its nodes in drawing order and its
// gradients by id. Width or Height 0 (a file without pixel sizes) lets the
// picture's own extent, the bounds of its paths, stand for its size.
class SVGBean {
public:
    float Width = 0;
    float Height = 0;

    void AddNode(std::shared_ptr<SVGNodeBean> node);
    void AddGradient(std::shared_ptr<SVGGradient> gradient, const QString& id);
    std::shared_ptr<SVGGradient> GetGradientWithID(const QString& id) const;
    const std::vector<std::shared_ptr<SVGNodeBean>>& Nodes() const { return m_nodes; }

    // The area the picture covers, in its own units: (0, 0, Width, Height)
    // when both are set, else the bounds of its paths.
    QRectF ViewBox() const;

    // Draws the picture fitted to `target` (stretched). In shape-mask mode
    // every shape is painted opaque white, whatever its colours.
    void Paint(QPainter& painter, const QRectF& target, bool shapeMask) const;

private:
    std::vector<std::shared_ptr<SVGNodeBean>> m_nodes;
    QHash<QString, std::shared_ptr<SVGGradient>> m_gradients;
};

} // namespace LumetraC
