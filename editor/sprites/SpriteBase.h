#pragma once

#include "core/files/WFile.h"
#include "editor/sprites/BrushComplex.h"
#include "editor/sprites/BrushType.h"
#include "editor/sprites/ManipulationModes.h"
#include "platform/drawing/BlendModes.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/ManipulationEventArgs.h"
#include "platform/ui/PlaneProjection.h"

#include <QColor>
#include <QGraphicsObject>
#include <QMetaObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QGraphicsRectItem;
class QVariantAnimation;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class IBrush;
class Layer;
class XUImage;
} // namespace LumetraC

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Resources {
class DetailArgs;
}

namespace Quorbel::Editor {

class ItemManipulation;

// An item laid over the edited picture. It is two things kept in step: on the
// page's canvas a graphics item that the user moves, pinches, turns, skews and
// tilts (its size is Width × Height display units, its render transform a
// composite transform), and in the picture one drawing-engine layer, whose
// geometry is in picture pixels. ScaleK converts between the two.
//
// The item's manipulations (mouse and touch on it) come from a tracker of its
// own; its handles have theirs. Every change of its size or transform queues
// one layout pass (LayoutUpdated), in which the subclasses copy the geometry
// onto the layer.
class SpriteBase : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double CTScale READ CTScale WRITE SetCTScale)

public:
    // Display units per picture pixel of the page that currently shows items;
    // the hosting page writes it whenever it fits its surface.
    static inline double ScaleK = 1.0;

    SpriteBase();
    ~SpriteBase() override;

    // --- the control ---

    double Width() const { return m_width; }
    void SetWidth(double width);
    double Height() const { return m_height; }
    void SetHeight(double height);
    // The control's render transform (its own coordinates to its parent's,
    // before the item's position).
    const Platform::CompositeTransform& RenderTransform() const { return m_renderTransform; }
    void SetRenderTransform(const Platform::CompositeTransform& transform);
    // The skew of the content and its tilt: both act on contentRect (and on
    // the outline of a subclass), about its centre.
    const Platform::CompositeTransform& CTcontent() const { return m_ctContent; }
    void SetCTcontent(const Platform::CompositeTransform& transform);
    const Platform::PlaneProjection& PP() const { return m_pp; }
    void SetPP(const Platform::PlaneProjection& projection);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // --- item state ---

    BrushType SpriteBrushType = BrushType::None;
    QString OriginSourceId;
    float MaxSizeForLargeSideOfClipart = 500;
    std::shared_ptr<LumetraC::IBrush> CurentBrush;
    std::shared_ptr<Resources::DetailArgs> args;
    std::optional<IO::WFile> ImageFile;
    std::optional<IO::WFile> MaskSource;
    float ShadowPosX = 10;
    float ShadowPosY = 10;
    float shadowBlur = 3;
    bool hasShadow = false;
    std::optional<BrushComplex> SpriteBrushComplex;

    const std::shared_ptr<LumetraC::Layer>& Layer() const { return layer; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return engin; }
    bool LetRender() const { return letRender; }
    bool IsSizeChanged() const { return isSizeChanged; }
    bool HorizAndVerticalMove() const { return horizontalVerticalMove; }
    void SetHorizAndVerticalMove(bool value) { horizontalVerticalMove = value; }
    int MaxZoomCoefficient() const { return maxZoomCoef; }
    void SetMaxZoomCoefficient(int value) { maxZoomCoef = value; }
    void SetEnableManipulation(bool value) { canManipulate = value; }
    // What the item's own manipulation (not its handles') takes; all at start.
    ManipulationModes ManipulationMode() const { return m_manipulationMode; }
    void SetManipulationMode(ManipulationModes mode) { m_manipulationMode = mode; }

    // The root of the active form (the handles); shown while active.
    virtual QGraphicsItem* MainGrid() const { return m_mainGrid; }
    virtual void SetMainGrid(QGraphicsItem* grid) { m_mainGrid = grid; }
    // The inactive form: a transparent rectangle that can still be hit.
    QGraphicsRectItem* ContentRect() const { return contentRect; }
    virtual float ImageOriginalWidth() const { return 0; }
    virtual float ImageOriginalHeight() const { return 0; }

    // Keeps the handles' size on screen under a page zoom of scale.
    virtual void SetEllipseSize(double scale);
    // Shows the handles (true) or only the hit rectangle, and lets the
    // manipulation handlers act or not.
    virtual void SetActivateAndEnableManipulation(bool value);
    virtual bool ActivateAndEnableManipulation() const { return canManipulate; }
    // Swaps the form as above without touching whether the item may be manipulated.
    void SetActivate(bool value);

    virtual void AddLayerToDrawEngine(std::shared_ptr<LumetraC::DrawEngine> engine,
                                      std::shared_ptr<LumetraC::DrawingContext> cont);
    virtual void BringToFront(const std::shared_ptr<LumetraC::DrawEngine>& engine);
    // Ends the item: no more render passes, and the layer leaves the engine.
    virtual void DeleteSprite(const std::shared_ptr<LumetraC::DrawEngine>& engine);

    virtual double Alpha() const;
    virtual void SetAlpha(double alpha);
    virtual double Hue() const;
    virtual void SetHue(double hue);
    virtual LumetraC::BlendModes Blendmode() const;
    virtual void SetBlendmode(LumetraC::BlendModes mode);
    virtual QColor Color() const;
    virtual void SetColor(const QColor& color);

    double TranslationX() const { return m_renderTransform.TranslateX; }
    virtual void SetTranslationX(double x);
    double TranslationY() const { return m_renderTransform.TranslateY; }
    virtual void SetTranslationY(double y);
    double Rotation() const { return m_renderTransform.Rotation; }
    void SetRotation(double degrees);

    // The first size of a new item, once its texture is known; empty here.
    virtual void SetSize() {}
    // The layer's size in picture pixels; setting one sets the control's too.
    double ImageWidth() const;
    void SetImageWidth(double value);
    double ImageHeight() const;
    void SetImageHeight(double value);
    void SetBaseSize(double layerwidth, double layerheight);

    // Puts the image on the layer; the item sizes itself at once when the
    // image holds pixels, else when the layer reports them (LayerLoaded).
    void SetTexture(const Lumetra::UImage& texture);
    void SetTexture(std::shared_ptr<LumetraC::XUImage> texture);
    // Adopts lay as the item's layer, with the same sizing as SetTexture.
    void SetLayer(std::shared_ptr<LumetraC::Layer> lay);
    void AddBrushToLayer(std::shared_ptr<LumetraC::IBrush> brush);
    void SetBrushComplex(BrushComplex bc, std::shared_ptr<LumetraC::DrawingContext> cont);
    // Rebuilds the texture that a sticker or text brush paints at the
    // control's size, its longer side at most MaxSizeForLargeSideOfClipart.
    void CalculateAndSetLayerSize();
    void SetShadow(float blur, float trX, float trY, bool shadow);
    void FlipHorizontal();
    void FlipVertical();

    // The uniform scale of the item, animatable; every change reaches
    // ScaleUpdated.
    double CTScale() const { return m_ctScale; }
    void SetCTScale(double value);
    void ScaleUpdated(double newValue);
    // The pop-in of a new item: CTScale from `from` to `to`, overshooting a
    // little before it settles.
    QVariantAnimation* AnimateScale(double from, double to, std::chrono::milliseconds duration);

    // One drag step of the tool panel's tilt pad, and its reset.
    void PerspectivPanel_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void Reset3DRotattion();
    bool Get_3dChanged();

    // The skew handle's drag step.
    void skewManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);

    // Rescales size and place by k, through the overridable translation setters.
    void UpdateLayoutViaWidthKoeficient(double k);

    // The angle in degrees from the line (PrimaryContact2, SecondaryContact2)
    // to the line (PrimaryContact1, SecondaryContact1), not normalised.
    static double angleBetween2Lines(QPointF PrimaryContact1, QPointF SecondaryContact1, QPointF PrimaryContact2,
                                     QPointF SecondaryContact2);

    // The drag of a manipulation step (scene units) in the item's own frame:
    // unrotated, unmirrored and unscaled.
    QPointF DragVector(const Platform::ManipulationDeltaRoutedEventArgs& e) const;

