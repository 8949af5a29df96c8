/*
 * Turns a picture into a square tiny-planet rendition that four values (Zoom, Rotation, Shift,
 * Blur) shape through one shared slider. Set-up decodes the source, builds the context, engine,
 * layer and brush in that order, and only then sets m_ready. After that, a slider change writes
 * the value of the shown parameter, sends all values to the brush and raises letRender, and the
 * frame callback does the drawing. Pinching and resizing only move and scale the panel's holder,
 * so they never alter what is saved. Save points the same drawing context at an off-screen image,
 * draws once more and passes the PNG on. Release stops the frames and may run more than once.
 */
#include "editor/toolpages/TinyPlanet.h"

#include "lumetra/UImage.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/TinyPlanetBrush.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/PointerEventArgs.h"
#include "platform/ui/Slider.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// Shared by the try and the apply event, so both are logged under the same effect.
const QString EffectName = QStringLiteral("effect_tiny_planet");

// Untranslated, because it builds object names: Parameter::Zoom gives "ZoomBtn" whatever the
// user's language is.
QString NameOf(TinyPlanet::Parameter p)
{
    switch (p) {
    case TinyPlanet::Parameter::Zoom:
        return QStringLiteral("Zoom");
    case TinyPlanet::Parameter::Rotation:
        return QStringLiteral("Rotation");
    case TinyPlanet::Parameter::Shift:
        return QStringLiteral("Shift");
    case TinyPlanet::Parameter::Blur:
        return QStringLiteral("Blur");
    }
    return {};
}

// The parameter's name in the user's language, on its button and over the
// slider.
QString TitleOf(TinyPlanet::Parameter p)
{
    switch (p) {
    case TinyPlanet::Parameter::Zoom:
        return AppResources::effect_param_zoom();
    case TinyPlanet::Parameter::Rotation:
        return AppResources::effect_param_rotation();
    case TinyPlanet::Parameter::Shift:
        return AppResources::effect_param_shift();
    case TinyPlanet::Parameter::Blur:
        return AppResources::effect_param_blur();
    }
    return {};
}

} // namespace

TinyPlanet::TinyPlanet(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
}

TinyPlanet::~TinyPlanet()
{
    Release();
}

