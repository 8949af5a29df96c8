/*
 * Keeps a graphics item on the canvas in step with one drawing-engine layer. Mouse and touch
 * events enter at sceneEvent, pass through the item's tracker and leave as manipulation signals or
 * Tapped. Geometry setters update the Qt item at once and queue one layout pass, while scale, tilt
 * and skew steps also write to the layer directly. A texture still loading delays the first size.
 * Set a layer before using the appearance, size, texture or tilt calls, since they dereference it.
 */
#include "editor/sprites/SpriteBase.h"

#include "lumetra/UImage.h"
#include "resources/DetailArgs.h"
#include "editor/sprites/BackEase.h"
#include "editor/sprites/ItemManipulation.h"
#include "editor/sprites/SpriteElement.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SVGBrush.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/XUImage.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::Editor {

SpriteBase::SpriteBase()
    : contentRect(new QGraphicsRectItem(this))
    , m_manipulation(std::make_unique<ItemManipulation>(*this))
{
    // Transparent but present, so that the inactive item can still be hit.
    contentRect->setBrush(QColor(Qt::transparent));
    contentRect->setPen(Qt::NoPen);
    contentRect->setVisible(false);
    // Without this flag Qt does not report position changes to itemChange, and moving the item
    // would queue no layout pass.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
}

SpriteBase::~SpriteBase()
{
    QObject::disconnect(m_textureLoaded);
}

void SpriteBase::SetWidth(double width) { Resize(width, m_height); }

void SpriteBase::SetHeight(double height) { Resize(m_width, height); }

// An equal size neither signals nor queues a pass. prepareGeometryChange must come before the
// fields change, because boundingRect reads them. SizeChanged is emitted synchronously, once the
// hit rectangle fits; LayoutUpdated follows later from the event loop.
void SpriteBase::Resize(double width, double height)
{
    if (width == m_width && height == m_height)
        return;
    prepareGeometryChange();
    m_width = width;
    m_height = height;
    contentRect->setRect(0, 0, m_width, m_height);
    OnContentTransformsChanged();
    emit SizeChanged();
    InvalidateLayout();
}

QGraphicsRectItem* SpriteBase::MakeMainGrid()
{
    auto* grid = new QGraphicsRectItem(this);
    grid->setPen(Qt::NoPen);
    grid->setAcceptedMouseButtons(Qt::NoButton);
    SetMainGrid(grid);
    return grid;
}

void SpriteBase::SetRenderTransform(const Platform::CompositeTransform& transform)
{
    m_renderTransform = transform;
    setTransform(m_renderTransform.ToTransform());
    InvalidateLayout();
}

void SpriteBase::SetCTcontent(const Platform::CompositeTransform& transform)
{
    m_ctContent = transform;
    OnContentTransformsChanged();
}

void SpriteBase::SetPP(const Platform::PlaneProjection& projection)
{
    m_pp = projection;
    OnContentTransformsChanged();
}

QRectF SpriteBase::boundingRect() const { return {0, 0, m_width, m_height}; }

void SpriteBase::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The picture is the layer's, drawn by the page's engine under the canvas.
}

void SpriteBase::SetEllipseSize(double) {}

void SpriteBase::SetContent(bool active)
{
    if (m_mainGrid)
        m_mainGrid->setVisible(active);
    contentRect->setVisible(!active);
}

void SpriteBase::SetActivateAndEnableManipulation(bool value)
{
    SetContent(value);
    canManipulate = value;
}

void SpriteBase::SetActivate(bool value) { SetContent(value); }

void SpriteBase::AddLayerToDrawEngine(std::shared_ptr<LumetraC::DrawEngine> engine,
                                      std::shared_ptr<LumetraC::DrawingContext> cont)
{
    engin = std::move(engine);
    context = std::move(cont);
    if (engin && layer)
        engin->AddLayer(layer);
}

void SpriteBase::BringToFront(const std::shared_ptr<LumetraC::DrawEngine>& engine)
{
    if (engine && layer)
        engine->BringToFront(layer);
}

void SpriteBase::DeleteSprite(const std::shared_ptr<LumetraC::DrawEngine>& engine)
{
    letRender = false;
    if (engine && layer)
        engine->RemoveLayer(layer);
}

