/*
 * Turns gestures on a picture into press, move and release calls on a motion surface, with options
 * for the number of shapes, the path and the blending. The first activation opens the picture and
 * makes the surface; without one, the handlers that need it return early. The ZoomTransform button
 * decides whether a gesture edits the motion or zooms and pans the view. After some releases the
 * dt timer keeps redrawing until the surface says it has finished. Save writes the result to
 * DestinationPipe and then releases the surface, after which the page can no longer draw.
 */
#include "editor/toolpages/motion/Driftel.h"

#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/toolpages/SideAdSections.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

constexpr int HintMs = 4000;
constexpr int StartCount = 6;
constexpr QSize MagnifierSize(100, 100);
// Where the finger's point sits in the magnifier: lower at the press, so that
// the finger does not hide it, in the middle while the outline is drawn.
constexpr QPointF PressAnchor(50, 100);
constexpr QPointF DragAnchor(50, 50);

} // namespace

MotionMagnifier::MotionMagnifier(QWidget* parent) : QWidget(parent)
{
    // The magnifier lies over the panel, so gestures have to pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(MagnifierSize);
}

// Draws the surface image shifted by Offset, so that a chosen point lands at a chosen place in the
// small window. At scale 1, with the finger at (120, 80) and the anchor at (50, 50), Offset is
// (-70, -30) and the point under the finger appears in the middle.
void MotionMagnifier::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1e, 0x1e, 0x1e));
    painter.scale(Scale, Scale);
    if (!Source.isNull())
        painter.drawImage(Offset, Source);
    // The border is drawn unscaled. Its rectangle is inset by one pixel so that the two-pixel pen
    // stays wholly inside the widget.
    painter.resetTransform();
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

Driftel::Driftel(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
}

Driftel::~Driftel() = default;

