/*
 * Implements a picture item that can be moved, pinched, turned, resized and mirrored, and keeps
 * its drawing layer in step. Gestures on the item or on its three handles change the size and the
 * render transform; SpriteRender then converts both to picture pixels and writes them to the
 * layer. The size carries the scaling, while the transform's scales are brought back to 1 or -1
 * and stand for mirroring. The handlers that resize about the centre note it first and restore it
 * with KeepCentre before they render.
 */
#include "editor/sprites/Sprite.h"

#include "editor/sprites/SpriteElement.h"
#include "platform/drawing/Layer.h"

#include <QGraphicsRectItem>
#include <QLineF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor {

namespace {

double Sign(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// The linear part of transform applied to v.
QPointF MapVector(const QTransform& transform, QPointF v) { return transform.map(v) - transform.map(QPointF()); }

} // namespace

// Makes an item that shows a texture and takes no gestures. The parent item owns it; with a null
// parent the caller does.
Sprite* Sprite::Still(const Lumetra::UImage& texture, QGraphicsItem* parent)
{
    auto* sprite = new Sprite(false, true);
    sprite->SetTexture(texture);
    sprite->SetActivateAndEnableManipulation(false);
    sprite->setParentItem(parent);
    return sprite;
}

Sprite::Sprite(bool isClipartPage, bool isSourse)
{
    layer = std::make_shared<LumetraC::Layer>(isClipartPage);
    // SpriteRender hands the layer the item's centre, not its corner.
    layer->SetIsCenterTranslation(true);
    InitializeComponent();
    // Width and Height start at 0 until SetSize.
    if (!isSourse)
        ScaleUpdated(0);
    connect(this, &SpriteBase::LayoutUpdated, this, &Sprite::OnLayoutUpdated);
    connect(this, &SpriteBase::ManipulationCompleted, this,
            [this](auto& e) { Sprite_ManipulationCompleted(this, e); });
    connect(this, &SpriteBase::SizeChanged, this, &Sprite::Sprite_SizeChanged);
    horizontalVerticalMove = true;
}

Sprite::~Sprite() = default;

void Sprite::InitializeComponent()
{
    connect(this, &SpriteBase::ManipulationDelta, this, [this](auto& e) { UserControl_ManipulationDelta(this, e); });
    connect(this, &SpriteBase::ManipulationStarted, this,
            [this](auto& e) { SpriteBase_ManipulationStarted(this, e); });

    // Made first because the borders and handles are its children; LayoutElements comes last
    // because it uses all of them.
    mainGrid = MakeMainGrid();

    border = new QGraphicsRectItem(mainGrid);
    border->setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    // The borders cover the item, so they let presses through to what lies beneath.
    border->setAcceptedMouseButtons(Qt::NoButton);
    border2 = new QGraphicsRectItem(mainGrid);
    QPen dashed(QColor(255, 255, 255, 140), 1, Qt::DashLine);
    dashed.setCosmetic(true);
    border2->setPen(dashed);
    border2->setAcceptedMouseButtons(Qt::NoButton);

    rotateEllipse = new SpriteHandle(mainGrid);
    // The alignments name the corner a handle sits on. LayoutElements places it by them, and
    // ResizeByHandle takes the direction of growth from them.
    rotateEllipse->horizontalAlignment = HorizontalAlignment::Right;
    rotateEllipse->verticalAlignment = VerticalAlignment::Top;
    connect(rotateEllipse, &SpriteElement::ManipulationDelta, this,
            [this](auto& e) { rotateEllipse_ManipulationDelta(rotateEllipse, e); });
    connect(rotateEllipse, &SpriteElement::ManipulationStarted, this,
            [this](auto& e) { rotateEllipse_ManipulationStarted(rotateEllipse, e); });

    ExpendEllipse = new SpriteHandle(mainGrid);
    ExpendEllipse->horizontalAlignment = HorizontalAlignment::Right;
    ExpendEllipse->verticalAlignment = VerticalAlignment::Bottom;
    connect(ExpendEllipse, &SpriteElement::ManipulationDelta, this,
            [this](auto& e) { ElMAnipDelta(ExpendEllipse, e); });

    skewTransformer = new SpriteHandle(mainGrid);
    skewTransformer->horizontalAlignment = HorizontalAlignment::Left;
    skewTransformer->verticalAlignment = VerticalAlignment::Bottom;
    connect(skewTransformer, &SpriteElement::ManipulationDelta, this,
            [this](auto& e) { skewManipulationDelta(skewTransformer, e); });

    LayoutElements();
}

QGraphicsItem* Sprite::MainGrid() const { return mainGrid; }

void Sprite::SetMainGrid(QGraphicsItem* grid) { SpriteBase::SetMainGrid(grid); }

float Sprite::ImageOriginalWidth() const { return layer->TexturePixelWidth(); }
float Sprite::ImageOriginalHeight() const { return layer->TexturePixelHeight(); }

void Sprite::LayoutElements()
{
    const double w = Width();
    const double h = Height();
    mainGrid->setRect(0, 0, w, h);
    border->setRect(0, 0, w, h);
    border2->setRect(0, 0, w, h);
    // For an item of 200 × 100 the rotation handle lands at (200, 0), the resize handle at (200,
    // 100) and the skew handle at (0, 100).
    for (SpriteHandle* handle : {rotateEllipse, ExpendEllipse, skewTransformer}) {
        const double x = handle->horizontalAlignment == HorizontalAlignment::Left
                             ? 0
                             : (handle->horizontalAlignment == HorizontalAlignment::Right ? w : w / 2);
        const double y = handle->verticalAlignment == VerticalAlignment::Top
                             ? 0
                             : (handle->verticalAlignment == VerticalAlignment::Bottom ? h : h / 2);
        handle->setPos(x, y);
    }
}

void Sprite::OnLoaded() { SpriteBase_Loaded(); }

void Sprite::OnContentTransformsChanged()
{
    SpriteBase::OnContentTransformsChanged();
    LayoutElements();
    ApplyContentTransforms(border2);
}

void Sprite::OnLayoutUpdated()
{
    // An item without a size would divide by zero here, so it keeps its former ratio and is not
    // rendered. The ratio is height over width, 0.5 for 200 × 100, and ResizeByHandle uses it to
    // keep the proportions.
    if (Width() != 0 && Height() != 0) {
        acseptrotion = Height() / Width();
        SpriteRender();
    }
}

void Sprite::SpriteRender()
{
    if (!letRender)
        return;
    const auto& ct = RenderTransform();
    // Display units become picture pixels: 100 units at a ScaleK of 0.25 are 400 pixels. The sign
    // of the scale is left out because it means mirroring, not size.
    layer->SetWidth(static_cast<float>(Width() * std::abs(ct.ScaleX) / ScaleK));
    layer->SetHeight(static_cast<float>(Height() * std::abs(ct.ScaleY) / ScaleK));
    layer->SetRotation(static_cast<float>(ct.Rotation));
    // Taken through the whole transform, so it already holds the item's position, turn and
    // translation.
    const QPointF centre = CentreInParent();
    layer->SetTranslationX(static_cast<float>(centre.x() / ScaleK));
    layer->SetTranslationY(static_cast<float>(centre.y() / ScaleK));
}

QPointF Sprite::CentreInParent() const { return mapToParent(QPointF(Width() * 0.5, Height() * 0.5)); }

void Sprite::KeepCentre(QPointF centre)
{
    // Size and turn changes can move the centre, so the difference is added to the translation. It
    // works when centre was read before the change and this call comes after it.
    const QPointF shift = centre - CentreInParent();
    auto ct = RenderTransform();
    ct.TranslateX += shift.x();
    ct.TranslateY += shift.y();
    SetRenderTransform(ct);
}

void Sprite::Rotate(double angle)
{
    auto ct = RenderTransform();
    ct.Rotation += angle;
    SetRenderTransform(ct);
    SpriteRender();
}

void Sprite::SetEllipseSize(double scale)
{
    // The gesture handler divides pans by this value, so scale must not be 0. At zoom 2 the
    // handles are drawn at half size and look unchanged on screen.
    zoomScale = scale;
    for (SpriteHandle* handle : {skewTransformer, rotateEllipse, ExpendEllipse})
        handle->setScale(1 / scale);
}

void Sprite::SetSize() { ApplyFirstSize(isSizeSeted); }

void Sprite::SetRotationEllipseVisibility(bool value)
{
    rotationEllipseVisibility = value;
    rotateEllipse->setVisible(value);
    // The skew handle always follows the rotation handle.
    skewTransformer->setVisible(rotateEllipse->isVisible());
}

bool Sprite::SkewEllipseVisibility() const { return skewTransformer->isVisible(); }

void Sprite::SetSkewEllipseVisibility(bool value) { skewTransformer->setVisible(value); }

void Sprite::SetBorderVisibility(bool value)
{
    // Shows or hides the handles, not the borders, which stay as they are. A handle hidden on its
    // own before shows again when value is true.
    for (QGraphicsItem* child : mainGrid->childItems()) {
        if (child != border && child != border2)
            child->setVisible(value);
    }
}

void Sprite::MarkFirstManipulation()
{
    // Keeps the size from before the first change, on which the growth limits are based. It has to
    // run before SetWidth and SetHeight, and later calls leave the stored size alone.
    if (!firstManipuletion)
        return;
    firstWidth = Width();
    firstHeight = Height();
    firstManipuletion = false;
}

void Sprite::SpriteBase_ManipulationStarted(QObject*, Platform::ManipulationStartedRoutedEventArgs&) {}

void Sprite::UserControl_ManipulationDelta(QObject*, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!canManipulate)
        return;
    MarkFirstManipulation();
    auto ct = RenderTransform();
    // The pan arrives in scene units, so the page's zoom is taken out: 30 units at zoom 2 move the
    // item by 15.
    ct.TranslateX += e.Delta.Translation.x() / zoomScale;
    ct.TranslateY += e.Delta.Translation.y() / zoomScale;
    SetRenderTransform(ct);
    // The point under the fingers, in the control before the pinch.
    const QPointF before = mapFromScene(e.Position);
    ct.ScaleX *= e.Delta.Scale;
    ct.ScaleY *= e.Delta.Scale;
    ct.Rotation += e.Delta.Rotation;
    SetRenderTransform(ct);
    const QPointF after = mapFromScene(e.Position);
    // The shift was measured inside the item; the transform's linear part turns it into the
    // parent's directions, where the translation applies.
    const QPointF correction = MapVector(ct.ToTransform(), before - after);

