/*
 * Lets the user paint over a picture and cuts the picture to the painted area. LoadState starts
 * PrepearObjects, which loads the picture and builds the drawing context, the engine and two
 * layers; until then null checks on swpPresenter and layerBrush turn early events away. Pointer
 * events from the work area reach the pressed, moved and released handlers, which feed a brush or
 * pan the view. Strokes set letRender, and the next rendering tick draws. Save runs Cut, which
 * points the same context at an off-screen image, so a refused or failed cut has to go through
 * RestoreScreen.
 */
#include "editor/toolpages/FreeCrop.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/toolpages/SideAdSections.h"
#include "editor/toolpages/FreeCropCut.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "lumetra/UImage.h"
#include "resources/StickersResourceManager.h"
#include "controls/panels/OptionPanelStyle.h"
#include "controls/panels/SlidingOptionsPanel.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/FreeCropBrush.h"
#include "platform/drawing/FreeCropBrushInfo.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/InputEvents.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcFreeCropCaught, "quorbel.editor.toolpages")
} // namespace

namespace Quorbel::Editor {
namespace {

// The page's brush settings panel, over the bottom of the work area, out of
// view until the user asks for it.
class FreeCropSizePanel final : public Controls::SlidingOptionsPanel {
public:
    explicit FreeCropSizePanel(QWidget* area) { AttachTo(area); }
};

// Opacity of the paint on screen, low enough for the picture to show through. Cut raises it to 1
// for the final render.
constexpr float MaskAlpha = 0.6f;
// Limits of scrollScale, applied to the wheel and passed to the pinch step. They multiply the
// fitted size, so 1 is the whole picture in view.
constexpr double MinZoom = 0.5;
constexpr double MaxZoom = 5.0;

// A ring of the brush's size.
class BrushPreview final : public QWidget {
public:
    // The ring lies over the middle of the work area, so it lets mouse events through to what is
    // below.
    explicit BrushPreview(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(255, 255, 255, 60));
        // Inset by 1 because half of the 2 wide pen falls outside the ellipse and would be clipped
        // at the widget's edge.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

FreeCropArea::FreeCropArea(FreeCrop& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    // Without tracking, Qt sends mouse moves while a button is held, which is all that painting
    // and panning need.
    setMouseTracking(false);
}

void FreeCropArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Can run before the picture is loaded; the page's handler checks for that.
    m_page.SwpAreaGrid_SizeChanged();
}

FreeCrop::FreeCrop(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
    loadingGrid->SetIsVisible(true);
    // Nothing painted, nothing to cut: Done waits for the first stroke.
    DeleteBtn->setEnabled(false);
    done->setEnabled(false);
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

FreeCrop::~FreeCrop()
{
    // The rendering callback holds a bare this, so it has to stop before the objects it draws with
    // are released.
    m_rendering.Reset();
    // The engine objects go before the panel they show on.
    swpPresenter.reset();
    drawEngine.reset();
    drawingContext.reset();
    freeCropImage.reset();
    layerBrush.reset();
    currentUImage.reset();
    cropUImage.reset();
}

void FreeCrop::InitializeComponent()
{
    const ToolPageLayout frame = ToolPageLayout::Build(*this);
    ParentGrid = frame.Root;
    QVBoxLayout* layout = frame.Column;
    editor_close = frame.Close;
    done = frame.Done;

    SwpAreaGrid = new FreeCropArea(*this, ParentGrid);
    // What a screen reader says of the area one draws the cut's outline on.
    SwpAreaGrid->setAccessibleName(AppResources::gen_photo());
    adSections = new SideAdSections(frame, SwpAreaGrid, *this);
    ConnectPointerInput();
    swpParentGrid = new QWidget(SwpAreaGrid);
    // The panel and its parent pass mouse events on to SwpAreaGrid, so pointer positions stay in
    // that widget's coordinates however the picture is zoomed or panned.
    swpParentGrid->setAttribute(Qt::WA_TransparentForMouseEvents);
    SwapChain = new LumetraC::SwapChainPanel(swpParentGrid);
    SwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    loadingGrid = new LoadingControl(SwpAreaGrid);
    pv = new BrushPreview(SwpAreaGrid);
    pv->hide();

    bottomPanel = new QWidget(ParentGrid);
    auto* bottom = new QHBoxLayout(bottomPanel);
    DrawBtn = ToolPageLayout::ModeButton(AppResources::gen_draw(), bottomPanel);
    EraseBtn = ToolPageLayout::ModeButton(AppResources::gen_erase(), bottomPanel);
    DragBtn = ToolPageLayout::ModeButton(AppResources::gen_move(), bottomPanel);
    DrawBtn->setChecked(true);
    DeleteBtn = new QPushButton(AppResources::gen_delete(), bottomPanel);
    sizegr = new FreeCropSizePanel(SwpAreaGrid);
    sizeContol = new Controls::SliderControl(sizegr);
    sizeContol->SetMinValue(1);
    sizeContol->SetMaxValue(100);
    sizeContol->PropsSlider->SetMinimum(1);
    sizeContol->PropsSlider->SetMaximum(100);
    // Set after the range, so that it is not clamped to an earlier one, and before ValueChanged is
    // connected, so that the starting value does not run the handler.
    sizeContol->PropsSlider->SetValue(brushsize);
    sizeContol->SetTitle(ToolPageMessage::Text("effect_param_size", "Size"));
    for (QWidget* w : std::initializer_list<QWidget*>{DrawBtn, EraseBtn, DragBtn, DeleteBtn})
        bottom->addWidget(w);
    bottom->addStretch(1);
    Controls::OptionPanelStyle::Apply(sizegr, {sizeContol});
    layout->addWidget(bottomPanel);

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(editor_close, &QPushButton::clicked, this, &FreeCrop::close_Click);
    connect(DrawBtn, &QToolButton::clicked, this, &FreeCrop::DrawBtn_OnClick);
    connect(EraseBtn, &QToolButton::clicked, this, &FreeCrop::EraseBtn_Click);
    // Listens to toggled rather than clicked, because the wheel handler checks this button from
    // code and DragBtn_Checked must run then too.
    connect(DragBtn, &QToolButton::toggled, this, [this](bool checked) {
        if (checked)
            DragBtn_Checked();
    });
    connect(DeleteBtn, &QPushButton::clicked, this, &FreeCrop::DeleteBtn_Click);
    // The brush is always the size the slider shows; while the slider is held
    // the preview shows it.
    connect(sizeContol->PropsSlider, &Platform::Slider::ValueChanged, this, [this](double, double value) {
        brushsize = value;
        ShowPreview();
    });
    QSlider* inner = sizeContol->PropsSlider->InnerSlider();
    connect(inner, &QSlider::sliderPressed, this, [this] {
        pv->show();
        ShowPreview();
    });
    connect(inner, &QSlider::sliderReleased, pv, &QWidget::hide);
}

void FreeCrop::ShowPreview()
{
    // The ring is in display units, as brushsize is; BrushWidth converts the same value for the
    // engine, so the two agree at any zoom. Size 50 in an 800 by 600 area gives a 50 by 50 ring at
    // (375, 275).
    const int size = static_cast<int>(std::lround(brushsize));
    pv->setGeometry((SwpAreaGrid->width() - size) / 2, (SwpAreaGrid->height() - size) / 2, size, size);
    pv->raise();
}

void FreeCrop::LoadState(LoadStateEventArgs&)
{
    // Loading goes on in the background while loadingGrid covers the wait.
    FireAndForget(PrepearObjects());
}

QCoro::Task<void> FreeCrop::PrepearObjects()
{
    // The page can be destroyed while the load is awaited. The new objects therefore stay in
    // locals, and self is tested before any member is touched again.
    const QPointer<FreeCrop> self = this;
    auto context = std::make_shared<LumetraC::DrawingContext>();
    auto picture = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    try {
        // A failed load is logged and falls through to the IsLoaded test below, so an exception
        // and an empty picture end the same way: a message and a return to the editor.
        co_await picture->LoadAsync(SourceImageFile, *context);
    } catch (const std::exception& error) {
        qCInfo(lcFreeCropCaught) << "FreeCrop::PrepearObjects carried on after"
                                 << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    loadingGrid->SetIsVisible(false);
    if (!picture->IsLoaded() || picture->InnerUImage()->PixelWidth() < 1) {
        ToolPageMessage::ShowCorruptedFile();
        LeaveToEditor();
        co_return;
    }
    // Nothing is awaited from here on, so no pointer or resize event can come between these
    // assignments and find the set half built.
    drawingContext = std::move(context);
    currentUImage = std::move(picture);
    layerWidth = currentUImage->InnerUImage()->PixelWidth();
    layerHeight = currentUImage->InnerUImage()->PixelHeight();

    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(layerWidth, layerHeight));
    drawingContext->Bind(swpPresenter);
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);

    brushInfo = std::make_shared<LumetraC::FreeCropBrushInfo>();
    freeCropImage = std::make_shared<LumetraC::Layer>();
    layerBrush = std::make_shared<LumetraC::Layer>();
    layerBrush->SetBlendMode(LumetraC::BlendModes::Normal);
    cropUImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    // The paint texture has the picture's own pixel size, so one texture coordinate means the same
    // spot in both layers. ToTexture relies on this.
    cropUImage->Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *drawingContext);
    layerBrush->SetTexture(cropUImage->InnerUImage());
    layerBrush->SetAlpha(MaskAlpha);
    // The fit is not worked out until SwpAreaGrid_SizeChanged below, so scale is still 1 here.
    // SwapChain_PointerPressed sets the width again before it makes a brush.
    brushInfo->BrushWidth = BrushWidth();
    brushInfo->ParentLayer = layerBrush;
    freeCropImage->SetTexture(currentUImage->InnerUImage());
    // The order of adding is the stacking order: picture first, paint above it. RestoreScreen has
    // to repeat it.
    drawEngine->AddLayer(freeCropImage);
    drawEngine->AddLayer(layerBrush);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    // Resizes that came before swpPresenter existed were dropped, so the first fit is made by
    // hand.
    SwpAreaGrid_SizeChanged();
    letRender = true;
}

void FreeCrop::CompositionTarget_Rendering()
{
    // Draws on request: however many brush points arrive between two ticks, they cost one Draw.
    if (!letRender || !drawEngine)
        return;
    drawEngine->Draw();
    letRender = false;
}

void FreeCrop::SwpAreaGrid_SizeChanged()
{
    // Until the presenter exists layerWidth and layerHeight are 0, and the fit would divide by
    // them.
    if (!swpPresenter)
        return;
    SetSwapChainSize();
}

void FreeCrop::SetSwapChainSize()
{
    const double a = SwpAreaGrid->width();
    const double b = SwpAreaGrid->height();
    // The smaller ratio keeps the whole picture in view. A 2000 by 1500 picture in a 1000 by 600
    // area has ratios 0.5 and 0.4, so scale is 0.4 and the fitted size 800 by 600. Zoom and pan
    // are kept apart from it and survive a resize.
    scale = std::min(a / layerWidth, b / layerHeight);
    width = layerWidth * scale;
    height = layerHeight * scale;
    PlaceSwapChain();
}

// The fitted picture, zoomed about the work area's centre and moved by the
// pan: what the view transform does to swpParentGrid.
void FreeCrop::PlaceSwapChain()
{
    // At zoom 2 a fitted width of 800 becomes 1600; in a 1000 wide area with no pan its left edge
    // lies at -300, so both sides overhang equally.
    const double w = width * scrollScale;
    const double h = height * scrollScale;
    const double x = (SwpAreaGrid->width() - w) / 2 + m_translateX;
    const double y = (SwpAreaGrid->height() - h) / 2 + m_translateY;
    swpParentGrid->setGeometry(QRectF(x, y, w, h).toRect());
    SwapChain->setGeometry(0, 0, swpParentGrid->width(), swpParentGrid->height());
}

QPointF FreeCrop::ToTexture(QPointF areaPosition) const
{
    // Takes off the placed corner, which already holds pan and zoom, then divides by the total
    // scale. With the corner at (100, 0), scale 0.4 and zoom 1, area point (300, 200) becomes
    // texture point (500, 500).
    const QPointF local = areaPosition - QPointF(swpParentGrid->geometry().topLeft());
    const double k = scale * scrollScale;
    return local / k;
}

float FreeCrop::BrushWidth() const
{
    // Dividing by both scales keeps a stroke the same size on screen at any zoom. Brush size 50 at
    // scale 0.4 is 125 texture pixels at zoom 1 and 62.5 at zoom 2.
    return static_cast<float>(brushsize / scrollScale / scale);
}

void FreeCrop::ConnectPointerInput()
{
    auto* input = Platform::InputEvents::Of(SwpAreaGrid);
    connect(input, &Platform::InputEvents::PointerPressed, this, [this](Platform::PointerRoutedEventArgs& e) {
        const Platform::PointerPoint point = e.GetCurrentPoint(SwpAreaGrid);
        // Recorded before the strokePointer test, which would otherwise turn the second finger of
        // a pinch away.
        if (DragBtn->isChecked() && point.DeviceType == Platform::PointerDeviceType::Touch)
            pinchRecords.Press(point);
        if (strokePointer)
            return; // a second finger pinches or does nothing; it never paints
        strokePointer = point.PointerId;
        // Touch and pen count as down by being pressed at all; a mouse needs its left button. A
        // right-button press therefore starts no stroke.
        const bool down = point.DeviceType != Platform::PointerDeviceType::Mouse || point.Properties.IsLeftButtonPressed;
        SwapChain_PointerPressed(point.Position, down);
    });
    connect(input, &Platform::InputEvents::PointerMoved, this, [this](Platform::PointerRoutedEventArgs& e) {
        // Comes before the pointer check, since moves of either finger drive the pinch, not just
        // those of the one held in strokePointer.
        if (DragBtn->isChecked() && pinchRecords.IsPinching()) {
            PinchStep(e);
            return;
        }
        const Platform::PointerPoint point = e.GetCurrentPoint(SwpAreaGrid);
        if (strokePointer != point.PointerId)
            return;
        const bool down = point.DeviceType != Platform::PointerDeviceType::Mouse || point.Properties.IsLeftButtonPressed;
        SwapChain_PointerMoved(point.Position, down);
    });
    connect(input, &Platform::InputEvents::PointerReleased, this, [this](Platform::PointerRoutedEventArgs& e) {
        // Done for whichever finger lifts, ahead of the pointer check, so that a pinch does not
        // outlast its second finger.
        pinchRecords.Forget();
        if (strokePointer != e.Pointer.PointerId)
            return;
        strokePointer.reset();
        SwapChain_PointerReleased();
    });
}

// The view as a render transform of the fitted picture about its centre,
// which is how PlaceSwapChain lays it out, so that the shared pinch step can
// zoom about the fingers and pan with them.
void FreeCrop::PinchStep(const Platform::PointerRoutedEventArgs& e)
{
    Platform::CompositeTransform view;
    view.CenterX = width / 2;
    view.CenterY = height / 2;
    view.ScaleX = view.ScaleY = scrollScale;
    view.TranslateX = m_translateX;
    view.TranslateY = m_translateY;
    // The placement is the corner of the fitted, unzoomed picture; the view transform then scales
    // about its centre. Fitted width 800 in a 1000 wide area starts at 100, and zoom 2 about 400
    // moves the edge to 100 + 400 - 800 = -300, the same as PlaceSwapChain gives.
    const PanelPlacement placement{{(SwpAreaGrid->width() - width) / 2, (SwpAreaGrid->height() - height) / 2}, {}};
    if (!pinchRecords.PointerMoved(e, SwpAreaGrid, view, placement, {MaxZoom, MinZoom}))
        return;
    // Copied back only after an accepted step, so a refused one leaves zoom and pan as they were.
    scrollScale = view.ScaleX;
    m_translateX = view.TranslateX;
    m_translateY = view.TranslateY;
    PlaceSwapChain();
}

void FreeCrop::SwapChain_PointerPressed(QPointF position, bool down)
{
    pointerPressed = true;
    // A press on the work area closes the brush settings in any mode, even when no stroke follows.
    sizegr->Hide();
    if (!down)
        return;
    if (DragBtn->isChecked()) {
        TranslateOldPoint = position;
        return;
    }
    if (!layerBrush)
        return;
    // brushInfo is one object used for all strokes, so width and mode are written to it before a
    // brush is made from it. The width is taken now because zoom, fit or slider may have changed
    // since the last stroke.
    brushInfo->BrushWidth = BrushWidth();
    std::shared_ptr<LumetraC::FreeCropBrush> brush;
    if (isDraw) {
        isChange = true;
        brushInfo->IsDraw = true;
        simpleBrush = std::make_shared<LumetraC::FreeCropBrush>(brushInfo);
        brush = simpleBrush;
    } else {
        brushInfo->IsDraw = false;
        simpleBrush1 = std::make_shared<LumetraC::FreeCropBrush>(brushInfo);
        brush = simpleBrush1;
    }
    // The first point is added at the press, so a tap without any movement still gives the brush a
    // point.
    brush->Add({ToTexture(position), -1});
    layerBrush->AddBrush(brush);
    EraseBtn->setEnabled(true);
    DeleteBtn->setEnabled(true);
    // The first stroke is what unlocks Done and Delete; Save reads the state of DeleteBtn to tell
    // whether there is anything to cut.
    done->setEnabled(true);
    letRender = true;
}

void FreeCrop::SwapChain_PointerMoved(QPointF position, bool down)
{
    if (!down || !pointerPressed)
        return;
    if (DragBtn->isChecked()) {
        // One-finger pan, kept within the picture's zoomed size.
        const double k = 1.75 / scrollScale;
        const QPointF d = position - TranslateOldPoint;
        // Takes the step, then undoes it if it went past either limit. With limit 500 and t at
        // 495, a step of 10 reaches 505 and falls back to 495. A t already above the limit, as
        // after zooming out, moves back by the size of each step.
        auto pan = [](double& t, double delta, double limit) {
            if (t <= limit)
                t += delta;
            if (t > limit)
                t -= std::abs(delta);
            if (t < -limit)
                t -= delta;
        };
        // The limit grows with the zoom, through both the placed size and k. A picture 875 wide at
        // zoom 1 may be panned by 500; at zoom 2 it is 1750 wide, k is 0.875 and the limit 2000.
        pan(m_translateX, d.x(), swpParentGrid->width() / k);
        pan(m_translateY, d.y(), swpParentGrid->height() / k);
        TranslateOldPoint = position;
        PlaceSwapChain();
        return;
    }
    // The press that began the stroke stored its brush under the same flag. It is null if no such
    // stroke has begun, for instance when the press came before the picture was loaded.
    const std::shared_ptr<LumetraC::FreeCropBrush>& brush = isDraw ? simpleBrush : simpleBrush1;
    if (!brush)
        return;
    brush->Add({ToTexture(position), -1});
    letRender = true;
}

void FreeCrop::SwapChain_PointerReleased()
{
    if (!DragBtn->isChecked()) {
        if (simpleBrush)
            simpleBrush->End();
        if (pointerPressed && simpleBrush1 && !isDraw)
            simpleBrush1->End();
        letRender = true;
    }
    pointerPressed = false;
}

void FreeCrop::wheelEvent(QWheelEvent* event)
{
    FreeCrop_PointerWheelChanged(event->modifiers(), event->angleDelta().y());
    // Accepted whatever the modifiers, so the wheel does not go on to a parent widget.
    event->accept();
}

void FreeCrop::FreeCrop_PointerWheelChanged(Qt::KeyboardModifiers modifiers, int delta)
{
    if (modifiers != Qt::ControlModifier)
        return;
    // Zooming switches to drag mode. If the button was not yet checked, its toggled signal runs
    // DragBtn_Checked, which also closes the settings panel.
    DragBtn->setChecked(true);
    const int n = delta / 20;
    // One notch of 120 gives n = 6 and a factor of 1.3, one of -120 a factor of 0.7. A delta of
    // -400 gives 0, which the clamp below turns into MinZoom.
    const float f = 1.f + static_cast<float>(n) / 20.f;
    scrollScale = std::max(MinZoom, std::min(MaxZoom, f * scrollScale));
    if (scrollScale > 1 && scrollScale < MaxZoom) {
        // Draws the picture back towards the centre, more strongly the nearer the zoom is to 1: a
        // pan of 100 becomes 20 at zoom 1.25 and 50 at zoom 2.
        m_translateX -= m_translateX / scrollScale;
        m_translateY -= m_translateY / scrollScale;
    }
    // A zoom made before the picture is loaded stays in scrollScale and takes effect when
    // PrepearObjects makes the first fit.
    if (swpPresenter)
        PlaceSwapChain();
}

void FreeCrop::DrawBtn_OnClick()
{
    // Closes the last erase stroke before the mode changes, because moves pick their brush by
    // isDraw.
    if (simpleBrush1)
        simpleBrush1->End();
    // Draw tapped again opens or closes the brush settings.
    if (drawClicked) {
        if (sizegr->isSettingsPanelVisible())
            sizegr->Hide();
        else
            sizegr->Show();
    }
    isDraw = true;
    // drawClicked starts out true, so on a fresh page the first tap already opens the settings.
    // Coming from erase or drag, the first tap changes the mode and the second opens them.
    drawClicked = true;
    eraseClicked = false;
}

void FreeCrop::EraseBtn_Click()
{
    if (simpleBrush)
        simpleBrush->End();
    isDraw = false;
    drawClicked = false;
    eraseClicked = true;
}

void FreeCrop::DragBtn_Checked()
{
    isDraw = false;
    sizegr->Hide();
    drawClicked = false;
    eraseClicked = false;
}

void FreeCrop::DeleteBtn_Click()
{
    // Wipes the texture the paint is held in; the picture's own texture is left alone.
    if (cropUImage && drawingContext)
        cropUImage->InnerUImage()->Clear(*drawingContext, Qt::transparent);
    isDraw = true;
    letRender = true;
    EraseBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);
    done->setEnabled(false);
    // Checking the button from code does not emit clicked, so DrawBtn_OnClick does not run and the
    // mode fields are set here by hand.
    DrawBtn->setChecked(true);
    drawClicked = true;
    eraseClicked = false;
}

