#pragma once

#include "composition/collage/ManipulationDelta.h"
#include "platform/ui/CompositeTransform.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

class QVariantAnimation;

namespace Quorbel::Editor::Collage {

// A frame of Size that holds one content item (a picture, say) and lets
// the user move, pinch and turn the content while it always covers the
// frame: after every change the scale is raised back to the covering one
// and the shift held within what the content overhangs. The transform is
// the frame's own (CT, about the frame's centre); the content lies centred
// in the frame at its own size. A GridItem parent that is mirrored turns it
// the other way.
//
// Drags move and Ctrl+wheel zooms, Alt+wheel turns while IsMooving is set.
class ZoomControl : public QGraphicsObject {
    Q_OBJECT

public:
    // The time a change of 1 in scale takes to animate, in milliseconds.
    static constexpr double ScaleAnimationPerUnit = 80;
    static constexpr int QuarterTurnMilliseconds = 200;

    explicit ZoomControl(QGraphicsItem* parent = nullptr);
    ~ZoomControl() override;

    const Platform::CompositeTransform& CT() const { return m_ct; }
    // Sets the transform at once, as an animation step would.
    void SetCT(const Platform::CompositeTransform& value);

    QSizeF Size() const { return m_size; }
    // A new size of the frame: the correction follows once the current
    // events are done.
    void SetSize(QSizeF size);
    // The content item, which the control owns and centres; may be null.
    QGraphicsItem* Content() const { return m_content; }
    void SetContent(QGraphicsItem* content);

    bool IsMooving = false;
    bool RotateEnabled = true;
    bool ZoomEnabled = true;
    bool MoovEnabled = true;
    // Whether the content is kept covering the frame.
    bool EsiminchEnabled = true;
    // The last correction moved the content by more than a fiftieth of the
    // parent's width or height (10 without a parent).
    bool IsPoki() const { return m_isPoki; }
    // The scale or the quarter turn is still animating.
    bool IsAnimating() const;

    void _ManipulationDelta(const ManipulationDelta& delta);
    // Turns to the next multiple of 90°: down for an unmirrored item, up
    // for one inside a mirrored GridItem.
    void Rotate();
    void CorrectSize();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void Apply();
    void BeginAnimScale(double value);
    void SetIsPoki(double x, double y);
    void PlaceContent();

    Platform::CompositeTransform m_ct;
    QSizeF m_size;
    QGraphicsItem* m_content = nullptr;
    bool m_isPoki = false;
    QVariantAnimation* m_animScale;
    QVariantAnimation* m_rotating;
    QPointF m_lastScenePos;
};

} // namespace Quorbel::Editor::Collage