void TinyPlanet::InitializeComponent()
{
    setObjectName(QStringLiteral("TinyPlanet"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *root, this);
    EditorClose = chrome.close;
    done = chrome.done;
    EditorClose->setObjectName(QStringLiteral("EditorClose"));
    done->setObjectName(QStringLiteral("done"));
    // Stays disabled until PrepearObjects reaches its end, as does the slider; before that there
    // is no brush to change and no engine to draw with.
    done->setEnabled(false);

    SwpAreaGrid = new QWidget(this);
    SwpAreaGrid->setObjectName(QStringLiteral("SwpAreaGrid"));
    SwpAreaGrid->setMinimumSize(200, 200);
    SwpAreaGrid->installEventFilter(this);
    root->addWidget(SwpAreaGrid, 1);
    swpParentGrid = new QWidget(SwpAreaGrid);
    swpParentGrid->setObjectName(QStringLiteral("swpParentGrid"));
    SwapChain = new LumetraC::SwapChainPanel(swpParentGrid);
    SwapChain->setObjectName(QStringLiteral("SwapChain"));
    // The panel covers the whole of swpParentGrid, so mouse events have to pass through it to
    // reach the holder, where the pointer handlers are attached.
    SwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    load = new LoadingControl(SwpAreaGrid);
    load->SetIsVisible(true);

    sliderContol = new Controls::SliderControl(this);
    sliderContol->setObjectName(QStringLiteral("sliderContol"));
    sliderContol->PropsSlider->SetMinimum(0);
    sliderContol->PropsSlider->SetMaximum(100);
    sliderContol->setEnabled(false);
    root->addWidget(sliderContol);

    auto* buttons = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // The inner lambda takes p by value because it runs on later checks, long after this
    // function's locals are gone.
    const auto addButton = [&](QRadioButton*& button, Parameter p) {
        button = new QRadioButton(TitleOf(p), this);
        button->setObjectName(NameOf(p) + QStringLiteral("Btn"));
        group->addButton(button);
        buttons->addWidget(button);
        ToolPageChrome::OnChecked(button, this, [this, p] { ShowParameter(p); });
    };
    addButton(ZoomBtn, Parameter::Zoom);
    addButton(RotationBtn, Parameter::Rotation);
    addButton(ShiftBtn, Parameter::Shift);
    addButton(BlurBtn, Parameter::Blur);
    root->addLayout(buttons);

    // One slider gesture is one brush stroke: a press starts it, each step
    // while the handle is held redraws, the release ends it; a change without
    // a held handle (a click on the track, a key) is a stroke of its own.
    Platform::Slider* slider = sliderContol->PropsSlider;
    connect(slider->InnerSlider(), &QSlider::sliderPressed, this, &TinyPlanet::BrightnessSlider_ManipulationStarted);
    connect(slider->InnerSlider(), &QSlider::sliderReleased, this,
            &TinyPlanet::BrightnessSlider_ManipulationCompleted);
    connect(slider, &Platform::Slider::ValueChanged, this, [this, slider](double, double) {
        if (slider->InnerSlider()->isSliderDown())
            BrightnessSlider_ManipulationDelta();
        else
            BrightnessSlider_Tapped();
    });

    auto* input = Platform::InputEvents::Of(swpParentGrid);
    connect(input, &Platform::InputEvents::PointerPressed, this, &TinyPlanet::swpParentGrid_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &TinyPlanet::swpParentGrid_PointerMoved);
    // Release and exit share one handler that doesn't look at which pointer left, so lifting one
    // finger of a pinch drops the tracking as a whole.
    connect(input, &Platform::InputEvents::PointerReleased, this, &TinyPlanet::swpParentGrid_PointerExited);
    connect(input, &Platform::InputEvents::PointerExited, this, &TinyPlanet::swpParentGrid_PointerExited);
}

void TinyPlanet::LoadState(LoadStateEventArgs&)
{
    // LoadState can't wait for the decoding, so set-up carries on after it returns. Until it
    // finishes m_ready is false and Save answers false.
    FireAndForget(ToolPageChrome::SetUpOrLeave(*this, PrepearObjects(), load));
}


QCoro::Task<void> TinyPlanet::PrepearObjects()
{
    // The page may be destroyed while the picture is decoded, so self is tested before a member is
    // touched again. The local context keeps the drawing context alive for the load, which only
    // receives a reference to it.
    const QPointer<TinyPlanet> self = this;
    drawingContext = std::make_shared<LumetraC::DrawingContext>();
    const std::shared_ptr<LumetraC::DrawingContext> context = drawingContext;
    currentUImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    auto loading = currentUImage->LoadAsync(SourceImageFile, *context);
    co_await loading;
    if (!self)
        co_return;
    const std::shared_ptr<LumetraC::XUImage>& picture = currentUImage->InnerUImage();
    // A zero height would later be a divisor in SetSwapChainSize, so such a picture ends the
    // set-up here.
    if (!currentUImage->IsLoaded() || picture->PixelWidth() < 1 || picture->PixelHeight() < 1)
        throw std::runtime_error("the picture has no pixels");
    layerWidth = picture->PixelWidth();
    layerHeight = picture->PixelHeight();
    // The rendition is a square with the picture's height as its side, whatever the width: a 4000
    // x 3000 picture gives 3000 x 3000, on the panel and in the saved file.
    const float side = layerHeight;

    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(side, side));
    // Resizes that came before the presenter existed were ignored, so the first fit has to be made
    // here, once layerHeight is known.
    SwpAreaGrid_SizeChanged();
    drawingContext->Bind(swpPresenter);
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    TinyLayer = std::make_shared<LumetraC::Layer>();
    eraseUImage = std::make_shared<LumetraC::XUImage>();
    eraseUImage->SetSource(*context, LumetraC::BitmapInfo(side, side));
    TinyLayer->SetTexture(eraseUImage);
    tinyBrush = std::make_shared<LumetraC::TinyPlanetBrush>();
    tinyBrush->SetTexture(picture, LumetraC::BitmapInfo(side, side));
    // The values go to the brush before its touch is added, the same order as in a slider step, so
    // the first drawing already uses them.
    SendValues();
    tinyBrush->Add(LumetraC::Touch{});
    TinyLayer->AddBrush(tinyBrush);
    drawEngine->AddLayer(TinyLayer);
    // The callback captures this, so the subscription must not outlive the page; Release resets
    // it.
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    letRender = true;
    tinyBrush->End();
    // Checking the button runs ShowParameter, which gives the slider its first title and position.
    // Signals are blocked there, so this adds no stroke.
    ZoomBtn->setChecked(true);
    AnalyticsLogger::Instance().EffectTry(EffectName, layerHeight, layerWidth, 0);
    sliderContol->setEnabled(true);
    done->setEnabled(true);
    load->SetIsVisible(false);
    load->hide();
    m_ready = true;
}

