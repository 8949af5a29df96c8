/*
 * Composes a picture under a frame image with the drawing engine, on screen and, for Save, into an
 * image. Once the work area is loaded, PrepareAndReport runs PrepearObjects, which loads the
 * frame, sizes the display from it, places the picture to cover it and only then builds the
 * engine. Each rendering tick draws while letRender is set; it is off during preparation, after a
 * failure and during Save. Sizes come in two units: frameWidth and frameHeight are the frame's
 * pixels, width and height the same frame as displayed. The sprite is placed in display units, so
 * SetSwapChainSize must rescale it whenever the display changes.
 */
#include "editor/toolpages/Frame.h"
#include "editor/toolpages/ToolPageMessage.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "lumetra/UImage.h"
#include "core/async/FireAndForget.h"
#include "editor/sprites/Sprite.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/ToolCanvas.h"
#include "texts/AppResources.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcFrameCaught, "quorbel.editor.toolpages")
} // namespace

namespace Quorbel::Editor {
namespace {

// The frame is never shown smaller than this share of its pixel size.
constexpr double MinimumDisplayScale = 0.3;
// The picture's zoom relative to the size at which it covers the frame.
constexpr double MinimumZoom = 0.5;
constexpr double MaximumZoom = 5.0;

// The result must not be empty for an error: PrepareAndReport takes an empty text to mean that all
// went well.
QString MessageOf(const std::exception& error)
{
    const QString what = QString::fromUtf8(error.what());
    return what.isEmpty() ? AppResources::error_message_something_wrong() : what;
}

} // namespace

Frame::Frame(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
    // Ticks may come from now on, long before there is an engine; CompositionTarget_Rendering
    // ignores them until letRender is set.
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

Frame::~Frame()
{
    // The subscription goes first, so that no tick calls into an engine that is being taken down.
    m_rendering.Reset();
    // The engine objects go before the canvas that shows them.
    if (drawEngine)
        drawEngine->Dispose();
    drawEngine.reset();
    swapChainPresenter.reset();
    context.reset();
    frameLayer.reset();
}

void Frame::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* layout = new QVBoxLayout(LayoutRoot);

    DoneClose = new QWidget(LayoutRoot);
    auto* header = new QHBoxLayout(DoneClose);
    header->setContentsMargins(0, 0, 0, 0);
    editor_close = new QPushButton(AppResources::gen_close(), DoneClose);
    done = new QPushButton(AppResources::gen_done(), DoneClose);
    header->addWidget(editor_close);
    header->addStretch();
    header->addWidget(done);
    layout->addWidget(DoneClose);

    ImageContentGrid = new QWidget(LayoutRoot);
    auto* content = new QVBoxLayout(ImageContentGrid);
    content->setContentsMargins(0, 0, 0, 0);
    ImageAreaGrid = new Platform::ToolCanvas(ImageContentGrid);
    ImageAreaGrid->setMinimumSize(100, 100);
    ImageAreaGrid->viewport()->installEventFilter(this);
    content->addWidget(ImageAreaGrid, 1);
    ErrorText = new QLabel(ImageContentGrid);
    ErrorText->setWordWrap(true);
    ErrorText->setAlignment(Qt::AlignCenter);
    ErrorText->hide();
    content->addWidget(ErrorText);
    layout->addWidget(ImageContentGrid, 1);

    SwapChainParentGrid = new QGraphicsRectItem;
    SwapChainParentGrid->setPen(Qt::NoPen);
    // The picture usually overflows the frame; its item must not paint outside the frame's
    // rectangle.
    SwapChainParentGrid->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    ImageAreaGrid->Scene()->addItem(SwapChainParentGrid);
    MainSwapChain = new LumetraC::SwapChainPanel;
    m_panelProxy = new QGraphicsProxyWidget(SwapChainParentGrid);
    // The proxy takes ownership of the panel, which is why the panel is created without a parent.
    m_panelProxy->setWidget(MainSwapChain);
    // The picture's hit area lies over the panel; the panel takes no input.
    m_panelProxy->setAcceptedMouseButtons(Qt::NoButton);
    m_panelProxy->setZValue(-1);

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(editor_close, &QPushButton::clicked, this, &Frame::close_Click);
    connect(Platform::InputEvents::Of(ImageAreaGrid->viewport()), &Platform::InputEvents::PointerWheelChanged, this,
            &Frame::OnPointerWheelChanged);
}

// Reads the chooser's answer now but leaves the loading until the work area is loaded. With no
// pipe name or an empty pipe CategoryPageArgs stays as it was, and if that is null InitializeFrame
// reports that no frame was chosen.
void Frame::LoadState(LoadStateEventArgs& e)
{
    const QString pipe = e.NavigationParameter.toMap().value(QStringLiteral("CategoryPageArgs")).toString();
    if (!pipe.isEmpty()) {
        const IO::Pipe<Resources::DetailArgsPtr> answers(pipe);
        if (!answers.IsEmpty())
            CategoryPageArgs = answers.Read();
    }
    Platform::PerformOnceOnLoaded(ImageAreaGrid, [this] { ImageAreaGrid_Loaded(); });
}

void Frame::ImageAreaGrid_Loaded()
{
    // Preparation runs once per page, even if this is called again.
    if (std::exchange(m_started, true))
        return;
    FireAndForget(PrepareAndReport());
}

// Turns whatever preparation throws into the text on the page. Nothing awaits this task, so the
// failure has to be shown from here.
QCoro::Task<void> Frame::PrepareAndReport()
{
    const QPointer<Frame> self = this;
    QString failure;
    try {
        auto preparing = PrepearObjects();
        co_await preparing;
    } catch (const std::exception& error) {
        failure = MessageOf(error);
    }
    if (self && !failure.isEmpty())
        ShowError(failure);
}

void Frame::ShowError(const QString& message)
{
    m_failed = true;
    letRender = false;
    ErrorText->setText(message);
    ErrorText->show();
    done->setEnabled(false);
}

// The order matters: the frame's pixel size is needed for the presenter and the display size, and
// the display size for placing the picture. After each wait the page may be gone, and then nothing
// more is touched.
QCoro::Task<void> Frame::PrepearObjects()
{
    const QPointer<Frame> self = this;
    letRender = false;
    context = std::make_shared<LumetraC::DrawingContext>();
    auto framing = InitializeFrame();
    co_await framing;
    if (!self)
        co_return;
    swapChainPresenter =
        std::make_shared<LumetraC::SwapChainPresenter>(MainSwapChain, QSizeF(frameWidth, frameHeight));
    // The panel keeps the frame's full pixel size; SetSwapChainSize shrinks or enlarges it through
    // the proxy's transform.
    MainSwapChain->resize(static_cast<int>(frameWidth), static_cast<int>(frameHeight));
    // Has to come before InitializeSourceImage, whose CoverScale reads the display size set here.
    SetSwapChainSize();
    context->Bind(swapChainPresenter);
    auto picturing = InitializeSourceImage();
    co_await picturing;
    if (!self)
        co_return;
    drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    // The picture's layer goes in before the frame's, so that the frame is drawn over it.
    sourceSprite->AddLayerToDrawEngine(drawEngine, nullptr);
    drawEngine->AddLayer(frameLayer);
    // Last, as it opens drawing, the wheel and IsReady() all at once.
    letRender = true;
}

// Throws a text fit for the user when no frame was chosen or it did not load; PrepareAndReport
// shows it.
QCoro::Task<void> Frame::InitializeFrame()
{
    if (!CategoryPageArgs || !CategoryPageArgs->Result)
        throw std::runtime_error(AppResources::frame_none_chosen().toStdString());
    const QPointer<Frame> self = this;
    frameImage = std::make_unique<Lumetra::UImage>();
    try {
        auto loading = frameImage->LoadAsync(*CategoryPageArgs->Result, *context);
        co_await loading;
    } catch (const std::exception&) {
        // Told below in the user's words; the decoder's are of no use to them.
    }
    if (!self)
        co_return; // the page went while the frame loaded
    // The load's exception was dropped above, so this check is what notices a failure.
    if (!frameImage->IsLoaded())
        throw std::runtime_error(AppResources::msg_frame_not_loaded().toStdString());
    frameLayer = std::make_shared<LumetraC::Layer>();
    frameLayer->SetTexture(frameImage->InnerUImage());
    frameWidth = frameLayer->TexturePixelWidth();
    frameHeight = frameLayer->TexturePixelHeight();
}

// Loads the picture and puts its sprite in the frame's item. Needs the context and a display size
// that is already set.
QCoro::Task<void> Frame::InitializeSourceImage()
{
    const QPointer<Frame> self = this;
    sourceImage = std::make_unique<Lumetra::UImage>();
    try {
        auto loading = sourceImage->LoadAsync(SourceImageFile, *context);
        co_await loading;
    } catch (const std::exception&) {
        // As for the frame.
    }
    if (!self)
        co_return;
    if (!sourceImage->IsLoaded())
        throw std::runtime_error(AppResources::msg_picture_not_loaded().toStdString());
    imageWidth = sourceImage->InnerUImage()->PixelWidth();
    imageHeight = sourceImage->InnerUImage()->PixelHeight();
    sourceSprite = new Sprite(false, true);
    sourceSprite->setParentItem(SwapChainParentGrid); // the grid item owns it
    sourceSprite->SetTexture(*sourceImage);
    // No handles: the picture is only taken and moved.
    sourceSprite->SetActivate(false);
    // With the frame displayed at 400 x 300 and a picture of 1000 x 500, k is 0.6: the sprite
    // becomes 600 x 300 and its x translation (400 - 600) / 2 = -100, its y translation 0.
    const float k = CoverScale();
    const double w = imageWidth * k;
    const double h = imageHeight * k;
    sourceSprite->SetWidth(w);
    sourceSprite->SetHeight(h);
    // Centred on the frame: the overflow is shared by both sides.
    sourceSprite->SetTranslationX((width - w) / 2);
    sourceSprite->SetTranslationY((height - h) / 2);
    sourceSprite->SpriteRender();
    connect(sourceSprite, &SpriteBase::ManipulationDelta, this, [this] { isChange = true; });
}

// The larger of the two ratios, so that neither side leaves a gap: 400 / 1000 = 0.4 and 300 / 500
// = 0.6 give 0.6. The smaller would fit the picture inside the frame instead. Call it only once
// the picture's size is known, as it divides by it.
float Frame::CoverScale() const
{
    return std::max(static_cast<float>(width) / imageWidth, static_cast<float>(height) / imageHeight);
}

void Frame::Frame_SizeChanged()
{
    // Before preparation starts there is nothing to fit; after that SetSwapChainSize itself waits
    // for the frame's size.
    if (context)
        SetSwapChainSize();
}

void Frame::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    Frame_SizeChanged();
}

