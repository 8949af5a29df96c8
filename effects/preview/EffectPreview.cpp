#include "effects/preview/EffectPreview.h"

#include "lumetra/UImage.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/GradientSettingsControl.h"
#include "controls/panels/RadialGradientUserControl.h"
#include "effects-core/MyImage.h"
#include "effects-core/Parametrs.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/GradientMaskBrush.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/DispatcherTimer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputEvents.h"
#include "texts/AppResources.h"

#include <QByteArray>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quorbel::Editor::Effects {

namespace {

constexpr int CursorIdleSize = 50;
constexpr int CursorDragSize = 60;

QByteArray Bytes(std::span<const uint8_t> pixels)
{
    // The texture copies the pixels before this returns, so no copy here.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(pixels.data()),
                                   static_cast<qsizetype>(pixels.size()));
}

bool ControlOnly(const Platform::PointerRoutedEventArgs& e)
{
    return e.KeyModifiers == Qt::ControlModifier;
}

QString Localized(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

}  // namespace

EffectPreview::EffectPreview(QWidget* parent) : QWidget(parent)
{
    // The picture is panned and zoomed by moving and sizing its container;
    // the preview area clips it. The container and the surface let the
    // pointer through, so every press on the area reaches this widget.
    parentGridSwapChain = new QWidget(this);
    parentGridSwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    swapChain = new LumetraC::SwapChainPanel(parentGridSwapChain);
    swapChain->setAttribute(Qt::WA_TransparentForMouseEvents);

    imgEffectCursor = new Platform::ImageView(this);
    imgEffectCursor->resize(CursorIdleSize, CursorIdleSize);
    imgEffectCursor->hide();
    Platform::InputEvents* cursorInput = Platform::InputEvents::Of(imgEffectCursor);
    connect(cursorInput, &Platform::InputEvents::PointerPressed, this, [this](Platform::PointerRoutedEventArgs& e) {
        if (!cursorArmed)
            return;
        imgEffectCursor_PointerPressed();
        e.Handled = true;
    });
    connect(cursorInput, &Platform::InputEvents::PointerReleased, this, [this](Platform::PointerRoutedEventArgs&) {
        // A press that never became a drag still ends: the centre is taken
        // again, and the preview tracks presses once more.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (clikcToCursor)
                    imgEffectCursor_ManipulationCompleted();
            },
            Qt::QueuedConnection);
    });
    connect(cursorInput, &Platform::InputEvents::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) {
                if (cursorArmed)
                    imgEffectCursor_ManipulationDelta(e);
            });
    connect(cursorInput, &Platform::InputEvents::ManipulationCompleted, this,
            [this](Platform::ManipulationCompletedRoutedEventArgs&) {
                if (cursorArmed)
                    imgEffectCursor_ManipulationCompleted();
            });

    Platform::InputEvents* input = Platform::InputEvents::Of(this);
    connect(input, &Platform::InputEvents::PointerPressed, this, &EffectPreview::imgGridxlp_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &EffectPreview::imgGridxlp_PointerMoved);
    connect(input, &Platform::InputEvents::PointerReleased, this, &EffectPreview::imgGridxlp_PointerReleased);
    connect(input, &Platform::InputEvents::PointerCanceled, this, &EffectPreview::ReleaseExitid);
    connect(input, &Platform::InputEvents::PointerExited, this, &EffectPreview::parentGridSwapChain_PointerExited);
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &EffectPreview::Effect_PointerWheelChanged);

    dt = new Platform::DispatcherTimer(this);
    dt->SetInterval(std::chrono::milliseconds(HoldMs));
    connect(dt, &Platform::DispatcherTimer::Tick, this, &EffectPreview::Dt_Tick);

    brushInfo = std::make_shared<LumetraC::MaskBrushInfo>();
    GradientInfo = std::make_shared<LumetraC::GradientInfo>();
    titleText = Localized("gen_erase", "Erase");
}

EffectPreview::~EffectPreview()
{
    DisposeDrawing();
}

// --- the scene ---