double SpriteBase::Alpha() const { return layer->Alpha(); }
void SpriteBase::SetAlpha(double alpha) { layer->SetAlpha(static_cast<float>(alpha)); }
double SpriteBase::Hue() const { return layer->HueValue(); }
void SpriteBase::SetHue(double hue) { layer->SetHueValue(static_cast<float>(hue)); }
LumetraC::BlendModes SpriteBase::Blendmode() const { return layer->BlendMode(); }
void SpriteBase::SetBlendmode(LumetraC::BlendModes mode) { layer->SetBlendMode(mode); }
QColor SpriteBase::Color() const { return layer->FillColor(); }
void SpriteBase::SetColor(const QColor& color) { layer->SetFillColor(color); }

void SpriteBase::SetTranslationX(double x)
{
    auto transform = m_renderTransform;
    transform.TranslateX = x;
    SetRenderTransform(transform);
}

void SpriteBase::SetTranslationY(double y)
{
    auto transform = m_renderTransform;
    transform.TranslateY = y;
    SetRenderTransform(transform);
}

void SpriteBase::SetRotation(double degrees)
{
    auto transform = m_renderTransform;
    transform.Rotation = degrees;
    SetRenderTransform(transform);
}

void SpriteBase::SetBaseSize(double layerwidth, double layerheight)
{
    layerWidth = layerwidth;
    layerHeight = layerheight;
}

void SpriteBase::ApplyFirstSize(bool& isSizeSeted)
{
    if (isSizeSeted)
        return;
    const double tw = layer->TexturePixelWidth();
    const double th = layer->TexturePixelHeight();
    if (m_width == 0 && m_height == 0) {
        // The fallbacks cross over: a missing base width is the texture's height.
        const double bw = layerWidth != 0 ? layerWidth : th;
        const double bh = layerHeight != 0 ? layerHeight : tw;
        const double longer = std::min(bw, bh) * ScaleK / 3;
        if (tw > th) {
            SetWidth(longer);
            SetHeight(longer * th / tw);
        } else {
            SetHeight(longer);
            SetWidth(longer * tw / th);
        }
    } else if (m_width == 0) {
        SetWidth(m_height * tw / th);
    } else if (m_height == 0) {
        SetHeight(m_width * th / tw);
    }
    isSizeSeted = true;
}

double SpriteBase::ImageWidth() const { return layer->Width(); }

void SpriteBase::SetImageWidth(double value)
{
    layer->SetWidth(static_cast<float>(value));
    SetWidth(value);
}

double SpriteBase::ImageHeight() const { return layer->Height(); }

void SpriteBase::SetImageHeight(double value)
{
    layer->SetHeight(static_cast<float>(value));
    SetHeight(value);
}

void SpriteBase::SetTexture(const Lumetra::UImage& texture) { SetTexture(texture.InnerUImage()); }

void SpriteBase::SetTexture(std::shared_ptr<LumetraC::XUImage> texture)
{
    layer->SetTexture(std::move(texture));
    WaitForTexture();
}

// Disconnecting first makes the stored handle test false, so WaitForTexture can subscribe to the
// new layer. lay must not be null, and the engine is not told of the swap here.
void SpriteBase::SetLayer(std::shared_ptr<LumetraC::Layer> lay)
{
    QObject::disconnect(m_textureLoaded);
    layer = std::move(lay);
    WaitForTexture();
}

void SpriteBase::WaitForTexture()
{
    const auto& texture = layer->GetTexture();
    if (texture && texture->IsLoaded()) {
        SetSize();
        return;
    }
    // One subscription however often the texture is set while it loads; it
    // is dropped when it fires. Queued, so that the handler runs on the UI
    // thread whichever thread the engine reports from.
    if (!m_textureLoaded)
        m_textureLoaded = QObject::connect(layer.get(), &LumetraC::Layer::TextureLoaded, this,
                                           &SpriteBase::layer_TextureLoaded, Qt::QueuedConnection);
}

// Clearing the handle lets a later texture subscribe again. Sizing comes before the signal, so
// listeners find the item's first size in place.
void SpriteBase::layer_TextureLoaded()
{
    QObject::disconnect(m_textureLoaded);
    m_textureLoaded = {};
    SetSize();
    emit LayerLoaded(this);
}

