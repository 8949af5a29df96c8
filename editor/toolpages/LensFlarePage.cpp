/*
 * Runs the page that lays lens flares over one picture, from loading it to writing the result as a
 * PNG. The first activation turns the picture into a sprite in a draw engine bound to an on-screen
 * panel; chooser answers from the pipe are then loaded as flares into the same engine. Flare
 * points are kept in picture pixels, while handles and gestures work in the display units of
 * SwapChainGrid, and scale converts between the two. Edits only set drawNeeded, and the frame
 * callback does the drawing. Save points the same context at an image instead of the screen, so
 * the frame callback has to stop first.
 */
#include "editor/toolpages/LensFlarePage.h"

#include "lumetra/UImage.h"
#include "core/async/FireAndForget.h"
#include "editor/sprites/FlareHandles.h"
#include "editor/sprites/ILensFlare.h"
#include "editor/sprites/LensFlareSprite.h"
#include "editor/sprites/Sprite.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/toolpages/SourceTexture.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/ToolCanvas.h"
#include "texts/AppResources.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// The scale cursor's drag: 10 display units per unit of scale, kept between
// 0.3 and 5.
float CursorScale(float current, double dragX)
{
    // From a scale of 1, a drag of 15 units to the right gives 2.5; a drag of 20 to the left would
    // give -1 and is held at 0.3.
    const float next = current + static_cast<float>(dragX) / 10.0f;
    if (static_cast<double>(next) <= 0.3)
        return 0.3f;
    return next > 5.0f ? 5.0f : next;
}

// How far the new flare's far end lies from its light source, in display
// units on both axes.
constexpr double DestinationOffset = 100;

} // namespace

LensFlarePage::LensFlarePage(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    // Nothing the user does here is asked about when leaving.
    isChange = false;
}

LensFlarePage::~LensFlarePage()
{
    // The frame callback captures this and uses the engine, so it is unsubscribed before anything
    // it touches is released.
    rendering.Reset();
    // The engine objects go before the canvas that shows them.
    if (drawEngine)
        drawEngine->Dispose();
    drawEngine.reset();
    swapChainPresenter.reset();
    context.reset();
}

void LensFlarePage::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    CloseBtn = new QPushButton(AppResources::gen_close(), this);
    DoneBtn = new QPushButton(AppResources::gen_done(), this);
    header->addWidget(CloseBtn);
    header->addStretch();
    header->addWidget(DoneBtn);
    root->addLayout(header);

    ManipulationGrid = new Platform::ToolCanvas(this);
    ManipulationGrid->setMinimumSize(100, 100);
    // The filter watches for resizes of the canvas, which lead to a new fit of the picture.
    ManipulationGrid->installEventFilter(this);
    root->addWidget(ManipulationGrid, 1);

    SwapChainGrid = new QGraphicsRectItem;
    SwapChainGrid->setPen(Qt::NoPen);
    // Neither the picture's grid nor the panel in it takes mouse buttons: taps and pinches are
    // read from the canvas's viewport in ConnectCanvasInput.
    SwapChainGrid->setAcceptedMouseButtons(Qt::NoButton);
    ManipulationGrid->Scene()->addItem(SwapChainGrid);
    MainSwapChain = new LumetraC::SwapChainPanel;
    MainSwapChain->setAttribute(Qt::WA_TranslucentBackground);
    MainSwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    panelProxy = new QGraphicsProxyWidget(SwapChainGrid);
    panelProxy->setWidget(MainSwapChain);
    panelProxy->setAcceptedMouseButtons(Qt::NoButton);
    // Below the handle groups, which get 1 further down, so the rendered picture never covers
    // them.
    panelProxy->setZValue(-1);

    // The handles, over the picture in its display units.
    handles = std::make_unique<FlareHandles>(SwapChainGrid);
    SourcePointElements = handles->sourceGroup;
    lensFlareSourceEllipse = handles->source;
    cursor = handles->cursor;
    rotateEllipse = handles->rotate;
    lensFlareDestinationEllipse = handles->destination;
    SourcePointElements->setZValue(1);
    lensFlareDestinationEllipse->setZValue(1);

    connect(CloseBtn, &QPushButton::clicked, this, &LensFlarePage::close_Click);
    connect(DoneBtn, &QPushButton::clicked, this, [this] { done_Click(DoneBtn); });
    ConnectCanvasInput();
    ConnectHandles();
}

