#pragma once

#include "composition/collage/DeformerHelper.h"
#include "core/files/WFile.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <utility>
#include <vector>

namespace Quorbel::Editor::Collage {

// What travels with a cell's photo when two cells swap: the picture, its
// placement in the cell and the file it came from.
struct CellPicture {
    QImage Image;
    double TranslateX = 0;
    double TranslateY = 0;
    double Zoom = 1;
    double Rotation = 0;
    bool Mirrored = false;
    std::optional<IO::WFile> File;
    QString OriginSource;
};

// One cell of a grid collage: a convex polygon of the template scaled to the
// canvas, pulled in by the border, reshaped by the handles that move its
// edges and rounded at the corners; it shows one photo clipped to that
// outline, or a black area with an add-photo mark while it is empty.
//
// The item's coordinates are canvas pixels, x to the right, y down; the
// template's vertices run counter-clockwise as seen on screen.
class CollageShapeItem : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr double SelectedStroke = 5;
    static constexpr int SelectedZ = 101;

    // outline in fractions of the canvas; size is the canvas size.
    CollageShapeItem(const std::vector<QPointF>& outline, QSizeF size, QGraphicsItem* parent = nullptr);

    // ---- outline
    const std::vector<QPointF>& pts() const { return m_pts; }
    const std::vector<QPointF>& newpts() const { return m_newpts; }
    const std::vector<double>& angles() const { return m_angles; }
    const std::vector<double>& bisectors() const { return m_bisectors; }
    QSizeF Size() const { return m_size; }
    double Border() const { return m_border; }
    void SetBorder(double border);
    double Radius() const { return m_krad; }
    void SetRadius(double radius);
    double minrad() const { return m_minrad; }
    double MaxBorder() const { return m_maxBorder; }
    QPointF centerpoint() const { return m_centerpoint; }
    // The rounded outline that clips the photo.
    const QPainterPath& Outline() const { return m_outline; }
    // The handles' edge moves that touch this cell, reapplied on every
    // recompute.
    std::vector<DeformerHelper*> DeformerHelpers;
    void setnewpts();

    // The centre of a convex polygon: the point left by repeated maximal
    // insets (a triangle's incentre, a rectangle's middle).
    static QPointF GetCanter(const std::vector<QPointF>& polygon);
    // The range of the move of edge k that keeps every edge of the cell
    // at least about 100 pixels long.
    std::pair<double, double> GetMaxDeform(int k) const;

    // ---- picture
    bool HasPicture() const { return !m_picture.Image.isNull(); }
    const QImage& BitmapSource() const { return m_picture.Image; }
    void SetBitmapSource(QImage picture);
    double AcseptRotio() const { return m_acseptRotio; }
    double TranslateX() const { return m_picture.TranslateX; }
    void SetTranslateX(double value);
    double TranslateY() const { return m_picture.TranslateY; }
    void SetTranslateY(double value);
    double Zoom() const { return m_picture.Zoom; }
    void SetZoom(double value);
    double Rotation() const { return m_picture.Rotation; }
    void SetRotation(double degrees);
    bool IsMirroored() const { return m_picture.Mirrored; }
    // Multiplies the zoom, within 1 to 5.
    void Scale(double factor);
    // Ten degrees per wheel event, its sign choosing the way.
    void StepRotation(int wheelDelta);
    // A quarter turn, snapping down to a multiple of 90 first.
    void Rotate();
    void Mirror();
    // One pan, pinch and turn step of a gesture: the finger's movement in
    // canvas pixels, its scale factor and its turn in degrees.
    void ManipulationDelta(QPointF translation, double scale, double rotationDegrees);
    void SetBounds();
    // The rectangle the whole photo covers, before its turn.
    QRectF PictureRect() const { return m_pictureRect; }
    // The add-photo mark's top left.
    QPointF IconPosition() const { return m_iconPosition; }
    // Shows the whole photo half transparent beyond the outline while it is moved.
    void SetGhostVisible(bool visible);

    // Everything of the photo that a swap exchanges.
    const CellPicture& Picture() const { return m_picture; }
    void SetPicture(CellPicture picture);
    std::optional<IO::WFile> File() const { return m_picture.File; }
    void SetFile(std::optional<IO::WFile> file) { m_picture.File = std::move(file); }
    QString OriginSource() const { return m_picture.OriginSource; }
    void SetOriginSource(QString origin) { m_picture.OriginSource = std::move(origin); }

    // ---- selection
    bool IsSelected() const { return m_selected; }
    void SetIsSelected(bool selected);
    int Z = 0;

    // Draws the photo clipped to the outline; empty cells draw nothing
    // unless asked for their placeholder. Shared by the screen and the
    // rendered output.
    void PaintContent(QPainter& painter, bool placeholder) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return m_outline; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPointF getpoint(QPointF p) const;
    void setradius();

    std::vector<QPointF> m_pts;
    QSizeF m_size;
    std::vector<QPointF> m_newpts;
    std::vector<double> m_angles;
    std::vector<double> m_bisectors;
    std::vector<double> m_lenghts;
    double m_border = 0;
    double m_krad = 0;
    double m_minrad = 0;
    double m_maxBorder = 0;
    QPointF m_centerpoint;
    QPainterPath m_outline;

    CellPicture m_picture;
    double m_acseptRotio = 0;
    QRectF m_pictureRect;
    QPointF m_iconPosition;
    bool m_ghost = false;
    bool m_selected = false;
};

} // namespace Quorbel::Editor::Collage