    const double width = std::abs(ct.ScaleX) * Width();
    const double height = std::abs(ct.ScaleY) * Height();
    const double maxWidth = maxZoomCoef * firstWidth;
    const double maxHeight = maxZoomCoef * firstHeight;
    // Past a cap the pinch stops growing the item, and the point under the
    // fingers is no longer held.
    if (width < maxWidth && height < maxHeight) {
        ct.TranslateX -= correction.x();
        ct.TranslateY -= correction.y();
    }
    // The pinch is folded into the size; the scales keep only the mirror.
    ct.ScaleX = Sign(ct.ScaleX);
    ct.ScaleY = Sign(ct.ScaleY);
    SetRenderTransform(ct);
    SetWidth(std::min(width, maxWidth));
    SetHeight(std::min(height, maxHeight));
    SpriteRender();
}

void Sprite::ElMAnipDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    ResizeByHandle(qobject_cast<SpriteElement*>(sender), e, false);
}

void Sprite::RectMAnipDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    ResizeByHandle(qobject_cast<SpriteElement*>(sender), e, true);
}

void Sprite::ResizeByHandle(SpriteElement* handle, Platform::ManipulationDeltaRoutedEventArgs& e, bool sideHandle)
{
    if (!canManipulate || !handle)
        return;
    QPointF v = DragVector(e);
    // A drag away from the centre always grows the item.
    if (handle->horizontalAlignment == HorizontalAlignment::Left)
        v.setX(-v.x());
    if (handle->verticalAlignment == VerticalAlignment::Top)
        v.setY(-v.y());
    // A handle in the middle of a side changes one dimension: with the horizontal alignment at
    // Center, the width stays as it is.
    if (sideHandle) {
        if (handle->horizontalAlignment == HorizontalAlignment::Center)
            v.setX(0);
        if (handle->verticalAlignment == VerticalAlignment::Center)
            v.setY(0);
    }
    // Noted before the size changes, for KeepCentre below.
    const QPointF centre = CentreInParent();
    double w = 0;
    double h = 0;
    if (horizontalVerticalMove || sideHandle) {
        // The centre stays in place, so both sides move: dragging the handle out by 10 makes the
        // item 20 wider.
        w = Width() + 2 * v.x();
        h = Height() + 2 * v.y();
    } else {
        // Keeps the proportions: 200 × 100 with a drag of (10, 10) becomes 220 wide, and the ratio
        // 0.5 makes it 110 high.
        w = Width() + v.x() + v.y();
        h = acseptrotion * w;
    }
    // Dragging a handle across the opposite side mirrors the item.
    auto ct = RenderTransform();
    // A width of 40 dragged inwards by 30 gives 40 - 60 = -20: the item is mirrored and 20 wide.
    // Layer and transform flip together, and the size itself stays positive. In the proportional
    // case both dimensions go negative, so both axes flip.
    if (w < 0) {
        layer->FlipHorizontal();
        ct.ScaleX = -ct.ScaleX;
        w = -w;
    }
    if (h < 0) {
        layer->FlipVertical();
        ct.ScaleY = -ct.ScaleY;
        h = -h;
    }
    // KeepCentre and SpriteRender read the stored transform, so the flip has to be in place before
    // them.
    SetRenderTransform(ct);
    MarkFirstManipulation();
    SetWidth(std::min(w, maxZoomCoef * firstWidth));
    SetHeight(std::min(h, maxZoomCoef * firstHeight));
    KeepCentre(centre);
    SpriteRender();
    e.Handled = true;
}

