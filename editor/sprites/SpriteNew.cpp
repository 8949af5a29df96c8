/*
 * Bends a picture into a four-sided figure as its corners, outline or handles are dragged. Each
 * drag handler rewrites the four corner offsets and then calls SpriteRender, which checks the
 * figure, solves the projection and passes it to the hit rectangle and the layer. The offsets are
 * the input; proj and the positions of the side and rotate handles are derived from them. A layout
 * update runs the same render path, so a changed size is projected with the offsets as they stand.
 */
#include "editor/sprites/SpriteNew.h"

#include "editor/sprites/SpriteElement.h"
#include "editor/sprites/Transforation3D.h"
#include "platform/drawing/Layer.h"
#include "platform/ui/CompositeTransform.h"

#include <QGraphicsRectItem>
#include <QLineF>
#include <QPen>
#include <QTransform>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Quorbel::Editor {

namespace {

// Below this the projection is taken as not invertible.
constexpr double SingularDeterminant = 1.1102230246251567e-15;

double Direction(QPointF v) { return std::atan2(v.y(), v.x()); }

} // namespace

SpriteNew::SpriteNew() : SpriteNew(QColor(255, 255, 255)) {}

SpriteNew::SpriteNew(QColor outlineColor)
{
    // The layer is placed only through its explicit matrix.
    layer = std::make_shared<LumetraC::Layer>();
    InitializeComponent(outlineColor);
    connect(this, &SpriteBase::LayoutUpdated, this, [this] {
        // GetMarix divides by both sizes, so an item that has no size yet isn't rendered.
        if (Width() != 0 && Height() != 0)
            SpriteRender();
    });
    contentRect->setTransform(proj.ToTransform());
}

SpriteNew::~SpriteNew() = default;

void SpriteNew::InitializeComponent(QColor outlineColor)
{
    mainGrid = MakeMainGrid();

    // Siblings stack in the order they are made, so the outline comes first and the handles lie
    // above it and get the touch first. mainGrid, as their parent, owns them.
    path = new SpriteOutline(outlineColor, mainGrid);
    connect(path, &SpriteElement::ManipulationDelta, this, [this](auto& e) { border_ManipulationDelta(path, e); });
    for (SpriteHandle*& corner : cornerHandles) {
        corner = new SpriteHandle(mainGrid);
        connect(corner, &SpriteElement::ManipulationDelta, this,
                [this, corner](auto& e) { Ellipse_ManipulationDelta(corner, e); });
    }
    horizontalHandle = new SpriteHandle(mainGrid);
    connect(horizontalHandle, &SpriteElement::ManipulationDelta, this,
            [this](auto& e) { H_Ellipse_ManipulationDelta(horizontalHandle, e); });
    verticalHandle = new SpriteHandle(mainGrid);
    connect(verticalHandle, &SpriteElement::ManipulationDelta, this,
            [this](auto& e) { V_Ellipse_ManipulationDelta(verticalHandle, e); });
    rotateEllipse = new SpriteHandle(mainGrid);
    connect(rotateEllipse, &SpriteElement::ManipulationDelta, this,
            [this](auto& e) { Rotate_Ellipse_ManipulationDelta(rotateEllipse, e); });
    PlaceHandles();
}

QGraphicsItem* SpriteNew::MainGrid() const { return mainGrid; }
void SpriteNew::SetMainGrid(QGraphicsItem* grid) { SpriteBase::SetMainGrid(grid); }
float SpriteNew::ImageOriginalWidth() const { return layer->TexturePixelWidth(); }
float SpriteNew::ImageOriginalHeight() const { return layer->TexturePixelHeight(); }
void SpriteNew::SetSize() { ApplyFirstSize(isSizeSeted); }

std::array<QPointF, 4> SpriteNew::Corners() const
{
    const double w = Width();
    const double h = Height();
    // With zero offsets this is the plain rectangle; in a 200 × 100 item, t3 = (10, -5) puts the
    // bottom-right corner at (210, 95).
    return {t1, t2 + QPointF(w, 0), t3 + QPointF(w, h), t4 + QPointF(0, h)};
}

QPointF SpriteNew::GetCenter() const
{
    return {Width() / 2 + (t1.x() + t2.x() + t3.x() + t4.x()) / 4,
            Height() / 2 + (t1.y() + t2.y() + t3.y() + t4.y()) / 4};
}

