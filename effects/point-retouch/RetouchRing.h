#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QGraphicsEllipseItem;
class QGraphicsPixmapItem;
class QGraphicsScene;

namespace Quorbel::Editor::Effects {

// Where the ring is drawn: the canvas centre its offsets are measured from,
// and the picture element (its unzoomed size and its transform into the
// canvas).
struct RingFrame {
    QPointF canvasCentre;
    QTransform pictureToCanvas;
    QSizeF picture;
};

// The circle the red-eye and colour-eye pages apply inside: two concentric
// rings the user drags, and a handle at its lower right that resizes it. The
// ring's centre never leaves the picture; it keeps its size on screen when
// the picture zooms.
class RetouchRing {
public:
    explicit RetouchRing(QGraphicsScene* scene, double diameter = 80);

    void SetHandlePicture(const QImage& picture);
    void SetVisible(bool visible);
    bool IsVisible() const;

    double Diameter() const { return m_diameter; }
    QPointF Offset() const { return m_offset; }
    QPointF HandleOffset() const { return m_handle; }
    QPointF Centre(const RingFrame& frame) const { return frame.canvasCentre + m_offset; }
    // The clamped centre in the picture element's coordinates.
    QPointF PictureCentre() const { return m_pictureCentre; }

    bool HitsRing(const RingFrame& frame, QPointF canvas) const;
    // The handle's square, less the part of the ring nearer the ring's
    // centre than the handle's.
    bool HitsHandle(const RingFrame& frame, QPointF canvas) const;

    // The ring's centre jumps to the pointer (canvas coordinates).
    void DragTo(const RingFrame& frame, QPointF canvas);
    // A handle drag: the pointer in the handle's own coordinates.
    void ResizeWithHandle(const RingFrame& frame, QPointF handleLocal);
    QPointF HandleLocal(const RingFrame& frame, QPointF canvas) const;
    // Keeps the centre on the picture; false before layout or with no ring.
    bool Clamp(const RingFrame& frame);
    // The picture element changed size: the ring covers the same part of it.
    void Refit(const RingFrame& frame, QSizeF old, QSizeF now);
    void Pan(const RingFrame& frame, QPointF delta);
    // A pinch step with the fingers' midpoint; first starts a new anchor.
    void FollowPinch(const RingFrame& frame, QPointF mid, bool first);

    // The ring in picture pixels: its centre and radius. None before layout.
    struct Circle {
        QPointF point;
        double radius = 0;
    };
    std::optional<Circle> GetCordinateMyPath(const RingFrame& frame, int pixelWidth, double brushZoom) const;

    void Place(const RingFrame& frame);

private:
    void PlaceHandle();

    QGraphicsEllipseItem* FocusEllips = nullptr;
    QGraphicsEllipseItem* FocusEllips1 = nullptr;
    QGraphicsPixmapItem* sizeMypathControlerImg = nullptr;
    double m_diameter;
    double m_outer;
    QPointF m_offset;
    QPointF m_handle;
    QPointF m_pictureCentre;
    QPointF m_anchor;
};

} // namespace Quorbel::Editor::Effects