void EffectPreview::Drawing(const MyImage& source, const MyImage& result)
{
    if (!context) {
        context = std::make_shared<LumetraC::DrawingContext>();
        engine = std::make_shared<LumetraC::DrawEngine>(context);
    }
    EndStroke();
    maskBrush.reset();
    maskInfo.clear();
    clickCorectionEffects = false;
    engine->RemoveAll();

    uimageOrigin = std::make_unique<Lumetra::UImage>();
    uimageOrigin->Load(Bytes(source.ImageBuffer()), source.PixelWidth(), source.PixelHeight(), *context);
    layeOrigin = std::make_shared<LumetraC::Layer>();
    layeOrigin->SetTexture(uimageOrigin->InnerUImage());

    currentUimage = std::make_unique<Lumetra::UImage>();
    currentUimage->Load(Bytes(source.ImageBuffer()), source.PixelWidth(), source.PixelHeight(), *context);
    layerWidth = currentUimage->InnerUImage()->PixelWidth();
    layerHeight = currentUimage->InnerUImage()->PixelHeight();

    swpPrezenter = std::make_shared<LumetraC::SwapChainPresenter>(swapChain, QSizeF(layerWidth, layerHeight));
    SetSwapChainSize();
    context->Bind(swpPrezenter);

    layerBrush = std::make_shared<LumetraC::Layer>();
    sourcUImage = std::make_unique<Lumetra::UImage>();
    sourcUImage->Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
    layerBrush->SetTexture(sourcUImage->InnerUImage());

    brushInfo = std::make_shared<LumetraC::MaskBrushInfo>();
    GradientInfo = std::make_shared<LumetraC::GradientInfo>();
    GradientInfo->m_angle = 0;
    GradientInfo->m_gradientStop = 0.5f;
    GradientInfo->SourceImage = currentUimage->InnerUImage();
    GradientInfo->m_effectMode = true;
    GradientInfo->m_radiusCoefficient = 70;

    SetBrushSetings(40, 75, 1);
    brushInfo->MaskImage = currentUimage->InnerUImage();
    brushInfo->IsDraw = true;
    brushInfo->ParentLayer = layerBrush;
    layerBrush->SetBlendMode(LumetraC::BlendModes::Normal);

    engine->SetScreenBackgroundColor(QColor(0, 0, 0, 0));
    curentBlendmode = LumetraC::BlendModes::Normal;
    layeBlend = std::make_shared<LumetraC::Layer>();
    // Every layer covers the picture, so a smaller preview level of the
    // result is stretched over it rather than drawn in a corner.
    for (const auto& layer : {layeOrigin, layeBlend, layerBrush}) {
        layer->SetWidth(layerWidth);
        layer->SetHeight(layerHeight);
        engine->AddLayer(layer);
    }
    Blending(result);

    if (!m_rendering.IsActive())
        m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

void EffectPreview::SetSourceImage(const MyImage& source)
{
    if (!HasScene() || source.PixelWidth() != static_cast<int32_t>(layerWidth) ||
        source.PixelHeight() != static_cast<int32_t>(layerHeight)) {
        Drawing(source, source);
        return;
    }
    uimageOrigin = std::make_unique<Lumetra::UImage>();
    uimageOrigin->Load(Bytes(source.ImageBuffer()), source.PixelWidth(), source.PixelHeight(), *context);
    layeOrigin->SetTexture(uimageOrigin->InnerUImage());
    currentUimage->Load(Bytes(source.ImageBuffer()), source.PixelWidth(), source.PixelHeight(), *context);
    // The mask holds pixels of the picture where it hides the effect: it is
    // painted again with the new one.
    EndStroke();
    ReplayMaskHistory();
}

void EffectPreview::Blending(std::span<const uint8_t> destImage, int32_t width, int32_t height)
{
    RequireScene();
    if (width <= 0 || height <= 0 || destImage.size() != MyImage::ByteLength(width, height))
        throw std::invalid_argument("EffectPreview::Blending: the buffer does not hold width x height pixels");
    auto blend = std::make_unique<Lumetra::UImage>();
    blend->Load(Bytes(destImage), width, height, *context);
    layeBlend->SetTexture(blend->InnerUImage());
    layeBlend->SetBlendMode(curentBlendmode);
    if (uimageBlend)
        uimageBlend->Dispose();
    uimageBlend = std::move(blend);
    letRender = true;
}

void EffectPreview::Blending(const MyImage& destImage)
{
    Blending(destImage.ImageBuffer(), destImage.PixelWidth(), destImage.PixelHeight());
}

void EffectPreview::SetCurentBlendmode(LumetraC::BlendModes mode)
{
    curentBlendmode = mode;
    if (layeBlend) {
        layeBlend->SetBlendMode(mode);
        letRender = true;
    }
}

void EffectPreview::DisposeDrawing()
{
    m_rendering.Reset();
    dt->Stop();
    maskBrush.reset();
    maskInfo.clear();
    if (engine)
        engine->Dispose();
    if (context)
        context->Dispose();
    for (auto* image : {&uimageBlend, &sourcUImage, &uimageOrigin, &currentUimage}) {
        if (*image)
            (*image)->Dispose();
        image->reset();
    }
    for (auto* layer : {&layeOrigin, &layeBlend, &layerBrush}) {
        if (*layer)
            (*layer)->Dispose();
        layer->reset();
    }
    if (swpPrezenter)
        swpPrezenter->Dispose();
    swpPrezenter.reset();
    engine.reset();
    context.reset();
    if (brushInfo)
        brushInfo->MaskImage.reset();
    if (GradientInfo)
        GradientInfo->SourceImage.reset();
    letRender = false;
}

MyImage EffectPreview::DoneApplyCreat()
{
    RequireScene();
    EndStroke();
    const int32_t w = static_cast<int32_t>(layerWidth);
    const int32_t h = static_cast<int32_t>(layerHeight);
    auto composite = std::make_unique<Lumetra::UImage>();
    composite->Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
    auto offscreen = std::make_shared<LumetraC::ImagePresenter>(composite->InnerUImage(), QSizeF(layerWidth, layerHeight));
    context->Bind(offscreen);
    engine->Draw();
    context->Bind(swpPrezenter);
    engine->Draw();

    layeOrigin->SetTexture(composite->InnerUImage());
    if (uimageOrigin)
        uimageOrigin->Dispose();
    uimageOrigin = std::move(composite);
    letRender = true;

    MyImage out(w, h);
    uimageOrigin->InnerUImage()->SaveImage(*context, out.ImageBuffer().data(), w, h);
    return out;
}

void EffectPreview::ApplyFinished(const MyImage& newSource)
{
    RequireScene();
    // The mask's work is in the picture now: the mask starts empty, and its
    // history would replay strokes over the new picture.
    EndStroke();
    maskInfo.clear();
    clickCorectionEffects = false;
    SetSourceImage(newSource);
    Blending(newSource);
    emit RefreshEnabledChanged(false);
}

void EffectPreview::ResetEffect(const MyImage& source)
{
    RequireScene();
    EndStroke();
    ClearMaskTexture();
    maskInfo.clear();
    if (clickCorectionEffects)
        InvertMask();
    Blending(source);
}

void EffectPreview::CompositionTarget_Rendering()
{
    if (!letRender || !engine)
        return;
    // Cleared first: a change made while drawing asks for the next frame.
    letRender = false;
    engine->Draw();
}

QImage EffectPreview::ComposedFrame() const
{
    return swapChain->CurrentFrame();
}

void EffectPreview::RequireScene() const
{
    if (!HasScene())
        throw std::logic_error("EffectPreview: the preview has no picture yet");
}

std::shared_ptr<LumetraC::XUImage> EffectPreview::Texture(const std::unique_ptr<Lumetra::UImage>& image) const
{
    return image ? image->InnerUImage() : nullptr;
}

// --- fit, zoom and pan ---

void EffectPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetSwapChainSize();
}

