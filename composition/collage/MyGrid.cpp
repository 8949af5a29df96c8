/*
 * Builds a collage canvas of cells and handles from a layout record and turns pointer and wheel
 * input into selecting, panning, swapping and asking for photos. Create raises m_build and takes
 * either the pattern path or the box path; a build that completes applies the stored settings and
 * emits Built. A gesture runs through press, move and release over shared state: the selected
 * cell, the cell under the pointer and the lifted copy, with ManipulationComplated deciding the
 * outcome. The loading coroutines check m_alive after waiting, before they touch the grid again.
 */
#include "composition/collage/MyGrid.h"
#include "composition/collage/CollageShapeItem.h"
#include "composition/collage/ItemDeformer.h"
#include "composition/collage/ItemSwaper.h"
#include "composition/collage/PhotoSelector.h"

#include "resources/Detail.h"
#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "editor/core/EditorComponent.h"
#include "editor/toolpages/TempPng.h"
#include "import/chooser/ChoosePicExt.h"
#include "import/chooser/CollageFunctions.h"
#include "foundation/info/QuorbelConst.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace Quorbel::Editor::Collage {
namespace {

// A press that moves less than this, in canvas pixels, is a tap.
constexpr double TapSlop = 6;
// The longer side, in canvas pixels, of a canvas whose record gives a ratio instead of a size.
constexpr double LongSide = 1024;
// The frame boxes of a record that names no size are given for a frame of
// this longer side.
constexpr double FrameUnits = 640;

// Compares by path alone; two absent files count as equal, one absent file differs from any
// present one.
bool SameFile(const std::optional<IO::WFile>& a, const std::optional<IO::WFile>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->FilePath() == b->FilePath();
}

void DrawCover(QPainter& painter, const QImage& picture, const QRectF& area)
{
    if (picture.isNull() || area.isEmpty())
        return;
    // The larger ratio fills the area and the excess is clipped: a 200 by 100 picture in a 100 by
    // 100 area gets scale 1 and loses 50 at each side.
    const double scale = std::max(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF drawn(picture.width() * scale, picture.height() * scale);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawImage(QRectF(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), picture);
    painter.restore();
}

} // namespace

// One swaper is made here and reused for each hold; m_IC points to it while a hold is under way
// and is null otherwise.
MyGrid::MyGrid(QGraphicsItem* parent) : QGraphicsObject(parent), m_staticIC(new ItemSwaper(this))
{
    setFlag(ItemClipsChildrenToShape);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

// The coroutines hold their own copies of this shared flag, so it stays readable after the grid is
// gone.
MyGrid::~MyGrid()
{
    *m_alive = false;
}

QRectF MyGrid::boundingRect() const
{
    return {0, 0, m_width, m_height};
}

void MyGrid::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The order matters: the picture covers the colour, the frame covers both, and the cells,
    // being children, are drawn over all three.
    painter->fillRect(boundingRect(), m_background);
    DrawCover(*painter, m_backgroundPicture, boundingRect());
    if (!m_framePicture.isNull())
        painter->drawImage(boundingRect(), m_framePicture);
}

void MyGrid::SetSize(double width, double height)
{
    prepareGeometryChange();
    m_width = width;
    m_height = height;
}

QList<CollageShapeItem*> MyGrid::Cells() const
{
    return m_cells;
}

QList<ItemDeformer*> MyGrid::Handles() const
{
    return m_handles;
}

void MyGrid::Clear()
{
    // This calls into the old selection to unmark it, so it has to run while that cell still
    // exists.
    SetSelectedControl(nullptr);
    m_mouseenteritem = nullptr;
    m_pointerPresseItem = nullptr;
    m_gi = nullptr;
    if (m_IC)
        m_IC->Stop();
    m_IC = nullptr;
    // Handles first: the cells hold pointers into their edge lists.
    qDeleteAll(std::exchange(m_handles, {}));
    // The list is emptied before its cells are deleted, so code that runs during the deletion
    // finds no dead pointers in it.
    qDeleteAll(std::exchange(m_cells, {}));
    m_framePicture = QImage();
}

void MyGrid::Create(const std::shared_ptr<Resources::Detail>& detail, bool isgrid, const Photos& photos,
                    std::optional<IO::WFile> frame)
{
    m_oroginSources.clear();
    // CurrectMaxBorder adds this to what the new cells report, so the old layout's border must not
    // carry over.
    m_currentBorder = 0;
    // A frame build still reading its picture sees the newer number and stops.
    const int build = ++m_build;
    m_pendingLoads = 0;
    m_frameLoading = false;
    // Boxes take precedence over patterns, whether they come from the record or from its frame.
    const bool hasBoxes = !detail->images.isEmpty() || (detail->frame && !detail->frame->images.isEmpty());
    if (hasBoxes) {
        // The task gets its own copies of the record and the frame, because it can outlast this
        // call. The photos are not passed on: box cells start empty and are filled by AutoInit.
        FireAndForget(CrateCollageWithImages(detail, isgrid, std::move(frame), build));
        return;
    }
    CrateCollageWithPatterns(*detail, isgrid, photos);
    ApplySettings();
    emit Built();
}

void MyGrid::ApplySettings()
{
    // The maximum has to be known before the distance, which is a share of it. Radius and handle
    // visibility are applied last, to cells and handles that by now exist.
    CurrectMaxBorder();
    SetDistance(m_delta);
    CurrectMaxBorder();
    SetDistance(m_delta);
    SetRadius(m_rad);
    SetDefVis(m_defvis);
}

void MyGrid::CrateCollageWithPatterns(const Resources::Detail& detail, bool isgrid, const Photos& photos)
{
    Clear();
    m_isGrid = isgrid;
    emit PropertyChanged(QStringLiteral("ControlsVisibility"));
    // A free-form canvas keeps the size it already has.
    if (m_isGrid) {
        const QSize size = Resources::CollageLayout::CanvasSize(detail.width, detail.height);
        const double w = detail.width;
        const double h = detail.height;
        // A width above 1 is taken as a real size, anything else as a ratio: 1 by 0.5 gives 1024
        // by 512, and 0.75 by 1 gives 768 by 1024. Equal sides take the height branch, and only a
        // record without a usable ratio falls back to CanvasSize.
        if (w > 1)
            SetSize(w, h);
        else if (w > h)
            SetSize(LongSide, h * LongSide / w);
        else if (h > 0)
            SetSize(w * LongSide / h, LongSide);
        else
            SetSize(size.width(), size.height());
    }
    // Read after SetSize, since the cells and handles are all built with it.
    const QSizeF size(m_width, m_height);
    const std::shared_ptr<const Resources::CollagePaths> paths = detail.PathsPoints();
    QList<CollageShapeItem*> cells;
    int index = 0;
    for (const std::vector<Resources::CollagePoint>& polygon : paths ? *paths : Resources::CollagePaths()) {
        std::vector<QPointF> outline;
        for (const Resources::CollagePoint& p : polygon)
            outline.emplace_back(p.X, p.Y);
        auto* cell = new CollageShapeItem(outline, size, this);
        // Both orders are set: Render sorts by Z, while CellAt and the scene go by zValue.
        cell->Z = index;
        cell->setZValue(index);
        // More cells than photos: the cells left over stay empty.
        if (index < photos.size())
            cell->SetFile(photos[index].File);
        cells.push_back(cell);
        m_cells.push_back(cell);
        ++index;
    }
    const std::shared_ptr<const Resources::CollageHandles> controls = detail.ControlsPoints();
    for (const std::vector<Resources::CollageControls>& group : controls ? *controls : Resources::CollageHandles()) {
        if (group.empty())
            continue;
        // In an entry X is the index of a cell and Y the number of one of its edges. The first
        // entry also places the handle, so a group whose first cell does not exist is dropped
        // whole.
        const int cellIndex = int(group.front().X);
        if (cellIndex < 0 || cellIndex >= cells.size())
            continue;
        const std::vector<QPointF>& p = cells[cellIndex]->pts();
        // Edge numbers wrap: in a cell of four points, number 5 is edge 1, from point 1 to point
        // 2, and edge 3 closes back to point 0.
        const size_t j = size_t(group.front().Y) % p.size();
        const QPointF a = p[j];
        const QPointF b = p[(j + 1) % p.size()];
        auto* handle = new ItemDeformer(size, (a + b) * 0.5, std::atan2(b.y() - a.y(), b.x() - a.x()), this);
        for (const Resources::CollageControls& entry : group) {
            // The first entry is linked here too; a later entry that names no existing cell is
            // skipped without losing the handle.
            const int linked = int(entry.X);
            if (linked >= 0 && linked < cells.size())
                handle->DeformerHelpers.push_back({cells[linked], int(entry.Y), 0});
        }
        // Must stay after the loop, as the cells take pointers to the entries just added.
        handle->Attach();
        m_handles.push_back(handle);
        // The end of a drag only measures the maximum anew; the border in force stays until the
        // next SetDistance.
        handle->DeformComplited = [this] { CurrectMaxBorder(); };
    }
}

QCoro::Task<void> MyGrid::CrateCollageWithImages(std::shared_ptr<Resources::Detail> detail, bool isgrid,
                                                 std::optional<IO::WFile> frame, int build)
{
    m_isGrid = isgrid;
    emit PropertyChanged(QStringLiteral("ControlsVisibility"));
    Clear();
    const std::shared_ptr<bool> alive = m_alive;
    if (!m_isGrid) {
        // Without a frame picture a free-form layout ends here, cleared and without Built.
        if (!frame)
            co_return;
        m_frameLoading = true;
        // A frame picture is large: it is decoded off the UI thread.
        const QString path = frame->FileFullPath();
        // The lambda copies the path, so the pool thread touches nothing of the grid.
        auto decoding = IO::Detail::RunOnPoolAsync([path] {
            QImageReader reader(path);
            reader.setAutoTransform(true);
            return reader.read();
        });
        // A frame that cannot be read leaves the canvas without boxes.
        QImage picture = co_await decoding;
        // The flag is tested first, since m_build is itself a member of the grid. A newer Create
        // has reset m_frameLoading for its own build, so a stale one must leave it alone.
        if (!*alive || build != m_build)
            co_return;
        m_frameLoading = false;
        if (picture.isNull())
            co_return;
        SetSize(picture.width(), picture.height());
        m_framePicture = std::move(picture);
    } else {
        const double w = detail->width;
        const double h = detail->height;
        // Here the numbers serve as a ratio only: 2000 by 1000 becomes 1024 by 512, and a missing
        // side gives a square.
        if (w == 0 || h == 0)
            SetSize(LongSide, LongSide);
        else if (w > h)
            SetSize(LongSide, h * LongSide / w);
        else
            SetSize(w * LongSide / h, LongSide);
    }
    // Boxes are given in the frame's own units: the record's longer side
    // where it names one, else a frame of FrameUnits.
    const double units = std::max(detail->width, detail->height) > 1 ? std::max(detail->width, detail->height) : FrameUnits;
    // A frame picture 1280 wide and 960 high with no size in the record gives 1280 / 640 = 2.
    const double scale = std::max(m_width, m_height) / units;
    // Create starts this task only if one of the two lists has boxes, so frame is set whenever
    // images is empty.
    const QList<Resources::ImageContainer>& boxes =
        !detail->images.isEmpty() ? detail->images : detail->frame->images;
    int n = 0;
    for (const Resources::ImageContainer& container : boxes) {
        if (!container.image)
            continue;
        const Resources::ImageInfo& b = *container.image;
        const QPointF centre(b.posX + b.width / 2, b.posY + b.height / 2);
        QTransform turn;
        // The last call applies first: shift the centre to the origin, turn, shift back. A box of
        // 100 by 50 at (0, 0) turned by 90 degrees has its first corner at (75, -25).
        turn.translate(centre.x(), centre.y()).rotate(b.angle).translate(-centre.x(), -centre.y());
        const std::vector<QPointF> corners{turn.map(QPointF(b.posX, b.posY)), turn.map(QPointF(b.posX, b.posY + b.height)),
                                           turn.map(QPointF(b.posX + b.width, b.posY + b.height)),
                                           turn.map(QPointF(b.posX + b.width, b.posY))};
        auto* cell = new CollageShapeItem(corners, QSizeF(scale, scale), this);
        cell->Z = n;
        cell->setZValue(n);
        m_cells.push_back(cell);
        ++n;
    }
    ApplySettings();
    update();
    emit Built();
}

void MyGrid::AutoInit(const Photos& photos)
{
    const QList<CollageShapeItem*> cells = Cells();
    const int build = m_build;
    // Photo i goes to cell i; surplus photos are ignored and surplus cells are left as they are.
    for (int i = 0; i < photos.size() && i < cells.size(); ++i) {
        CollageShapeItem* cell = cells[i];
        cell->SetFile(photos[i].File);
        cell->SetOriginSource(photos[i].OriginSource);
        m_oroginSources.push_back(photos[i].OriginSource);
        // Counted before the task starts, because a load that ends at once lowers the count within
        // the next call.
        ++m_pendingLoads;
        FireAndForget(LoadInto(cell, photos[i].File, build));
    }
}

QCoro::Task<void> MyGrid::LoadInto(QPointer<CollageShapeItem> cell, IO::WFile file, int build)
{
    const std::shared_ptr<bool> alive = m_alive;
    QImage picture;
    try {
        auto opening = Controls::ChoosePicExt::OpenAsScalledImageAsync(file);
        picture = co_await opening;
    } catch (const std::exception&) {
        // A picture that cannot be read leaves its cell empty.
    }
    if (!*alive)
        co_return;
    // Create has set the count to 0 for its own loads, so a load from an older build must not
    // lower it. A failed read still counts as finished.
    if (build == m_build) {
        --m_pendingLoads;
        if (cell && !picture.isNull())
            cell->SetBitmapSource(std::move(picture));
    }
}

void MyGrid::SetRadius(double value)
{
    // Stored outside a grid as well, so that ApplySettings can hand it to the next grid.
    m_rad = value;
    if (!m_isGrid)
        return;
    for (CollageShapeItem* cell : Cells())
        cell->SetRadius(value / 100);
}

void MyGrid::SetDistance(double value)
{
    m_delta = value;
    CurrectMaxBorder();
    // The distance is a share of the largest border: 0.25 of 80 gives 20. The maximum is measured
    // just before, as a handle may have changed the cells.
    m_currentBorder = m_delta * m_maxborder;
    if (!m_isGrid)
        return;
    for (CollageShapeItem* cell : m_cells)
        cell->SetBorder(m_currentBorder);
    for (ItemDeformer* handle : m_handles)
        handle->SetBorder(m_currentBorder);
}

void MyGrid::CurrectMaxBorder()
{
    double m = std::numeric_limits<double>::max();
    for (const CollageShapeItem* cell : Cells())
        m = std::min(m, cell->MaxBorder());
    // The cells are measured with the present border on them, so it is added back: 40 reported
    // under a border of 40 gives 80.
    m_maxborder = m + m_currentBorder;
}

void MyGrid::SetDefVis(bool visible)
{
    m_defvis = visible;
    for (ItemDeformer* handle : Handles())
        handle->setVisible(visible);
}

void MyGrid::SetSelectedControl(CollageShapeItem* cell)
{
    if (cell == m_sc)
        return;
    if (m_sc)
        m_sc->SetIsSelected(false);
    m_sc = cell;
    if (m_sc)
        m_sc->SetIsSelected(true);
    emit PropertyChanged(QStringLiteral("SelectionVisibility"));
}

void MyGrid::SetMouseEnterItem(CollageShapeItem* cell)
{
    // A cell already under the pointer when the copy is lifted therefore stays undimmed until the
    // pointer leaves it and returns.
    if (cell == m_mouseenteritem)
        return;
    if (m_mouseenteritem)
        m_mouseenteritem->setOpacity(1.0);
    m_mouseenteritem = cell;
    if (cell && m_IC && m_IC->IsMooving())
        cell->setOpacity(0.5);
}

CollageShapeItem* MyGrid::CellAt(QPointF p) const
{
    CollageShapeItem* found = nullptr;
    // Overlapping cells resolve to the topmost; at equal z the later one in the list wins.
    for (CollageShapeItem* cell : Cells())
        if (cell->isVisible() && cell->Outline().contains(p) && (!found || cell->zValue() >= found->zValue()))
            found = cell;
    return found;
}

void MyGrid::TrackPointer(QPointF p)
{
    SetMouseEnterItem(CellAt(p));
}

void MyGrid::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    TrackPointer(event->pos());
}