void LensFlarePage::ConnectCanvasInput()
{
    auto* input = Platform::InputEvents::Of(ManipulationGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this,
            [this](Platform::PointerRoutedEventArgs& e) { records.Press(e.Pointer); });
    connect(input, &Platform::InputEvents::PointerMoved, this, [this](Platform::PointerRoutedEventArgs& e) {
        if (!records.IsPinching())
            return;
        if (records.PointerMoved(e, ManipulationGrid->viewport(), SwapChainPanelGridTransform,
                                 {SwapChainGrid->pos(), QPointF()})) {
            SwapChainGrid->setTransform(SwapChainPanelGridTransform.ToTransform());
            // The handles keep their size on screen under the zoom.
            const double zoom = SwapChainPanelGridTransform.ScaleX;
            // At a zoom of 2 the handle groups get a scale of 0.5 and so come out at their own
            // size. The check keeps a zoom of zero out of the division.
            if (zoom > 0) {
                SourcePointElements->setScale(1 / zoom);
                lensFlareDestinationEllipse->setScale(1 / zoom);
            }
        }
    });
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerExited,
                        &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, [this](Platform::PointerRoutedEventArgs&) { records.Forget(); });
    connect(input, &Platform::InputEvents::Tapped, this,
            [this](Platform::TappedRoutedEventArgs& e) { ManipulationGrid_Tapped(e.Position); });
}

void LensFlarePage::ConnectHandles()
{
    // The handles share the start and the end of a drag: the start hides them and notes the
    // starting point and rotation, the end shows them again. What happens in between differs by
    // handle and is connected below.
    for (SpriteHandle* handle : handles->All()) {
        connect(handle, &SpriteElement::ManipulationStarted, this,
                [this](Platform::ManipulationStartedRoutedEventArgs& e) { ManipulationStarted(e); });
        connect(handle, &SpriteElement::ManipulationCompleted, this,
                [this](Platform::ManipulationCompletedRoutedEventArgs&) { handles->SetOpacity(1); });
    }
    connect(lensFlareSourceEllipse, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { SourceDelta(e); });
    connect(lensFlareDestinationEllipse, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { DestinationDelta(e); });
    connect(rotateEllipse, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { RotateDelta(e); });
    connect(cursor, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { CursorDelta(e); });
}

void LensFlarePage::LoadState(LoadStateEventArgs& e)
{
    const QString pipe =
        e.NavigationParameter.toMap().value(QStringLiteral("LensFlareCategoryMenuReturnPipe")).toString();
    // Without a name the optional stays empty and ListenPipe has nothing to read.
    if (!pipe.isEmpty())
        LensFlareCategoryMenuReturnPipe = IO::Pipe<Resources::DetailArgsPtr>(pipe);
}

void LensFlarePage::OnActivate()
{
    EditorComponent::OnActivate();
    const QPointer<LensFlarePage> self = this;
    // The page is passed as a parameter, not captured: a parameter lives in the coroutine's frame,
    // while captures would go with the temporary lambda at the first wait. As a QPointer it also
    // turns null if the page is deleted meanwhile.
    FireAndForget([](QPointer<LensFlarePage> page) -> QCoro::Task<void> {
        // The flag is set before the first wait, so an activation during loading does not prepare
        // a second time. It falls through to IsReady, which is false until the presenter exists,
        // and leaves the pipe to the first run.
        if (!std::exchange(page->started, true)) {
            auto preparing = page->InitializePageobjects();
            co_await preparing;
            if (!page)
                co_return;
        }
        if (page->IsReady())
            page->ListenPipe();
    }(self));
}