void EffectPreview::SetSwapChainSize()
{
    if (layerWidth <= 0 || layerHeight <= 0 || QWidget::width() <= 0 || QWidget::height() <= 0) {
        PlacePreview();
        return;
    }
    const double s = std::min(QWidget::width() / static_cast<double>(layerWidth),
                              QWidget::height() / static_cast<double>(layerHeight));
    const bool firstFit = !fitKnown;
    kSWCh = s;
    fitKnown = true;
    fitHeight = layerHeight * s;
    fitWidth = layerWidth * s;
    // A brush set before the area had a size was sized for a fit of 1.
    if (firstFit && brushInfo)
        SetBrushSetings(brushWidth, static_cast<float>(Hardness), static_cast<float>(opacity));
    ClampPan();
    PlacePreview();
}

QRectF EffectPreview::PreviewRect() const
{
    const QPointF middle(QWidget::width() / 2.0 + swapChaingridTransform.TranslateX,
                         QWidget::height() / 2.0 + swapChaingridTransform.TranslateY);
    const double w = fitWidth * swapChaingridTransform.ScaleX;
    const double h = fitHeight * swapChaingridTransform.ScaleY;
    return {middle.x() - w / 2, middle.y() - h / 2, w, h};
}

QPointF EffectPreview::ToPicture(QPointF widgetPosition) const
{
    const QRectF r = PreviewRect();
    if (r.width() <= 0 || r.height() <= 0)
        return {};
    return {(widgetPosition.x() - r.left()) * layerWidth / r.width(),
            (widgetPosition.y() - r.top()) * layerHeight / r.height()};
}

QPointF EffectPreview::FromPicture(QPointF picturePosition) const
{
    const QRectF r = PreviewRect();
    if (layerWidth <= 0 || layerHeight <= 0)
        return r.center();
    return {r.left() + picturePosition.x() * r.width() / layerWidth,
            r.top() + picturePosition.y() * r.height() / layerHeight};
}

void EffectPreview::PlacePreview()
{
    const QRect r = PreviewRect().toAlignedRect();
    parentGridSwapChain->setGeometry(r);
    swapChain->setGeometry(0, 0, r.width(), r.height());
    PlaceEffectCursor();
}

