/*
 * Cuts a picture to the outline of a clip art placed over it and passes the result on as a sticker
 * file. An activation that finds a clip art in the return pipe sets up the context, engine, source
 * picture and swap chain if they do not exist yet, then adds the clip art as a sprite whose layer
 * cuts the picture. Screen and file share one engine: the frame callback draws to the swap chain,
 * while Done binds an off-screen image for one draw and saves the cut box from it. letRender holds
 * the frame callback back during set-up and saving. Sprites are placed in fitted canvas units,
 * layerWidth and layerHeight count picture pixels, and scale converts between them.
 */
#include "editor/toolpages/ClipartCropPage.h"

#include "lumetra/UImage.h"
#include "resources/Detail.h"
#include "resources/StickersResourceManager.h"
#include "resources/SvgElement.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/PipeManager.h"
#include "editor/sprites/PictureItemFit.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/SourceTexture.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/BlendModes.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SVGBean.h"
#include "platform/drawing/SVGBrush.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/popups/PopupFrame.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QCoro/QCoroTimer>
#include <QEvent>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <tuple>

namespace Quorbel::Editor {

namespace {

using namespace std::chrono_literals;

// The key the chooser is looked up by: it decides whether the button shows at all and is also what
// Navigate opens, so both uses must keep the same string.
const QString ChooserPageType = QStringLiteral("EditionDetailsChooser");
// The chooser's kind for clip art.
constexpr int ClipartChooserType = 0;
// How far the view may be pinched.
constexpr ZoomBounds ViewZoom{8, 0.5};

// Vector art announces itself in its first bytes, whatever the file is called.
bool LooksLikeSvg(const IO::WFile& file)
{
    // Reached only when neither the arguments nor the item names the type, because this check has
    // to open the file.
    QFile in(file.FileFullPath());
    // A file that does not open counts as not being vector art and goes down the bitmap path,
    // where a failed load drops it.
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The first 4096 bytes are searched rather than the very start alone, since an XML
    // declaration, a doctype or comments may stand before the tag. The match is case-sensitive, as
    // XML names are.
    return in.read(4096).contains("<svg");
}

} // namespace

ClipartCropPage::ClipartCropPage(QWidget* parent) : EditorComponent(parent)
{
    // The widgets come before the subscription, so a frame callback finds them built. Until
    // PrepearObjects has made an engine the callback does nothing.
    InitializeComponent();
    rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

ClipartCropPage::~ClipartCropPage()
{
    // The callback captures this and reads drawEngine, so it has to be gone before the engine is
    // released and the members are destroyed.
    rendering.Reset();
    // The items belong to the scene; the engine's layers outlive them.
    drawEngine.reset();
}

void ClipartCropPage::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* layout = new QVBoxLayout(LayoutRoot);

    DoneCloseBackground = new QWidget(LayoutRoot);
    auto* header = new QHBoxLayout(DoneCloseBackground);
    CloseButton = new QPushButton(AppResources::gen_close(), DoneCloseBackground);
    shapeCropButton = new QPushButton(AppResources::gen_shapes(), DoneCloseBackground);
    ChooseClipartButton = new QPushButton(AppResources::gen_clip_art(), DoneCloseBackground);
    // The way back to the shapes, with the editor's shape crop icon.
    ThemeIcon::Dress(*shapeCropButton, QStringLiteral("draw-star"));
    ThemeIcon::Dress(*ChooseClipartButton, QStringLiteral("stickers"));
    DoneButton = new QPushButton(AppResources::gen_done(), DoneCloseBackground);
    header->addWidget(CloseButton);
    header->addStretch();
    header->addWidget(shapeCropButton);
    header->addWidget(ChooseClipartButton);
    header->addStretch();
    header->addWidget(DoneButton);
    layout->addWidget(DoneCloseBackground);

    ImageContentGrid = new QWidget(LayoutRoot);
    auto* content = new QVBoxLayout(ImageContentGrid);
    content->setContentsMargins(0, 0, 0, 0);
    // The canvas is the page's only stretching area. Its resizes are watched through eventFilter,
    // because the picture has to be fitted again whenever it changes size.
    ImageAreaGrid = new Platform::ToolCanvas(ImageContentGrid);
    ImageAreaGrid->setMinimumSize(200, 200);
    ImageAreaGrid->installEventFilter(this);
    content->addWidget(ImageAreaGrid);
    layout->addWidget(ImageContentGrid, 1);

    // The common parent of the dimmed picture, the drawing panel and the sprites. Centring and
    // pinching act on this one item, so everything on the canvas moves and scales together.
    SwapChainParentGrid = new QGraphicsRectItem;
    SwapChainParentGrid->setPen(Qt::NoPen);
    // Takes no mouse buttons, as do the other two background items, so that they do not grab
    // presses meant for a sprite.
    SwapChainParentGrid->setAcceptedMouseButtons(Qt::NoButton);
    ImageAreaGrid->Scene()->addItem(SwapChainParentGrid);
    // The picture dimmed behind the canvas, so that the cut shows against it.
    BackgroundImage = new QGraphicsPixmapItem(SwapChainParentGrid);
    BackgroundImage->setOpacity(0.35);
    BackgroundImage->setTransformationMode(Qt::SmoothTransformation);
    BackgroundImage->setAcceptedMouseButtons(Qt::NoButton);
    // Made without a parent on purpose: QGraphicsScene::addWidget takes a top-level widget and its
    // proxy then owns it.
    MainSwapChain = new LumetraC::SwapChainPanel;
    // Together with the engine's transparent background colour this lets the dimmed picture show
    // wherever the clip art has cut the drawing away.
    MainSwapChain->setAttribute(Qt::WA_TranslucentBackground);
    MainSwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* panel = ImageAreaGrid->Scene()->addWidget(MainSwapChain);
    panel->setParentItem(SwapChainParentGrid);
    panel->setAcceptedMouseButtons(Qt::NoButton);

    connect(DoneButton, &QPushButton::clicked, this, &ClipartCropPage::DoneButton_Click);
    connect(shapeCropButton, &QPushButton::clicked, this, &ClipartCropPage::ShapeCropButton_OnClick);
    connect(ChooseClipartButton, &QPushButton::clicked, this, &ClipartCropPage::ChooseClipartButton_Click);
    connect(CloseButton, &QPushButton::clicked, this, &ClipartCropPage::close_Click);

    // Two fingers on the canvas zoom and pan the view; one finger is the
    // touched item's own.
    auto* input = Platform::InputEvents::Of(ImageAreaGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this,
            [this](Platform::PointerRoutedEventArgs& e) { pointers.Press(e.Pointer); });
    connect(input, &Platform::InputEvents::PointerMoved, this, [this](Platform::PointerRoutedEventArgs& e) {
        if (!pointers.IsPinching())
            return;
        if (pointers.ZoomTranslate(e.Pointer, SwapChainParentGridTransform,
                                   {SwapChainParentGrid->pos(), QPointF()}, ViewZoom))
            SwapChainParentGrid->setTransform(SwapChainParentGridTransform.ToTransform());
    });
    // A finger may leave by being lifted, by moving out or by a cancelled touch; all three end the
    // tracking, so a pinch cannot go on with a finger that is no longer there.
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerExited,
                        &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, [this](Platform::PointerRoutedEventArgs&) { pointers.Forget(); });