signals:
    // The layer's texture arrived after SetTexture or SetLayer waited for it,
    // and the item has sized itself.
    void LayerLoaded(Quorbel::Editor::SpriteBase* sender);
    // The control's size changed.
    void SizeChanged();
    // A layout pass ran after changes of the control's size or transform.
    void LayoutUpdated();
    void ManipulationStarted(Quorbel::Platform::ManipulationStartedRoutedEventArgs& e);
    void ManipulationDelta(Quorbel::Platform::ManipulationDeltaRoutedEventArgs& e);
    void ManipulationCompleted(Quorbel::Platform::ManipulationCompletedRoutedEventArgs& e);
    // A press and release on the item that did not become a manipulation.
    void Tapped();

protected:
    bool sceneEvent(QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    void layer_TextureLoaded();
    void Sprite_SizeChanged();
    // Attaches the content's skew and tilt to contentRect.
    void SpriteBase_Loaded();
    // The first size of a new item, once (isSizeSeted): its longer side a
    // third of the base size's shorter side (the texture's sides, crossed,
    // where no base size was set); a side already set keeps the texture's
    // aspect for the other.
    void ApplyFirstSize(bool& isSizeSeted);
    // Queues one layout pass (coalesced).
    void InvalidateLayout();
    // Gives item the content transforms: its PP tilt and its CTcontent skew,
    // both about its centre, for an element of the control's size.
    void ApplyContentTransforms(QGraphicsItem* item) const;
    // The item joined a scene.
    virtual void OnLoaded() {}
    // The control's size, CTcontent or PP changed: the elements that carry
    // the content transforms follow.
    virtual void OnContentTransformsChanged();

    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::DrawEngine> engin;
    std::shared_ptr<LumetraC::Layer> layer;
    QGraphicsRectItem* contentRect;
    bool horizontalVerticalMove = false;
    bool canManipulate = true;
    bool rotationEllipseVisibility = true;
    bool isSizeChanged = false;
    int maxZoomCoef = 15;
    double layerWidth = 0;
    double layerHeight = 0;
    bool letRender = true;

    // The root of the active form, as the subclasses' handles hang from it.
    QGraphicsRectItem* MakeMainGrid();

private:
    void Resize(double width, double height);
    void SetContent(bool active);
    void WaitForTexture();
    void RunLayoutPass();

    double m_width = 0;
    double m_height = 0;
    double m_ctScale = 1.0;
    Platform::CompositeTransform m_renderTransform;
    Platform::CompositeTransform m_ctContent;
    Platform::PlaneProjection m_pp;
    QGraphicsItem* m_mainGrid = nullptr;
    std::unique_ptr<ItemManipulation> m_manipulation;
    QMetaObject::Connection m_textureLoaded;
    ManipulationModes m_manipulationMode = AllManipulations;
    bool m_layoutQueued = false;
    bool m_tapCandidate = false;
    bool m_contentTransformsAttached = false;
};

} // namespace Quorbel::Editor
