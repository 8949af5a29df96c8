/*
 * Builds the tilt-shift page, loads the picture into drawing layers, and turns gestures on the
 * overlay into the shape that the blur brush paints. Gesture handlers change the band sizes and
 * RectTRansform in screen units; SetShapeSize, SetTranslation, SetShapeCenter and SetHardness then
 * convert these into ShapeInfo by way of scale, so scale must be current before they run.
 * ShapeInfo is shared with the brush, and a change to it is followed by EndBrush to re-apply the
 * stroke and by letRender to request a frame. PrepearObjects loads asynchronously and sets m_setUp
 * last, which Save and the resize path test. After a suspension, the coroutines check a QPointer
 * before touching the page again.
 */
#include "editor/toolpages/TiltShift.h"

#include "lumetra/UImage.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/toolpages/TiltShiftOverlay.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/ShapeInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/TiltShiftBrush.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Slider.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/VectorResource.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QEvent>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace Quorbel::Editor {
namespace {

// Width of both bands in linear mode, in screen units. It does not follow the preview's size; the
// shape's width is this value divided by scale.
constexpr double BandLength = 4000;
constexpr double CircleRadius = 360;

// Angle of p about the origin, from -180 to 180. With y pointing down it grows clockwise, so (0,
// 1) gives 90.
double Degrees(QPointF p)
{
    return std::atan2(p.y(), p.x()) * 180.0 / std::numbers::pi;
}

// Falls back to the desktop layout when the model is not initialized or throws, so the set-up does
// not fail over this question.
bool IsPhone()
{
    try {
        return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TiltShift::TiltShift(QWidget* parent) : EditorComponent(parent), ShapeInfo(std::make_shared<LumetraC::ShapeInfo>())
{
    // Comes first because it creates BlurSlider, which the lines below configure.
    InitializeComponent();
    isChange = false;
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    BlurSlider->SetTitle(ToolPageChrome::Localized("effect_param_amount", "Amount"));
    BlurSlider->PropsSlider->SetMaximum(100);
    BlurSlider->PropsSlider->SetMinimum(0);
    // Set before ValueChanged is connected, so the starting value neither marks the page as
    // changed nor replaces the blur chosen by the set-up.
    BlurSlider->PropsSlider->SetValue(20);
    // The blur follows the slider from the first press on, also where the
    // slider keeps the mouse to itself.
    connect(Platform::InputEvents::Of(BlurSlider->PropsSlider->InnerSlider()), &Platform::InputEvents::PointerPressed,
            this, [this](Platform::PointerRoutedEventArgs&) { PropsSlider_PointerPressed(); });
    connect(BlurSlider->PropsSlider, &Platform::Slider::ValueChanged, this, &TiltShift::PropsSlider_PointerPressed);
}

TiltShift::~TiltShift()
{
    // The rendering callback captures this, so the subscription is dropped before anything else is
    // torn down.
    m_rendering.Reset();
    if (blurBrush)
        blurBrush->End();
}

void TiltShift::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *root, this);
    editor_close = chrome.close;
    done = chrome.done;

    // swpParentGrid is placed by hand: centred in SwpAreaGrid at the fitted size.
    SwpAreaGrid = new QWidget(this);
    SwpAreaGrid->setObjectName(QStringLiteral("SwpAreaGrid"));
    SwpAreaGrid->setMinimumSize(160, 160);
    // Resizes of this area arrive in eventFilter, which refits the preview and the bands.
    SwpAreaGrid->installEventFilter(this);
    root->addWidget(SwpAreaGrid, 1);
    swpParentGrid = new QWidget(SwpAreaGrid);
    SwapChain = new LumetraC::SwapChainPanel(swpParentGrid);
    MainGrid = new TiltShiftOverlay(*this, swpParentGrid);
    tiltload = new LoadingControl(SwpAreaGrid);
    tiltload->SetIsVisible(true);

    Tilttop = new VectorResource(this);
    TiltBottom = new VectorResource(this);
    TopSmall = new VectorResource(this);
    BottomSmall = new VectorResource(this);
    for (VectorResource* icon : {Tilttop, TiltBottom, TopSmall, BottomSmall})
        icon->hide(); // drawn by the overlay, turned with it
    Tilttop->resize(44, 22);
    TiltBottom->resize(44, 22);
    TopSmall->resize(30, 16);
    BottomSmall->resize(30, 16);
    Tilttop->SetResourceName(QStringLiteral("PTiltResizeTop"));
    TiltBottom->SetResourceName(QStringLiteral("PTiltResizeBottom"));
    TopSmall->SetResourceName(QStringLiteral("PTiltResizeTopSmall"));
    BottomSmall->SetResourceName(QStringLiteral("PTiltResizeBottomSmall"));

    auto* bottom = new QHBoxLayout;
    Linear = new QRadioButton(AppResources::gen_linear(), this);
    Radial = new QRadioButton(AppResources::gen_radial(), this);
    auto* modes = new QButtonGroup(this);
    modes->addButton(Linear);
    modes->addButton(Radial);
    Inverse = new QPushButton(AppResources::invert(), this);
    BlurSlider = new Controls::SliderControl(this);
    bottom->addWidget(Linear);
    bottom->addWidget(Radial);
    bottom->addWidget(Inverse);
    bottom->addWidget(BlurSlider, 1);
    root->addLayout(bottom);

    // The markup's smallest bands.
    NullBlurRect.MinHeight = 20;
    GradientBlurRect.MinHeight = 40;
    NullBlurRect.Height = 60;
    GradientBlurRect.Height = 120;
    NullBlurRect.Width = GradientBlurRect.Width = BandLength;
    // Checked before the handlers below are attached. The member defaults and the band widths set
    // above already describe linear mode.
    Linear->setChecked(true);

    ToolPageChrome::OnChecked(Linear, this, [this] { LinearBtn_Checked(); });
    ToolPageChrome::OnChecked(Radial, this, [this] { RadialBtn_Checked(); });
    connect(Inverse, &QPushButton::clicked, this, &TiltShift::InvertClick);
    // Done stays off until the set-up has made the brush.
    done->setEnabled(false);
}

void TiltShift::LoadState(LoadStateEventArgs&)
{
    FireAndForget(LoadStateAsync());
}

// Gives PrepearObjects a place to fail: LoadState does not wait for the result, so a standard
// exception is handled here. Done stays disabled after a failure, because PrepearObjects enables
// it in its closing steps.
QCoro::Task<void> TiltShift::LoadStateAsync()
{
    const QPointer<TiltShift> self = this;
    try {
        auto preparing = PrepearObjects();
        co_await preparing;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // The picture could not be set up: the user is told, the indicator
        // goes and the page can only be closed.
        tiltload->SetIsVisible(false);
        tiltload->hide();
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
    }
}

// Loads the picture three times: as the sharp base, as the copy that gets blurred, and as the
// brush's mask. A load can outlast the page, so self is tested after each one and the rest is
// skipped once the page is gone.
QCoro::Task<void> TiltShift::PrepearObjects()
{
    const QPointer<TiltShift> self = this;
    if (IsPhone()) {
        Tilttop->resize(35, Tilttop->height());
        TiltBottom->resize(35, TiltBottom->height());
        SmallResizersVisible = false;
    }
    img = std::make_unique<Lumetra::UImage>();
    imageLayer = std::make_shared<LumetraC::Layer>();
    drawingContext = std::make_shared<LumetraC::DrawingContext>();
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    // A reference to this context is passed into the loads. The local pointer keeps it alive
    // across the suspensions even if the page and its member are destroyed.
    const std::shared_ptr<LumetraC::DrawingContext> context = drawingContext;
    auto loading = img->LoadAsync(SourceImageFile, *context);
    co_await loading;
    if (!self)
        co_return;
    // Sizes below 1 are refused here because layerWidth and layerHeight become divisors in
    // SetSwapChainSize. The exception ends up in LoadStateAsync.
    const std::shared_ptr<LumetraC::XUImage> texture = img->InnerUImage();
    if (!texture->IsLoaded() || texture->PixelWidth() < 1 || texture->PixelHeight() < 1)
        throw std::runtime_error("the picture has no pixels");
    layerWidth = texture->PixelWidth();
    layerHeight = texture->PixelHeight();
    imageLayer->SetTexture(texture);
    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(layerWidth, layerHeight));
    drawingContext->Bind(swpPresenter);
    drawEngine->AddLayer(imageLayer);
    // Shows the sharp picture before the two further loads start.
    drawEngine->Draw();
    ShapeInfo->Blur = 3;
    ShapeInfo->IsInvert = true;