void FreeCrop::RestoreScreen()
{
    // Takes back what Cut changed: the paint layer's opacity and blending, and the context's
    // binding to the off-screen image. The engine is built anew on the rebound context and gets
    // the same layers in the same order. The paint itself is untouched, so the user can go on from
    // it.
    layerBrush->SetAlpha(MaskAlpha);
    layerBrush->SetBlendMode(LumetraC::BlendModes::Normal);
    drawingContext->Bind(swpPresenter);
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    drawEngine->AddLayer(freeCropImage);
    drawEngine->AddLayer(layerBrush);
    letRender = true;
    DrawBtn->setChecked(true);
    isDraw = true;
    drawClicked = true;
    eraseClicked = false;
    done->setEnabled(true);
}

QCoro::Task<bool> FreeCrop::Save()
{
    // DeleteBtn is enabled by a stroke and disabled by Delete, so it stands for "something was
    // painted". Without that Save returns false with no message.
    if (!DeleteBtn->isEnabled() || !layerBrush)
        co_return false;
    // Stops a second Done while this one runs. RestoreScreen enables it again when the cut is
    // refused or fails; after a success it stays off.
    done->setEnabled(false);
    bool saved = false;
    try {
        // An exception thrown inside Cut is kept in its task and comes out at this await, which is
        // why the try is here.
        saved = co_await Cut();
    } catch (const std::exception&) {
        RestoreScreen();
        ToolPageMessage::Report(ToolPageMessage::Text("error_message_something_wrong", "Something went wrong, please try again."));
        co_return false;
    }
    if (!saved) {
        RestoreScreen();
        ToolPageMessage::Report(ToolPageMessage::Text("msg_empty_crop", "Please select area to crop"));
    }
    co_return saved;
}