void SpriteBase::AddBrushToLayer(std::shared_ptr<LumetraC::IBrush> brush)
{
    if (layer)
        layer->AddBrush(brush);
    CurentBrush = std::move(brush);
}

void SpriteBase::SetBrushComplex(BrushComplex bc, std::shared_ptr<LumetraC::DrawingContext> cont)
{
    SpriteBrushComplex = std::move(bc);
    context = std::move(cont);
    CalculateAndSetLayerSize();
}

// The texture keeps the control's aspect: with a cap of 500, a 1000 by 250 control gives 500 by
// 125, and 300 by 600 gives 250 by 500. Sizes within the cap are used as they are.
void SpriteBase::CalculateAndSetLayerSize()
{
    const auto width = static_cast<float>(m_width);
    const auto height = static_cast<float>(m_height);
    const float largest = MaxSizeForLargeSideOfClipart;
    // The width is tested first: a control wider than the cap is capped on
    // its width even when its height is larger still.
    float w = width;
    float h = height;
    if (width > largest) {
        w = largest;
        h = height / width * largest;
    } else if (height > largest) {
        w = width / height * largest;
        h = largest;
    }
    Lumetra::UImage image(std::make_shared<LumetraC::XUImage>());
    image.InnerUImage()->SetSource(*context, LumetraC::BitmapInfo(w, h));
    // Held here because SetTexture replaces the layer's reference; disposing it only after the
    // swap keeps the layer from referring to a disposed texture.
    const auto old = layer->GetTexture();
    SetTexture(image);
    const BrushType type = SpriteBrushComplex ? SpriteBrushComplex->Type : BrushType::None;
    const auto& brush = SpriteBrushComplex ? SpriteBrushComplex->CompBrush : nullptr;
    if (type == BrushType::Sticker || type == BrushType::Text) {
        if (type == BrushType::Sticker) {
            if (auto* svg = dynamic_cast<LumetraC::SVGBrush*>(brush.get()))
                svg->SetSize(w, h);
        } else {
            layer->Clear(*context, Qt::transparent);
        }
        if (old)
            old->Dispose();
        if (brush)
            layer->AddBrush(brush);
    }
    isSizeChanged = false;
}

void SpriteBase::SetShadow(float blur, float trX, float trY, bool shadow)
{
    shadowBlur = blur;
    ShadowPosX = trX;
    ShadowPosY = trY;
    hasShadow = shadow;
    layer->SetShadowParams(blur, trX, trY, shadow);
}

void SpriteBase::FlipHorizontal() { layer->FlipHorizontal(); }
void SpriteBase::FlipVertical() { layer->FlipVertical(); }

void SpriteBase::SetCTScale(double value)
{
    if (value == m_ctScale)
        return;
    m_ctScale = value;
    ScaleUpdated(value);
}

// Both axes take newValue, so an uneven or mirrored scale in the render transform is overwritten.
// The layer is sized in picture pixels: a control 200 wide at scale 0.5 and ScaleK 0.25 gives 200
// * 0.5 / 0.25 = 400.
void SpriteBase::ScaleUpdated(double newValue)
{
    auto transform = m_renderTransform;
    transform.ScaleY = newValue;
    transform.ScaleX = newValue;
    SetRenderTransform(transform);
    layer->SetWidth(static_cast<float>(m_width * newValue / ScaleK));
    layer->SetHeight(static_cast<float>(m_height * newValue / ScaleK));
}