void EffectPreview::ClampPan()
{
    // The middle of the picture stays inside the area, so a pan can never
    // lose the picture.
    const double halfW = QWidget::width() / 2.0;
    const double halfH = QWidget::height() / 2.0;
    swapChaingridTransform.TranslateX = std::clamp(swapChaingridTransform.TranslateX, -halfW, halfW);
    swapChaingridTransform.TranslateY = std::clamp(swapChaingridTransform.TranslateY, -halfH, halfH);
}

double EffectPreview::DesctopScaleCalculate(const QWidget* renderElement)
{
    return renderElement ? renderElement->devicePixelRatioF() : 1.0;
}

void EffectPreview::ResetZoom()
{
    swapChaingridTransform.TranslateX = 0;
    swapChaingridTransform.TranslateY = 0;
    ApplyZoomFactor(1);
    PlacePreview();
}

void EffectPreview::ApplyZoomFactor(double newScale)
{
    const double oldScale = swapChaingridTransform.ScaleX;
    swapChaingridTransform.ScaleX = newScale;
    swapChaingridTransform.ScaleY = newScale;
    // The brush keeps its width and soft edge on screen: in picture pixels
    // both shrink by the same factor as the zoom grows.
    const double factor = oldScale / newScale;
    brushInfo->BrushWidth = static_cast<float>(brushInfo->BrushWidth * factor);
    brushInfo->BrushHardness = static_cast<float>(brushInfo->BrushHardness * factor);
    brushZoom = newScale;
}

void EffectPreview::UpdateBrushHardness()
{
    brushInfo->BrushHardness = static_cast<float>(brushInfo->BrushWidth * 0.5 * (100 - Hardness) / 100);
}

QPointF EffectPreview::PagePoint(const Platform::PointerRoutedEventArgs& e) const
{
    return e.GetCurrentPoint(this).Position;
}

void EffectPreview::imgGridxlp_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    if (isGridSetingsPressd) {
        isGridSetingsPressd = false;
        return;
    }
    pointerPressdIsTuch = true;
    const QPointF position = PagePoint(e);
    if (ControlOnly(e)) {
        TranslateOldPoint = position;
        return;
    }
    if (m_brushControl)
        m_brushControl->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (!isDrawMode)
        dt->Start();
    if (clikcToCursor)
        return;
    const std::uint32_t id = e.Pointer.PointerId;
    if (pointerList.contains(id))
        return;
    positionPrssd = ToPicture(position);
    isZoome = false;
    pointerList[id] = position;
    oldPointerList[id] = position;
    if (pointerList.size() == 1) {
        addBrush = true;
        emit RefreshEnabledChanged(true);
    } else if (pointerList.size() == 2) {
        dt->Stop();
        firstMidlePoint.reset();
    }
}

void EffectPreview::imgGridxlp_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!pointerPressdIsTuch)
        return;
    const QPointF position = PagePoint(e);
    if (ControlOnly(e)) {
        EndStroke();
        dt->Stop();
        swapChaingridTransform.TranslateX += (position.x() - TranslateOldPoint.x()) / brushZoom;
        swapChaingridTransform.TranslateY += (position.y() - TranslateOldPoint.y()) / brushZoom;
        ClampPan();
        PlacePreview();
        TranslateOldPoint = position;
        pointerList.clear();
        oldPointerList.clear();
        return;
    }
    const QPointF p = ToPicture(position);
    if (p == positionPrssd)
        return;
    if (pointerList.size() == 1) {
        if (!isDrawMode || !HasScene() || !pointerList.contains(e.Pointer.PointerId))
            return;
        if (addBrush || !maskBrush) {
            maskBrush = std::make_shared<LumetraC::MaskBrush>(brushInfo);
            layerBrush->AddBrush(maskBrush);
            addBrush = false;
        }
        emit MaskChanged();
        maskBrush->Add(LumetraC::Touch{p, -1});
        letRender = true;
    } else if (pointerList.size() == 2) {
        PinchZoomAndMove(e);
    }
}

void EffectPreview::PinchZoomAndMove(Platform::PointerRoutedEventArgs& e)
{
    const std::uint32_t id = e.Pointer.PointerId;
    const auto own = pointerList.find(id);
    if (own == pointerList.end())
        return;
    const QPointF cur = PagePoint(e);
    const QPointF prevCur = own->second;
    const auto other = std::find_if(pointerList.begin(), pointerList.end(),
                                    [id](const auto& entry) { return entry.first != id; });
    if (other != pointerList.end()) {
        // The other finger held still since this one last moved, so the
        // steps multiply up to the change of the fingers' distance.
        const QPointF otherNow = other->second;
        const double before = QLineF(prevCur, otherNow).length();
        double f = QLineF(cur, otherNow).length() / before;
        const QPointF mid = (cur + otherNow) / 2;
        if (std::isfinite(f) && f > 0) {
            if (!firstMidlePoint)
                firstMidlePoint = ToPicture((prevCur + otherNow) / 2);
            const double scale = swapChaingridTransform.ScaleX;
            if ((scale > PinchMaxScale && f > 1) || (scale < PinchMinScale && f < 1))
                f = 1;
            ApplyZoomFactor(scale * f);
            // The point of the picture that was under the fingers when the
            // pinch began stays under their middle.
            const QPointF q = FromPicture(*firstMidlePoint);
            swapChaingridTransform.TranslateX += mid.x() - q.x();
            swapChaingridTransform.TranslateY += mid.y() - q.y();
            ClampPan();
            PlacePreview();
            isZoome = true;
        }
    }
    oldPointerList[id] = prevCur;
    pointerList[id] = cur;
}

