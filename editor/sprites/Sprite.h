#pragma once

#include "editor/sprites/SpriteBase.h"

#include <QPointF>

class QGraphicsRectItem;

namespace Quorbel::Editor {

class SpriteElement;
class SpriteHandle;

// The plain item of the tool pages: a picture shown by one layer, moved with
// one finger, pinched and turned with two, resized by its corner handle,
// turned and scaled about its centre by its rotate handle and skewed by its
// skew handle. After every change it copies its geometry onto the layer
// (SpriteRender).
//
// The control's origin is its top-left corner; the page places it with its
// position and render transform. The layer's translation names its centre.
class Sprite : public SpriteBase {
    Q_OBJECT

public:
    // isClipartPage: the layer's shape brushes paint over its texture.
    // isSourse: the item shows the page's own picture and keeps scale 1;
    // other items start at scale 0 and are grown by their creator.
    Sprite(bool isClipartPage, bool isSourse);
    // The picture a canvas page works on: a source sprite showing texture
    // that takes no drags, under parent (which owns it).
    static Sprite* Still(const Lumetra::UImage& texture, QGraphicsItem* parent);
    ~Sprite() override;

    // Copies the control's size, turn and centre onto the layer, in picture
    // pixels; the skew and tilt of the content are the layer's own.
    void SpriteRender();
    // Turns the item by angle degrees.
    void Rotate(double angle);

    QGraphicsItem* MainGrid() const override;
    void SetMainGrid(QGraphicsItem* grid) override;
    float ImageOriginalWidth() const override;
    float ImageOriginalHeight() const override;
    void SetEllipseSize(double scale) override;
    // A new item's first size, once: its longer side a third of the base
    // size's shorter side (the texture's when no base size was set).
    void SetSize() override;

    bool RotationEllipseVisibility() const { return rotationEllipseVisibility; }
    void SetRotationEllipseVisibility(bool value);
    bool SkewEllipseVisibility() const;
    void SetSkewEllipseVisibility(bool value);
    // Shows or collapses every handle; the two frames keep their state.
    void SetBorderVisibility(bool value);

    double ZoomScale() const { return zoomScale; }

    // Handlers of the control and its handles.
    void UserControl_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void SpriteBase_ManipulationStarted(QObject* sender, Platform::ManipulationStartedRoutedEventArgs& e);
    void ElMAnipDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void RectMAnipDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void rotateEllipse_ManipulationStarted(QObject* sender, Platform::ManipulationStartedRoutedEventArgs& e);
    void rotateEllipse_ManipulationDelta(QObject* sender, Platform::ManipulationDeltaRoutedEventArgs& e);
    void Sprite_ManipulationCompleted(QObject* sender, Platform::ManipulationCompletedRoutedEventArgs& e);

    // The elements of the control.
    QGraphicsRectItem* mainGrid = nullptr;
    QGraphicsRectItem* border = nullptr;
    QGraphicsRectItem* border2 = nullptr;
    SpriteHandle* rotateEllipse = nullptr;
    SpriteHandle* ExpendEllipse = nullptr;
    SpriteHandle* skewTransformer = nullptr;

protected:
    void OnLoaded() override;
    void OnContentTransformsChanged() override;

private:
    void InitializeComponent();
    void LayoutElements();
    void OnLayoutUpdated();
    // The corner and side handles' step; side handles change one axis only.
    void ResizeByHandle(SpriteElement* handle, Platform::ManipulationDeltaRoutedEventArgs& e, bool sideHandle);
    void MarkFirstManipulation();
    // Moves the control so that its centre is at centre (parent coordinates).
    void KeepCentre(QPointF centre);
    QPointF CentreInParent() const;

    double zoomScale = 1.0;
    bool isSizeSeted = false;
    QPointF start;
    double firstWidth = 0;
    double firstHeight = 0;
    bool firstManipuletion = true;
    double acseptrotion = 0;
};

} // namespace Quorbel::Editor
