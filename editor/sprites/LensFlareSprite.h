#pragma once

#include "editor/sprites/FlareHandles.h"
#include "editor/sprites/SpriteBase.h"

#include <QPointF>

#include <memory>

class QGraphicsRectItem;

namespace Quorbel::Editor {

class ILensFlare;
class SpriteHandle;

// The item that controls one lens flare over the picture. It draws nothing
// itself (its own layer stays empty; the flare's layers are in the engine):
// it shows the flare's handles. The source group sits on the light source
// and holds the scale cursor; a flare of several components has a
// destination handle at its far end, a flare of one component a rotation
// handle instead. Handles are placed in the parent's display units, which
// are the picture pixels divided by scale.
class LensFlareSprite : public SpriteBase {
    Q_OBJECT

public:
    LensFlareSprite();
    ~LensFlareSprite() override;

    // Picture pixels per display unit of the hosting page.
    double scale = 1.0;

    const std::shared_ptr<ILensFlare>& ActiveLensFlare() const { return activeLensFlare; }
    // Attaches the flare and places its handles where its points are.
    void SetActiveLensFlare(std::shared_ptr<ILensFlare> flare);

    // Moves a handle group by the given display units.
    void SourcePointElementsTransform(double translationX, double translationY);
    void LensFlareDestEllipsetransform(double translationX, double translationY);

    // The handles follow the flare's points; the argument is not applied.
    void SetTranslationX(double x) override;
    void SetTranslationY(double y) override;
    // Fades the handles in or out and lets them act or not.
    void SetActivateAndEnableManipulation(bool value) override;
    void SetEllipseSize(double scale) override;
    // The item is hit where its flare is, so a tap on the flare makes it
    // current again; the item itself draws nothing there.
    bool contains(const QPointF& point) const override;
    // The scene's hit test asks through a path: a small square about the
    // pointer, tested at its centre.
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;

    void AddLayerToDrawEngine(std::shared_ptr<LumetraC::DrawEngine> engine,
                              std::shared_ptr<LumetraC::DrawingContext> cont) override;
    void BringToFront(const std::shared_ptr<LumetraC::DrawEngine>& engine) override;
    void DeleteSprite(const std::shared_ptr<LumetraC::DrawEngine>& engine) override;
    double Alpha() const override;
    void SetAlpha(double alpha) override;
    double Hue() const override;
    void SetHue(double hue) override;
    LumetraC::BlendModes Blendmode() const override;
    void SetBlendmode(LumetraC::BlendModes mode) override;

    // The angle in degrees swept from start to end about center, not
    // normalised (between −360 and 360).
    static double CalculateRotationAngle(QPointF center, QPointF start, QPointF end);

    QGraphicsRectItem* SourcePointElements() const { return handles.sourceGroup; }
    SpriteHandle* LensFlareSourceEllipse() const { return handles.source; }
    SpriteHandle* LensFlareDestinationEllipse() const { return handles.destination; }
    SpriteHandle* RotateEllipse() const { return handles.rotate; }
    SpriteHandle* Cursor() const { return handles.cursor; }

    // Where the scale cursor and the rotation handle sit from the source.
    static constexpr QPointF CursorOffset = FlareHandles::CursorOffset;
    static constexpr QPointF RotateOffset = FlareHandles::RotateOffset;

private:
    void HandleStarted(const Platform::ManipulationStartedRoutedEventArgs& e);
    void HandleCompleted();
    void SourceDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    void DestinationDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    void RotateDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    void CursorDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    // A scene point or drag in the parent's display units.
    QPointF InParent(QPointF scenePoint) const;
    QPointF DragInParent(QPointF sceneDrag) const;
    // Places the handles at the flare's points.
    void PlaceHandles();

    std::shared_ptr<ILensFlare> activeLensFlare;
    QPointF startPoint;
    double rotation = 0;
    FlareHandles handles;
};

} // namespace Quorbel::Editor