    m_blurLayer = std::make_shared<LumetraC::Layer>();
    m_blurLayer->SetBlendMode(LumetraC::BlendModes::Normal);
    m_blurImage = std::make_unique<Lumetra::UImage>();
    auto blurLoading = m_blurImage->LoadAsync(SourceImageFile, *context);
    co_await blurLoading;
    if (!self)
        co_return;
    m_blurLayer->SetTexture(m_blurImage->InnerUImage());
    m_maskImage = std::make_unique<Lumetra::UImage>();
    auto maskLoading = m_maskImage->LoadAsync(SourceImageFile, *context);
    co_await maskLoading;
    if (!self)
        co_return;
    ShapeInfo->MaskImage = m_maskImage->InnerUImage();
    ShapeInfo->ParentLayer = m_blurLayer;
    // The brush shares ShapeInfo instead of getting a finished description, so the geometry can
    // still be filled in below and changed by later gestures.
    blurBrush = std::make_shared<LumetraC::TiltShiftBrush>(ShapeInfo);
    letRender = true;
    EndBrush();
    m_blurLayer->AddBrush(blurBrush);
    // Shifts the layer by half of what it lacks in size; the offset is zero when the layer is as
    // large as the picture.
    imageLayer->SetTranslationX(static_cast<float>(-(layerWidth - imageLayer->Width()) * 0.5));
    imageLayer->SetTranslationY(static_cast<float>(-(layerHeight - imageLayer->Height()) * 0.5));
    drawEngine->AddLayer(m_blurLayer);
    drawEngine->SetScreenBackgroundColor(QColor(255, 255, 255, 0));
    // Must precede the shape calls below, which divide by the scale computed here.
    SetSwapChainSize();
    ShapeInfo->SetWidth(static_cast<float>((NullBlurRect.Width + differance * 0.5) / scale));
    SetShapeSize();
    ShapeInfo->IsRect = true;
    SetTranslation();
    SetShapeCenter();
    SetHardness();
    // The first blur is 25, not half the slider's 20; the first touch of the
    // slider takes it from there.
    ShapeInfo->Blur = 25;
    tiltload->SetIsVisible(false);
    tiltload->hide();
    // Set once the brush, layers and shape exist. drawingContext alone is no sign of readiness,
    // since it is created before the first load.
    m_setUp = true;
    done->setEnabled(true);
    MainGrid->update();
}