void SpriteNew::TranslateTT(QPointF p, QPointF& t) { t += p; }

Platform::Matrix3D SpriteNew::GetMarix(double w, double h, QPointF ta, QPointF tb, QPointF tc, QPointF td)
{
    return Transforation3D::GetMarix(w, h, ta, tb, tc, td);
}

QPointF SpriteNew::TransformPoint(QPointF p, const Platform::Matrix3D& m)
{
    return Transforation3D::TransformPoint(p, m);
}

double SpriteNew::GetAngle(QPointF a, QPointF b) { return Transforation3D::GetAngle(a, b); }

bool SpriteNew::CheckConvexity(std::span<const QPointF> Points) { return Transforation3D::CheckConvexity(Points); }

void SpriteNew::PlaceHandles()
{
    const auto corners = Corners();
    for (std::size_t i = 0; i < corners.size(); ++i)
        cornerHandles[i]->setPos(corners[i]);
    const double w = Width();
    const double h = Height();
    rotateEllipse->setPos(QPointF(w, h / 2) + tr);
    horizontalHandle->setPos(QPointF(0, h / 2) + th);
    horizontalHandle->setRotation(rh);
    verticalHandle->setPos(QPointF(w / 2, h) + tv);
    verticalHandle->setRotation(rv);
}

void SpriteNew::OnContentTransformsChanged() { PlaceHandles(); }

void SpriteNew::SpriteRender()
{
    if (!letRender)
        return;
    const double w = Width();
    const double h = Height();
    const auto p = Corners();
    outline = QPolygonF({p[0], p[1], p[2], p[3]});
    path->SetPolygon(outline);
    // Tested before the solve, so a refused figure leaves proj, the side and rotate offsets and
    // the layer's matrix at the last accepted figure; just the outline, its fill and the corner
    // handles follow the drag.
    if (!CheckConvexity(p)) {
        fillOpacity = 0.5;
        path->SetFillOpacity(fillOpacity);
        PlaceHandles();
        return;
    }
    proj = GetMarix(w, h, p[0], p[1], p[2], p[3]);
    contentRect->setTransform(proj.ToTransform());

    // The rotate and side handles sit on the mapped edges' midpoints.
    QPointF c = TransformPoint({w, h / 2}, proj);
    tr = c - QPointF(w, h / 2);
    c = TransformPoint({0, h / 2}, proj);
    th = c - QPointF(0, h / 2);
    c = TransformPoint({w / 2, h}, proj);
    tv = c - QPointF(w / 2, h);
    // For an undistorted item the left edge gives 90 degrees and the bottom edge, taken from right
    // to left, 180.
    rh = GetAngle(p[0], p[3]);
    rv = GetAngle(p[2], p[3]);
    PlaceHandles();

    std::array<QPointF, 4> q;
    // The layer takes the corners in the parent's coordinates, divided by ScaleK, so the item's
    // own transform goes into them; its matrix starts from texture pixels instead of Width and
    // Height.
    for (std::size_t i = 0; i < q.size(); ++i)
        q[i] = mapToParent(p[i]) / ScaleK;
    const auto m2 = GetMarix(layer->TexturePixelWidth(), layer->TexturePixelHeight(), q[0], q[1], q[2], q[3]);
    layer->SetMatrix(static_cast<float>(m2.M11), static_cast<float>(m2.M12), static_cast<float>(m2.M14),
                     static_cast<float>(m2.M21), static_cast<float>(m2.M22), static_cast<float>(m2.M24),
                     static_cast<float>(m2.OffsetX), static_cast<float>(m2.OffsetY));
    fillOpacity = 0;
    path->SetFillOpacity(fillOpacity);
}

QPointF& SpriteNew::OffsetOf(const QObject* cornerHandle)
{
    // Same order as cornerHandles, so one index pairs a handle with its offset; the returned
    // reference lets the caller change the member itself.
    std::array<QPointF*, 4> offsets{&t1, &t2, &t3, &t4};
    for (std::size_t i = 0; i < cornerHandles.size(); ++i) {
        if (cornerHandles[i] == cornerHandle)
            return *offsets[i];
    }
    throw std::invalid_argument("SpriteNew: not a corner handle");
}