// --- parameters ---

double TinyPlanet::SliderFromParameter(Parameter p, double value)
{
    // Zoom runs against the slider: a value of 30 puts the handle at 70. Rotation is in degrees,
    // so 90 lands at 90 * 100 / 360 = 25. Shift and Blur use the slider's 0 to 100 as it is.
    switch (p) {
    case Parameter::Zoom:
        return 100 - value;
    case Parameter::Rotation:
        return value * 100 / 360;
    case Parameter::Shift:
    case Parameter::Blur:
        return value;
    }
    return value;
}

// The exact inverse of SliderFromParameter: handle 70 gives Zoom 30, handle 25 gives Rotation 90.
// Change both together, or switching parameters would show a position that doesn't match the
// stored value.
double TinyPlanet::ParameterFromSlider(Parameter p, double slider)
{
    switch (p) {
    case Parameter::Zoom:
        return 100 - slider;
    case Parameter::Rotation:
        return slider * 360 / 100;
    case Parameter::Shift:
    case Parameter::Blur:
        return slider;
    }
    return slider;
}

// Returns a reference so that the slider step can write through it as well as read. Blur leaves
// the switch to reach the final return, which gives every path a real member to refer to.
float& TinyPlanet::ValueOf(Parameter p)
{
    switch (p) {
    case Parameter::Zoom:
        return Zoom;
    case Parameter::Rotation:
        return Rotation;
    case Parameter::Shift:
        return Shift;
    case Parameter::Blur:
        break;
    }
    return Blur;
}

void TinyPlanet::ShowParameter(Parameter p)
{
    // Only the slider moves: no parameter changes and nothing is redrawn.
    m_shown = p;
    sliderContol->SetTitle(TitleOf(p));
    // Without the blocker the new position would arrive as ValueChanged with no handle held, which
    // counts as a tap: it would set isChange and add a stroke merely for switching parameters.
    const QSignalBlocker quiet(sliderContol->PropsSlider);
    sliderContol->PropsSlider->SetValue(SliderFromParameter(p, ValueOf(p)));
}

void TinyPlanet::SendValues()
{
    // The argument order differs from the order of the parameters elsewhere: Blur comes third and
    // Shift last, after two fixed zeros.
    tinyBrush->SetValues(Zoom, Rotation, Blur, 0, 0, Shift);
}

void TinyPlanet::BrightnessSlider_ManipulationDelta()
{
    // The slider is connected before set-up has made the brush.
    if (!tinyBrush)
        return;
    ValueOf(m_shown) = static_cast<float>(ParameterFromSlider(m_shown, sliderContol->PropsSlider->Value()));
    isChange = true;
    SendValues();
    // Only the first step of a gesture puts the brush on the layer; the following steps just add
    // touches to that stroke. A press without movement therefore adds nothing.
    if (addBrush) {
        TinyLayer->AddBrush(tinyBrush);
        addBrush = false;
    }
    tinyBrush->Add(LumetraC::Touch{});
    letRender = true;
}

void TinyPlanet::BrightnessSlider_ManipulationStarted()
{
    addBrush = true;
}

void TinyPlanet::BrightnessSlider_ManipulationCompleted()
{
    if (tinyBrush)
        tinyBrush->End();
}

void TinyPlanet::BrightnessSlider_Tapped()
{
    // No press came before this change, so the flag is raised here, and the stroke is ended
    // straight after its single step.
    addBrush = true;
    BrightnessSlider_ManipulationDelta();
    if (tinyBrush)
        tinyBrush->End();
}

// --- preview ---

bool TinyPlanet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SwpAreaGrid && event->type() == QEvent::Resize) {
        // The loading indicator is in no layout, so its size has to follow the area by hand.
        load->setGeometry(SwpAreaGrid->rect());
        SwpAreaGrid_SizeChanged();
    }
    return EditorComponent::eventFilter(watched, event);
}

void TinyPlanet::SwpAreaGrid_SizeChanged()
{
    // No presenter means the picture's size isn't known yet; PrepearObjects calls this again once
    // it is.
    if (!swpPresenter)
        return;
    SetSwapChainSize();
    // A new size starts the preview over: the pinch's zoom and pan go.
    SwapChainParentGridTransform = {};
    PlaceParentGrid();
}

