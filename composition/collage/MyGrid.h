#pragma once

#include "resources/CollageImageItem.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace Quorbel::Resources {
class Detail;
}

namespace Quorbel::Editor::Collage {

class CollageShapeItem;
class ItemDeformer;
class ItemSwaper;

// The collage canvas: the cells of a layout (one per outline of a grid
// template, or one per photo box of a collage frame above the frame
// picture), the handles between grid cells and the swapper. Its coordinates
// are the collage's own pixels, Width × Height; the page scales it to fit.
//
// It turns presses, drags, holds and wheel turns into selection, panning
// and zooming of the selected photo, swaps and the choice of a photo for
// an empty cell, and renders the finished collage.
class MyGrid : public QGraphicsObject {
    Q_OBJECT

public:
    using Photos = QList<Resources::CollageImageItem>;

    explicit MyGrid(QGraphicsItem* parent = nullptr);
    ~MyGrid() override;

    double Width() const { return m_width; }
    double Height() const { return m_height; }

    // Rebuilds the canvas for a layout: grid cells for a template without
    // photo boxes, else photo boxes (frame is the frame picture of a frame
    // collage). A newer Create abandons a frame build still reading its file.
    // The cells get the photos' files but no pictures; AutoInit loads them.
    void Create(const std::shared_ptr<Resources::Detail>& detail, bool isgrid, const Photos& photos,
                std::optional<IO::WFile> frame);
    // Gives each photo, in order, to the next cell and loads its picture;
    // cells left over stay empty, photos left over are ignored.
    void AutoInit(const Photos& photos);
    // Finishes when the frame picture of the last Create has been read and
    // every picture AutoInit started has loaded (or failed).
    bool IsLoading() const { return m_pendingLoads > 0 || m_frameLoading; }

    bool IsGrid() const { return m_isGrid; }
    double Radius() const { return m_rad; }
    void SetRadius(double value);
    double Distance() const { return m_delta; }
    void SetDistance(double value);
    void CurrectMaxBorder();
    double Maxborder() const { return m_maxborder; }
    double CurrentBorder() const { return m_currentBorder; }
    bool DefVis() const { return m_defvis; }
    void SetDefVis(bool visible);

    QList<CollageShapeItem*> Cells() const;
    QList<ItemDeformer*> Handles() const;
    CollageShapeItem* SelectedControl() const { return m_sc; }
    void SetSelectedControl(CollageShapeItem* cell);
    CollageShapeItem* MouseEnterItem() const { return m_mouseenteritem; }
    void SetMouseEnterItem(CollageShapeItem* cell);
    ItemSwaper* Swapper() const { return m_staticIC; }

    // Exchanges the photos of two cells, with their placement and the files
    // they came from.
    static void Swap(CollageShapeItem* a, CollageShapeItem* b);
    // Exchanges the photos of randomly paired visible cells.
    void Shuffle();
    // The selected cell loses its photo, and the page's list and the output's
    // sources lose it too.
    void Delete();
    void Mirror();
    void Rotate();

    // Every placed picture's source, joined.
    QString GetSources() const;
    // The collage drawn at size (the output size): background, frame
    // picture and each filled cell through its outline. Empty cells, the
    // selection and the handles are left out.
    QImage Render(QSize size) const;

    // The background: a colour, or a picture covering the canvas.
    void SetBackground(QColor color);
    void SetBackgroundPicture(QImage picture);
    QColor BackgroundColor() const { return m_background; }

    // The chooser's answer for the empty cell that asked for it, if any.
    QCoro::Task<void> onActivate();
    // The pipe through which the photo chooser answers.
    static IO::Pipe<IO::WFile> PhotoPipe();
    // Opens the chooser for one picture; tests may put their own.
    static inline std::function<void()> SelectPhoto;
    CollageShapeItem* WaitingCell() const { return m_gi; }

    // The page's photo list, which a photo chosen for an empty cell joins
    // and a deleted one leaves; and what runs after either.
    Photos* PagePhotos = nullptr;
    std::function<void()> PhotosChanged;
    std::function<void()> CollagePointerReleaseAction;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void PropertyChanged(const QString& name);
    // A layout's cells exist (and the canvas has its size).
    void Built();
    void GestureEnded();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void Clear();
    void SetSize(double width, double height);
    void CrateCollageWithPatterns(const Resources::Detail& detail, bool isgrid, const Photos& photos);
    QCoro::Task<void> CrateCollageWithImages(std::shared_ptr<Resources::Detail> detail, bool isgrid,
                                             std::optional<IO::WFile> frame, int build);
    void ApplySettings();
    void TrackPointer(QPointF p);
    CollageShapeItem* CellAt(QPointF p) const;
    void ManipulationComplated();
    void AskForPhoto(CollageShapeItem* cell);
    QCoro::Task<void> LoadInto(QPointer<CollageShapeItem> cell, IO::WFile file, int build);

    double m_width = 1024;
    double m_height = 1024;
    bool m_isGrid = true;
    double m_maxborder = 0;
    double m_currentBorder = 0;
    double m_delta = 0;
    double m_rad = 0;
    bool m_defvis = false;
    QStringList m_oroginSources;
    // In layout order; the scene orders children by stacking, which a
    // selection changes.
    QList<CollageShapeItem*> m_cells;
    QList<ItemDeformer*> m_handles;
    CollageShapeItem* m_sc = nullptr;
    CollageShapeItem* m_mouseenteritem = nullptr;
    CollageShapeItem* m_pointerPresseItem = nullptr;
    CollageShapeItem* m_gi = nullptr;
    ItemSwaper* m_staticIC;
    ItemSwaper* m_IC = nullptr;
    QGraphicsItem* m_frameItem = nullptr;
    QColor m_background = Qt::white;
    QImage m_backgroundPicture;
    QImage m_framePicture;
    QPointF m_lastPoint;
    bool m_pressed = false;
    bool m_manipulating = false;
    int m_build = 0;
    int m_pendingLoads = 0;
    bool m_frameLoading = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Quorbel::Editor::Collage