QCoro::Task<void> LensFlarePage::InitializePageobjects()
{
    const QPointer<LensFlarePage> self = this;
    try {
        context = std::make_shared<LumetraC::DrawingContext>();
        drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
        auto loading = InitializeSourceImage();
        co_await loading;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Without engine and context Save returns false at once, and as no presenter was made
        // IsReady stays false, so later activations read no answers.
        drawEngine.reset();
        context.reset();
        DoneBtn->setEnabled(false);
        ToolPageMessage::ShowCorruptedFile();
        co_return;
    }
    if (!self)
        co_return;
    // Has to come after the loading, which provides the sprite and the layer size; without them
    // the call returns with nothing fitted.
    SetSwapChainSize();
    // The surface has the picture's own pixel size; its grid shows it scaled.
    swapChainPresenter =
        std::make_shared<LumetraC::SwapChainPresenter>(MainSwapChain, QSizeF(layerWidth, layerHeight));
    MainSwapChain->resize(static_cast<int>(layerWidth), static_cast<int>(layerHeight));
    context->Bind(swapChainPresenter);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    // The first picture is drawn directly. The frame callback is subscribed only after the surface
    // is bound and drawn.
    drawEngine->Draw();
    ++screenDraws;
    rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

QCoro::Task<void> LensFlarePage::InitializeSourceImage()
{
    const QPointer<LensFlarePage> self = this;
    Lumetra::UImage texture;
    auto loading = LoadSourceTexture(texture, SourceImageFile, context);
    co_await loading;
    if (!self)
        co_return;
    // The size comes from the loaded texture, so from here on layerWidth and layerHeight are the
    // picture's pixels; they also set the size of the saved result.
    layerWidth = texture.InnerUImage()->PixelWidth();
    layerHeight = texture.InnerUImage()->PixelHeight();
    sourceSprite = Sprite::Still(texture, SwapChainGrid);
    // Its taps are the canvas's.
    sourceSprite->setAcceptedMouseButtons(Qt::NoButton);
    sourceSprite->AddLayerToDrawEngine(drawEngine, nullptr);
}

void LensFlarePage::SetSwapChainSize()
{
    // A resize can arrive before the picture has loaded, or after loading failed; there is nothing
    // to fit then.
    if (!sourceSprite || !(layerWidth > 0) || !(layerHeight > 0))
        return;
    fittedArea = ManipulationGrid->viewport()->size();
    const QSizeF area = fittedArea;
    // The smaller ratio wins, so the whole picture is visible: 4000 x 3000 pixels in an area of
    // 800 x 700 give 0.2 and 0.233, so scale is 0.2 and the picture is shown at 800 x 600.
    scale = std::min(area.width() / layerWidth, area.height() / layerHeight);
    SpriteBase::ScaleK = scale;
    height = layerHeight * scale;
    width = layerWidth * scale;
    // The panel keeps the picture's pixel size and is shrunk by its proxy, while the grid and the
    // sprite are sized in display units.
    panelProxy->setTransform(QTransform::fromScale(scale, scale));
    SwapChainGrid->setRect(0, 0, width, height);
    sourceSprite->SetWidth(width);
    sourceSprite->SetHeight(height);
    sourceSprite->SpriteRender();
    // A new fit undoes the zoom and pan.
    SwapChainPanelGridTransform = {};
    SourcePointElements->setScale(1);
    lensFlareDestinationEllipse->setScale(1);
    // Needs the transform already reset, as it puts that transform on the grid; the handles follow
    // because scale has changed.
    PlaceSwapChainGrid();
    PlaceHandles();
    Changed();
}

void LensFlarePage::LensFlare_SizeChanged()
{
    // The zoomed picture changes the canvas's scene, and the canvas answers
    // with resize events of its own: only a new area fits again, or every
    // pinch would be undone as soon as it zoomed.
    if (ManipulationGrid->viewport()->size() != fittedArea)
        SetSwapChainSize();
}

void LensFlarePage::PlaceSwapChainGrid()
{
    const QSizeF area = ManipulationGrid->viewport()->size();
    // Centres the picture as it is without zoom; zoom and pan are in the transform alone. A
    // picture shown at 800 x 600 in an area of 800 x 700 lies at (0, 50).
    SwapChainGrid->setPos((area.width() - width) / 2, (area.height() - height) / 2);
    SwapChainGrid->setTransform(SwapChainPanelGridTransform.ToTransform());
}

bool LensFlarePage::eventFilter(QObject* watched, QEvent* event)
{
    // A filter sees the event before the canvas does. Queued, the fit runs once the canvas has
    // dealt with the resize and its viewport has the new size.
    if (watched == ManipulationGrid && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &LensFlarePage::LensFlare_SizeChanged, Qt::QueuedConnection);
    return EditorComponent::eventFilter(watched, event);
}

void LensFlarePage::CompositionTarget_Rendering()
{
    // A still picture is not drawn again: only a change, at most once a frame.
    if (!drawNeeded || !swapChainPresenter || !drawEngine || !drawEngine->IsDone())
        return;
    // Cleared only when a draw really goes ahead: while the engine is not done, the request stays
    // set and is tried again on the next frame.
    drawNeeded = false;
    drawEngine->Draw();
    ++screenDraws;
}

void LensFlarePage::ListenPipe()
{
    while (LensFlareCategoryMenuReturnPipe && !LensFlareCategoryMenuReturnPipe->IsEmpty()) {
        Resources::DetailArgsPtr answer = LensFlareCategoryMenuReturnPipe->Read();
        // Nothing chosen: what waits behind it is read on the next visit.
        if (!answer || !answer->Result)
            return;
        // Since the loads overlap, flares are stored in the order in which they finish, which may
        // differ from the order of the answers in the pipe.
        FireAndForget(AddLensFlare(std::move(answer)));
    }
}

QCoro::Task<void> LensFlarePage::AddLensFlare(Resources::DetailArgsPtr args)
{
    ILensFlareSource* const source = ILensFlareSource::Current();
    if (!context || !source)
        co_return;
    const QPointer<LensFlarePage> self = this;
    // Makes IsBusy true while this flare loads. The failing and the finishing path both lower it
    // again, but only after checking that the page still exists.
    ++adding;
    std::shared_ptr<ILensFlare> flare;
    try {
        auto reading = source->FromChooserResultAsync(std::move(args));
        flare = co_await reading;
        if (!self)
            co_return;
        // Both points in picture pixels: the far end's offset is a fixed
        // length on screen, whatever the fit.
        const QPointF at(layerWidth / 3.0, layerHeight / 3.0);
        // In a picture of 3000 x 1500 pixels at a scale of 0.25 the source lies at (1000, 500),
        // and the far end 100 / 0.25 = 400 pixels further on both axes, at (1400, 900).
        flare->set_SourcePoint(at);
        flare->set_DestiantionPoint(at + QPointF(DestinationOffset, DestinationOffset) / scale);
        // Added light, as on the add page: drawn as it is, a component's dark
        // surround would cover the picture.
        flare->set_BlendMode(LumetraC::BlendModes::Screen);
        auto loading = flare->Load(context);
        co_await loading;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        --adding;
        ToolPageMessage::Report(AppResources::msg_lens_flare_not_read());
        co_return;
    }
    if (!self)
        co_return;
    --adding;
    if (!drawEngine)
        co_return;
    flares.push_back(flare);
    // The flare is handed the engine only here, after it has loaded, so one that fails never
    // reaches the picture.
    flare->BringToFront(*drawEngine);
    SetActiveLensFlare(flare);
    Changed();
}

void LensFlarePage::SetActiveLensFlare(std::shared_ptr<ILensFlare> flare)
{
    // The argument is empty after the move, so the member is used from here on. No redraw is asked
    // for: the handles are scene items and not part of what the engine draws.
    activeLensFlare = std::move(flare);
    handles->ShowFor(activeLensFlare.get());
    PlaceHandles();
}

void LensFlarePage::PlaceHandles()
{
    if (!activeLensFlare)
        return;
    handles->Place(activeLensFlare->SourcePoint() * scale, activeLensFlare->DestiantionPoint() * scale);
}

QPointF LensFlarePage::InGrid(QPointF scenePoint) const
{
    return SwapChainGrid->mapFromScene(scenePoint);
}

QPointF LensFlarePage::DragInGrid(QPointF sceneDrag) const
{
    // A drag is a distance, not a point. Subtracting the mapped origin removes the grid's position
    // and the pan and leaves only the zoom: at a zoom of 2, a drag of 30 gives 15.
    return InGrid(sceneDrag) - InGrid(QPointF());
}

QPointF LensFlarePage::ViewportPoint(QPointF picturePixel) const
{
    // The tap's conversion in reverse: picture pixels to display units, then to the scene with
    // zoom and pan, then to the viewport.
    return ManipulationGrid->mapFromScene(SwapChainGrid->mapToScene(picturePixel * scale));
}

void LensFlarePage::ManipulationGrid_Tapped(QPointF viewportPoint)
{
    if (!drawEngine)
        return;
    // Mapping into the grid undoes zoom and pan, and dividing by scale gives picture pixels, the
    // unit in which the flares keep their points.
    const QPointF p = InGrid(ManipulationGrid->mapToScene(viewportPoint.toPoint())) / scale;
    // Searches in the order of the list, which BringToFront on a flare does not change here: where
    // two overlap, the one added first is picked even if the other is drawn above it.
    const auto hit = std::find_if(flares.begin(), flares.end(),
                                  [p](const std::shared_ptr<ILensFlare>& f) { return f->ContainsTouch(p.x(), p.y()); });
    if (hit == flares.end()) {
        SetActiveLensFlare(nullptr);
        return;
    }
    (*hit)->BringToFront(*drawEngine);
    SetActiveLensFlare(*hit);
    Changed();
}

void LensFlarePage::ManipulationStarted(const Platform::ManipulationStartedRoutedEventArgs& e)
{
    if (!activeLensFlare)
        return;
    // The handles vanish while the flare moves under the finger.
    handles->SetOpacity(0);
    // Both values stay fixed for the whole gesture and serve RotateDelta; the other drags build on
    // the flare's current values instead.
    startPoint = InGrid(e.Position);
    rotation = activeLensFlare->Rotation();
}

void LensFlarePage::SourceDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!activeLensFlare)
        return;
    // Each event brings only the step since the last one, so it is added to the current point. At
    // a scale of 0.25, a step of 10 display units moves the source by 40 pixels.
    activeLensFlare->set_SourcePoint(activeLensFlare->SourcePoint() + DragInGrid(e.Delta.Translation) / scale);
    PlaceHandles();
    Changed();
}