void EffectPreview::imgGridxlp_PointerReleased(Platform::PointerRoutedEventArgs& e)
{
    if (m_brushControl)
        m_brushControl->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    ReleaseExitid(e);
}

void EffectPreview::parentGridSwapChain_PointerExited(Platform::PointerRoutedEventArgs& e)
{
    if (pointerPressdIsTuch)
        ReleaseExitid(e);
}

void EffectPreview::ReleaseExitid(Platform::PointerRoutedEventArgs& e)
{
    if (pointerPressdIsTuch) {
        pointerPressdIsTuch = false;
        if (isDrawMode)
            EndStroke();
        letRender = true;
    }
    // Also with Control held: a pointer that stayed tracked would never be
    // tracked again by its next press.
    pointerList.erase(e.Pointer.PointerId);
    oldPointerList.erase(e.Pointer.PointerId);
    if (isDrawMode)
        return;
    if (dt->IsEnabled()) {
        dt->Stop();
    } else {
        if (!isZoome)
            Image_PointerReleased();
        dt->Stop();
    }
}

void EffectPreview::EndStroke()
{
    if (!maskBrush)
        return;
    auto infoCopy = std::make_shared<LumetraC::MaskBrushInfo>();
    brushInfo->CopyPath(infoCopy);
    maskBrush->End();
    maskBrush.reset();
    if (!infoCopy->Path().points.empty())
        maskInfo.push_back({MaskRecord::Kind::Stroke, infoCopy, {}});
    letRender = true;
}

void EffectPreview::Effect_PointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    if (!wheelZoomEnabled || !ControlOnly(e) || !brushInfo)
        return;
    const int d = e.Pointer.Properties.MouseWheelDelta;
    const int k = d / 50;
    const double f = 1 + k / 50.0;
    const double wanted = f * swapChaingridTransform.ScaleY;
    const double s = std::max(WheelMinScale, std::min(WheelMaxScale, wanted));
    if (s != swapChaingridTransform.ScaleX) {
        sc = f;
        ApplyZoomFactor(s);
        ClampPan();
        PlacePreview();
    }
    e.Handled = true;
}

void EffectPreview::Dt_Tick()
{
    if (engine && layeOrigin) {
        engine->BringToFront(layeOrigin);
        letRender = true;
    }
    dt->Stop();
}

void EffectPreview::Image_PointerReleased()
{
    if (!engine)
        return;
    engine->BringToFront(layeBlend);
    engine->BringToFront(layerBrush);
    letRender = true;
}

// --- draw mode and mask tools ---

void EffectPreview::DrawBtn_Checked()
{
    if (IsEffectCursorVisible()) {
        imgEffectCursor->hide();
        cf = true;
    }
    if (dt->IsEnabled()) {
        dt->Stop();
    } else {
        if (!isZoome)
            Image_PointerReleased();
        dt->Stop();
    }
    isDrawMode = true;
    // The panel opens on the painting mode that suits the mask: painting the
    // effect in when it starts hidden, else erasing it.
    SelectPaintingMode(clickCorectionEffects ? MaskTool::Draw : MaskTool::Erase);
}

void EffectPreview::DrawBtn_Unchecked()
{
    EndStroke();
    isDrawMode = false;
    isGradientMode = false;
    if (isShow) {
        if (auto* panel = PanelOf(chackedBrush))
            panel->Hide();
        isShow = false;
    }
    if (cf) {
        cf = false;
        imgEffectCursor->show();
        imgEffectCursor->raise();
    }
}

Controls::SlidingOptionsPanel* EffectPreview::PanelOf(MaskTool tool) const
{
    switch (tool) {
    case MaskTool::Erase:
    case MaskTool::Draw:
        return m_brushControl.data();
    case MaskTool::LinearGradient:
        return m_gradientControl.data();
    case MaskTool::RadialGradient:
        return m_radialControl.data();
    }
    return nullptr;
}