    // The chooser is another subsystem's page; without it there is nothing to choose from.
    ChooseClipartButton->setVisible(Platform::PageRegistry::IsRegistered(ChooserPageType));
}

std::vector<Extension::Attibute::MemberInfo> ClipartCropPage::RuntimeMembers() const
{
    using Extension::Attibute::MemberInfo;
    // The base's members come first and the pipe is added to them, so whatever the base exposes
    // stays available.
    auto members = EditorComponent::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    MemberInfo pipe{QStringLiteral("ClipartReturnPipe"), MemberInfo::Kind::Property, false, marker, {}, {}};
    // The pipe travels as its name, which fits a QVariant. A page without a pipe gives an invalid
    // variant, and Set does not accept that back.
    pipe.Get = [](const Extension::Attibute::IRuntimeMembers& page) {
        const auto& self = dynamic_cast<const ClipartCropPage&>(page);
        return self.ClipartReturnPipe ? QVariant(self.ClipartReturnPipe->Name()) : QVariant();
    };
    pipe.Set = [](Extension::Attibute::IRuntimeMembers& page, const QVariant& value) {
        auto& self = dynamic_cast<ClipartCropPage&>(page);
        // The type is compared exactly, with no conversion: a number is refused even though
        // toString could turn it into text. The throw comes before the assignment, so a refused
        // value leaves the present pipe in place.
        if (value.metaType() != QMetaType::fromType<QString>() || value.toString().isEmpty())
            throw std::invalid_argument("ClipartReturnPipe: a pipe name is needed");
        self.ClipartReturnPipe = IO::Pipe<Resources::DetailArgsPtr>(value.toString());
    };
    members.push_back(std::move(pipe));
    return members;
}

