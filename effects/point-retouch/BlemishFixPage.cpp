/*
 * Lets the user drag a ring over the picture and, on release, runs the engine's blemish fix on the
 * spot under it. The ring's place is held twice: m_cursor is its offset from the canvas centre,
 * m_pictureCentre the same point in units of the picture as displayed. Press and move go through
 * cursorAndEkranManipul, which clamps the point, sets both and refreshes the magnifier. Release
 * goes to WorqReleas, which converts the point and the slider values to source pixels and enqueues
 * the work. A finished spot is recorded in three parallel lists, from which ReplayBody can heal
 * the first spots again on another image.
 */
#include "effects/point-retouch/BlemishFixPage.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "resources/Svg.h"
#include "resources/SvgPathElement.h"
#include "controls/sliders/SliderControl.h"
#include "effects-core/Const_String.h"
#include "effects/point-retouch/RetouchGeometry.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/ToolCanvas.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcBlemishFixPageCaught, "quorbel.effects.point-retouch")
} // namespace

namespace Quorbel::Editor::Effects {

using namespace RetouchGeometry;

namespace {

// The magnifier: the ring's square of the current result, drawn large.
class MagnifierItem final : public QGraphicsItem {
public:
    QImage picture;
    QRectF source;

    // The bounds are constant, so picture and source may change without prepareGeometryChange; an
    // update() is enough.
    QRectF boundingRect() const override { return {0, 0, MagnifierSide, MagnifierSide}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(boundingRect(), Qt::black);
        if (!picture.isNull() && !source.isEmpty())
            painter->drawImage(boundingRect(), picture, source);
        // A pen 2 wide reaches 1 to either side of its line, so the frame is inset by 1 to stay
        // within boundingRect.
        painter->setPen(QPen(Qt::white, 2));
        painter->drawRect(boundingRect().adjusted(1, 1, -1, -1));
    }
};

// The cast is unchecked: item must be the MagnifierItem that the constructor stored in rect.
MagnifierItem& Magnifier(QGraphicsItem* item)
{
    return *static_cast<MagnifierItem*>(item);
}

bool Blemish(Filterwerk::IEffectsWrapperStatics& engine, QImage& pixels, QPointF centre, int radius, int amount)
{
    // The engine copies its source before it writes, so one array serves as both.
    const int32_t result = engine.effect_blemishfix(
        uint32_t(pixels.sizeInBytes()), pixels.constBits(), pixels.width(), pixels.height(),
        uint32_t(pixels.sizeInBytes()), pixels.bits(), pixels.width(), pixels.height(), int32_t(centre.x()),
        int32_t(centre.y()), radius, amount, 1, 0, true, -1);
    return result >= 0;
}

} // namespace

BlemishFixPage::BlemishFixPage(QWidget* parent) : PointRetouchPage(parent)
{
    gridSettings = new EffectSettingsControl(LayoutRoot);
    column->addWidget(gridSettings);
    // The ring's path stays empty and hidden until OnPictureLoaded has a cursor shape. Its Z value
    // of 2 keeps it below the magnifier's 3 where the two overlap.
    myPath = gridImage->Scene()->addPath(QPainterPath(), QPen(Qt::white, 3), Qt::NoBrush);
    myPath->setZValue(2);
    myPath->setVisible(false);
    auto* magnifier = new MagnifierItem;
    magnifier->setZValue(3);
    magnifier->setVisible(false);
    // The scene takes ownership of the item; rect is only a way to reach it.
    gridImage->Scene()->addItem(magnifier);
    rect = magnifier;
}

BlemishFixPage::~BlemishFixPage() = default;

QCoro::Task<void> BlemishFixPage::OnPictureLoaded()
{
    const QPointer<BlemishFixPage> self = this;
    Quorbel::Svg::Svg cursor(QStringLiteral("ms-appx:///Assets/elipsBlemish.svg"), Quorbel::Svg::SVGFileType::SVG);
    try {
        co_await cursor.InitiazlieTask();
        if (!cursor.Paths().isEmpty())
            m_cursorShape = cursor.Paths().first()->Data();
    } catch (const std::exception& error) {
        qCInfo(lcBlemishFixPageCaught) << "BlemishFixPage::OnPictureLoaded carried on after"
                                       << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    if (m_cursorShape.isEmpty()) {
        // Without its cursor the page cannot show where it heals.
        QPainterPath circle;
        // The size of this circle does not matter, since PlaceRing stretches whatever shape it
        // gets to the ring's diameter.
        circle.addEllipse(QRectF(0, 0, 1, 1));
        m_cursorShape = circle;
    }
    // Row 0 is the radius and row 1 the amount. The slider handler and WorqReleas index
    // defaultValue by the same order, so the two must change together.
    gridSettings->InitSlider(std::vector<QString>{Const_String::radius(), Const_String::Amount()},
                             std::vector<float>{defaultValue[0], defaultValue[1]}, std::vector<int32_t>{100, 100},
                             std::vector<int32_t>{5, 0});
    for (Controls::SliderControl* row : gridSettings->slider)
        connect(row->PropsSlider, &Platform::Slider::ValueChanged, this,
                [this, row] { BlemishFixPage_ManipulationCompleted(row); });
    gridSettings->isNull();
    // The sliders are the page's whole point: the panel opens with it.
    if (gridSettings->toggleButton)
        gridSettings->toggleButton->setChecked(true);
    // The ring starts at the picture's centre.
    m_cursor = QPointF();
    // Going through the pointer's path also sets m_pictureCentre, which a bare PlaceRing would
    // leave unset.
    cursorAndEkranManipul(CanvasCentre());
    myPath->setVisible(true);
}

void BlemishFixPage::BlemishFixPage_ManipulationCompleted(Controls::SliderControl* row)
{
    const std::optional<std::size_t> index = SliderIndex(*gridSettings, row);
    if (!index || *index >= defaultValue.size())
        return;
    // Only later spots see the new value, because a queued one carries its own radius and amount.
    defaultValue[*index] = float(row->PropsSlider->Value());
    if (*index == 0 && defaultValue[0] > 0) {
        // The radius slider's value is used as the ring's diameter: at 40 the ring is 40 canvas
        // units across, and WorqReleas halves the value to get a radius.
        m_ringDiameter = defaultValue[0];
        PlaceRing();
    }
}

void BlemishFixPage::PlaceRing()
{
    // Empty bounds mean there is no usable shape yet, and the scaling below would divide by zero.
    const QRectF bounds = m_cursorShape.boundingRect();
    if (bounds.isEmpty())
        return;
    const QPointF centre = CanvasCentre() + m_cursor;
    // The transforms apply from left to right. With shape bounds of 10 by 10 at (5, 5), d = 40 and
    // a centre of (200, 100), the corner (5, 5) goes to (0, 0) and then (180, 80), while (15, 15)
    // ends at (220, 120).
    const double d = m_ringDiameter;
    // Stretched to fill the ring's square, as the cursor file may be any size.
    QTransform fill = QTransform::fromTranslate(-bounds.x(), -bounds.y())
                      * QTransform::fromScale(d / bounds.width(), d / bounds.height())
                      * QTransform::fromTranslate(centre.x() - d / 2, centre.y() - d / 2);
    myPath->setPath(fill.map(m_cursorShape));
}

void BlemishFixPage::cursorAndEkranManipul(QPointF pointer)
{
    const std::optional<ClampedCentre> clamped = ClampToPicture(PictureToCanvas(), PictureRect().size(), pointer);
    if (!clamped || m_ringDiameter <= 0)
        return;
    // Both forms of the centre are set together from one clamped point; changing one alone would
    // heal a different place from the one the ring shows.
    m_cursor = clamped->canvas - CanvasCentre();
    m_pictureCentre = clamped->picture;
    PlaceRing();

    auto& magnifier = Magnifier(rect);
    // The ring keeps its canvas size under zoom, so it covers less of the picture: 40 across at a
    // brushZoom of 2 spans 20 picture units, and half is 10.
    const double half = m_ringDiameter / 2 / brushZoom;
    // Taken anew each time, because a finished spot replaces _dest_image.
    magnifier.picture = _dest_image;
    // The namespace is spelled out because the member function MagnifierSource would otherwise
    // hide this one.
    magnifier.source = RetouchGeometry::MagnifierSource(m_pictureCentre - QPointF(half, half), m_ringDiameter,
                                                        scaleImgToWrt, brushZoom);
    const QSizeF canvas = gridImage->viewport()->size();
    const QSizeF side(MagnifierSide, MagnifierSide);
    // The top limit: the magnifier's upper edge on the canvas's.
    const QPointF offset = MagnifierOffset(m_cursor, side, QSizeF(m_ringDiameter, m_ringDiameter),
                                           PictureRect().size(), -canvas.height() / 2 + MagnifierSide / 2);
    // The offset is that of the magnifier's centre, but the item draws from its top left corner,
    // hence the half side taken off.
    magnifier.setPos(CanvasCentre() + offset - QPointF(MagnifierSide, MagnifierSide) / 2);
    magnifier.update();
}

QRectF BlemishFixPage::MagnifierSource() const
{
    return Magnifier(rect).source;
}

void BlemishFixPage::OnOnePointerPressed(const Platform::PointerRoutedEventArgs& e)
{
    addBrush = true;
    if (PictureRect().width() <= 0)
        return;
    // Must precede cursorAndEkranManipul, which uses this scale for the magnifier's source.
    scaleImgToWrt = _sours_image.width() / PictureRect().width();
    rect->setVisible(true);
    myPath->setVisible(true);
    const QPointF pointer = CanvasFromPage(e.GetCurrentPoint(this).Position);
    m_oldOffset = (pointer - (CanvasCentre() + m_cursor)).toPoint();
    cursorAndEkranManipul(pointer);
}

void BlemishFixPage::OnOnePointerMoved(const Platform::PointerRoutedEventArgs& e)
{
    if (!addBrush)
        return;
    // Every second move is dropped, and so is one that does not move the
    // ring by a whole unit: the magnifier redraws a large picture.
    if (worqFunction1 == 1) {
        worqFunction1 = 0;
        return;
    }
    worqFunction1 = 1;
    const QPointF pointer = CanvasFromPage(e.GetCurrentPoint(this).Position);
    const QPointF offset = pointer - (CanvasCentre() + m_cursor);
    const QPoint whole(int(offset.x()), int(offset.y()));
    if (whole == m_oldOffset)
        return;
    m_oldOffset = whole;
    rect->setVisible(true);
    myPath->setVisible(true);
    cursorAndEkranManipul(pointer);
}

void BlemishFixPage::OnPinchStarted()
{
    // With addBrush off, further moves are ignored and the release that ends the pinch heals
    // nothing.
    addBrush = false;
    rect->setVisible(false);
    myPath->setVisible(false);
}

void BlemishFixPage::OnPanned(QPointF delta)
{
    rect->setVisible(false);
    // The ring travels with the picture, so m_pictureCentre still names the same point and stays
    // as it is.
    m_cursor += delta;
    PlaceRing();
}

void BlemishFixPage::OnPictureResized(QSizeF old, QSizeF now)
{
    // Without an old size there is no ratio to scale by, and the division would be by zero.
    if (old.isEmpty() || now.isEmpty())
        return;
    // The ring stays over the same picture point.
    m_cursor = PictureToCanvas().map(m_pictureCentre * (now.width() / old.width())) - CanvasCentre();
    // Comes after m_cursor, which applies the ratio itself; the other way round it would count
    // twice. From a width of 400 to 800, a centre of (100, 50) becomes (200, 100).
    m_pictureCentre *= now.width() / old.width();
    PlaceRing();
}

void BlemishFixPage::OnSingleRelease(const Platform::PointerRoutedEventArgs&)
{
    rect->setVisible(false);
    if (addBrush)
        WorqReleas();
    addBrush = false;
}

void BlemishFixPage::WorqReleas()
{
    const QSizeF canvas = gridImage->viewport()->size();
    if (PictureRect().isEmpty() || canvas.isEmpty())
        return;
    const QPointF spot(_sours_image.width() / PictureRect().width() * m_pictureCentre.x(),
                       _sours_image.height() / PictureRect().height() * m_pictureCentre.y());
    myPath->setVisible(true);
    // The larger ratio is that of a picture fitted whole into the canvas. A source of 3000 by 2000
    // on a canvas of 1000 by 800 gives max(3, 2.5) = 3; a slider at 40 then makes 60 pixels, and a
    // brushZoom of 2 leaves a radius of 30.
    const double s = std::max(_sours_image.width() / canvas.width(), _sours_image.height() / canvas.height());
    const int radiusCursors = int(s * defaultValue[0] * 0.5);
    // The step keeps the radius the engine was given, so that an undo replays
    // the spot at its size also when it was healed zoomed in.
    const int radius = int(float(radiusCursors) / float(brushZoom));
    const int amount = int(defaultValue[1]);
    Filterwerk::IEffectsWrapperStatics* engine = CurrentEngine();
    // Spot, radius and amount are copied now, so moving the ring or a slider afterwards does not
    // alter this step. _dest_image is read only when this function is called.
    Enqueue({[this, engine, spot, radius, amount]() -> std::optional<Work> {
        return Work{_dest_image,
                    [engine, spot, radius, amount](QImage& pixels) {
                        return Blemish(*engine, pixels, spot, radius, amount);
                    },
                    [this, spot, radius, amount](QImage result) {
                        // The step is recorded in the same call that stores its picture, which
                        // keeps the lists and _dest_image in line.
                        listPoint.push_back(spot);
                        listRadius.push_back(radius);
                        listAmount.push_back(amount);
                        _dest_image = std::move(result);
                        ShowResult(_dest_image);
                    }};
    }});
}

// Needs at least one recorded step. The three lists share their index, so they shrink together;
// the picture itself is not touched here.
void BlemishFixPage::PopStep()
{
    listPoint.pop_back();
    listRadius.pop_back();
    listAmount.pop_back();
}

void BlemishFixPage::ClearSteps()
{
    listPoint.clear();
    listRadius.clear();
    listAmount.clear();
}

std::function<bool(QImage&)> BlemishFixPage::ReplayBody(std::size_t count)
{
    // Works on copies, so later changes to the lists do not reach a replay. The count must not
    // exceed the recorded steps; radii and amounts are copied whole, but only their first count
    // entries are read.
    return [engine = CurrentEngine(), points = std::vector<QPointF>(listPoint.begin(), listPoint.begin() + count),
            radii = listRadius, amounts = listAmount](QImage& pixels) {
        // Spots are healed in recorded order, as each works on the pixels the one before left. A
        // failure stops at once with the earlier spots already in pixels; a count of 0 leaves them
        // unchanged and succeeds.
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!Blemish(*engine, pixels, points[i], radii[i], amounts[i]))
                return false;
        }
        return true;
    };
}

} // namespace Quorbel::Editor::Effects