bool Frame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageAreaGrid->viewport() && event->type() == QEvent::Resize)
        Frame_SizeChanged();
    return EditorComponent::eventFilter(watched, event);
}

void Frame::SetSwapChainSize()
{
    // No frame has been loaded yet; the scale below divides by both sizes.
    if (!(frameWidth > 0) || !(frameHeight > 0))
        return;
    const QSize area = ImageAreaGrid->viewport()->size();
    // A 1000 x 800 frame in a 500 x 600 area gets min(0.5, 0.75) = 0.5. In a 200 x 200 area the
    // fit of 0.2 is raised to 0.3, and the frame, 300 wide, then starts at x = -50 and overflows
    // evenly.
    const double s =
        std::max(MinimumDisplayScale, std::min(area.width() / double(frameWidth), area.height() / double(frameHeight)));
    // A static value, shared by all sprites, so it is kept in step with the display scale here.
    SpriteBase::ScaleK = s;
    height = frameHeight * s;
    width = frameWidth * s;
    SwapChainCTransform.ScaleX = s;
    SwapChainCTransform.ScaleY = s;
    m_panelProxy->setTransform(SwapChainCTransform.ToTransform());

    // Read before setRect replaces it: the ratio of new to old width is what the picture is
    // rescaled by. A display going from 500 to 400 wide scales the picture by 0.8.
    const double previousWidth = SwapChainParentGrid->rect().width();
    SwapChainParentGrid->setRect(0, 0, width, height);
    SwapChainParentGrid->setPos((area.width() - width) / 2, (area.height() - height) / 2);

    // On the first pass there is no sprite yet, and the old width is 0 and cannot be divided by.
    if (sourceSprite && previousWidth > 0) {
        // Size and place scale with the frame, so the same part of the
        // picture stays in the frame's window.
        sourceSprite->UpdateLayoutViaWidthKoeficient(width / previousWidth);
        sourceSprite->SpriteRender();
    }
}