// The shape formulas and the overlay transform take their size from here, so a size set for
// testing replaces the real one in both.
QSizeF TiltShift::OverlaySize() const
{
    return m_overlaySize ? *m_overlaySize : QSizeF(swpParentGrid->size());
}

// Maps the bands' own frame, with its origin at their centre, to the overlay. Points are turned
// first and shifted second, so the bands turn about their own centre. In an 800 × 600 overlay with
// a translation of (50, -20), the origin lands on (450, 280) at any rotation.
QTransform TiltShift::RectGridTransform() const
{
    const QSizeF size = OverlaySize();
    QTransform t;
    t.translate(size.width() / 2 + RectTRansform.TranslateX, size.height() / 2 + RectTRansform.TranslateY);
    t.rotate(RectTRansform.Rotation);
    return t;
}

void TiltShift::PlaceSurface()
{
    const QRect area = SwpAreaGrid->rect();
    tiltload->setGeometry(area);
    if (!drawingContext) {
        // Until the picture is known the preview fills the area.
        swpParentGrid->setGeometry(area);
    }
    // Both are children of swpParentGrid, so they take its rect, which starts at 0, 0, and not its
    // geometry within the area.
    SwapChain->setGeometry(swpParentGrid->rect());
    MainGrid->setGeometry(swpParentGrid->rect());
}

// Fits the whole picture into the area, keeping its proportions, and centres it. The result,
// scale, is screen units per picture pixel. A 4000 × 2000 picture in an 800 × 600 area gives
// min(0.2, 0.3) = 0.2, so the preview is 800 × 400 and starts 100 below the top.
void TiltShift::SetSwapChainSize()
{
    scale = std::min(SwpAreaGrid->width() / double(layerWidth), SwpAreaGrid->height() / double(layerHeight));
    height = layerHeight * scale;
    width = layerWidth * scale;
    swapChainTransform.ScaleX = scale;
    swapChainTransform.ScaleY = scale;
    const QSize fitted(qRound(width), qRound(height));
    swpParentGrid->setGeometry(QRect(QPoint((SwpAreaGrid->width() - fitted.width()) / 2,
                                            (SwpAreaGrid->height() - fitted.height()) / 2),
                                     fitted));
    PlaceSurface();
}