void MyGrid::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    TrackPointer(event->pos());
    m_pressed = true;
    m_manipulating = false;
    m_lastPoint = event->pos();
    m_pointerPresseItem = nullptr;
    // With nothing selected, a press on a photo selects it and lifts nothing, so the same gesture
    // can go on as a pan. An empty cell is only remembered, and the release asks for a photo if it
    // is still over that cell.
    if (!m_sc) {
        if (m_mouseenteritem && m_mouseenteritem->HasPicture())
            SetSelectedControl(m_mouseenteritem);
        else
            m_pointerPresseItem = m_mouseenteritem;
        return;
    }
    if (m_IC) {
        m_IC->Stop();
        m_IC = nullptr;
    }
    // The selected cell's photo is lifted wherever the press lands. What follows decides its
    // meaning: an early release is a tap, an early move a pan, a move after the fade carries the
    // photo.
    m_IC = m_staticIC->Crate(m_sc->BitmapSource(), event->pos());
}

void MyGrid::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed)
        return;
    TrackPointer(event->pos());
    const QPointF delta = event->pos() - m_lastPoint;
    // Once passed, the slop is not tested again in this gesture. Because m_lastPoint stays put
    // until then, moves of 3 and 4 pixels in one direction pan by the full 7.
    if (!m_manipulating && QLineF(event->buttonDownPos(Qt::LeftButton), event->pos()).length() < TapSlop)
        return;
    m_manipulating = true;
    m_lastPoint = event->pos();
    if (!m_IC && m_sc) {
        if (m_sc->HasPicture()) {
            m_sc->ManipulationDelta(delta, 1, 0);
            m_sc->SetGhostVisible(true);
        }
    } else if (m_IC && !m_IC->IsMooving()) {
        // Moved before the photo was lifted: this gesture pans instead.
        m_IC->Stop();
        m_IC = nullptr;
    } else if (m_IC) {
        m_IC->MoveTo(event->pos());
    }
}