QPointF Frame::PictureCentre() const
{
    // Mapping through the item takes in its turn as well as its place, and gives the point in the
    // coordinates of SwapChainParentGrid.
    return sourceSprite->mapToParent(QPointF(sourceSprite->Width() / 2, sourceSprite->Height() / 2));
}

// The caller takes PictureCentre() before its change and passes it here afterwards. If a zoom
// moved the centre from (200, 150) to (210, 155), the translation changes by (-10, -5).
void Frame::KeepPictureCentre(QPointF centre)
{
    const QPointF shift = centre - PictureCentre();
    sourceSprite->SetTranslationX(sourceSprite->TranslationX() + shift.x());
    sourceSprite->SetTranslationY(sourceSprite->TranslationY() + shift.y());
}

void Frame::CompositionTarget_Rendering()
{
    if (letRender && drawEngine)
        drawEngine->Draw();
}

void Frame::OnPointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    if (!sourceSprite || !letRender)
        return;
    const int delta = e.Pointer.Properties.MouseWheelDelta;
    // The modifiers must match exactly: Ctrl and Alt together do neither, and the event is left
    // unhandled.
    const bool zoom = e.KeyModifiers == Qt::ControlModifier;
    const bool turn = e.KeyModifiers == Qt::AltModifier;
    if (!zoom && !turn)
        return;
    // Both about the picture's centre, so that the part in the window stays.
    const QPointF centre = PictureCentre();
    if (zoom) {
        // Whole steps of 50: a notch of 120 gives n = 2 and a factor of 1.04, a notch of -120
        // gives -2 and 0.96.
        const int n = delta / 50;
        const double cover = CoverScale();
        // The present zoom is measured from the sprite's height, not remembered, so it holds after
        // the display was resized: both the height and the cover scale have changed with it.
        const double scale = (1 + n / 50.0) * (sourceSprite->Height() / (imageHeight * cover));
        // maxScale holds the current zoom, not a limit. From 4.9 a notch gives 5.096, which is cut
        // to 5.
        maxScale = std::clamp(scale, MinimumZoom, MaximumZoom);
        sourceSprite->SetWidth(imageWidth * cover * maxScale);
        sourceSprite->SetHeight(imageHeight * cover * maxScale);
    } else {
        sourceSprite->Rotate(static_cast<float>(delta) / 10.f);
    }
    // The new size or angle has moved the centre, so it is put back before the sprite is rendered.
    KeepPictureCentre(centre);
    sourceSprite->SpriteRender();
    isChange = true;
    e.Handled = true;
}