bool TiltShift::eventFilter(QObject* watched, QEvent* event)
{
    // The page's size changes reach the overlay once the layout has given
    // SwpAreaGrid its share, and only while the page is shown: before that
    // the area has only the placeholder size of a widget nobody has sized.
    if (watched == SwpAreaGrid && event->type() == QEvent::Resize && isVisible() &&
        SwpAreaGrid->testAttribute(Qt::WA_Resized)) {
        // The qualifier is needed: the member height, the preview's fitted height, hides the
        // widget's own function. The page's height is measured here, not the area's.
        const double current = QWidget::height();
        // With no earlier height recorded, the current one stands in, which makes the growth ratio
        // 1.
        const double previous = m_pageHeight > 0 ? m_pageHeight : current;
        m_pageHeight = current;
        SwapChain_SizeChanged(current, previous);
    }
    // The event is passed on, so the area still handles its own resize.
    return EditorComponent::eventFilter(watched, event);
}

// Covers a layout that was finished before the page became visible, whose resize eventFilter
// ignored. isFirst keeps a later show from repeating the first layout.
void TiltShift::showEvent(QShowEvent* event)
{
    EditorComponent::showEvent(event);
    if (isFirst && SwpAreaGrid->testAttribute(Qt::WA_Resized)) {
        m_pageHeight = QWidget::height();
        SwapChain_SizeChanged(m_pageHeight, m_pageHeight);
    }
}

void TiltShift::SwapChain_SizeChanged(double newPageHeight, double previousPageHeight)
{
    // Taken before the preview is refitted, since it compares the old preview height with the
    // area's new one. It is negative while the preview is lower than the area.
    const double d = (swpParentGrid->height() - SwpAreaGrid->height()) * 0.5;
    if (drawingContext && m_setUp)
        SetSwapChainSize();
    else
        PlaceSurface();
    if (isFirst) {
        SetRectanglesSize();
        isFirst = false;
    } else if (previousPageHeight - d != 0) {
        // Growth of the page, with d taken off both heights. For d = -100 and a page going from
        // 700 to 900, k is 1000 / 800 = 1.25, and bands of 60 and 120 become 75 and 150.
        const double k = (newPageHeight - d) / (previousPageHeight - d);
        const double g = GradientBlurRect.Height * k;
        const double n = NullBlurRect.Height * k;
        // Both bands take their new heights or neither does; one result outside its limits leaves
        // the pair as it was.
        if (GradientBlurRect.MinHeight <= g && g <= GradientBlurRect.MaxHeight && NullBlurRect.MinHeight <= n
            && n <= NullBlurRect.MaxHeight) {
            GradientBlurRect.Height = g;
            NullBlurRect.Height = n;
            if (isRadial) {
                GradientBlurRect.Width = g;
                NullBlurRect.Width = n;
            }
            SetShapeSize();
        }
    }
    // tx and ty are in picture pixels, so multiplying by the new scale keeps the overlay on the
    // same spot of the picture. An offset of 100 is 20 on screen at scale 0.2 and 25 at 0.25.
    RectTRansform.TranslateX = tx * scale;
    RectTRansform.TranslateY = ty * scale;
    SetTranslation();
    SetShapeCenter();
    SetHardness();
    letRender = true;
    MainGrid->update();
}

void TiltShift::SetRectanglesSize()
{
    GradientBlurRect.Height = 120;
    NullBlurRect.Height = 60;
    NullBlurRect.Width = GradientBlurRect.Width = BandLength;
    if (isRadial) {
        NullBlurRect.CornerRadius = GradientBlurRect.CornerRadius = CircleRadius;
        NullBlurRect.Width = NullBlurRect.Height;
        GradientBlurRect.Width = GradientBlurRect.Height;
    }
    // The height of the transition, top and bottom together. The outer limit is derived from it,
    // so both bands reach their limits at once: a surface 400 high gives 320 for the inner band
    // and 320 + 60 = 380 for the outer.
    differance = GradientBlurRect.Height - NullBlurRect.Height;
    NullBlurRect.MaxHeight = SwapChain->height() * 0.8;
    GradientBlurRect.MaxHeight = NullBlurRect.MaxHeight + differance;
    max = GradientBlurRect.MaxHeight;
}

