#pragma once

#include "editor/sprites/SpriteBase.h"
#include "platform/ui/Matrix3D.h"

#include <QPointF>
#include <QPolygonF>

#include <array>
#include <functional>
#include <span>

class QGraphicsRectItem;

namespace Quorbel::Editor {

class SpriteElement;
class SpriteHandle;
class SpriteOutline;

// An item whose four corners the user drags one by one: its picture is drawn
// into the four-sided figure of the corners in true perspective, on screen
// through the projective matrix of its hit rectangle (proj) and in the
// picture through the same mapping in picture pixels on its layer. Corner
// positions that no rectangle can become are refused: the item keeps its last
// mapping and shows a half-opaque outline until they are convex again.
//
// The corners are the offsets t1 … t4 of the W × H rectangle's top-left,
// top-right, bottom-right and bottom-left corners.
//
// It declares no signals of its own (and no Q_OBJECT): its handle offsets keep
// their names, and one of them, tr, would clash with QObject's tr().
class SpriteNew : public SpriteBase {
public:
    SpriteNew();
    ~SpriteNew() override;

    void SpriteRender();

    QGraphicsItem* MainGrid() const override;
    void SetMainGrid(QGraphicsItem* grid) override;
    float ImageOriginalWidth() const override;
    float ImageOriginalHeight() const override;
    // The first size of a new item, by the rule of the plain item.
    void SetSize() override;

    // The mean of the four corners.
    QPointF GetCenter() const;
    static void TranslateTT(QPointF p, QPointF& t);
    static Platform::Matrix3D GetMarix(double w, double h, QPointF ta, QPointF tb, QPointF tc, QPointF td);
    static QPointF TransformPoint(QPointF p, const Platform::Matrix3D& m);
    static double GetAngle(QPointF a, QPointF b);
    static bool CheckConvexity(std::span<const QPointF> Points);

    // The four corners in the control's coordinates: P1 … P4.
    std::array<QPointF, 4> Corners() const;
    const Platform::Matrix3D& ProjectionMatrix() const { return proj; }
    // The outline's fill: 0 while the figure is valid, 0.5 while refused.
    double FillOpacity() const { return fillOpacity; }
    // The outline as last drawn, in the control's coordinates.
    const QPolygonF& Outline() const { return outline; }

    // Handlers of the corner, outline, rotate and side handles.
    void Ellipse_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void border_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void Rotate_Ellipse_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void H_Ellipse_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void V_Ellipse_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);

    // The elements of the control.
    QGraphicsRectItem* mainGrid = nullptr;
    SpriteOutline* path = nullptr;
    std::array<SpriteHandle*, 4> cornerHandles{};
    SpriteHandle* horizontalHandle = nullptr;
    SpriteHandle* verticalHandle = nullptr;
    SpriteHandle* rotateEllipse = nullptr;
    // The offsets of the rotate handle from the right-edge midpoint, of the
    // side handles from the left- and bottom-edge midpoints, and the side
    // handles' angles along their edges.
    QPointF tr;
    QPointF tv;
    double rv = 0;
    QPointF th;
    double rh = 0;
    QPointF t4;
    QPointF t3;
    QPointF t2;
    QPointF t1;

protected:
    // The outline's colour; the 3D item draws its own.
    explicit SpriteNew(QColor outlineColor);
    void OnContentTransformsChanged() override;

private:
    void InitializeComponent(QColor outlineColor);
    void PlaceHandles();
    // Writes transformed corners back as offsets.
    void SetCorners(const std::array<QPointF, 4>& corners);
    // The corners through a scale and turn about centre.
    void TransformCorners(QPointF centre, double scale, double rotation);
    QPointF& OffsetOf(const QObject* cornerHandle);
    // A side handle's step: rectangle gives the new corners in the
    // unprojected rectangle from the finger there, and the item's size.
    void MoveSideHandle(QPointF scenePosition,
                        const std::function<std::array<QPointF, 4>(QPointF, double, double)>& rectangle);

    Platform::Matrix3D proj;
    bool isSizeSeted = false;
    double fillOpacity = 0;
    QPolygonF outline;
};

} // namespace Quorbel::Editor