// Runs the preparation on every activation, not just the first, because a clip art chosen later
// arrives through the same pipe. The override is no coroutine, so the task is started and left to
// run.
void ClipartCropPage::OnActivate()
{
    EditorComponent::OnActivate();
    FireAndForget(PrepearObjects());
}

bool ClipartCropPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageAreaGrid && event->type() == QEvent::Resize) {
        // After the canvas has taken its new size.
        QMetaObject::invokeMethod(this, &ClipartCropPage::Clipart_SizeChanged, Qt::QueuedConnection);
    }
    // The resize is only observed, never consumed; the canvas still handles it itself.
    return EditorComponent::eventFilter(watched, event);
}

// ShowError, when set, replaces the message window entirely. Otherwise a failure to show the
// window is swallowed, so reporting an error cannot itself throw a std::exception into the
// coroutines that call this.
void ClipartCropPage::Report(const QString& message) const
{
    if (ShowError) {
        ShowError(message);
        return;
    }
    try {
        ShowMessage::ShowErrorMessage(message);
    } catch (const std::exception&) {
        // No window to show it in.
    }
}

QCoro::Task<void> ClipartCropPage::PrepearObjects()
{
    // A second activation during a wait must not start a second set-up or read the pipe twice; the
    // run in progress carries on alone.
    if (preparing)
        co_return;
    const QPointer<ClipartCropPage> self = this;
    letRender = false;
    // Nothing was chosen: drawing is switched on again for what is already on the page. On a first
    // activation this also means that no context or engine is made yet.
    if (!ClipartReturnPipe || IO::PipeManager::IsEmpty(ClipartReturnPipe->Name())) {
        letRender = true;
        co_return;
    }
    preparing = true;
    // One context and engine for the page's life: later clip arts join the
    // ones already placed, which stay on the page to be chosen again.
    if (!context) {
        try {
            auto newContext = std::make_shared<LumetraC::DrawingContext>();
            // The members are filled before the loading starts, because InitializeSourceImage
            // passes context and drawEngine on to the source item.
            context = newContext;
            drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
            auto loading = InitializeSourceImage();
            co_await loading;
            // The page may be destroyed during the wait. After that no member may be touched, not
            // even to reset preparing.
            if (!self)
                co_return;
            // Has to follow the loading, which supplies the source sprite and the pixel size; the
            // presenter below is then made at that full pixel size, not at the fitted one.
            SetSwapChainSize();
            swapChainPresenter =
                std::make_shared<LumetraC::SwapChainPresenter>(MainSwapChain, QSizeF(layerWidth, layerHeight));
            context->Bind(swapChainPresenter);
            drawEngine->SetScreenBackgroundColor(Qt::transparent);
            drawEngine->Draw();
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            // A null context is what marks the set-up as not done, so the next activation tries it
            // again. The pipe has not been read at this point, so the chosen clip art is still
            // waiting there.
            context.reset();
            drawEngine.reset();
            preparing = false;
            Report(QString::fromUtf8(error.what()));
            co_return;
        }
    }
    // Read only once the engine stands, since AddClipart needs the context, the scale and the
    // fitted size.
    const Resources::DetailArgsPtr args = ClipartReturnPipe->Read();
    auto adding = AddClipart(args);
    co_await adding;
    if (!self)
        co_return;
    preparing = false;
    letRender = true;
}