void Driftel::InitializeComponent()
{
    setObjectName(QStringLiteral("Driftel"));
    const ToolPageLayout frame = ToolPageLayout::Build(*this);
    editor_close = frame.Close;
    done = frame.Done;
    // A tool button: the theme marks a checked one, so the mode shows.
    ZoomTransform = new QToolButton(frame.Root);
    ZoomTransform->setText(AppResources::gen_zoom_and_pan());
    ZoomTransform->setObjectName(QStringLiteral("ZoomTransform"));
    ZoomTransform->setCheckable(true);
    ThemeIcon::Dress(*ZoomTransform, QStringLiteral("zoom-in"));
    // Placed just before Done in the header.
    frame.Header->insertWidget(frame.Header->indexOf(done), ZoomTransform);

    Driftel_Page = new QWidget(frame.Root);
    Driftel_Page->setObjectName(QStringLiteral("Driftel_Page"));
    Driftel_Page->setMinimumSize(200, 200);
    // Resizes of the panel reach MotionPage_SizeChanged through eventFilter.
    Driftel_Page->installEventFilter(this);
    adSections = new SideAdSections(frame, Driftel_Page, *this);
    auto* area = new QGridLayout(Driftel_Page);
    area->setContentsMargins(0, 0, 0, 0);
    Image = new Platform::ImageView(Driftel_Page);
    Image->SetStretch(Platform::Stretch::Fill);
    // The panel takes the input; the image only shows the surface.
    Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    area->addWidget(Image, 0, 0);
    infoArea = new QLabel(AppResources::motion_outline_hint(), Driftel_Page);
    infoMove = new QLabel(AppResources::motion_drag_hint(), Driftel_Page);
    for (QLabel* hint : {infoArea, infoMove}) {
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        hint->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 160); color: white; padding: 6px;"));
        area->addWidget(hint, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    }
    infoArea->hide();
    infoMove->hide();
    rect = new MotionMagnifier(Driftel_Page);
    rect->move(8, 8);
    rect->hide();

    SettingsGrid = new QWidget(frame.Root);
    SettingsGrid->setObjectName(QStringLiteral("SettingsGrid"));
    auto* settings = new QHBoxLayout(SettingsGrid);
    sliderContol = new Controls::SliderControl(SettingsGrid);
    sliderContol->SetTitle(AppResources::motion_count());
    sliderContol->SetMinValue(1);
    sliderContol->SetMaxValue(50);
    sliderContol->PropsSlider->SetMinimum(1);
    sliderContol->PropsSlider->SetMaximum(50);
    sliderContol->PropsSlider->SetValue(StartCount);
    settings->addWidget(sliderContol, 1);
    LinerRbtn = new QRadioButton(AppResources::motion_straight(), SettingsGrid);
    LinerRbtn->setObjectName(QStringLiteral("LinerRbtn"));
    FreeRbtn = new QRadioButton(AppResources::motion_free(), SettingsGrid);
    // The four radio buttons share one parent, and without groups Qt would treat them as a single
    // exclusive set. Two groups let the user pick a path and a blend independently.
    auto* paths = new QButtonGroup(this);
    paths->addButton(LinerRbtn);
    paths->addButton(FreeRbtn);
    Normal = new QRadioButton(AppResources::option_normal(), SettingsGrid);
    Normal->setObjectName(QStringLiteral("Normal"));
    Add = new QRadioButton(AppResources::btn_add_people(), SettingsGrid);
    Add->setObjectName(QStringLiteral("Add"));
    auto* blends = new QButtonGroup(this);
    blends->addButton(Normal);
    blends->addButton(Add);
    Normal->setChecked(true);
    for (QWidget* option : {static_cast<QWidget*>(LinerRbtn), static_cast<QWidget*>(FreeRbtn),
                            static_cast<QWidget*>(Normal), static_cast<QWidget*>(Add)})
        settings->addWidget(option);
    frame.Column->addWidget(SettingsGrid);
    // The options stay hidden until a release shows that there is something to adjust, or until
    // zoom mode is switched off.
    SettingsGrid->hide();

    dt = new QTimer(this);
    dt->setInterval(RedrawIntervalMs);
    timer1 = new QTimer(this);
    timer2 = new QTimer(this);
    for (QTimer* hint : {timer1, timer2}) {
        hint->setInterval(HintMs);
        // A hint goes away once; without this the timer would keep firing every four seconds.
        hint->setSingleShot(true);
    }
    connect(timer1, &QTimer::timeout, infoArea, &QWidget::hide);
    connect(timer2, &QTimer::timeout, infoMove, &QWidget::hide);

    connect(editor_close, &QPushButton::clicked, this, &Driftel::close_Click);
    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(ZoomTransform, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            ZoomTransform_Checked();
        else
            ZoomTransform_Unchecked();
    });
    connect(LinerRbtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton_Linear();
    });
    connect(FreeRbtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton_Free();
    });
    // clicked comes from the user and not from setChecked, so checking Normal above sends nothing.
    // A click on the blend already chosen sends it again.
    for (QRadioButton* blend : {Normal, Add})
        connect(blend, &QRadioButton::clicked, this, [this, blend] { BlendButton_OnClick(blend); });
    connect(sliderContol, &Controls::SliderControl::OnValueChanged, this, [this] { PropsSlider_ValueChanged(); });
    // A tap on the slider sends the count again.
    connect(sliderContol->PropsSlider->InnerSlider(), &QSlider::sliderReleased, this,
            &Driftel::PropsSlider_ValueChanged);

    auto* input = Platform::InputEvents::Of(Driftel_Page);
    connect(input, &Platform::InputEvents::PointerPressed, this, &Driftel::Driftel_Page_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &Driftel::Driftel_Page_PointerMoved);
    connect(input, &Platform::InputEvents::PointerReleased, this, &Driftel::Driftel_Page_PointerReleased);
    // An exit ends the gesture as a release does; a cancel changes nothing.
    connect(input, &Platform::InputEvents::PointerExited, this, &Driftel::Driftel_Page_PointerReleased);
    connect(input, &Platform::InputEvents::ManipulationDelta, this, &Driftel::MotionPage_Delta);
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &Driftel::Driftel_PointerWheelChanged);
}

// Can run many times for one page. isFirst stays true until setup has succeeded, so settingUp is
// what stops a second activation from starting another setup during the wait. Later activations
// just show the current image again.
void Driftel::OnActivate()
{
    EditorComponent::OnActivate();
    if (isFirst && !settingUp) {
        settingUp = true;
        FireAndForget(SetUpAsync());
    }
    ShowSurface();
}