// The animation deletes itself when it stops, and dies with the item as its child, so the returned
// pointer must not be used after that.
QVariantAnimation* SpriteBase::AnimateScale(double from, double to, std::chrono::milliseconds duration)
{
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(static_cast<int>(duration.count()));
    animation->setEasingCurve(BackEase::EaseOut());
    QObject::connect(animation, &QVariantAnimation::valueChanged, this,
                     [this](const QVariant& value) { SetCTScale(value.toDouble()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

// A drag of 10 scene units on an item shown at scale 2 gives 5. At scale 0 the mapping cannot be
// inverted; Qt then returns the identity and the drag stays in scene units.
QPointF SpriteBase::DragVector(const Platform::ManipulationDeltaRoutedEventArgs& e) const
{
    // The difference of two mapped points: the scene offset cancels, and
    // only the rotation, scale and mirror of the mapping act on the drag.
    const QTransform toItem = sceneTransform().inverted();
    return toItem.map(e.Delta.Translation) - toItem.map(QPointF());
}

namespace {

// The remainder with the dividend's sign, as the tilt angles keep it.
double Remainder360(double angle) { return std::fmod(angle, 360.0); }

} // namespace

// One unit of drag is one degree. The new RotationY comes first, since it decides the vertical
// direction: from 350, a drag of 20 gives 370, kept as 10. The remainder by 270 picks out angles
// between 90 and 270: 100 stays 100 and flips, 300 leaves 30 and does not.
void SpriteBase::PerspectivPanel_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    e.Handled = true;
    QPointF v = DragVector(e);
    const double ry = Remainder360(layer->RotationY() + v.x());
    // Past a quarter turn the picture shows its back, where an upward drag
    // has to tilt the other way to look the same.
    if (std::fmod(std::abs(ry), 270.0) > 90)
        v.setY(-v.y());
    const double rx = Remainder360(layer->RotationX() - v.y());
    layer->SetRotationY(static_cast<float>(ry));
    layer->SetRotationX(static_cast<float>(rx));
    auto projection = m_pp;
    projection.RotationX = -layer->RotationX();
    projection.RotationY = -layer->RotationY();
    SetPP(projection);
}

void SpriteBase::Reset3DRotattion()
{
    layer->SetRotationX(0);
    layer->SetRotationY(0);
    auto projection = m_pp;
    projection.RotationX = -layer->RotationX();
    projection.RotationY = -layer->RotationY();
    SetPP(projection);
}

// Also records the answer in args when it carries analytics. A negative zero left by a reset
// compares equal to 0 and counts as unchanged.
bool SpriteBase::Get_3dChanged()
{
    const bool changed = m_pp.RotationX != 0 || m_pp.RotationY != 0;
    if (args && args->AnayticsInfo)
        args->AnayticsInfo->D_is_changed = changed;
    return changed;
}

// Dragging across the full width adds 90 degrees, so the width must not be 0; the clamp at 80
// stays clear of 90, where a skew's tangent has no bound. From no skew, a drag of (40, -10) on a
// control 200 wide gives 18 and 4.5, so SkewX stays at 18 and SkewY returns to 0. A tie keeps
// SkewY.
void SpriteBase::skewManipulationDelta(QObject*, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    const QPointF v = DragVector(e);
    auto skew = m_ctContent;
    skew.SkewX = std::clamp(skew.SkewX + v.x() / m_width * 90, -80.0, 80.0);
    skew.SkewY = std::clamp(skew.SkewY - v.y() / m_width * 90, -80.0, 80.0);
    // One axis only: the larger skew stays.
    if (std::abs(skew.SkewX) > std::abs(skew.SkewY))
        skew.SkewY = 0;
    else
        skew.SkewX = 0;
    SetCTcontent(skew);
    layer->SetSkewX(static_cast<float>(skew.SkewX));
    layer->SetSkewY(static_cast<float>(skew.SkewY));
    e.Handled = true;
}

// The target position is computed first because resizing emits SizeChanged, whose listeners may
// move the item. The translation setters are virtual; the final assignment makes both values hold
// whatever an override did.
void SpriteBase::UpdateLayoutViaWidthKoeficient(double k)
{
    const double x = m_renderTransform.TranslateX * k;
    const double y = m_renderTransform.TranslateY * k;
    SetWidth(m_width * k);
    SetHeight(m_height * k);
    SetTranslationX(x);
    SetTranslationY(y);
    auto transform = m_renderTransform;
    transform.TranslateX = x;
    transform.TranslateY = y;
    SetRenderTransform(transform);
}

// With the first line pointing along +y and the second along +x the result is 90. Lines at 170 and
// -170 degrees give 340 rather than -20, so callers that need the short way round must wrap it.
double SpriteBase::angleBetween2Lines(QPointF PrimaryContact1, QPointF SecondaryContact1, QPointF PrimaryContact2,
                                      QPointF SecondaryContact2)
{
    const double angle1 =
        std::atan2(PrimaryContact1.y() - SecondaryContact1.y(), PrimaryContact1.x() - SecondaryContact1.x());
    const double angle2 =
        std::atan2(PrimaryContact2.y() - SecondaryContact2.y(), PrimaryContact2.x() - SecondaryContact2.x());
    return (angle1 - angle2) * 180 / std::numbers::pi;
}

namespace {

void Restrict(Platform::ManipulationDelta& delta, ManipulationModes mode)
{
    if (!mode.testFlag(ManipulationMode::TranslateX))
        delta.Translation.setX(0);
    if (!mode.testFlag(ManipulationMode::TranslateY))
        delta.Translation.setY(0);
    if (!mode.testFlag(ManipulationMode::Scale)) {
        delta.Scale = 1;
        delta.Expansion = 0;
    }
    if (!mode.testFlag(ManipulationMode::Rotate))
        delta.Rotation = 0;
}

} // namespace

// A press opens a possible tap; a started manipulation cancels it, even when the mode then blanks
// every component. Tapped also waits until no contact is left. Steps are restricted before they
// are raised, so slots see neutral values for excluded components.
bool SpriteBase::sceneEvent(QEvent* event)
{
    const auto raise = [this](Platform::ManipulationTracker::Events events) {
        if (events.Started)
            m_tapCandidate = false;
        if (events.Delta) {
            Restrict(events.Delta->Delta, m_manipulationMode);
            Restrict(events.Delta->Cumulative, m_manipulationMode);
        }
        RaiseManipulation(*this, events);
    };
    const QEvent::Type type = event->type();
    if (type == QEvent::GraphicsSceneMousePress || type == QEvent::TouchBegin)
        m_tapCandidate = true;
    if (m_manipulation->Feed(*event, raise)) {
        event->accept();
        if ((type == QEvent::GraphicsSceneMouseRelease || type == QEvent::TouchEnd) && m_tapCandidate
            && m_manipulation->Tracker().ContactCount() == 0) {
            m_tapCandidate = false;
            emit Tapped();
        }
        return true;
    }
    return QGraphicsObject::sceneEvent(event);
}

// Leaving a scene also reports ItemSceneHasChanged, with scene() null, and is skipped. OnLoaded
// runs each time the item joins a scene, not just the first.
QVariant SpriteBase::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged || change == ItemParentHasChanged)
        InvalidateLayout();
    if (change == ItemSceneHasChanged && scene()) {
        OnLoaded();
        InvalidateLayout();
    }
    return QGraphicsObject::itemChange(change, value);
}

void SpriteBase::Sprite_SizeChanged()
{
    isSizeChanged = true;
    layer->SetDepth(1000.F / static_cast<float>(ScaleK));
}

// Until this runs, content changes are stored but not applied; setting the flag and applying once
// brings contentRect up to date.
void SpriteBase::SpriteBase_Loaded()
{
    m_contentTransformsAttached = true;
    ApplyContentTransforms(contentRect);
}

void SpriteBase::OnContentTransformsChanged()
{
    if (m_contentTransformsAttached)
        ApplyContentTransforms(contentRect);
}

// Qt composes these left to right: move the centre to the origin, skew, move back, then tilt.
// Swapping skew and tilt would change the result.
void SpriteBase::ApplyContentTransforms(QGraphicsItem* item) const
{
    const QSizeF size(m_width, m_height);
    const QPointF centre(m_width / 2, m_height / 2);
    const QTransform skew = QTransform::fromTranslate(-centre.x(), -centre.y()) * m_ctContent.ToTransform()
                            * QTransform::fromTranslate(centre.x(), centre.y());
    item->setTransform(skew * m_pp.ToTransform(size));
}

// Several changes within one turn of the event loop share a single pass, so a slot sees their
// combined result.
void SpriteBase::InvalidateLayout()
{
    if (m_layoutQueued)
        return;
    m_layoutQueued = true;
    QMetaObject::invokeMethod(this, &SpriteBase::RunLayoutPass, Qt::QueuedConnection);
}

// The flag is cleared before the signal so that a change made by a slot queues another pass;
// clearing it afterwards would lose that pass. A slot that changes the geometry every time
// therefore keeps the passes running.
void SpriteBase::RunLayoutPass()
{
    m_layoutQueued = false;
    emit LayoutUpdated();
}

} // namespace Quorbel::Editor
