#pragma once

#include "composition/collage/CanvasPlacement.h"
#include "composition/collage/ManipulationDelta.h"
#include "platform/ui/CompositeTransform.h"

#include <QGraphicsObject>
#include <QImage>
#include <QSizeF>

class QVariantAnimation;

namespace Quorbel::Editor::Collage {

class PhotoSelector;

// A free-form item: a picture in a rectangular frame with rounded corners.
// The picture always covers the frame; it can be panned, zoomed (1 to 10
// times the covering scale) and turned inside it, and the whole item
// mirrored (animated, about its centre), turned by quarter turns and
// emptied, after which it shows a PhotoSelector and fills itself with the
// picture chosen there.
//
// Normally only the framed picture shows, at the item's own Z; while it is
// edited (a new picture or a new frame size) the whole picture shows at
// half opacity over the frame and the item is raised, until the picture's
// size is taken in (img_SizeChanged), which also fits it.
class ImageBorder : public QGraphicsObject, public CanvasPlacement {
    Q_OBJECT

public:
    static constexpr double EditingZ = 101;
    static constexpr double MaxZoom = 10;
    static constexpr int MirrorMilliseconds = 333;

    explicit ImageBorder(QGraphicsItem* parent = nullptr);
    ~ImageBorder() override;

    bool IsPoki = false;
    // The item's own transform (mirroring) and the picture's (pan, zoom
    // and turn about the frame's centre).
    const Platform::CompositeTransform& ct() const { return m_itemCt; }
    const Platform::CompositeTransform& CT() const { return m_ct; }
    // The user's zoom as a multiple of the covering scale.
    double KS() const { return m_ks; }

    const QImage& ImageSource() const { return m_image; }
    void SetImageSource(QImage picture);
    bool IsReady() const { return !m_image.isNull(); }
    // The frame's size (psize) and the last non-empty picture size (csize).
    QSizeF FrameSize() const { return m_psize; }
    QSizeF PictureSize() const { return m_csize; }
    bool IsEditing() const { return m_editing; }
    PhotoSelector* Selector() const { return m_selector; }

    // The frame got a new size.
    void Border_SizeChanged(QSizeF size);
    // The picture element got a new size; an empty one keeps the last.
    void img_SizeChanged(QSizeF size);
    void ClipOn();
    void ClipOff();
    // rad is a share of half the frame's shorter side, in percent.
    void SetRadius(double rad);
    double CornerRadius() const;
    void CorrectSize();
    void _ManipulationDelta(const ManipulationDelta& delta);
    bool IsMirroring() const;
    void Mirror();
    void Rotate();
    void Delete();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void ApplyItemTransform();
    QTransform PictureTransform() const;

    Platform::CompositeTransform m_itemCt;
    Platform::CompositeTransform m_ct;
    double m_ks = 1;
    QSizeF m_psize;
    QSizeF m_csize;
    double m_radius = 0;
    QImage m_image;
    bool m_editing = false;
    PhotoSelector* m_selector = nullptr;
    QVariantAnimation* m_animMirror;
    QPointF m_lastScenePos;
};

} // namespace Quorbel::Editor::Collage