void Sprite::rotateEllipse_ManipulationStarted(QObject*, Platform::ManipulationStartedRoutedEventArgs& e)
{
    start = mapFromScene(e.Position);
}

void Sprite::rotateEllipse_ManipulationDelta(QObject*, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    // Handle and pointer are compared in the item's present coordinates, so each step adds just
    // the turn and growth still missing between them, not the whole drag again.
    const QPointF p = mapFromScene(e.Position);
    const QPointF c(Width() / 2, Height() / 2);
    const QPointF handle = rotateEllipse->mapToItem(this, QPointF());
    // The turn and the scale are about the item's centre.
    const QPointF centre = CentreInParent();
    const double a = angleBetween2Lines(c, handle, c, p);
    auto ct = RenderTransform();
    // A mirrored item turns the other way.
    ct.Rotation -= ct.ScaleX * ct.ScaleY * a;
    SetRenderTransform(ct);
    const double handleDistance = QLineF(c, handle).length();
    // An item without a size has its handle on the centre, and the division below would fail.
    // Otherwise a pointer 60 from the centre with the handle at 50 gives 1.2 for both dimensions,
    // so the proportions hold.
    if (handleDistance > 0) {
        const double k = QLineF(c, p).length() / handleDistance;
        SetWidth(Width() * k);
        SetHeight(Height() * k);
    }
    KeepCentre(centre);
    e.Handled = true;
    SpriteRender();
}

void Sprite::Sprite_ManipulationCompleted(QObject*, Platform::ManipulationCompletedRoutedEventArgs&)
{
    // A text brush has its layer size worked out anew once the gesture ends, and just when the
    // size did change. This comes before the final render.
    if (SpriteBrushComplex && isSizeChanged && SpriteBrushComplex->Type == BrushType::Text)
        CalculateAndSetLayerSize();
    SpriteRender();
}

} // namespace Quorbel::Editor