void MyGrid::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The cell under the pointer is brought up to date first, since the outcome depends on it.
    TrackPointer(event->pos());
    m_pressed = false;
    m_manipulating = false;
    ManipulationComplated();
}

void MyGrid::ManipulationComplated()
{
    // No copy means a first press or a pan, a copy still fading means a tap made with a selection
    // in place, and a finished one means a drop.
    if (!m_IC) {
        if (m_sc && m_sc->HasPicture()) {
            // A pan, or the press that selected it.
        } else if (!m_mouseenteritem) {
            SetSelectedControl(nullptr);
        } else if (m_mouseenteritem == m_pointerPresseItem) {
            AskForPhoto(m_mouseenteritem);
        }
    } else if (!m_IC->IsMooving()) {
        if (!m_mouseenteritem)
            SetSelectedControl(nullptr);
        else if (m_mouseenteritem->HasPicture())
            SetSelectedControl(m_mouseenteritem == m_sc ? nullptr : m_mouseenteritem);
        else
            AskForPhoto(m_mouseenteritem);
        m_IC->Stop();
        m_IC = nullptr;
    } else {
        if (m_mouseenteritem && m_sc) {
            CollageShapeItem* target = m_mouseenteritem;
            Swap(m_sc, target);
            // The selection follows the photo to its new cell. A drop outside the cells swaps
            // nothing and keeps the selection.
            SetSelectedControl(target);
        }
        m_IC->Stop();
        m_IC = nullptr;
    }
    if (m_sc)
        m_sc->SetGhostVisible(false);
    // The dimming is otherwise undone only when the pointer moves to another cell, so the drop
    // target needs it here.
    if (m_mouseenteritem)
        m_mouseenteritem->setOpacity(1.0);
    emit GestureEnded();
}