// Serves both the press and ValueChanged. Half the slider's value is the blur, so the slider's 0
// to 100 becomes 0 to 50.
void TiltShift::PropsSlider_PointerPressed()
{
    isChange = true;
    blur = static_cast<float>(BlurSlider->PropsSlider->Value() * 0.5);
    ShapeInfo->Blur = blur;
    // The brush paints again only once its stroke is re-applied.
    EndBrush();
    letRender = true;
}

// Handlers request a frame through letRender; the drawing itself is left to this callback. The
// engine pointer is null until PrepearObjects has created it.
void TiltShift::CompositionTarget_Rendering()
{
    ToolPageChrome::DrawIfDue(drawEngine.get(), letRender);
}

// Ends the current stroke and starts a new one with the same fixed touch. Without a brush it does
// nothing, so gestures made during the set-up still update the geometry.
void TiltShift::EndBrush()
{
    if (!blurBrush)
        return;
    blurBrush->End();
    blurBrush->Add(blurTouch);
}

void TiltShift::Changed()
{
    // Two separate repaints are needed: letRender is for the engine's picture, update() for the
    // overlay widget above it.
    letRender = true;
    MainGrid->update();
}

void TiltShift::SetShapeSize()
{
    const double n = NullBlurRect.Height;
    const double s = scale;
    if (isRadial) {
        const auto v = static_cast<float>(((n + differance * 0.5) * 0.5) / s);
        ShapeInfo->SetHeight(v);
        ShapeInfo->SetWidth(v);
    } else {
        ShapeInfo->SetHeight(static_cast<float>((n + differance * 0.5) / s));
    }
}

// Places the shape in picture pixels. Radial mode sets the centre; linear mode sets the top edge,
// so the band's thickness has to be current. With an overlay 400 high, scale 0.5, thickness 180
// and MoveY 0, the edge is at (800 - 180) / 2 = 310.
void TiltShift::SetTranslation()
{
    const QSizeF size = OverlaySize();
    const double s = scale;
    if (isRadial) {
        ShapeInfo->CenterPoint = QPointF(size.width() * 0.5 / s + MoveX, size.height() * 0.5 / s + MoveY);
    } else {
        const double thickness = (NullBlurRect.Height + differance * 0.5) / s;
        ShapeInfo->SetTranslationY(static_cast<float>(MoveY + (size.height() / s - thickness) * 0.5));
        ShapeInfo->SetTranslationX(0);
    }
}

// Sets the centre in both modes; linear mode depends on this, as SetTranslation leaves CenterPoint
// alone there. It also re-applies the stroke and requests the repaints.
void TiltShift::SetShapeCenter()
{
    const QSizeF size = OverlaySize();
    ShapeInfo->CenterPoint = QPointF(size.width() * 0.5 / scale + MoveX, size.height() * 0.5 / scale + MoveY);
    EndBrush();
    Changed();
}

// Hardness grows in proportion to differance. For a 1200 × 1000 picture k is 1100 / 11 = 100, so a
// differance of 60 with max 380 gives 60 / 3.8, about 15.8. max keeps the outer limit found by
// SetRectanglesSize, while GradientBlurRect.MaxHeight later follows differance.
void TiltShift::SetHardness()
{
    const float k = ((layerHeight + layerWidth) * 0.5f) / 11.f;
    ShapeInfo->BrushHardness = static_cast<float>(differance / (max / k));
}

// The upper bound is applied last and wins if the bounds cross: 10 limited to 20 and 15 gives 15.
double TiltShift::LimitToRange(double value, double inclusiveMinimum, double inclusiveMaximum)
{
    const double low = value > inclusiveMinimum ? value : inclusiveMinimum;
    return low < inclusiveMaximum ? low : inclusiveMaximum;
}

void TiltShift::RectanglesVisabilty(bool isVisable)
{
    RectGridVisible = isVisable;
    isColapssed = !isVisable;
    // The picture itself does not change, so no engine frame is requested.
    MainGrid->update();
}