void LensFlarePage::DestinationDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!activeLensFlare)
        return;
    activeLensFlare->set_DestiantionPoint(activeLensFlare->DestiantionPoint()
                                          + DragInGrid(e.Delta.Translation) / scale);
    PlaceHandles();
    Changed();
}

void LensFlarePage::RotateDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!activeLensFlare)
        return;
    // The centre is brought into display units because the start and the current position are in
    // them, and an angle needs all three in one system. With a starting rotation of 20, an angle
    // of 30 sets 50, however many events came before.
    const QPointF centre = activeLensFlare->SingleLensFlareCenter() * scale;
    const auto angle =
        static_cast<float>(LensFlareSprite::CalculateRotationAngle(centre, startPoint, InGrid(e.Position)));
    // Absolute from the gesture's start, so coming back gives the start angle.
    activeLensFlare->set_Rotation(rotation + angle);
    Changed();
}

void LensFlarePage::CursorDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!activeLensFlare)
        return;
    // Only the horizontal part counts, and the limits apply at every step. A drag that went far
    // past 5 therefore shrinks the flare as soon as it turns back: 10 units to the left give 4.
    activeLensFlare->set_Scale(CursorScale(activeLensFlare->Scale(), DragInGrid(e.Delta.Translation).x()));
    Changed();
}