// Opens the picture, makes the surface and shows the outline hint. If anything throws, the
// half-made state is dropped, the user is told and the page returns to the editor.
QCoro::Task<void> Driftel::SetUpAsync()
{
    const QPointer<Driftel> self = this;
    try {
        // Read-only: a missing source is an error, never a new empty file.
        auto opening = SourceImageFile.OpenAsync();
        // The stream lives only to the end of this block, so the surface must not use the pointer
        // it was given after that.
        const std::unique_ptr<QIODevice> stream = co_await opening;
        if (!self)
            co_return;
        InitializeDX(*stream);
        isFirst = false;
        // The third argument is the phase of a gesture: 0 for a press, 1 for a move, 2 for a
        // release. This first press at the origin comes before any from the user.
        motion->OnPressed(0, 0, 0);
        Redraw();
        // The hint leaves after four seconds or at the first press, whichever comes first.
        infoArea->show();
        timer1->start();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Nothing to draw on: the user is told and the editor keeps its picture.
        motion.reset();
        isChange = false;
        ToolPageMessage::ShowCorruptedFile();
        LeaveToEditor();
    }
}

// Checks that the picture decodes, then makes the surface and gives it the picture, the panel's
// size and the path mode. An unreadable picture raises an exception, which SetUpAsync handles.
void Driftel::InitializeDX(QIODevice& stream)
{
    {
        QImageReader reader(&stream);
        reader.setAutoTransform(true);
        // size() ignores the orientation tag, so a quarter turn, in either direction, swaps width
        // and height. Save needs the upright size for its bitmap.
        frame = reader.size();
        if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
            frame.transpose();
        if (!frame.isValid() || frame.isEmpty() || !reader.canRead())
            throw std::runtime_error("the picture does not decode");
    }
    // The check above has read from the stream; the surface must begin at its start.
    stream.seek(0);
    if (layout())
        layout()->activate();
    MotionSurfaceSetup setup;
    // Taken from the panel's longer side: 1000 by 600 gives 4500.
    setup.size = int(4.5 * std::max(Driftel_Page->width(), Driftel_Page->height()));
    setup.imagewidth = float(frame.width());
    setup.imageheight = float(frame.height());
    setup.maxlength = MaxLength;
    // Held in a local until it has accepted the picture. If SetImageStream throws, motion stays
    // empty and the handlers still see no surface.
    std::unique_ptr<MotionSurface> surface = CreateSurface ? CreateSurface(setup) : MakeDriftelMotionSurface(setup);
    surface->SetImageStream(&stream);
    motion = std::move(surface);
    motion->Redrawn = [this] { ShowSurface(); };
    // Connected only now that a surface exists. The unique flag prevents a repeated call from
    // making each tick run twice.
    connect(dt, &QTimer::timeout, this, &Driftel::dt_Tick, Qt::UniqueConnection);
    motion->SizeChanged(float(Driftel_Page->width()), float(Driftel_Page->height()));
    Redraw();
    // Checking the button runs RadioButton_Linear through its signal, but a button already checked
    // emits none and needs the direct call. Both need motion to be set already.
    if (LinerRbtn->isChecked())
        RadioButton_Linear();
    else
        LinerRbtn->setChecked(true);
}

// The panel's image and the magnifier show the same picture, so they are updated together. The
// surface calls this through Redrawn when it draws by itself.
void Driftel::ShowSurface()
{
    if (!motion)
        return;
    const QImage surface = motion->Image();
    Image->SetSource(surface);
    rect->Source = surface;
    rect->update();
}

void Driftel::Redraw()
{
    if (!motion)
        return;
    motion->BeginDraw();
    motion->EndDraw();
    ShowSurface();
}

bool Driftel::IsRedrawTimerRunning() const
{
    return dt->isActive();
}

void Driftel::StopRedrawTimer()
{
    dt->stop();
}

bool Driftel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Driftel_Page && event->type() == QEvent::Resize)
        MotionPage_SizeChanged();
    return EditorComponent::eventFilter(watched, event);
}

void Driftel::MotionPage_SizeChanged()
{
    // Before the surface exists there is nothing to fit; it takes the size
    // the panel has when it is made.
    if (!motion)
        return;
    motion->SizeChanged(float(Driftel_Page->width()), float(Driftel_Page->height()));
    Redraw();
}

// The inner division is between whole numbers, so the factor moves in steps of 0.05. A delta of
// 120 gives 6 / 20 and a factor of 1.3, -120 gives 0.7, and less than 20 either way gives 1, which
// is no zoom.
double Driftel::WheelFactor(int delta)
{
    return 1 + (delta / 20) / 20.0;
}