void TiltShift::ShowGestureTouched()
{
    // Restarts the press count at an odd value: the next counted press leaves the overlay shown
    // and the one after it hides it.
    tapped = 1;
    RectGridVisible = true;
    isColapssed = false;
}

void TiltShift::InverseIcons()
{
    // A band at its largest shows arrows that point inwards.
    const bool innerAtMax = NullBlurRect.Height == NullBlurRect.MaxHeight;
    BottomSmall->SetResourceName(innerAtMax ? QStringLiteral("PTiltResizeTopSmall")
                                            : QStringLiteral("PTiltResizeBottomSmall"));
    TopSmall->SetResourceName(innerAtMax ? QStringLiteral("PTiltResizeBottomSmall")
                                         : QStringLiteral("PTiltResizeTopSmall"));
    // Exact comparison works because a height stopped at its limit is assigned the limit's own
    // value, or the same sum that produced it.
    const bool outerAtMax = GradientBlurRect.Height == GradientBlurRect.MaxHeight;
    Tilttop->SetResourceName(outerAtMax ? QStringLiteral("PTiltResizeBottom") : QStringLiteral("PTiltResizeTop"));
    TiltBottom->SetResourceName(outerAtMax ? QStringLiteral("PTiltResizeTop") : QStringLiteral("PTiltResizeBottom"));
}

void TiltShift::MoveRectangles(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    isChange = true;
    InverseIcons();
    ShowGestureTouched();
    // Kept for MainPress, which toggles the overlay only while this is exactly 1, as after a plain
    // move.
    mobileScale = e.Delta.Scale;
    const QSizeF size = OverlaySize();
    const double w = size.width();
    const double h = size.height();
    const double dx = e.Delta.Translation.x();
    const double dy = e.Delta.Translation.y();
    // A step that would carry the centre more than half the picture away
    // from the middle is taken back.
    const auto bound = [](double& t, double half, double step) {
        // With half = 400, a step of 10 from 395 gives 405 and is taken back to 395; a step of -10
        // from -395 is undone the same way.
        if (t <= half)
            t += step;
        if (t > half)
            t -= std::abs(step);
        if (t < -half)
            t -= step;
    };
    bound(RectTRansform.TranslateX, w * 0.5, dx);
    bound(RectTRansform.TranslateY, h * 0.5, dy);

    // A pinch scales the inner band alone and the outer one keeps its distance: at a factor of
    // 1.1, bands of 60 and 120 become 66 and 126. As differance stays the same, the hardness needs
    // no update here.
    double n = NullBlurRect.Height * mobileScale;
    if (n > NullBlurRect.MaxHeight)
        n = NullBlurRect.MaxHeight;
    if (n < NullBlurRect.MinHeight)
        n = NullBlurRect.MinHeight;
    if (isRadial) {
        GradientBlurRect.MaxHeight = NullBlurRect.MaxHeight + differance;
        NullBlurRect.Height = NullBlurRect.Width = n;
        GradientBlurRect.Height = GradientBlurRect.Width = n + differance;
    } else {
        NullBlurRect.Height = n;
        GradientBlurRect.Height = n + differance;
    }
    SetShapeSize();
    // Converted to picture pixels before SetShapeCenter and SetTranslation, which read them: 50 on
    // screen at scale 0.2 is 250.
    MoveX = static_cast<float>(RectTRansform.TranslateX / scale);
    MoveY = static_cast<float>(RectTRansform.TranslateY / scale);
    SetShapeCenter();
    SetTranslation();
    // SetShapeCenter re-applied the stroke before SetTranslation had run, so it is done again with
    // the final position.
    EndBrush();
    Changed();
    e.Handled = true;
}

void TiltShift::MainGridDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    tapped = 1;
    MoveRectangles(e);
}

void TiltShift::MoveL(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    MoveRectangles(e);
}

void TiltShift::MoveStart()
{
    tapped = 1;
}

// Keeps the finished position in picture pixels, from which SwapChain_SizeChanged restores the
// overlay at a new scale.
void TiltShift::MoveCompleted()
{
    tx = RectTRansform.TranslateX / scale;
    ty = RectTRansform.TranslateY / scale;
}