void EffectPreview::SwapPanels(MaskTool tool)
{
    Controls::SlidingOptionsPanel* own = PanelOf(tool);
    if (chackedBrush == tool) {
        // The selected mode's button again: its panel comes or goes.
        if (own)
            isShow ? own->Hide() : own->Show();
        isShow = !isShow;
        return;
    }
    if (isShow) {
        for (Controls::SlidingOptionsPanel* panel :
             {static_cast<Controls::SlidingOptionsPanel*>(m_brushControl.data()),
              static_cast<Controls::SlidingOptionsPanel*>(m_gradientControl.data()),
              static_cast<Controls::SlidingOptionsPanel*>(m_radialControl.data())}) {
            if (panel && panel != own)
                panel->Hide();
        }
        if (own)
            own->Show();
    }
}

void EffectPreview::SelectPaintingMode(MaskTool tool)
{
    chackedBrush = tool;
    isGradientMode = false;
    titleText = tool == MaskTool::Erase ? Localized("gen_erase", "Erase") : Localized("gen_draw", "Draw");
    if (brushInfo)
        brushInfo->IsDraw = tool == MaskTool::Erase;
    SetCheckedTool(tool);
    emit TitleTextChanged(titleText);
}

void EffectPreview::PaintingMode(MaskTool tool)
{
    pointerList.clear();
    oldPointerList.clear();
    SwapPanels(tool);
    isDrawMode = true;
    SelectPaintingMode(tool);
}

void EffectPreview::OriginalBtn_Click()
{
    PaintingMode(MaskTool::Erase);
}

void EffectPreview::MaskBtn_Click()
{
    PaintingMode(MaskTool::Draw);
}

void EffectPreview::GradientMode(MaskTool tool)
{
    GradientInfo->m_gradientMode = tool == MaskTool::LinearGradient;
    pointerList.clear();
    oldPointerList.clear();
    const bool changed = chackedBrush != tool;
    SwapPanels(tool);
    EndStroke();
    isDrawMode = false;
    chackedBrush = tool;
    isGradientMode = true;
    SetCheckedTool(tool);
    // Only a change of mode lays a new gradient; pressing the selected
    // mode's button again only shows or hides its panel.
    if (changed && HasScene())
        ApplyGradient();
}

void EffectPreview::LinearGradientBtn_Click()
{
    GradientMode(MaskTool::LinearGradient);
}

void EffectPreview::RadialBtn_Click()
{
    GradientMode(MaskTool::RadialGradient);
}

void EffectPreview::SetCheckedTool(MaskTool tool)
{
    // Told every time: a host may have checked a button of its own since.
    checkedButton = tool;
    emit CheckedToolChanged(tool);
}

void EffectPreview::AddGradientBrush(const LumetraC::GradientInfo& settings)
{
    auto brush = std::make_shared<LumetraC::GradientMaskBrush>(std::make_shared<LumetraC::GradientInfo>(settings));
    layerBrush->AddBrush(brush);
    brush->Add(LumetraC::Touch{});
    engine->Draw();
    brush->End();
}

void EffectPreview::ApplyGradient()
{
    RequireScene();
    EndStroke();
    // The gradient fills the whole mask, so the brushes before it have
    // nothing left to paint; one gradient in the layer at a time.
    layerBrush->ClearAllBrushes();
    AddGradientBrush(*GradientInfo);
    // Moving a gradient slider is one change of the mask, not one per step.
    if (!maskInfo.empty() && maskInfo.back().kind == MaskRecord::Kind::Gradient)
        maskInfo.back().gradient = *GradientInfo;
    else
        maskInfo.push_back({MaskRecord::Kind::Gradient, nullptr, *GradientInfo});
    letRender = true;
    emit MaskChanged();
}

void EffectPreview::InvertMask()
{
    layerBrush->InvertLayerBitmap(*context, currentUimage->InnerUImage());
}

void EffectPreview::Invert_Click()
{
    if (!HasScene())
        return;
    EndStroke();
    // Paint what is pending first, so that it is inverted with the rest.
    engine->Draw();
    layerBrush->ClearAllBrushes();
    InvertMask();
    maskInfo.push_back({MaskRecord::Kind::Invert, nullptr, {}});
    engine->Draw();
    if (!isGradientMode) {
        // The check mark moves to the other painting button; the brush keeps
        // doing what it did.
        SetCheckedTool(checkedButton == MaskTool::Draw ? MaskTool::Erase : MaskTool::Draw);
    }
    emit MaskChanged();
}

void EffectPreview::ClearMaskTexture()
{
    if (maskBrush) {
        maskBrush->End();
        maskBrush.reset();
    }
    layerBrush->ClearAllBrushes();
    sourcUImage->InnerUImage()->Clear(*context, QColor(0, 0, 0, 0));
    letRender = true;
}

