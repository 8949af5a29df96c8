#pragma once

#include "platform/drawing/BlendModes.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

#include <vector>

class QIODevice;

namespace Driftel {

// The motion surface of the motion page: the user outlines an area of the
// picture with one finger, then drags; the area is repeated along the drag
// as a trail of copies, each more opaque than the one before, the last one
// fully opaque at the end of the drag. It is an image source: Image() is the
// surface (the picture fitted to the panel, zoomed and panned, with the
// trail and the outline), and Changed() is signalled whenever it was redrawn.
//
// Phases: outlining until a release closes an outline of at least three
// points around a non-trivial area (GeometryIsFinished, and MotionMode from
// then on); every later drag lays a new trail. A release that closes no
// usable outline drops it, fading it out over the next redraws (StopDraw is
// false while it fades).
class DriftelMain : public QObject {
    Q_OBJECT

public:
    DriftelMain(int size, float imagewidth, float imageheight, int maxlength);
    ~DriftelMain() override;

    // Decodes the picture from the stream. Throws LumetraC::DrawingError when
    // it holds none.
    void SetImageStream(QIODevice* imagestream);
    void SizeChanged(float width, float height);
    void BeginDraw();
    void EndDraw();

    // A panel position of a one-finger gesture: type 0 starts it, 1 moves, 2 releases.
    void OnPressed(double x, double y, int type);
    // Zooms the view by `scale` about a panel position.
    void Zoom(double scale, double centerX, double centerY);
    void Translate(double translateX, double translateY);

    void SetShapesCount(int count);
    // true: the copies lie on the straight line from the start to the end of
    // the drag; false: along the path of the finger.
    void SetMotionMode(bool linear);
    // How the copies are blended: a LumetraC::BlendModes value (Normal -1,
    // LinearDodge 10 adds); other numbers are ignored.
    void SetBlendMode(int mode);

    bool GeometryIsFinished() const { return m_geometryFinished; }
    bool MotionMode() const { return m_motionPhase; }
    // True when no further timed redraw is needed.
    bool StopDraw() const { return m_fadeFrames <= 0; }

    // Renders the result at the picture's full size.
    void Done(bool doneclick);
    // Fills `bitmap` with the result at the bitmap's size (the picture's for
    // a null bitmap), keeping its 32-bit format (straight ARGB32 for others).
    void GetBitmap(QImage& bitmap);
    void ReleaseResources();

    const QImage& Image() const { return m_surface; }
    QPointF PanelToPicture(QPointF panel) const;
    QPointF PictureToPanel(QPointF picture) const;
    const QPolygonF& Outline() const { return m_outline; }
    const std::vector<QPointF>& MotionPath() const { return m_path; }
    int ShapesCount() const { return m_count; }
    LumetraC::BlendModes BlendMode() const { return m_blendMode; }
    // Where the copies of the area go, as offsets from the area, picture pixels.
    std::vector<QPointF> CopyOffsets() const;

signals:
    void Changed();

private:
    double BaseScale() const;
    QImage ComposeTrail(const QImage& base) const;
    void Append(std::vector<QPointF>& points, QPointF p) const;

    int m_size;
    QSizeF m_imageSize;
    int m_maxLength;
    QSizeF m_panel;
    double m_zoom = 1;
    QPointF m_translation;

    QImage m_picture;
    QImage m_preview;
    QImage m_result;
    QImage m_surface;

    QPolygonF m_outline;
    QPolygonF m_fading;
    int m_fadeFrames = 0;
    bool m_geometryFinished = false;
    bool m_motionPhase = false;
    std::vector<QPointF> m_path;
    int m_count = 6;
    bool m_linear = true;
    LumetraC::BlendModes m_blendMode = LumetraC::BlendModes::Normal;
};

} // namespace Driftel