void TiltShift::MainPress()
{
    isChange = true;
    if (mobileScale == 1) {
        // An odd count shows the overlay and an even one hides it. The count then advances, so
        // repeated presses alternate.
        RectanglesVisabilty(std::fmod(tapped, 2) != 0);
        tapped += 1;
    }
}

void TiltShift::GradResizeStart(const QString&, double startY)
{
    tapped = 1;
    GrStartY = startY;
}

void TiltShift::GradResize(const QString& handle, double y)
{
    isChange = true;
    InverseIcons();
    ShowGestureTouched();
    // Drops what the previous step added beyond the limits, so a drag that reverses takes effect
    // at once instead of first working off the excess.
    if (dist > GradientBlurRect.MaxHeight)
        dist = GradientBlurRect.MaxHeight;
    if (dist < GradientBlurRect.MinHeight)
        dist = GradientBlurRect.MinHeight;
    // Positions are measured from the handle's centre on the band's edge,
    // which moves with the band: each step adds what the edge still lags.
    _y = handle == QLatin1String("TopG") ? GrStartY - y : y - GrStartY;
    // An outward move is positive for either handle. With GrStartY 0, the top handle at y = -10
    // adds 10, taking dist from 120 to 130.
    dist += _y;
    // The inner height is the lower limit, so the outer band can close onto it: with an inner band
    // of 60 and dist at 50, the height is 60 and differance becomes 0.
    const double g = LimitToRange(dist, NullBlurRect.Height, GradientBlurRect.MaxHeight);
    GradientBlurRect.Height = g;
    if (isRadial)
        GradientBlurRect.Width = g;
    // The transition takes the new height before the shape is made from it,
    // so that the shape never lags a step behind the band.
    differance = GradientBlurRect.Height - NullBlurRect.Height;
    SetShapeSize();
    // Needed here because this gesture changes differance, on which the hardness depends.
    SetHardness();
    SetShapeCenter();
    SetTranslation();
    EndBrush();
    Changed();
}

void TiltShift::MainResizeStart(double startY)
{
    MStartY = startY;
}

// Resizes the inner band and carries the outer one along at an unchanged distance: going from 60
// to 80 moves the outer band from 120 to 140.
void TiltShift::MainResizer_ManipulationDelta(const QString& handle, double y)
{
    isChange = true;
    InverseIcons();
    ShowGestureTouched();
    if (_h > NullBlurRect.MaxHeight)
        _h = NullBlurRect.MaxHeight;
    if (_h < NullBlurRect.MinHeight)
        _h = NullBlurRect.MinHeight;
    _x = handle == QLatin1String("TopSmallResizer") ? MStartY - y : y - MStartY;
    // The outer limit follows the current transition, so the inner band can reach its own maximum
    // without the outer one passing its limit.
    GradientBlurRect.MaxHeight = NullBlurRect.MaxHeight + differance;
    _h += _x;
    const double n = LimitToRange(_h, NullBlurRect.MinHeight, NullBlurRect.MaxHeight);
    NullBlurRect.Height = n;
    GradientBlurRect.Height = n + differance;
    if (isRadial) {
        NullBlurRect.Width = n;
        GradientBlurRect.Width = n + differance;
    }
    // Hands the new outer height to GradResize, whose next drag would otherwise start from the old
    // one and make the band jump.
    dist = GradientBlurRect.Height;
    SetShapeSize();
    differance = GradientBlurRect.Height - NullBlurRect.Height;
    EndBrush();
    Changed();
    SetShapeCenter();
    SetTranslation();
    SetHardness();
}

void TiltShift::RotateStart(QPointF p)
{
    // Any value but 1 stops MainPress from toggling the overlay, so a press reported with the
    // rotation does not hide it.
    mobileScale = 0;
    betta = Degrees(p);
}

void TiltShift::rotateEllipse_ManipulationDelta(QPointF p)
{
    isChange = true;
    ShowGestureTouched();
    // The pointer's angle about the pivot, measured in the turned overlay's
    // own frame, less the angle it started at: the step is the turn since
    // the last event, whichever side of the centre the gesture began on.
    const double a = Degrees(p) - betta;
    // The overlay and the shape turn by the same step, which keeps them aligned. From a start of
    // 30, a pointer at 35 adds 5. Passing the ±180 seam from 179 to -179 adds -358, the same
    // orientation as a turn of 2.
    RectTRansform.Rotation += a;
    ShapeInfo->SetRotation(ShapeInfo->Rotation() + static_cast<float>(a));
    SetTranslation();
    SetShapeCenter();
}