void SpriteNew::SetCorners(const std::array<QPointF, 4>& corners)
{
    const double w = Width();
    const double h = Height();
    // Undoes Corners(): (210, 95) in a 200 × 100 item goes back to t3 = (10, -5). Width and Height
    // stay as they are.
    t1 = corners[0];
    t2 = corners[1] - QPointF(w, 0);
    t3 = corners[2] - QPointF(w, h);
    t4 = corners[3] - QPointF(0, h);
}

void SpriteNew::TransformCorners(QPointF centre, double scale, double rotation)
{
    Platform::CompositeTransform turn;
    turn.CenterX = centre.x();
    turn.CenterY = centre.y();
    turn.ScaleX = scale;
    turn.ScaleY = scale;
    turn.Rotation = rotation;
    const QTransform transform = turn.ToTransform();
    auto corners = Corners();
    for (QPointF& corner : corners)
        corner = transform.map(corner);
    SetCorners(corners);
}

void SpriteNew::Ellipse_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    // No convexity check here: a refused figure shows the warning fill until
    // the corners are convex again.
    TranslateTT(DragVector(e), OffsetOf(sender));
    SpriteRender();
}

void SpriteNew::border_ManipulationDelta(QObject*, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    const QPointF move = DragVector(e);
    for (QPointF* t : {&t1, &t2, &t3, &t4})
        TranslateTT(move, *t);
    // The centre is read after the move; about the old one, the scale and turn would act on the
    // move as well.
    TransformCorners(GetCenter(), e.Delta.Scale, e.Delta.Rotation);
    SpriteRender();
}

void SpriteNew::Rotate_Ellipse_ManipulationDelta(QObject*, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    const QPointF p = mapFromScene(e.Position);
    const QPointF c = GetCenter();
    const QPointF r(Width() + tr.x(), Height() / 2 + tr.y());
    const double handleDistance = QLineF(c, r).length();
    // With the handle on the centre there is no length to scale by and no direction to turn from.
    if (handleDistance == 0)
        return;
    // Scale and turn are measured from where the handle sits now. In a plain 200 × 100 item, with
    // centre (100, 50) and handle (200, 50), a finger at (100, 250) gives scale 2 and a turn of 90
    // degrees.
    const double s = QLineF(c, p).length() / handleDistance;
    const double angle = (Direction(p - c) - Direction(r - c)) * 180 / std::numbers::pi;
    TransformCorners(c, s, angle);
    SpriteRender();
}

void SpriteNew::MoveSideHandle(QPointF scenePosition,
                               const std::function<std::array<QPointF, 4>(QPointF, double, double)>& rectangle)
{
    const QTransform m = proj.ToTransform();
    if (std::abs(m.determinant()) < SingularDeterminant)
        return;
    // The finger in the item's unprojected rectangle; the figure narrows or
    // widens symmetrically in its own perspective plane.
    const QPointF u = m.inverted().map(mapFromScene(scenePosition));
    // The new corners are built from the size and proj alone, so a drag here drops the offsets of
    // a refused figure and goes on from the last accepted one.
    auto corners = rectangle(u, Width(), Height());
    for (QPointF& corner : corners)
        corner = TransformPoint(corner, proj);
    SetCorners(corners);
    SpriteRender();
}

void SpriteNew::H_Ellipse_ManipulationDelta(QObject*, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    MoveSideHandle(e.Position, [](QPointF u, double w, double h) {
        // The right edge mirrors the left: with w = 200 and the finger at u.x = 20 the edges run
        // at 20 and 180, so the width shrinks to 160.
        return std::array<QPointF, 4>{QPointF(u.x(), 0), QPointF(w - u.x(), 0), QPointF(w - u.x(), h),
                                      QPointF(u.x(), h)};
    });
}

void SpriteNew::V_Ellipse_ManipulationDelta(QObject*, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    MoveSideHandle(e.Position, [](QPointF u, double w, double h) {
        // The handle sits on the bottom edge, so u.y is the new bottom: with h = 100 and u.y = 90
        // the top goes to 10.
        return std::array<QPointF, 4>{QPointF(0, h - u.y()), QPointF(w, h - u.y()), QPointF(w, u.y()),
                                      QPointF(0, u.y())};
    });
}

} // namespace Quorbel::Editor