void EffectPreview::ReplayMaskHistory()
{
    ClearMaskTexture();
    // An effect that starts hidden starts from an inverted empty mask, so
    // rebuilding never shows the effect everywhere.
    if (clickCorectionEffects)
        InvertMask();
    for (const MaskRecord& record : maskInfo) {
        switch (record.kind) {
        case MaskRecord::Kind::Stroke: {
            auto replay = std::make_shared<LumetraC::MaskBrushInfo>(*record.stroke);
            replay->MaskImage = currentUimage->InnerUImage();
            replay->ParentLayer = layerBrush;
            replay->IsUndo = true;
            auto brush = std::make_shared<LumetraC::MaskBrush>(replay);
            layerBrush->AddBrush(brush);
            brush->Add(LumetraC::Touch{QPointF(10, 10), -1});
            brush->End();
            break;
        }
        case MaskRecord::Kind::Gradient:
            layerBrush->ClearAllBrushes();
            AddGradientBrush(record.gradient);
            break;
        case MaskRecord::Kind::Invert:
            // Strokes before it must be in the mask before it is inverted.
            engine->Draw();
            layerBrush->ClearAllBrushes();
            InvertMask();
            break;
        }
    }
    letRender = true;
}

void EffectPreview::UndoBtn_Click()
{
    if (!HasScene())
        return;
    EndStroke();
    isGradientMode = false;
    if (!maskInfo.empty())
        maskInfo.pop_back();
    ReplayMaskHistory();
    emit MaskChanged();
}

void EffectPreview::RefreshBtn_Click()
{
    isGradientMode = false;
    ResetInvertButtne();
}

void EffectPreview::ResetInvertButtne()
{
    if (!HasScene())
        return;
    EndStroke();
    maskInfo.clear();
    ClearMaskTexture();
    if (clickCorectionEffects)
        InvertMask();
    emit RefreshEnabledChanged(false);
    // Back to the painting mode the mask starts with; the panels stay.
    SelectPaintingMode(clickCorectionEffects ? MaskTool::Draw : MaskTool::Erase);
}

void EffectPreview::CorectionCategoryProperty()
{
    RequireScene();
    EndStroke();
    maskInfo.clear();
    ClearMaskTexture();
    InvertMask();
    clickCorectionEffects = true;
    letRender = true;
}

void EffectPreview::LeaveCorrectionMask()
{
    clickCorectionEffects = false;
    if (!HasScene())
        return;
    EndStroke();
    maskInfo.clear();
    ClearMaskTexture();
}

void EffectPreview::BeforeAfterBtnBrush_PointerPressed()
{
    if (!engine)
        return;
    engine->BringToFront(layeBlend);
    letRender = true;
}

void EffectPreview::BeforeAfterBtnBrush_PointerReleased()
{
    if (!engine)
        return;
    brushInfo->MaskImage = currentUimage->InnerUImage();
    engine->BringToFront(layerBrush);
    letRender = true;
}

// --- brush and gradient ---

void EffectPreview::CreateOptionPanels(QWidget* LayoutGrid)
{
    if (m_brushControl && m_gradientControl && m_radialControl) {
        m_brushControl->ChangeParentGrid(LayoutGrid);
        m_gradientControl->ChangeParentGrid(LayoutGrid);
        m_radialControl->ChangeParentGrid(LayoutGrid);
        return;
    }
    m_brushControl = new Controls::BrushSizeSettingsControl(LayoutGrid);
    m_gradientControl = new Controls::GradientSettingsControl(LayoutGrid);
    m_radialControl = new Controls::RadialGradientUserControl(LayoutGrid);
    connect(m_brushControl, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { brushSettings_onChanged(e); });
    connect(m_gradientControl, &Controls::GradientSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { GradientControl_onChanged(e); });
    connect(m_radialControl, &Controls::RadialGradientUserControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { RadialGradientControl_onChanged(e); });
    const QSignalBlocker quiet(m_brushControl);
    m_brushControl->SetSlidersValue(opacity * 100.0, Hardness, brushWidth);
}

Controls::BrushSizeSettingsControl* EffectPreview::BrushControl() const
{
    return m_brushControl.data();
}

Controls::GradientSettingsControl* EffectPreview::GradientControl() const
{
    return m_gradientControl.data();
}

Controls::RadialGradientUserControl* EffectPreview::RadialGradientControl() const
{
    return m_radialControl.data();
}

void EffectPreview::SetBrushSetings(float size, float hardness, float opacityValue)
{
    brushWidth = size;
    Hardness = hardness;
    opacity = opacityValue;
    brushInfo->BrushWidth = static_cast<float>(size / kSWCh / brushZoom);
    UpdateBrushHardness();
    brushInfo->BrushOpacity = opacityValue;
    if (m_brushControl) {
        // The sliders follow; their reports would size the brush again by
        // the panel's own rule.
        const QSignalBlocker quiet(m_brushControl);
        m_brushControl->SetSlidersValue(opacityValue * 100.0, hardness, size);
    }
}