void TiltShift::RadialBtn_Checked()
{
    // Set first, because SetShapeSize and SetTranslation choose their formulas by it.
    isRadial = true;
    // The mode's own guides and handles are set whether or not the overlay
    // is hidden: the overlay's visibility already hides them, and a mode
    // chosen while it is hidden must show them once it is back.
    GElipceeVisible = true;
    GuidesVisible = false;
    rotateEllipseVisible = false;
    NullBlurRect.CornerRadius = GradientBlurRect.CornerRadius = CircleRadius;
    // The bands become as wide as they are high, replacing the linear BandLength; the heights and
    // the transition carry over.
    NullBlurRect.Width = NullBlurRect.Height;
    GradientBlurRect.Width = GradientBlurRect.Height;
    const auto v = static_cast<float>(((NullBlurRect.Height + differance * 0.5) / scale) * 0.5);
    ShapeInfo->SetHeight(v);
    ShapeInfo->SetWidth(v);
    ShapeInfo->IsRect = false;
    SetShapeSize();
    SetShapeCenter();
    SetTranslation();
    Changed();
}

void TiltShift::LinearBtn_Checked()
{
    isRadial = false;
    GElipceeVisible = false;
    GuidesVisible = rotateEllipseVisible = true;
    NullBlurRect.CornerRadius = GradientBlurRect.CornerRadius = 0;
    NullBlurRect.Width = GradientBlurRect.Width = BandLength;
    // Radial mode stored a radius as the width and SetShapeSize does not set a width in linear
    // mode, so it is restored here. At scale 0.2 it is 4000 / 0.2 = 20000 picture pixels.
    ShapeInfo->SetWidth(static_cast<float>(NullBlurRect.Width / scale));
    SetShapeSize();
    ShapeInfo->IsRect = true;
    SetShapeCenter();
    SetTranslation();
    Changed();
}

void TiltShift::InvertClick()
{
    isChange = true;
    ShapeInfo->IsInvert = !ShapeInfo->IsInvert;
    EndBrush();
    Changed();
}

// Draws the layers once more into an image of the picture's full size, not the preview's, and
// passes the resulting file on through DestinationPipe. Returns false when the set-up is
// incomplete, there is no destination, saving throws or the page is gone by then.
QCoro::Task<bool> TiltShift::Save()
{
    if (!m_setUp || !blurBrush || !DestinationPipe)
        co_return false;
    const QPointer<TiltShift> self = this;
    RectanglesVisabilty(false);
    // Held locally because saving uses the context across a suspension that the page may not
    // survive.
    const std::shared_ptr<LumetraC::DrawingContext> context = drawingContext;
    Lumetra::UImage result;
    result.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
    auto presenter = std::make_shared<LumetraC::ImagePresenter>(result.InnerUImage(), QSizeF(layerWidth, layerHeight));
    // Must come before Draw, which then renders into the result instead of the preview surface. On
    // failure the preview's presenter is bound again below.
    context->Bind(presenter);
    drawEngine->Draw();
    IO::WFile file;
    try {
        auto saving = result.SaveAsFileAsync(*context, false, 0, 0, 0, 0);
        file = co_await saving;
    } catch (const std::exception&) {
        if (!self)
            co_return false;
        // The page stays as it was.
        context->Bind(swpPresenter);
        RectanglesVisabilty(true);
        letRender = true;
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
    if (!self)
        co_return false;
    // The newly saved file takes over these two properties from the source before it is handed on.
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    blurBrush->End();
    drawEngine->Draw();
    co_return true;
}

// The base class decides whether the page is left. If it is not, the stroke stays, so editing can
// go on; if it is and the page still exists, the stroke is ended and a last frame drawn. Either
// pointer may be null when closing before the set-up is done.
QCoro::Task<bool> TiltShift::Close()
{
    const QPointer<TiltShift> self = this;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    if (left && self) {
        if (blurBrush)
            blurBrush->End();
        if (drawEngine)
            drawEngine->Draw();
    }
    co_return left;
}

} // namespace Quorbel::Editor