void TinyPlanet::SetSwapChainSize()
{
    // Both sides are divided by layerHeight because the surface is square. For an area of 800 x
    // 600 and a height of 1200, the scale is min(0.5, 0.667) = 0.5, the side 600, and the fitted
    // square starts at (100, 0).
    scaleX = std::min(SwpAreaGrid->height() / double(layerHeight), SwpAreaGrid->width() / double(layerHeight));
    height = layerHeight * scaleX;
    const int side = int(std::lround(height));
    m_fitted = QRect((SwpAreaGrid->width() - side) / 2, (SwpAreaGrid->height() - side) / 2, side, side);
}

void TinyPlanet::PlaceParentGrid()
{
    const Platform::CompositeTransform& t = SwapChainParentGridTransform;
    // The scale grows the holder from its top-left corner, so keeping a point in place is up to
    // the translation. A 600 wide square at x = 100 with scale 2 and translation -300 spans -200
    // to 1000, still centred on 400.
    swpParentGrid->setGeometry(int(std::lround(m_fitted.x() + t.TranslateX)),
                               int(std::lround(m_fitted.y() + t.TranslateY)),
                               int(std::lround(m_fitted.width() * t.ScaleX)),
                               int(std::lround(m_fitted.height() * t.ScaleY)));
    SwapChain->setGeometry(0, 0, swpParentGrid->width(), swpParentGrid->height());
}

void TinyPlanet::CompositionTarget_Rendering()
{
    // A frame that finds the engine busy is skipped with letRender untouched, so the redraw waits
    // for a later frame.
    if (!drawEngine || !drawEngine->IsDone())
        return;
    try {
        ToolPageChrome::DrawIfDue(drawEngine.get(), letRender);
    } catch (const std::exception&) {
        // letRender stays set: the next frame tries again.
    }
}

void TinyPlanet::swpParentGrid_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    pointers.Press(e.GetCurrentPoint(this));
}

void TinyPlanet::swpParentGrid_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!pointers.IsPinching())
        return;
    // m_fitted is in SwpAreaGrid's coordinates while the pointers are recorded relative to the
    // page, so the corner is mapped to the page first.
    const PanelPlacement placement{SwpAreaGrid->mapTo(this, m_fitted.topLeft()), {}};
    if (pointers.PointerMoved(e, this, SwapChainParentGridTransform, placement))
        PlaceParentGrid();
}

void TinyPlanet::swpParentGrid_PointerExited(Platform::PointerRoutedEventArgs&)
{
    pointers.Forget();
}

// --- done and close ---

QCoro::Task<bool> TinyPlanet::Save()
{
    if (!m_ready || !drawEngine || !DestinationPipe)
        co_return false;
    const QPointer<TinyPlanet> self = this;
    const std::shared_ptr<LumetraC::DrawingContext> context = drawingContext;
    const float side = layerHeight;
    auto result = std::make_shared<LumetraC::XUImage>();
    result->SetSource(*context, LumetraC::BitmapInfo(side, side));
    // The engine draws through this context, so binding an image presenter sends the next Draw
    // into result instead of the panel, at full size and without the preview's zoom.
    context->Bind(std::make_shared<LumetraC::ImagePresenter>(result, QSizeF(side, side)));
    IO::WFile file;
    try {
        drawEngine->Draw();
        auto saving = SaveToTempPngAsync(result->Pixels());
        file = co_await saving;
    } catch (const std::exception&) {
        // The failure may arrive after the wait, when the page can already be gone, so this test
        // comes before any member is used.
        if (!self)
            co_return false;
        // The page stays open after a failure: the context goes back to the panel and a redraw is
        // requested so that the preview continues.
        context->Bind(swpPresenter);
        letRender = true;
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
    if (!self)
        co_return false;
    tinyBrush->End();
    ToolPageChrome::HandOver(*this, std::move(file));
    AnalyticsLogger::Instance().EffectApply(EffectName, layerHeight, layerWidth, 0, false, true, false);
    Release();
    co_return true;
}

QCoro::Task<bool> TinyPlanet::Close()
{
    const QPointer<TinyPlanet> self = this;
    // Leaving writes nothing: the opener keeps its picture and its redo list.
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    // If the base class refuses to close, the page stays in use and must keep its frame callback.
    // If it did close, the page may have been destroyed during the wait.
    if (left && self)
        Release();
    co_return left;
}

// Runs after a successful Save or Close and again in the destructor, also when set-up failed
// early, hence the test for the brush. The callback goes first, so no frame starts drawing
// afterwards.
void TinyPlanet::Release()
{
    m_rendering.Reset();
    letRender = false;
    if (tinyBrush)
        tinyBrush->End();
}

} // namespace Quorbel::Editor