void MyGrid::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (!m_sc || !m_sc->HasPicture())
        return;
    event->accept();
    const int d = event->delta();
    // The two keys are tested independently, so holding both scales and turns in one step; a notch
    // of 120 scales by 1.1.
    if (event->modifiers() & Qt::ControlModifier)
        m_sc->Scale(d / 1200.0 + 1.0);
    if (event->modifiers() & Qt::AltModifier)
        m_sc->StepRotation(d);
}

void MyGrid::AskForPhoto(CollageShapeItem* cell)
{
    // Remembers which cell asked, because the choice arrives later, through the pipe that
    // onActivate reads. SelectPhoto, when set, takes the place of the chooser.
    m_gi = cell;
    if (SelectPhoto) {
        SelectPhoto();
        return;
    }
    PhotoSelector::OpenChooser(PhotoPipe(), this, [this] { FireAndForget(onActivate()); });
}

IO::Pipe<IO::WFile> MyGrid::PhotoPipe()
{
    // AskForPhoto and onActivate both get their pipe here, so they agree on its name.
    return IO::Pipe<IO::WFile>(QStringLiteral("photo select colllage"));
}

QCoro::Task<void> MyGrid::onActivate()
{
    const IO::Pipe<IO::WFile> pipe = PhotoPipe();
    if (pipe.IsEmpty())
        co_return;
    const IO::WFile chosen = pipe.Read();
    // Emptied at once, so that a further activation does not take the same choice again.
    pipe.Clear();
    // Copied before the first wait, as another tap or a rebuild can change m_gi meanwhile; the
    // pointer turns null if the cell is deleted.
    const QPointer<CollageShapeItem> cell = m_gi;
    const std::shared_ptr<bool> alive = m_alive;
    try {
        // The chosen file may be the user's own: the half-size picture the
        // cell shows goes into a copy of ours.
        auto decoding = EditorComponent::DecodeUprightAsync(chosen);
        const QImage decoded = co_await decoding;
        const QSize largest = QuorbelConst::ImageMaxSize(double(decoded.width()) / decoded.height(), false);
        // The target size already comes from the picture's own ratio, so ignoring the ratio here
        // does not distort it beyond rounding.
        const QImage half = decoded.scaled(largest / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        auto saving = SaveToTempPngAsync(half);
        IO::WFile copy = co_await saving;
        // These belong to the chosen file, not to the pixels saved, so they are carried over by
        // hand.
        copy.OriginSources = chosen.OriginSources;
        copy.IsSticker = chosen.IsSticker;
        auto preview = Controls::CollageFunctions::CanvasBitmapFrom(copy);
        const QImage canvas = co_await preview;
        auto opening = Controls::ChoosePicExt::OpenAsScalledImageAsync(copy);
        QImage picture = co_await opening;
        // One check after the last wait is enough, since the steps before it work on local values
        // only.
        if (!*alive || !cell)
            co_return;
        cell->SetBitmapSource(std::move(picture));
        cell->SetFile(copy);
        cell->SetOriginSource(copy.OriginSources);
        m_oroginSources.push_back(copy.OriginSources);
        SetSelectedControl(cell);
        if (m_isGrid && PagePhotos) {
            PagePhotos->prepend(Resources::CollageImageItem{canvas, copy.OriginSources, copy, {}});
            if (PhotosChanged)
                PhotosChanged();
        }
    } catch (const std::exception&) {
        // A picture that cannot be read leaves the cell empty.
        co_return;
    }
    // Tested again because the signal and the callback above run outside code, which may delete
    // the grid.
    if (*alive && CollagePointerReleaseAction)
        CollagePointerReleaseAction();
}

void MyGrid::Swap(CollageShapeItem* a, CollageShapeItem* b)
{
    // Both pictures are taken out before either is put back, or the first write would lose one of
    // them. Cell shapes and borders stay where they are.
    CellPicture first = a->Picture();
    CellPicture second = b->Picture();
    a->SetPicture(std::move(second));
    b->SetPicture(std::move(first));
}

void MyGrid::Shuffle()
{
    QList<CollageShapeItem*> candidates;
    for (CollageShapeItem* cell : Cells())
        if (cell->isVisible())
            candidates.push_back(cell);
    std::mt19937 rand(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const auto take = [&candidates, &rand] {
        std::uniform_int_distribution<qsizetype> pick(0, candidates.size() - 1);
        return candidates.takeAt(pick(rand));
    };
    // Each round removes two random cells from the list, so none is swapped twice: five visible
    // cells make two swaps and one keeps its photo. The condition also keeps take from being
    // called on an empty list.
    while (candidates.size() > 1) {
        CollageShapeItem* a = take();
        CollageShapeItem* b = take();
        Swap(a, b);
    }
    SetSelectedControl(nullptr);
}

void MyGrid::Delete()
{
    if (!m_sc)
        return;
    if (PagePhotos) {
        // Read while the cell still has its file, which is cleared further down. Every page photo
        // with the same path goes, duplicates included.
        const std::optional<IO::WFile> file = m_sc->File();
        Photos kept;
        for (const Resources::CollageImageItem& photo : *PagePhotos)
            if (!SameFile(photo.File, file))
                kept.push_back(photo);
        *PagePhotos = kept;
        if (PhotosChanged)
            PhotosChanged();
    }
    m_sc->SetBitmapSource(QImage());
    // Removes a single entry, as another cell may use the same source, and must run before the
    // cell's own source is cleared.
    m_oroginSources.removeOne(m_sc->OriginSource());
    m_sc->SetFile(std::nullopt);
    m_sc->SetOriginSource(QString());
    SetSelectedControl(nullptr);
}

void MyGrid::Mirror()
{
    if (m_sc)
        m_sc->Mirror();
}

void MyGrid::Rotate()
{
    if (m_sc)
        m_sc->Rotate();
}

QString MyGrid::GetSources() const
{
    return m_oroginSources.join(QString());
}

void MyGrid::SetBackground(QColor color)
{
    m_background = color;
    // The picture would otherwise go on covering the new colour.
    m_backgroundPicture = QImage();
    update();
}

void MyGrid::SetBackgroundPicture(QImage picture)
{
    m_backgroundPicture = std::move(picture);
    update();
}

QImage MyGrid::Render(QSize size) const
{
    QImage output(size, QImage::Format_ARGB32_Premultiplied);
    output.fill(m_background);
    QPainter painter(&output);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on drawing is in canvas units: a canvas of 1024 by 768 rendered at 2048 by 1536
    // gets a factor of 2. The axes are scaled apart, so a size of another ratio stretches the
    // result.
    painter.scale(size.width() / m_width, size.height() / m_height);
    DrawCover(painter, m_backgroundPicture, boundingRect());
    if (!m_framePicture.isNull())
        painter.drawImage(boundingRect(), m_framePicture);
    QList<CollageShapeItem*> cells = Cells();
    // Cells are painted by hand in Z order, with equal values in list order. Handles and the
    // lifted copy are not painted, so they do not appear in the output.
    std::stable_sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Z < b->Z; });
    for (const CollageShapeItem* cell : cells)
        if (cell->isVisible())
            cell->PaintContent(painter, false);
    return output;
}

} // namespace Quorbel::Editor::Collage