QCoro::Task<void> ClipartCropPage::InitializeSourceImage()
{
    const QPointer<ClipartCropPage> self = this;
    auto decoding = DecodeUprightAsync(SourceImageFile);
    const QImage picture = co_await decoding;
    if (!self)
        co_return;
    // The picture is loaded twice: here as a plain pixmap for the dimmed background, and below as
    // an item on the engine, which is the one the clip art cuts.
    BackgroundImage->setPixmap(QPixmap::fromImage(picture));
    // Its items are drawn on the engine's own context.
    auto loading = LoadSourceItem(this, SourceImageFile, context, SwapChainParentGrid, drawEngine, nullptr,
                                  [this] { sourceSprite_Tapped(); });
    const SourceItem source = co_await loading;
    if (self)
        std::tie(sourceSprite, layerWidth, layerHeight) = std::tuple(source.item, source.pixelWidth, source.pixelHeight);
}

void ClipartCropPage::SetSwapChainSize()
{
    const std::optional<PictureItemFit::Layout> fit = PictureItemFit::Fit(
        sourceSprite, *SwapChainParentGrid, *MainSwapChain, ImageAreaGrid->viewport()->size(), {layerWidth, layerHeight});
    // Without a fit the previous scale and size stay as they were.
    if (!fit)
        return;
    // scale leads from picture pixels to canvas units; width and height are the fitted size in
    // those units.
    std::tie(scale, width, height) = std::tuple(fit->scale, fit->width, fit->height);
    // The clip arts follow the picture; before it had a size, its scale.
    const QPointF follow = fit->follow.value_or(QPointF(scale, scale));
    scaleX = follow.x();
    scaleY = follow.y();
    SwapChainCTransform.ScaleX = scale;
    SwapChainCTransform.ScaleY = scale;
    // The pixmap keeps its own resolution and is stretched to the fitted size: one 2000 pixels
    // wide shown at 800 units gets a factor of 0.4. The check also keeps an empty pixmap's zero
    // size out of the division.
    if (!BackgroundImage->pixmap().isNull())
        BackgroundImage->setTransform(QTransform::fromScale(width / BackgroundImage->pixmap().width(),
                                                            height / BackgroundImage->pixmap().height()));
    PlaceParentGrid();
}

// Centres the fitted picture in the viewport under the present pinch transform, so it has to run
// again whenever the size or that transform changes.
void ClipartCropPage::PlaceParentGrid()
{
    PictureItemFit::Centre(*SwapChainParentGrid, ImageAreaGrid->viewport()->size(), width, height,
                           SwapChainParentGridTransform.ToTransform());
}

// Runs for every canvas resize, also before a picture is loaded; then only the view is reset and
// centred.
void ClipartCropPage::Clipart_SizeChanged()
{
    if (context && sourceSprite) {
        SetSwapChainSize();
        // The clip arts keep their place and size relative to the picture.
        PictureItemFit::FollowAll(spriteArray, scaleX);
    }
    // A resize drops the user's zoom and pan. SetSwapChainSize has already centred the grid with
    // the old transform, so it is placed once more with the cleared one.
    SwapChainParentGridTransform = {};
    PlaceParentGrid();
}

void ClipartCropPage::CompositionTarget_Rendering()
{
    // Called for each frame. A frame is skipped while the engine does not report itself done, and
    // the next call tries again.
    if (letRender && drawEngine && drawEngine->IsDone())
        drawEngine->Draw();
}

