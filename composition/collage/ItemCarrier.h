#pragma once

#include "composition/collage/ManipulationDelta.h"
#include "platform/ui/CompositeTransform.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPointer>
#include <QSizeF>

#include <QCoro/QCoroTask>

#include <memory>

class QVariantAnimation;

namespace Quorbel::Editor::Collage {

// A half-transparent snapshot of an item that follows the finger while the
// item is dragged: it lies beside the item (same parent, place, size and
// transform), above everything, takes no input, and shows the item's
// picture once the drag has lasted SnapshotDelay. Its own transform shrinks
// it to half and moves it under the finger. Whoever drags forwards the
// moves; Stop removes it.
class ItemCarrier : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr int SnapshotDelayMilliseconds = 200;
    static constexpr int GlideMilliseconds = 150;
    static constexpr double CarrierZ = 103;

    // Shrunk to half and placed under the finger at once (scenePos, where
    // the drag is now).
    static ItemCarrier* UnderFinger(QGraphicsItem* fe, QPointF scenePos);
    // Glides to the point p of fe's own coordinates, then follows.
    static ItemCarrier* GlidingTo(QGraphicsItem* fe, QPointF p);
    ~ItemCarrier() override;

    const Platform::CompositeTransform& CT() const { return m_ct; }
    // Under the finger: from the start, or once the glide has ended.
    bool IsMooving() const { return m_mooving; }
    const QImage& Snapshot() const { return m_image; }

    void _ManipulationDelta(const ManipulationDelta& delta);
    // Ends the glide and takes the carrier away; it is deleted later.
    void Stop();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    explicit ItemCarrier(QGraphicsItem* fe);
    QCoro::Task<void> Initialize();
    QPointF Offset(QPointF p) const;
    void Apply();

    QGraphicsItem* m_fe;
    QTransform m_feTransform;
    QSizeF m_size;
    Platform::CompositeTransform m_ct;
    bool m_mooving = false;
    QImage m_image;
    QVariantAnimation* m_anim;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Quorbel::Editor::Collage