// Draws the picture where the paint lies (the paint layer cuts it), trims
// the render to what is kept and hands it over; false when too little is.
QCoro::Task<bool> FreeCrop::Cut()
{
    layerBrush->SetAlpha(1.f);
    layerBrush->SetBlendMode(LumetraC::BlendModes::CutImage);
    // The target has the picture's full pixel size, so the result does not depend on zoom, pan or
    // the size of the window.
    auto target = std::make_shared<LumetraC::XUImage>();
    target->SetSource(*drawingContext, LumetraC::BitmapInfo(layerWidth, layerHeight));
    drawingContext->Bind(std::make_shared<LumetraC::ImagePresenter>(target, QSizeF(layerWidth, layerHeight)));
    // Called directly instead of through letRender, because the pixels are read on the next line.
    drawEngine->Draw();
    const std::optional<QImage> kept = FreeCropCut::KeptArea(target->Pixels());
    if (!kept)
        co_return false;
    IO::WFile file = SaveToTempPng(*kept);
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = true;
    // The upload reports its own outcome; the editor gets the crop either way.
    auto adding = Resources::StickersResourceManager::Instance().AddToMyStickers(file);
    FireAndForget(std::move(adding));
    // With no pipe the crop goes to the user's stickers alone, and the cut still counts as a
    // success.
    if (DestinationPipe)
        DestinationPipe->Write(std::move(file));
    co_return true;
}

} // namespace Quorbel::Editor
