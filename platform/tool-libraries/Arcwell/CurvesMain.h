#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

namespace Arcwell {

// The tone-curve surface of the curves page: it shows the picture, fitted to
// the panel, with the curves applied, and over it the curve grid of the
// channel being edited, in which the user adds, drags and deletes control
// points. It is an image source: Image() is the surface, and Changed() is
// signalled whenever it was redrawn.
//
// Channels: 0 all colours (applied after the channel curves), 1 red,
// 2 green, 3 blue. Every curve starts as the straight line from (0, 0) to
// (1, 1); its two end points stay at the left and right edge.
// The grid lies `leftoffset` pixels from the panel's left edge and
// `rightoffset` from its right, `gridheight` pixels high and 22 pixels above
// the panel's bottom edge; a control point is hit within `radius` pixels.
class CurvesMain : public QObject {
    Q_OBJECT

public:
    CurvesMain(int size, bool isOpaque, float imagewidth, float imageheight, int radius, int leftoffset,
               int rightoffset, float gridheight);
    ~CurvesMain() override;

    // Decodes the picture from the stream. Throws LumetraC::DrawingError when
    // it holds none.
    void GetStream(QIODevice* imagestream);
    void SizeChanged(float width, float height);
    void CreateDeviceIndependentResources();
    void BeginDraw();
    void EndDraw();

    // Makes the control point at a panel position the active one, inserting
    // it when no point is there; false outside the grid.
    bool InsertInSet(float x, float y);
    void MoveStarted(float x, float y);
    void MoveDelta(float x, float y);
    void MoveEnded(float x, float y);
    // Removes the active point (an end point goes back to its corner).
    void DeleteActivePoint();
    void Reset();
    void SetActiveTag(int index);

    // Renders the result at the picture's full size.
    void Done(bool state);
    // Fills `bitmap` with the result at the bitmap's size (the picture's for
    // a null bitmap), keeping its 32-bit format (straight ARGB32 for others).
    void GetBitmap(QImage& bitmap);
    void ReleaseResources();

    const QImage& Image() const { return m_surface; }
    QRectF GridRect() const;
    int ActiveChannel() const { return m_channel; }
    std::optional<std::size_t> ActivePoint() const { return m_active; }
    // The control points of a channel in curve units: x input, y output, 0..1.
    const std::vector<QPointF>& Points(int channel) const;
    // The curve of a channel as 256 output values.
    std::array<std::uint8_t, 256> Lookup(int channel) const;
    // The curve units of a panel position, and back.
    QPointF ToCurve(QPointF panel) const;
    QPointF ToPanel(QPointF curve) const;

signals:
    void Changed();

private:
    static constexpr std::size_t kChannels = 4;

    QImage Apply(const QImage& picture) const;
    void Render();

    int m_size;
    bool m_isOpaque;
    QSizeF m_imageSize;
    int m_radius;
    int m_leftOffset;
    int m_rightOffset;
    float m_gridHeight;
    QSizeF m_panel;

    QImage m_picture;
    QImage m_preview;
    QImage m_result;
    QImage m_surface;

    std::array<std::vector<QPointF>, kChannels> m_points;
    int m_channel = 0;
    std::optional<std::size_t> m_active;
    bool m_dragging = false;
};

} // namespace Arcwell