QCoro::Task<bool> LensFlarePage::Save()
{
    if (!context || !drawEngine || !sourceSprite)
        co_return false;
    const QPointer<LensFlarePage> self = this;
    DoneBtn->setEnabled(false);
    // Off for the whole save: once the context is bound to the image below, a frame callback would
    // draw into it and not onto the screen.
    rendering.Reset();
    try {
        Lumetra::UImage output(std::make_shared<LumetraC::XUImage>());
        output.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
        output.InnerUImage()->Clear(*context, Qt::transparent);
        // The same engine and layers with another target. The image has the picture's own pixel
        // size, so neither the fit nor the zoom affects the result.
        context->Bind(
            std::make_shared<LumetraC::ImagePresenter>(output.InnerUImage(), QSizeF(layerWidth, layerHeight)));
        // The picture itself may be unchanged since the last screen draw, so its layer is marked
        // to be drawn for the new target.
        sourceSprite->Layer()->SetIsDrawNeeded(true);
        drawEngine->Draw();
        // The writer gets a deep copy of the pixels, so it does not depend on the output image
        // while the coroutine waits.
        auto saving = SaveToTempPngAsync(output.InnerUImage()->Pixels().copy());
        IO::WFile file = co_await saving;
        if (!self)
            co_return false;
        // The PNG is a new file, so what is known about the source is carried over before it is
        // handed on.
        file.OriginSources = SourceImageFile.OriginSources;
        file.IsSticker = SourceImageFile.IsSticker;
        if (DestinationPipe)
            DestinationPipe->Write(std::move(file));
        // On success the frame callback stays off and DoneBtn disabled; only the failing path
        // below turns them on again.
        co_return true;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        qInfo() << "The lens flare result could not be written:" << error.what();
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
    }
    // Back on screen: the page stays and may be done again.
    context->Bind(swapChainPresenter);
    rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    // Without this the frame callback would find drawNeeded unset and draw nothing on the rebound
    // surface until the next edit.
    Changed();
    DoneBtn->setEnabled(true);
    co_return false;
}

QCoro::Task<bool> LensFlarePage::Close()
{
    // No frame is drawn from here on, even while the base's Close is still waiting.
    rendering.Reset();
    // isChange stays false, so the base leaves without a question.
    auto closing = EditorComponent::Close();
    co_return co_await closing;
}

} // namespace Quorbel::Editor