void Driftel::Driftel_PointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    // Control must be the only modifier held; Control with Shift leaves the event to others.
    if (e.KeyModifiers != Qt::KeyboardModifiers(Qt::ControlModifier) || !motion)
        return;
    // Wheel zoom also switches the page to zoom mode, so the drags that follow pan the picture and
    // do not edit the motion.
    ZoomTransform->setChecked(true);
    const double factor = WheelFactor(e.Pointer.Properties.MouseWheelDelta);
    // Zooms about the middle of the panel, wherever the pointer is.
    motion->Zoom(factor, double(float(Driftel_Page->width()) / 2), double(float(Driftel_Page->height()) / 2));
    Redraw();
    scrollScale = factor;
    rect->Scale = 1 / factor;
    rect->update();
    e.Handled = true;
}

void Driftel::PropsSlider_ValueChanged()
{
    if (!motion)
        return;
    motion->SetShapesCount(int(sliderContol->PropsSlider->Value()));
    Redraw();
}

void Driftel::Driftel_Page_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    if (!motion)
        return;
    const Platform::PointerPoint point = e.GetCurrentPoint(Driftel_Page);
    // Keeps the pointers now down. In edit mode only a press that leaves exactly one in the list
    // starts a stroke, so a second finger does not restart it.
    pointerList[point.PointerId] = point;
    infoArea->hide();
    isPressed = true;
    // The surface must not go on drawing from the last release while a new gesture begins.
    StopRedrawTimer();
    if (ZoomTransform->isChecked())
        ZoomTranslateMode_OnPressed(point);
    else if (pointerList.size() == 1)
        MotionMode_OnPressed(point.Position);
}

// Serves zoom mode only; drags that edit the motion arrive through MotionPage_Delta. Moves without
// a press, such as a hovering mouse, are ignored.
void Driftel::Driftel_Page_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!motion || !isPressed || !ZoomTransform->isChecked())
        return;
    ZoomTranslate_OnMoved(e);
}

// Ends a gesture on release or when the pointer leaves the panel. Zoom mode forgets just this
// pointer, while edit mode finishes the stroke if it was the only one down.
void Driftel::Driftel_Page_PointerReleased(Platform::PointerRoutedEventArgs& e)
{
    if (!motion)
        return;
    const Platform::PointerPoint point = e.GetCurrentPoint(Driftel_Page);
    isPressed = false;
    if (ZoomTransform->isChecked())
        ZoomTranslate_Released(point.PointerId);
    else if (pointerList.size() == 1)
        MotionMode_Released(point.Position);
    // Emptied at the end, so that an exit following a release finds no pointer and does not finish
    // the same stroke twice.
    pointerList.clear();
}

// Prepares a new stroke but does not tell the surface yet; it hears of the press with the first
// drag step, in MotionPage_Delta.
void Driftel::MotionMode_OnPressed(QPointF p)
{
    isreleased = false;
    isMotion = false;
    // Puts the pressed point at the middle of the magnifier's lower edge: for a press at (120, 80)
    // the offset is (-70, 20). The magnifier itself is shown once dragging starts.
    rect->Offset = PressAnchor - p;
    rect->update();
    StopRedrawTimer();
}

void Driftel::MotionPage_Delta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!motion)
        return;
    SettingsGrid->hide();
    isChange = true;
    if (ZoomTransform->isChecked())
        return;
    infoMove->hide();
    const QPointF p = e.Position;
    // The first step of a stroke sends the press that MotionMode_OnPressed left out. isreleased
    // keeps steps that arrive after a finished motion from sending another press.
    if (!isMotion && !isreleased) {
        motion->OnPressed(p.x(), p.y(), 0);
        rect->show();
    }
    isMotion = true;
    // The magnifier helps with drawing the outline and is hidden again when the surface reports
    // motion mode.
    if (motion->MotionMode())
        rect->hide();
    motion->OnPressed(p.x(), p.y(), 1);
    Redraw();
    // The magnifier follows the finger, now with its point in the middle. This comes after Redraw,
    // so the window shows the new image.
    if (!motion->MotionMode()) {
        rect->Offset = DragAnchor - p;
        rect->update();
    }
}

// Ends the stroke on the surface first, because the questions that follow depend on the state the
// release leaves. Outside motion mode the dt timer goes on drawing; in motion mode the options
// appear at once.
void Driftel::MotionMode_Released(QPointF p)
{
    rect->hide();
    isMotion = false;
    motion->OnPressed(p.x(), p.y(), 2);
    if (!motion->MotionMode()) {
        dt->start();
    } else {
        SettingsGrid->show();
        isreleased = true;
    }
    // A closed outline brings up the options as well. The drag hint is shown for the first one
    // only, for four seconds or until the next drag.
    if (motion->GeometryIsFinished()) {
        SettingsGrid->show();
        if (isFirstTime) {
            isFirstTime = false;
            infoMove->show();
            timer2->start();
        }
    }
}