void EffectPreview::brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    if (m_brushRule) {
        Hardness = e.Hardness;
        m_brushRule(*brushInfo, e, kSWCh * brushZoom);
        return;
    }
    Hardness = e.Hardness;
    const float size = static_cast<float>(e.BrushSize);
    brushInfo->BrushWidth = static_cast<float>(size * 2 / 1.5 / kSWCh / brushZoom);
    brushInfo->BrushHardness =
        static_cast<float>((size / kSWCh * 0.5 / brushZoom) * (100 - static_cast<float>(e.Hardness)) / 100);
    brushInfo->BrushOpacity = static_cast<float>(0.1 + e.Opacity * 0.9);
}

void EffectPreview::GradientControl_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    GradientInfo->m_gradientMode = true;
    GradientInfo->m_angle = static_cast<float>(e.GardientAngle);
    GradientInfo->m_gradientStop = static_cast<float>(e.GradientStop / 100);
    if (HasScene())
        ApplyGradient();
}

void EffectPreview::RadialGradientControl_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    GradientInfo->m_gradientMode = false;
    GradientInfo->m_radiusCoefficient = static_cast<float>(e.GradientRadius);
    if (HasScene())
        ApplyGradient();
}

// --- effect centre cursor ---

void EffectPreview::SetEffectCursorPicture(const QImage& picture)
{
    imgEffectCursor->SetSource(picture);
}

void EffectPreview::CursorInitTransform(const Parametrs& parametr)
{
    xUp = std::clamp(parametr.effectCursorX, 0.0, 100.0) * layerWidth / 100.0;
    yUP = std::clamp(parametr.effectCursorY, 0.0, 100.0) * layerHeight / 100.0;
    cursorArmed = true;
    if (isDrawMode && !IsEffectCursorVisible()) {
        // The draw panel is open: the cursor comes back when it closes.
        cf = true;
    } else {
        imgEffectCursor->show();
        imgEffectCursor->raise();
    }
    PlaceEffectCursor();
}

void EffectPreview::CollapseEffectCursor()
{
    imgEffectCursor->hide();
    cf = false;
}

bool EffectPreview::IsEffectCursorVisible() const
{
    return imgEffectCursor->isVisibleTo(this);
}

void EffectPreview::ResetCursorForNone()
{
    effectcursoerCordinatX = 50;
    effectcursoerCordinatY = 50;
    xUp = layerWidth / 2.0;
    yUP = layerHeight / 2.0;
    PlaceEffectCursor();
}

void EffectPreview::ClinDesctoqElementsMinusIventFunk()
{
    cursorArmed = false;
    clikcToCursor = false;
}

void EffectPreview::PlaceEffectCursor()
{
    const QPointF centre = FromPicture({xUp, yUP});
    const QSize size = imgEffectCursor->size();
    imgEffectCursor->move(qRound(centre.x() - size.width() / 2.0), qRound(centre.y() - size.height() / 2.0));
}

void EffectPreview::imgEffectCursor_PointerPressed()
{
    clikcToCursor = true;
}

void EffectPreview::imgEffectCursor_ManipulationDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    dt->Stop();
    const double dxx = e.Position.x() - imgEffectCursor->width() * 0.5;
    const double dyy = e.Position.y() - imgEffectCursor->height() * 0.5;
    CursorTransformation(dxx, dyy);
    imgEffectCursor->resize(CursorDragSize, CursorDragSize);
    PlaceEffectCursor();
}

void EffectPreview::CursorTransformation(double dx, double dy)
{
    // The finger's offset from the cursor's middle moves the middle; it can
    // never leave the picture.
    const QPointF centre = FromPicture({xUp, yUP}) + QPointF(dx, dy);
    const QPointF inPicture = ToPicture(centre);
    xUp = std::clamp(inPicture.x(), 0.0, static_cast<double>(layerWidth));
    yUP = std::clamp(inPicture.y(), 0.0, static_cast<double>(layerHeight));
    PlaceEffectCursor();
}

void EffectPreview::imgEffectCursor_ManipulationCompleted()
{
    imgEffectCursor->resize(CursorIdleSize, CursorIdleSize);
    PlaceEffectCursor();
    clikcToCursor = false;
    if (layerWidth <= 0 || layerHeight <= 0)
        return;
    effectcursoerCordinatX = xUp * 100 / layerWidth;
    effectcursoerCordinatY = yUP * 100 / layerHeight;
    emit EffectCentreChosen(EffectCentre());
}

}  // namespace Quorbel::Editor::Effects