QSizeF ClipartCropPage::SvgRasterSize(QSizeF artSize, float layerWidth, float layerHeight, double scale)
{
    // The longer side of the art gets the smaller of the two quotients, and the other side follows
    // the art's proportions. With a layer of 2000 by 1000 and scale 0.5 that is min(4000, 2000) =
    // 2000, so art of 200 by 100 becomes 2000 by 1000, and art of 100 by 200 becomes 1000 by 2000.
    // Square art takes the second return and gets 2000 on both sides.
    const auto longer = static_cast<float>(std::min(layerWidth / scale, layerHeight / scale));
    if (artSize.width() > artSize.height())
        return {longer, static_cast<float>(longer * (artSize.height() / artSize.width()))};
    return {static_cast<float>(longer * (artSize.width() / artSize.height())), longer};
}

bool ClipartCropPage::IsSvg(const Resources::DetailArgs& args)
{
    // The declared types are asked first because they cost nothing; the file is opened only if
    // neither says svg.
    if (args.Type.compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
        return true;
    if (args.Item && args.Item->fileType.compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
        return true;
    return args.Result && LooksLikeSvg(*args.Result);
}

QCoro::Task<void> ClipartCropPage::AddClipart(Resources::DetailArgsPtr args)
{
    const QPointer<ClipartCropPage> self = this;
    Cliparts.append(args);
    // A clip art that cannot be read is dropped: the page stays as it was.
    Sprite* sprite = nullptr;
    try {
        if (!args || !args->Result)
            throw std::invalid_argument("a clip art without a file");
        // Held by a unique_ptr until it is complete, so an exception or a page closed during a
        // wait frees the half-made sprite.
        auto made = std::make_unique<Sprite>(true, true);
        made->SetRotationEllipseVisibility(false);
        if (IsSvg(*args)) {
            auto parsing = svgParser.ParseSvgFile(*args->Result);
            const std::shared_ptr<LumetraC::SVGBean> bean = co_await parsing;
            if (!self)
                co_return;
            // Vector art has no pixels of its own, so a raster size is worked out from its view
            // box and the same size is given to the texture and the brush.
            const QSizeF size = SvgRasterSize(bean->ViewBox().size(), layerWidth, layerHeight, scale);
            Lumetra::UImage texture(std::make_shared<LumetraC::XUImage>());
            texture.Load(LumetraC::BitmapInfo(static_cast<float>(size.width()), static_cast<float>(size.height())),
                         *context);
            made->SetTexture(texture);
            auto brush = std::make_shared<LumetraC::SVGBrush>(bean);
            brush->Add(LumetraC::Touch{});
            brush->SetSize(static_cast<float>(size.width()), static_cast<float>(size.height()));
            brush->End();
            made->SetBrushComplex(BrushComplex(brush, BrushType::Sticker), context);
        } else {
            co_await QCoro::sleepFor(500ms);
            if (!self)
                co_return;
            Lumetra::UImage texture(*args->Result);
            auto loading = texture.LoadAsync(*args->Result, *context);
            co_await loading;
            if (!self)
                co_return;
            // A load can end without throwing and still leave no picture; the throw sends that
            // case to the same handler as an unreadable file.
            if (!texture.IsLoaded())
                throw std::runtime_error("the clip art could not be read");
            made->SetTexture(texture);
        }
        // From here the raw pointer carries the sprite until setParentItem makes it a child of the
        // scene's grid item, which then owns it.
        sprite = made.release();
    } catch (const Svg::SvgUndrawableError&) {
        // Unlike a file that does not read, a picture that would land as an
        // empty box or a part of itself is worth a word to the user.
        if (self)
            ShowMessage::ShowErrorMessage(
                ToolPageMessage::Text("sticker_could_not_be_drawn", "This sticker could not be drawn"));
        co_return;
    } catch (const Svg::SvgLimitError&) {
        if (self)
            ShowMessage::ShowErrorMessage(AppResources::msg_sticker_too_complex());
        co_return;
    } catch (const std::exception&) {
        co_return;
    }
    sprite->SetBlendmode(LumetraC::BlendModes::CutImage);
    sprite->setParentItem(SwapChainParentGrid);
    // A new clip art starts in the middle of the picture.
    sprite->setPos((width - sprite->Width()) / 2, (height - sprite->Height()) / 2);
    connect(sprite, &SpriteBase::Tapped, this, [this, sprite] { Sprite_Tapped(sprite); });
    // The new sprite is not in spriteArray yet, so only the earlier ones lose their selection.
    for (Sprite* other : spriteArray)
        other->SetActivateAndEnableManipulation(false);
    sprite->AddLayerToDrawEngine(drawEngine, nullptr);
    CutOnlyWith(sprite);
    sprite->SetManipulationMode(ManipulationMode::TranslateX | ManipulationMode::TranslateY);
    spriteArray.push_back(sprite);
    currentSprite = sprite;
    // Comes last, when the position, the blend mode and the engine layer are all set, so that the
    // layer is drawn as the item stands.
    sprite->SpriteRender();
}

// Deselects everything at once and raises the tapped sprite 50 ms later. The delayed part reads
// currentSprite when it runs, so of two quick taps the later one wins. With this as the timer's
// context, nothing runs once the page is gone.
void ClipartCropPage::Sprite_Tapped(Sprite* sender)
{
    for (Sprite* sprite : spriteArray)
        sprite->SetActivateAndEnableManipulation(false);
    currentSprite = sender;
    const QPointer<ClipartCropPage> self = this;
    QTimer::singleShot(50ms, this, [this] {
        // Drawn above the other items, on screen and in the picture.
        double top = 0;
        for (const Sprite* sprite : spriteArray)
            top = std::max(top, sprite->zValue());
        // One above the highest sprite: values of 0, 2 and 1 give the chosen one 3. Because top
        // starts at 0, the result is at least 1.
        currentSprite->setZValue(top + 1);
        currentSprite->SetActivateAndEnableManipulation(true);
        CutOnlyWith(currentSprite);
    });
}

void ClipartCropPage::CutOnlyWith(Sprite* current)
{
    // Cuts laid one above the other keep the picture only where they all
    // overlap: a second clip art moved aside would show, and deliver, nothing.
    // So the current clip art alone cuts; the others wait off the engine.
    for (const Sprite* sprite : spriteArray)
        if (sprite != current)
            drawEngine->RemoveLayer(sprite->Layer());
    // Needed for a sprite chosen again, whose layer was taken off the engine when another became
    // current. current must not be null.
    drawEngine->AddLayer(current->Layer());
}

// Tapping the picture only takes the selection away. currentSprite stays, so Done still cuts with
// the clip art last chosen.
void ClipartCropPage::sourceSprite_Tapped()
{
    for (Sprite* sprite : spriteArray)
        sprite->SetActivateAndEnableManipulation(false);
}

// The chooser is given the name of the pipe, not the pipe itself; PrepearObjects looks under the
// same name at the next activation.
void ClipartCropPage::ChooseClipartButton_Click()
{
    if (!ClipartReturnPipe)
        return;
    auto* frame = PopupFrame::CreatePopFrame();
    bool shown = false;
    try {
        shown = frame->Navigate(ChooserPageType, QVariantMap{{QStringLiteral("ChooserType"), ClipartChooserType},
                                                             {QStringLiteral("ReturnValuePipe"),
                                                              ClipartReturnPipe->Name()}});
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
    // A refused navigation and a thrown one both end here, so no empty popup stays open.
    if (!shown)
        frame->Close();
}

QRectF ClipartCropPage::CutBox(QPointF centre, QSizeF size, double scale, QSizeF picture)
{
    // Turns a box in canvas units into picture pixels and clips it to the picture. With scale 0.5,
    // a centre at (300, 200) and a size of 100 by 80 give a 200 by 160 box at (500, 320). With the
    // centre at (20, 200) the box would start at -60, so 60 pixels are clipped and 140 remain. A
    // box wholly outside comes back empty. scale must not be zero.
    const QSizeF box = size / scale;
    const QRectF cut(centre / scale - QPointF(box.width() / 2, box.height() / 2), box);
    return cut.intersected(QRectF(QPointF(), picture));
}

void ClipartCropPage::DoneButton_Click() { FireAndForget(DoneAsync()); }

QCoro::Task<void> ClipartCropPage::DoneAsync()
{
    const QPointer<ClipartCropPage> self = this;
    // With no clip art placed there is nothing to write, and Done simply leaves the page.
    if (currentSprite && drawEngine) {
        const QRectF cut =
            CutBox(currentSprite->mapToParent(QPointF(currentSprite->Width() / 2, currentSprite->Height() / 2)),
                   QSizeF(currentSprite->Width(), currentSprite->Height()), scale, QSizeF(layerWidth, layerHeight));
        // The clip art lies wholly off the picture. The user gets a hint and stays on the page,
        // with drawing and the button untouched.
        if (cut.isEmpty()) {
            Report(AppResources::clipart_crop_hint());
            co_return;
        }
        // Keeps a second click from starting another save during the wait. It is enabled again
        // only on failure, as success leaves the page.
        DoneButton->setEnabled(false);
        // Otherwise a frame callback during the save could draw with the same engine and context.
        letRender = false;
        // The layers as the items stand now, whether or not a layout pass
        // has run since the last change.
        sourceSprite->SpriteRender();
        for (Sprite* sprite : spriteArray)
            sprite->SpriteRender();
        try {
            Lumetra::UImage output(std::make_shared<LumetraC::XUImage>());
            output.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
            // The next draw goes into an image of the picture's full pixel size instead of the
            // swap chain, so the file does not depend on how small the picture is shown.
            context->Bind(std::make_shared<LumetraC::ImagePresenter>(output.InnerUImage(),
                                                                     QSizeF(layerWidth, layerHeight)));
            drawEngine->SetScreenBackgroundColor(Qt::transparent);
            drawEngine->Draw();
            // The screen is bound again as soon as the off-screen draw is made; the save reads
            // from output, not from the bound presenter.
            context->Bind(swapChainPresenter);
            auto saving = output.SaveAsFileAsync(*context, true, cut.x(), cut.y(), cut.width(), cut.height());
            IO::WFile file = co_await saving;
            if (!self)
                co_return;
            // The file is marked as a sticker and given the source picture's origins before it is
            // written to the pipe, so the receiver gets it complete.
            file.IsSticker = true;
            file.OriginSources = SourceImageFile.OriginSources;
            if (DestinationPipe)
                IO::PipeManager::Write(DestinationPipe->Name(), file);
            // The upload reports its own outcome; the sticker is the editor's already.
            auto adding = Resources::StickersResourceManager::Instance().AddToMyStickers(file);
            FireAndForget(std::move(adding));
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            qInfo() << "The clip-art cut could not be written:" << error.what();
            // The exception may have come while the off-screen image was still bound, so the swap
            // chain is bound again before drawing is allowed.
            context->Bind(swapChainPresenter);
            letRender = true;
            DoneButton->setEnabled(true);
            Report(AppResources::msg_picture_not_saved());
            co_return;
        }
    }
    // Ends the frame callback before the page is left.
    rendering.Reset();
    GoBackTwice();
}

void ClipartCropPage::GoBackTwice()
{
    Platform::Frame* frame = get_Frame();
    if (!frame || !frame->CanGoBack())
        return;
    // The page below is the shape crop page; the editor lies under it.
    if (frame->BackStackDepth() >= 2)
        frame->BackStack().removeLast();
    // With the editor and the shape crop page on the stack, the shape crop entry has just been
    // removed, so this single step lands on the editor. With one entry it is an ordinary step
    // back.
    frame->GoBack();
}

void ClipartCropPage::ShapeCropButton_OnClick()
{
    rendering.Reset();
    LeaveToEditor();
}

QCoro::Task<bool> ClipartCropPage::Close()
{
    // The base's closing is waited for, but its answer is not used: the result here is true either
    // way.
    auto closing = EditorComponent::Close();
    co_await closing;
    co_return true;
}

} // namespace Quorbel::Editor