void Driftel::dt_Tick()
{
    if (!motion) {
        StopRedrawTimer();
        return;
    }
    // Once the surface has nothing more to show the timer rests until the
    // next release.
    if (motion->StopDraw()) {
        StopRedrawTimer();
        return;
    }
    Redraw();
}

// Also reached from the Control wheel, which checks the button in code.
void Driftel::ZoomTransform_Checked()
{
    SettingsGrid->hide();
}

void Driftel::ZoomTransform_Unchecked()
{
    SettingsGrid->show();
}

void Driftel::ZoomTranslateMode_OnPressed(const Platform::PointerPoint& point)
{
    // A pointer pressed again (a cancelled one keeps its entry) takes its new
    // place; a third finger is not tracked.
    if (pointers.size() < 2 || pointers.count(point.PointerId)) {
        // Both maps start from the same sample, so a finger that has not moved yet adds nothing to
        // the first zoom step.
        pointers[point.PointerId] = point;
        oldPoints[point.PointerId] = point;
    }
    // The start point for panning with one finger.
    translateOldPoint = point.Position;
}

// With two tracked fingers the gesture is a pinch; otherwise the picture is panned by the
// pointer's movement.
void Driftel::ZoomTranslate_OnMoved(const Platform::PointerRoutedEventArgs& e)
{
    const Platform::PointerPoint cur = e.GetCurrentPoint(Driftel_Page);
    if (pointers.size() == 2) {
        if (!pointers.count(cur.PointerId))
            return;
        // A finger held still raises no move of its own: its sample of this
        // input frame comes with the moving one's.
        for (const Platform::PointerPoint& still : e.GetStillPoints(Driftel_Page)) {
            if (still.PointerId != cur.PointerId && pointers.count(still.PointerId)) {
                // The still finger's last sample becomes its old one and the new sample carries
                // the current frame's id, which ZoomAndTranslate needs to pair the two fingers.
                oldPoints[still.PointerId] = pointers[still.PointerId];
                pointers[still.PointerId] = still;
            }
        }
        ZoomAndTranslate(cur);
        return;
    }
    const QPointF p = cur.Position;
    // The picture is moved by half the pointer's distance: from 100 to 120 it shifts by 10. The
    // start point then moves along, so each step counts only its own movement.
    motion->Translate((p.x() - translateOldPoint.x()) * 0.5, (p.y() - translateOldPoint.y()) * 0.5);
    translateOldPoint = p;
    Redraw();
}

// Stores the moved finger's sample, then zooms and pans once both fingers have samples of the same
// input frame. If both move, the first event of a frame only stores its sample and the second does
// the work, so one frame is not applied twice.
void Driftel::ZoomAndTranslate(const Platform::PointerPoint& cur)
{
    const std::uint32_t id = cur.PointerId;
    // Stays equal to id if no second finger is found, which the check below uses to give up.
    std::uint32_t other = id;
    for (const auto& [key, point] : pointers) {
        if (key != id) {
            other = key;
            break;
        }
    }
    oldPoints[id] = pointers[id];
    pointers[id] = cur;
    if (other == id || pointers[other].FrameId != cur.FrameId || oldPoints.size() != 2)
        return;
    const QPointF p1 = cur.Position;
    const QPointF p2 = pointers[other].Position;
    const QPointF o1 = oldPoints[id].Position;
    const QPointF o2 = oldPoints[other].Position;
    const double d = DistanceBetweenPoints(p1, p2);
    const double d0 = DistanceBetweenPoints(o1, o2);
    // Fingers on the same spot give no usable ratio: a zero old distance would divide by zero, and
    // a zero new one would shrink the picture to nothing.
    if (d == 0 || d0 == 0)
        return;
    const QPointF m = TwoPointsMidpoint(p1, p2);
    const QPointF m0 = TwoPointsMidpoint(o1, o2);
    // The zoom is the ratio of the finger distances, so going from 100 to 150 apart gives 1.5,
    // about the new midpoint. The midpoint's own shift pans at half rate, as with one finger.
    motion->Zoom(d / d0, m.x(), m.y());
    motion->Translate((m.x() - m0.x()) * 0.5, (m.y() - m0.y()) * 0.5);
    Redraw();
}