// Draws the composition once more, into an image of the frame's pixel size, and hands the file to
// the editor. False means that nothing was handed over and the page stays open.
QCoro::Task<bool> Frame::Save()
{
    if (!drawEngine || !context || !DestinationPipe)
        co_return false;
    const QPointer<Frame> self = this;
    const QSizeF size(frameWidth, frameHeight);
    // While the file is being written the context is bound to the image; a screen tick must not
    // draw into it.
    letRender = false;
    try {
        Lumetra::UImage target;
        target.Load(LumetraC::BitmapInfo(frameWidth, frameHeight), *context);
        // From here the engine's drawing goes to the image instead of the panel. The same layers
        // are used, so the image shows what the screen did.
        context->Bind(std::make_shared<LumetraC::ImagePresenter>(target.InnerUImage(), size));
        drawEngine->Draw();
        auto saving = target.SaveAsFileAsync(*context, false, 0, 0, 0, 0);
        IO::WFile file = co_await saving;
        file.OriginSources = SourceImageFile.OriginSources;
        file.IsSticker = SourceImageFile.IsSticker;
        DestinationPipe->Write(std::move(file));
        co_return true;
    } catch (const std::exception& error) {
        qCInfo(lcFrameCaught) << "Frame::Save carried on after" << Quorbel::Diagnostics::ExceptionText(error);
    }
    // Reached only after a failure, which may have come during the wait, when the page could have
    // been closed.
    if (!self)
        co_return false;
    // Back on screen: the page stays, says why, and may save again.
    if (context) {
        // The screen presenter goes back before drawing is allowed again, or the ticks would go on
        // drawing into the image.
        context->Bind(swapChainPresenter);
        letRender = true;
    }
    ToolPageMessage::Report(AppResources::msg_picture_not_saved());
    co_return false;
}

} // namespace Quorbel::Editor