// The release has also cleared isPressed, so a finger still down moves nothing until another
// press.
void Driftel::ZoomTranslate_Released(std::uint32_t pointerId)
{
    pointers.erase(pointerId);
    oldPoints.erase(pointerId);
}

double Driftel::DistanceBetweenPoints(QPointF p1, QPointF p2)
{
    return std::sqrt((p1.x() - p2.x()) * (p1.x() - p2.x()) + (p1.y() - p2.y()) * (p1.y() - p2.y()));
}

QPointF Driftel::TwoPointsMidpoint(QPointF p1, QPointF p2)
{
    return {(p1.x() + p2.x()) * 0.5, (p1.y() + p2.y()) * 0.5};
}

void Driftel::RadioButton_Linear()
{
    if (!motion)
        return;
    motion->SetMotionMode(true);
    Redraw();
}

void Driftel::RadioButton_Free()
{
    if (!motion)
        return;
    motion->SetMotionMode(false);
    Redraw();
}

// Works from the object names set in InitializeComponent, which stay the same in every language,
// unlike the button texts.
void Driftel::BlendButton_OnClick(QAbstractButton* sender)
{
    if (!motion)
        return;
    // The surface takes the drawing layer's blend numbers: Add is LinearDodge.
    const QString name = sender ? sender->objectName() : QString();
    if (name == QLatin1String("Normal"))
        motion->SetBlendMode(int(LumetraC::BlendModes::Normal));
    else if (name == QLatin1String("Add"))
        motion->SetBlendMode(int(LumetraC::BlendModes::LinearDodge));
    Redraw();
}

// Passes on three modes by name. For any other the surface keeps its blend and is merely redrawn.
void Driftel::BlendControl_OnSelectBlend(LumetraC::BlendModes mode)
{
    if (!motion)
        return;
    const QLatin1String name(LumetraC::BlendModeName(mode));
    if (name == QLatin1String("Normal"))
        motion->SetBlendMode(int(LumetraC::BlendModes::Normal));
    else if (name == QLatin1String("Screen"))
        motion->SetBlendMode(int(LumetraC::BlendModes::Screen));
    else if (name == QLatin1String("Multiply"))
        motion->SetBlendMode(int(LumetraC::BlendModes::Multiply));
    Redraw();
}

// Stops the timer and cuts its connection before the surface goes, so no tick can draw on released
// resources. A second call does no harm, because motion is then empty and the handlers return
// early.
void Driftel::Release()
{
    StopRedrawTimer();
    disconnect(dt, &QTimer::timeout, this, &Driftel::dt_Tick);
    if (motion)
        motion->ReleaseResources();
    // Nothing is called on a released surface.
    motion.reset();
}

// Writes the result if the outline is finished or the surface is in motion mode. With neither
// there is nothing to write, yet the page still releases its surface and returns true. False means
// that there was no surface or destination, that writing failed, or that the page was deleted
// meanwhile.
QCoro::Task<bool> Driftel::Save()
{
    if (!motion || !DestinationPipe)
        co_return false;
    const QPointer<Driftel> self = this;
    StopRedrawTimer();
    try {
        if (motion->GeometryIsFinished() || motion->MotionMode()) {
            // Sized to the upright picture, so the result does not depend on the panel's size.
            QImage bitmap(frame, QImage::Format_ARGB32);
            motion->Done(true);
            motion->GetBitmap(bitmap);
            auto saving = SaveToTempPngAsync(std::move(bitmap));
            IO::WFile file = co_await saving;
            if (!self)
                co_return false;
            // Carries the source's origins and sticker mark over to the new file before it is
            // moved away.
            file.OriginSources = SourceImageFile.OriginSources;
            file.IsSticker = SourceImageFile.IsSticker;
            DestinationPipe->Write(std::move(file));
        }
    } catch (const std::exception&) {
        // The surface is kept on this path, so the user can press Done again.
        if (self)
            ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
    if (!self)
        co_return false;
    Release();
    co_return true;
}

QCoro::Task<bool> Driftel::Close()
{
    const QPointer<Driftel> self = this;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    // Resources go only if the base class really left the page; a page that stays open still needs
    // its surface.
    if (self && left)
        Release();
    co_return left;
}

} // namespace Quorbel::Editor
