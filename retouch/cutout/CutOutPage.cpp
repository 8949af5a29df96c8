/*
 * Lets the user paint outlines over a picture, has an engine refine the painted mask, shows the
 * result as a cut-out and saves it as a sticker. PrepearObjects builds the drawing objects while
 * ReducePhoto prepares a smaller photo for the engine; "Cut out" then goes through done1_Click and
 * Refine into the result stage, which ends in Save or, through Close, back in painting. Both
 * stages work on one mask texture, cropUImage; buffBeginePath keeps the closed painting and
 * refinedMask the cut, so either can be put back into it. Screen changes set letRender, and the
 * next frame callback draws once. The coroutines test a guard on the page after they resume, since
 * it may be deleted while they wait.
 */
#include "retouch/cutout/CutOutPage.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/toolpages/SideAdSections.h"

#include "lumetra/UImage.h"
#include "resources/StickersResourceManager.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/MemoryTiers.h"
#include "effects-core/WorkingImageScaler.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/ToolCanvas.h"
#include "retouch/cutout/CutOutEngine.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcCutOutPageCaught, "quorbel.retouch.cutout")
} // namespace

namespace Quorbel::Editor {
namespace {

// Strokes whose ends lie within this many view pixels are joined.
constexpr double JoinViewPixels = 100;
// The panel's size slider starts above this.
constexpr int BrushSizeMinimum = 7;
// Painting has a hard edge; the cut-out's edge is softened from the result on.
constexpr double PaintingHardness = 100;
constexpr double ResultHardness = 90;
constexpr double PaintingAlpha = 0.6;
// A sticker needs at least this many pixels in its box.
constexpr int MinimumStickerPixels = 15;
// 120 ms a frame is a little over 8 frames a second.
constexpr int HelpFrameMs = 120;
const QString FlagFileName = QStringLiteral("cutOutInfo.text");

QString Text(const char* key, const char* fallback)
{
    return ToolPageMessage::Text(key, fallback);
}

// The file is taken by value, so the coroutine owns its copy: Save starts this without waiting and
// then moves its own file into DestinationPipe.
QCoro::Task<void> UploadSticker(IO::WFile file)
{
    // The sticker is in the editor already; an upload that fails or that the
    // user does not sign in for only leaves it out of the own stickers.
    try {
        auto adding = Resources::StickersResourceManager::Instance().AddToMyStickers(std::move(file));
        co_await adding;
    } catch (const std::exception& error) {
        qCInfo(lcCutOutPageCaught) << "UploadSticker carried on after" << Quorbel::Diagnostics::ExceptionText(error);
    }
}

} // namespace

CutOutPage::CutOutPage(QWidget* parent) : EditorComponent(parent)
{
    // Comes first because BrushControl below is built on SwpAreaGrid, which exists only after this
    // call. The frame callback registered here may run long before PrepearObjects is through; it
    // copes with a null engine.
    InitializeComponent();
    earlyRefinement = new CutOutEarlyRefinement(this);
    isChange = false;
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    BrushControl = new Controls::BrushSizeSettingsControl(SwpAreaGrid);
    BrushControl->SetSizeMinimum(BrushSizeMinimum);
    connect(BrushControl, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { brushSettings_onChanged(e); });
    Platform::PerformOnceOnLoaded(this, [this] { CutOutPage_Loaded(); });
}

CutOutPage::~CutOutPage()
{
    // The frame callback captures this page and draws through engine, so its registration is given
    // up before the drawing objects go.
    m_rendering.Reset();
    DisposeDrawing();
}

void CutOutPage::InitializeComponent()
{
    // Widgets are built and given their first state before the signals are connected at the end,
    // so checking DrawBtn here runs no handler. loadinggrid and infoGrid are children of the page
    // outside its layout: their geometry is set by hand in SetBusy, InfoBtn_Click and resizeEvent.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    ParentGrid = new QWidget(this);
    root->addWidget(ParentGrid);
    auto* layout = new QVBoxLayout(ParentGrid);

    topPanel = new QWidget(ParentGrid);
    auto* header = new QHBoxLayout(topPanel);
    header->setContentsMargins(0, 0, 0, 0);
    editor_close = new QPushButton(AppResources::gen_close(), topPanel);
    DrawBtn = new QRadioButton(AppResources::gen_draw(), topPanel);
    EraseBtn = new QRadioButton(AppResources::gen_erase(), topPanel);
    DeleteBtn = new QPushButton(AppResources::gen_delete(), topPanel);
    InfoBtn = new QPushButton(AppResources::gen_help(), topPanel);
    done1 = new QPushButton(AppResources::gen_cut_out(), topPanel);
    ThemeIcon::Dress(*done1, QStringLiteral("edit-cut"));
    auto* modes = new QButtonGroup(topPanel);
    modes->addButton(DrawBtn);
    modes->addButton(EraseBtn);
    DrawBtn->setChecked(true);
    header->addWidget(editor_close);
    header->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{DrawBtn, EraseBtn, DeleteBtn, InfoBtn})
        header->addWidget(w);
    header->addStretch();
    header->addWidget(done1);
    layout->addWidget(topPanel);
    // Nothing to erase, throw away or cut out before a first stroke.
    EraseBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);
    done1->setEnabled(false);

    SwpAreaGrid = new Platform::ToolCanvas(ParentGrid);
    SwpAreaGrid->setMinimumSize(100, 100);
    SwpAreaGrid->installEventFilter(this);
    adSections = new SideAdSections(*layout, SwpAreaGrid, *this);

    bottomPanel = new QWidget(ParentGrid);
    auto* result = new QHBoxLayout(bottomPanel);
    result->setContentsMargins(0, 0, 0, 0);
    editor_close1 = new QPushButton(AppResources::gen_back(), bottomPanel);
    MuteBtn = new QCheckBox(AppResources::cutout_show_mask(), bottomPanel);
    done = new QPushButton(AppResources::gen_done(), bottomPanel);
    ThemeIcon::Dress(*editor_close1, QStringLiteral("go-previous"));
    result->addWidget(editor_close1);
    result->addStretch();
    result->addWidget(MuteBtn);
    result->addStretch();
    result->addWidget(done);
    layout->addWidget(bottomPanel);
    // Whether this panel is hidden is also the page's stage: IsResultStage asks nothing else.
    // Showing or hiding it elsewhere would change what Close does.
    bottomPanel->hide();

    swpParentGrid = new QGraphicsRectItem;
    swpParentGrid->setPen(Qt::NoPen);
    // The surface and the panel on it take no mouse buttons; strokes are read from the InputEvents
    // of the canvas viewport, connected at the end of this method.
    swpParentGrid->setAcceptedMouseButtons(Qt::NoButton);
    // A zoomed picture shows only within the fitted surface.
    swpParentGrid->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    SwpAreaGrid->Scene()->addItem(swpParentGrid);
    // Created without a parent on purpose: QGraphicsScene::addWidget takes a top-level widget, and
    // the proxy it returns owns the panel from then on.
    SwapChain = new LumetraC::SwapChainPanel;
    SwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    swapChainItem = SwpAreaGrid->Scene()->addWidget(SwapChain);
    swapChainItem->setParentItem(swpParentGrid);
    swapChainItem->setAcceptedMouseButtons(Qt::NoButton);

    // The loading overlay covers the whole page, so nothing is clicked while
    // the page works.
    loadinggrid = new QWidget(this);
    loadinggrid->setAutoFillBackground(false);
    auto* overlay = new QVBoxLayout(loadinggrid);
    loadingControl = new LoadingControl(loadinggrid);
    loadingControl->SetText(Text("cutout_creating_sticker", "Creating a sticker..."));
    loadingControl->SetIsTextVisible(false);
    overlay->addWidget(loadingControl);
    // The page starts out busy. The overlay stays until PrepearObjects has finished or
    // PrepareAndReport has dealt with its failure.
    loadinggrid->show();

    infoGrid = new QWidget(this);
    infoGrid->setObjectName(QStringLiteral("infoGrid"));
    infoGrid->setStyleSheet(QStringLiteral("#infoGrid { background: rgba(0, 0, 0, 200); }"));
    auto* help = new QVBoxLayout(infoGrid);
    ImageInfo = new QLabel(infoGrid);
    ImageGif = new QLabel(infoGrid);
    // The tutorial says what the tool does: each stroke closes into an
    // outline, and what lies inside it is cut out.
    auto* outline = new QLabel(AppResources::cutout_tutorial_outline_to_cut(), infoGrid);
    outline->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: bold;"));
    auto* stickers = new QLabel(AppResources::cutout_tutorial_make_stickers(), infoGrid);
    stickers->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    help->addStretch(1);
    for (QLabel* label : {outline, ImageInfo, ImageGif, stickers}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(label == outline || label == stickers);
        help->addWidget(label);
    }
    auto* gotIt = new QPushButton(AppResources::got_it(), infoGrid);
    gotIt->setObjectName(QStringLiteral("GotItButton"));
    ThemeIcon::Dress(*gotIt, QStringLiteral("dialog-ok"));
    help->addWidget(gotIt, 0, Qt::AlignHCenter);
    help->addStretch(1);
    connect(gotIt, &QPushButton::clicked, infoGrid, &QWidget::hide);
    infoGrid->installEventFilter(this);
    infoGrid->hide();

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(done1, &QPushButton::clicked, this, [this] { FireAndForget(done1_Click()); });
    for (QPushButton* close : {editor_close, editor_close1})
        connect(close, &QPushButton::clicked, this, &CutOutPage::close_Click);
    connect(DrawBtn, &QRadioButton::clicked, this, &CutOutPage::DrawBtn_OnClick);
    // toggled also comes when code checks the button, as DeleteBtn_Click and LeaveResultStage do,
    // while clicked does not; so the brush mode is set here. Of the two buttons that change
    // together, just the one being checked acts.
    connect(DrawBtn, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && brushInfo)
            brushInfo->IsDraw = true;
    });
    connect(EraseBtn, &QRadioButton::clicked, this, &CutOutPage::EraseBtn_Click);
    connect(EraseBtn, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && brushInfo)
            brushInfo->IsDraw = false;
    });
    connect(DeleteBtn, &QPushButton::clicked, this, &CutOutPage::DeleteBtn_Click);
    connect(MuteBtn, &QCheckBox::toggled, this, &CutOutPage::MuteBtn_Toggled);
    connect(InfoBtn, &QPushButton::clicked, this, &CutOutPage::InfoBtn_Click);

    auto* input = Platform::InputEvents::Of(SwpAreaGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this, &CutOutPage::SwapChain_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &CutOutPage::SwapChain_PointerMoved);
    // A cancelled pointer goes to the same handler as a released one, so an interrupted stroke is
    // ended too.
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, &CutOutPage::SwapChain_PointerReleased);
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &CutOutPage::CutOutPage_PointerWheelChanged);
}

void CutOutPage::CutOutPage_Loaded()
{
    const QString package = IO::StorageFolders::PackageFolder().Path();
    const QPixmap still(package + QStringLiteral("/Assets/cutout_img.jpg"));
    if (!still.isNull())
        ImageInfo->setPixmap(still.scaled(360, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ShowHelpAnimation();
    // The flag file marks the first opening on this machine; only the call
    // that creates it shows the help.
    QFile flag(IO::StorageFolders::LocalFolder().Path() + u'/' + FlagFileName);
    // NewOnly makes open fail on an existing file, so the test and the creation are one step. A
    // folder that cannot be written to also fails here, and the help then stays closed.
    if (flag.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        InfoBtn_Click();
}

void CutOutPage::ShowHelpAnimation()
{
    // The packaged strip holds square frames side by side.
    const QPixmap strip(IO::StorageFolders::PackageFolder().Path() + QStringLiteral("/Assets/cutout_help.png"));
    if (strip.isNull() || strip.height() <= 0)
        return;
    // The height gives the frame size: a strip of 800 x 200 holds 800 / 200 = 4 frames, which the
    // timer copies from x = 0, 200, 400, 600 and then 0 again. A strip narrower than it is high
    // counts as one frame, which keeps the modulo below from dividing by zero.
    const int side = strip.height();
    const int frames = std::max(1, strip.width() / side);
    helpTimer = new QTimer(this);
    connect(helpTimer, &QTimer::timeout, this, [this, strip, side, frames] {
        ImageGif->setPixmap(strip.copy((helpFrame++ % frames) * side, 0, side, side));
        // The still picture is a stand-by: it shows while the animated label has no height and
        // hides once it has one.
        ImageInfo->setVisible(ImageGif->height() <= 0);
    });
    ImageGif->setPixmap(strip.copy(0, 0, side, side));
    helpTimer->start(HelpFrameMs);
}

void CutOutPage::InfoBtn_Click()
{
    infoGrid->setGeometry(rect());
    infoGrid->raise();
    infoGrid->show();
}

void CutOutPage::LoadState(LoadStateEventArgs&)
{
    // Set on the first call and never cleared here, so a second LoadState does not prepare the
    // page again over objects already in use.
    if (std::exchange(m_started, true))
        return;
    FireAndForget(PrepareAndReport());
}

QCoro::Task<void> CutOutPage::PrepareAndReport()
{
    // The QPointer lives in the coroutine's frame and turns null when the page is deleted. After
    // the await it is tested before any member is touched, as this would then dangle; the other
    // coroutines of the page that wait and go on use the same guard.
    const QPointer<CutOutPage> self = this;
    bool failed = false;
    try {
        auto preparing = PrepearObjects();
        co_await preparing;
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self || !failed)
        co_return;
    // An unreadable picture: tell and go back rather than leave the overlay up.
    m_failed = true;
    SetBusy(false);
    ToolPageMessage::ShowCorruptedFile();
    isChange = false;
    LeaveToEditor();
}

void CutOutPage::Report(const QString& message)
{
    ToolPageMessage::Report(message);
}

QCoro::Task<void> CutOutPage::PrepearObjects()
{
    // The picture is loaded twice: as a texture for drawing, and as plain bytes from which the
    // engine's photo is made. Any failure leaves as an exception for PrepareAndReport; a deleted
    // page returns quietly.
    const QPointer<CutOutPage> self = this;
    context = std::make_shared<LumetraC::DrawingContext>();
    currentUImage = std::make_unique<Lumetra::UImage>();
    auto loadingPicture = currentUImage->LoadAsync(SourceImageFile, *context);
    co_await loadingPicture;
    if (!self)
        co_return;
    if (!currentUImage->IsLoaded())
        throw std::runtime_error("the picture does not decode");
    layerWidth = currentUImage->InnerUImage()->PixelWidth();
    layerHeight = currentUImage->InnerUImage()->PixelHeight();
    // An empty box turned inside out, with the minimum at the far corner and the maximum at the
    // origin, so that the first point taken in moves both. DeleteBtn_Click goes back to the same
    // values.
    minP = QPointF(layerWidth, layerHeight);
    maxP = QPointF(0, 0);

    auto decoding = DecodeUprightAsync(SourceImageFile);
    QImage pixels = co_await decoding;
    if (!self)
        co_return;
    // ARGB32 holds straight alpha and, on a little-endian machine, lies in memory as B, G, R, A,
    // the byte order CutOutEngine takes.
    pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    // Strokes and masks are in layer pixels and are later matched with the photo made from these
    // bytes, so two decodings of different size, for instance with width and height swapped, must
    // not go on.
    if (pixels.width() != int(layerWidth) || pixels.height() != int(layerHeight))
        throw std::runtime_error("the picture decodes at another size");
    std::vector<uint8_t> bytes(Effects::MyImage::ByteLength(pixels.width(), pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        std::copy_n(pixels.constScanLine(y), pixels.width() * 4, bytes.data() + std::size_t(y) * pixels.width() * 4);
    MyimageOrigin = std::make_shared<Effects::MyImage>(std::move(bytes), pixels.width(), pixels.height());
    // Started once MyimageOrigin is set and not waited for: the user can paint meanwhile, and
    // done1 stays disabled until myImage arrives.
    auto reducing = ReducePhoto();
    FireAndForget(std::move(reducing));

    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(layerWidth, layerHeight));
    context->Bind(swpPresenter);
    auto drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
    // Save draws through this same engine, and SearchCorner takes alpha 0 for cut away. An opaque
    // background would make the sticker's box the whole picture.
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    layerBrush = std::make_shared<LumetraC::Layer>();
    layerBrush->SetBlendMode(LumetraC::BlendModes::Normal);
    const LumetraC::BitmapInfo size(layerWidth, layerHeight);
    // Two textures of layer size: this one, filled with red, is what the brush paints with, and
    // cropUImage, the texture of layerBrush, gathers the strokes as the mask.
    redUimage = std::make_unique<Lumetra::UImage>();
    redUimage->Load(size, *context);
    redUimage->InnerUImage()->Clear(*context, Qt::red);
    cropUImage = std::make_unique<Lumetra::UImage>();
    cropUImage->Load(size, *context);
    layerBrush->SetTexture(cropUImage->InnerUImage());
    layerBrush->SetAlpha(static_cast<float>(PaintingAlpha));
    brushInfo = std::make_shared<LumetraC::MaskBrushInfo>();
    brushInfo->MaskImage = redUimage->InnerUImage();
    brushInfo->IsDraw = true;
    brushInfo->ParentLayer = layerBrush;
    sourceLayer = std::make_shared<LumetraC::Layer>();
    sourceLayer->SetTexture(currentUImage->InnerUImage());
    // The photo is added first and the mask after it; layerBrush alone then switches between the
    // red overlay and the cut-out by its alpha and blend mode.
    drawEngine->AddLayer(sourceLayer);
    drawEngine->AddLayer(layerBrush);
    // Presses wait for the engine: it exists only once everything is in place.
    engine = std::move(drawEngine);
    SwpAreaGrid_SizeChanged();
    SetBrushSetings(30, static_cast<float>(PaintingHardness));
    // The panel offers the size alone. It opens from Draw: shown at once it
    // would cover the lower half of the photo the user is about to paint.
    BrushControl->HardnessSliderVisibilty(false);
    BrushControl->OpacitySliderVisibilty(false);
    letRender = true;
    SetBusy(false);
}

QCoro::Task<void> CutOutPage::ReducePhoto()
{
    // Works on a pool thread and brings back two things of unequal weight: without the photo no
    // cut is possible and the user is told, while a missing reading leaves photoRead null and the
    // page goes on.
    const QPointer<CutOutPage> self = this;
    struct Reduced {
        std::shared_ptr<Effects::MyImage> photo;
        std::shared_ptr<const std::vector<uint8_t>> read;
    };
    Reduced reduced;
    try {
        const int64_t memory = Effects::MemoryTiers::AppMemoryMiB();
        // The worker gets copies of the shared photo, the memory figure and ReduceWith, and not
        // this, so the page may be deleted while it runs. ReduceWith, when set, takes the place of
        // the scaler.
        auto reducing = IO::Detail::RunOnPoolAsync([origin = MyimageOrigin, memory, reduce = ReduceWith] {
            Reduced r;
            r.photo = reduce ? reduce(origin, memory)
                             : Effects::WorkingImageScaler::ScalingWrtBitmap(origin, true, QPointF(), memory,
                                                                             Effects::MemoryTiers::CutOut());
            if (!r.photo)
                return r;
            // The engine's reading of the photo serves every cut of it: read
            // now, it is no part of the wait after "Cut out". Should it fail,
            // the cut reads the photo itself and reports what goes wrong.
            try {
                r.read = std::make_shared<const std::vector<uint8_t>>(CutOutEngine().ReadPicture(
                    r.photo->ImageBuffer(), r.photo->PixelWidth(), r.photo->PixelHeight()));
            } catch (const std::exception& error) {
                qCInfo(lcCutOutPageCaught) << "CutOutPage::ReducePhoto carried on after"
                                           << Quorbel::Diagnostics::ExceptionText(error);
            }
            return r;
        });
        reduced = co_await reducing;
    } catch (const std::exception& error) {
        qCInfo(lcCutOutPageCaught) << "CutOutPage::ReducePhoto carried on after"
                                   << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    if (!reduced.photo) {
        // Without the reduced photo there is nothing to cut out on.
        Report(ToolPageMessage::SomethingWentWrong());
        co_return;
    }
    // Photo and reading are both stored before RefineAhead, because the key it builds holds the
    // two of them; UpdateDone1 needs the photo as well.
    myImage = std::move(reduced.photo);
    photoRead = std::move(reduced.read);
    UpdateDone1();
    // Strokes painted while the photo was reduced are refined now.
    RefineAhead();
}

void CutOutPage::UpdateDone1()
{
    // Needs the reduced photo and something to cut: paint not refined yet, or an earlier cut that
    // kept pixels. Refine sets noPixel to true when the cut did keep something. After Back,
    // isChangeDraw is false, and noPixel alone keeps the button usable.
    done1->setEnabled(myImage && (isChangeDraw || noPixel));
}

bool CutOutPage::IsBusy() const
{
    // isHidden tells whether the overlay itself was hidden, not whether it is on screen, so the
    // page also counts as busy before its window is shown.
    return !loadinggrid->isHidden();
}

bool CutOutPage::IsResultStage() const
{
    return !bottomPanel->isHidden();
}

void CutOutPage::SetBusy(bool busy)
{
    if (busy) {
        loadinggrid->setGeometry(rect());
        loadinggrid->raise();
    }
    loadinggrid->setVisible(busy);
    loadingControl->SetIsVisible(busy);
    // The text speaks of creating a sticker, so it is left out during the first load, when engine
    // is still null.
    loadingControl->SetIsTextVisible(busy && engine);
}

void CutOutPage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    loadinggrid->setGeometry(rect());
    infoGrid->setGeometry(rect());
}

bool CutOutPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SwpAreaGrid && event->type() == QEvent::Resize) {
        // After the canvas has taken its new size.
        QMetaObject::invokeMethod(this, &CutOutPage::SwpAreaGrid_SizeChanged, Qt::QueuedConnection);
    }
    if (watched == infoGrid && event->type() == QEvent::MouseButtonPress)
        infoGrid->hide();
    return EditorComponent::eventFilter(watched, event);
}

void CutOutPage::UpdateBrushHardness()
{
    // The brush takes the width of its soft edge, not a percentage: hardness 100 gives 0, and
    // hardness 90 with a width of 40 gives 0.1 * 40 * 0.5 = 2. It depends on BrushWidth, so this
    // has to run again after each change of the width.
    brushInfo->BrushHardness = static_cast<float>((100 - hardnessValue) / 100 * brushInfo->BrushWidth * 0.5);
}

void CutOutPage::SetBrushSetings(float size, float hardness)
{
    brushsize = size;
    hardnessValue = hardness;
    // The size is meant in the view and the width in layer pixels: at a brushZoom of 0.5, size 30
    // becomes a width of 60. The hardness is worked out from it on the next line, so the order
    // matters.
    brushInfo->BrushWidth = size / brushZoom;
    UpdateBrushHardness();
    brushInfo->BrushOpacity = 1;
    // The sliders follow; their reports would set the brush again. The size
    // slider shows the size less its minimum.
    const QSignalBlocker quiet(BrushControl);
    // With the minimum of 7, a size of 30 puts the slider at 23.
    BrushControl->SetSlidersValue(100, hardness, size - BrushSizeMinimum);
}

void CutOutPage::brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    if (!brushInfo)
        return;
    // The values are kept beside the brush because changing the stage calls SetBrushSetings with
    // brushsize again, and RefinementKey works out the edge of the closing lines from
    // hardnessValue.
    hardnessValue = e.Hardness;
    brushsize = static_cast<float>(e.BrushSize);
    brushInfo->BrushWidth = brushsize / brushZoom;
    UpdateBrushHardness();
    brushInfo->BrushOpacity = 1;
}

void CutOutPage::DeleteBtn_Click()
{
    minP = QPointF(layerWidth, layerHeight);
    maxP = QPointF(0, 0);
    drawClicked = true;
    eraseClicked = false;
    DrawBtn->setChecked(true);
    if (cropUImage)
        cropUImage->InnerUImage()->Clear(*context, Qt::transparent);
    strokes.Clear();
    // With both flags down, UpdateDone1 disables the cut and RefineAhead forgets the refinement of
    // the paint just thrown away; the two calls must therefore follow the flags.
    isChangeDraw = false;
    noPixel = false;
    UpdateDone1();
    RefineAhead();
    letRender = true;
}

void CutOutPage::MuteBtn_Toggled(bool checked)
{
    if (!layerBrush)
        return;
    // Checked shows the mask over the photo, unchecked the cut-out.
    layerBrush->SetAlpha(static_cast<float>(checked ? PaintingAlpha : 1.0));
    layerBrush->SetBlendMode(checked ? LumetraC::BlendModes::Normal : LumetraC::BlendModes::CutImage);
    letRender = true;
}

void CutOutPage::DrawLinesThisPoints(QPointF p1, QPointF p2, float bSize)
{
    // Leaves the width and edge of the shared brushInfo changed; Refine sets them back after its
    // last line. Whether the line paints or erases follows IsDraw as it stands.
    brushInfo->BrushWidth = bSize;
    UpdateBrushHardness();
    auto brush = std::make_shared<LumetraC::MaskBrush>(brushInfo);
    layerBrush->AddBrush(brush);
    brush->Add(LumetraC::Touch{p1, -1.0F});
    brush->Add(LumetraC::Touch{p2, -1.0F});
    brush->End();
    // Drawn here, so that the line is in the mask texture before ReadMask copies it.
    engine->Draw();
}

std::vector<uint8_t> CutOutPage::MaskPixels() const
{
    std::vector<uint8_t> pixels(std::size_t(layerWidth) * std::size_t(layerHeight) * 4);
    ReadMask(pixels.data());
    return pixels;
}

void CutOutPage::ReadMask(uint8_t* bgra) const
{
    // The strokes still held by the layer are painted into the texture first.
    engine->Draw();
    cropUImage->InnerUImage()->SaveImage(*context, bgra, int(layerWidth), int(layerHeight));
}

void CutOutPage::LoadMaskPixels(std::span<const uint8_t> bgra)
{
    const int w = int(layerWidth);
    const int h = int(layerHeight);
    if (bgra.size() != std::size_t(w) * h * 4)
        throw std::invalid_argument("cut-out: a mask of another size than the layer");
    // Strokes still held by the layer belong to the old mask. They are dropped first, or the next
    // Draw would paint them over the new one.
    layerBrush->ClearAllBrushes();
    cropUImage->InnerUImage()->SetSource(*context, bgra.data(), w, h);
    letRender = true;
}

void CutOutPage::LoadMaskTexture(const QImage& texture)
{
    if (texture.size() != QSize(int(layerWidth), int(layerHeight)))
        throw std::invalid_argument("cut-out: a mask of another size than the layer");
    layerBrush->ClearAllBrushes();
    // Shared, not copied: the texture detaches when it is painted on.
    cropUImage->InnerUImage()->SetSource(*context, texture);
    letRender = true;
}

QCoro::Task<void> CutOutPage::done1_Click()
{
    // A second click during a cut finds the page busy and ends here, so two runs of Refine never
    // share the stroke record and the mask texture.
    if (IsBusy() || !engine || !myImage)
        co_return;
    const QPointer<CutOutPage> self = this;
    SetBusy(true);
    bool refined = true;
    try {
        // The refinement runs up to its worker; the event is recorded while
        // the worker cuts, when the UI thread has nothing else to do.
        auto refining = Refine();
        AnalyticsLogger::Instance().CutOutSelectionApply(AnalyticsSessionIds::editor_sid);
        co_await refining;
    } catch (const std::exception&) {
        refined = false;
    }
    if (!self)
        co_return;
    if (!refined) {
        // A failed cut leaves the page usable, not behind the overlay.
        SetBusy(false);
        Report(ToolPageMessage::SomethingWentWrong());
        co_return;
    }
    // Also reached when the cut kept nothing: the texture then holds the closed painting instead
    // of a refined mask.
    EnterResultStage();
    // Drawn at once rather than at the next frame, and before the overlay
    // goes: what shows when it has gone is the cut.
    CompositionTarget_Rendering();
    SetBusy(false);
    // Starts anew with each cut; Save passes it on to the analytics.
    isChangeDrawAfter = false;
}

QCoro::Task<void> CutOutPage::Refine()
{
    const QPointer<CutOutPage> self = this;
    // Without new paint, as after Back and a second "Cut out", the whole block is skipped, and
    // refinedMask from the last cut is loaded again below without asking the engine.
    if (isChangeDraw) {
        // Read before any closing line is drawn, because drawing changes the texture, and the key
        // must name the state RefineAhead saw when it started.
        const std::uint64_t revision = cropUImage->InnerUImage()->Revision();
        // Taken before CloseOutlines changes the record. RefineAhead also asks the strokes while
        // still open, so the two keys can agree.
        const float median = strokes.MedianBrushSize();
        const float lineWidth = median / brushZoom;
        // The joining distance is turned from view into picture pixels: at a scale of 0.5, 100
        // view pixels are 200 in the picture.
        CutOutEarlyRefinement::Key key =
            RefinementKey(revision, strokes.CloseOutlines(JoinViewPixels / scale), median);
        // Most often the refinement of this very mask began when the last
        // stroke ended: it drew these closing lines with this brush onto
        // the texture at this revision, so its mask and its cut stand in,
        // and nothing is drawn or read again while the user waits.
        auto taking = earlyRefinement->Take(key);
        std::optional<CutOutEarlyRefinement::Outcome> early = co_await taking;
        if (!self)
            co_return;
        std::optional<CutOutRefinement::Refined> result;
        if (early) {
            // The closed painting is kept for LeaveResultStage, which puts it back when the user
            // returns to painting.
            buffBeginePath = std::move(early->closed);
            result = std::move(early->refined);
        } else {
            // The lines are drawn at the median width of the strokes; the width the user has
            // chosen is put back afterwards, with its edge.
            const float paintingWidth = brushInfo->BrushWidth;
            for (const QLineF& line : key.lines)
                DrawLinesThisPoints(line.p1(), line.p2(), lineWidth);
            brushInfo->BrushWidth = paintingWidth;
            UpdateBrushHardness();
            // This buffer's allocator does not clear it, so its bytes mean nothing until ReadMask
            // has written them all.
            auto closed = std::make_shared<CutOutMaskBytes>(std::size_t(layerWidth) * std::size_t(layerHeight) * 4);
            ReadMask(closed->data());
            buffBeginePath = std::move(closed);
            // The engine works on the reduced photo: its brush is in those pixels.
            const CutOutRefinement refinement{
                buffBeginePath, int(layerWidth), int(layerHeight), myImage, photoRead, key.brushSize, RefineWith};
            // The lambda holds its own copy of the refinement with the shared buffers in it, so
            // the worker does not depend on the page. An exception from Run comes out at the await
            // and ends in done1_Click.
            auto working = IO::Detail::RunOnPoolAsync([refinement] { return refinement.Run(); });
            result = co_await working;
            if (!self)
                co_return;
        }
        if (result) {
            noPixel = result->anyKept;
            refinedMask = std::move(result->mask);
        }
        // A cut that keeps nothing leaves the mask shown: closed, as when
        // the page draws the lines itself.
        if (early && !noPixel)
            LoadMaskPixels(*buffBeginePath);
    }
    if (noPixel)
        LoadMaskTexture(refinedMask);
}

CutOutEarlyRefinement::Key CutOutPage::RefinementKey(std::uint64_t revision, std::vector<QLineF> lines,
                                                     float median) const
{
    // Gathers what the outcome depends on: the texture and its revision, the closing lines and
    // their brush, and the photo. A change in one of them makes another key, so an outdated
    // refinement is not taken for the current one. myImage must be set, which done1_Click and
    // RefineAhead check beforehand.
    CutOutEarlyRefinement::Key key;
    key.texture = cropUImage->InnerUImage().get();
    key.revision = revision;
    key.lines = std::move(lines);
    // The closing lines are drawn with the brush as DrawLinesThisPoints sets it.
    key.lineWidth = median / brushZoom;
    // The same formula as in UpdateBrushHardness; the two must change together, or the key would
    // describe lines other than those DrawLinesThisPoints draws.
    key.lineHardness = static_cast<float>((100 - hardnessValue) / 100 * key.lineWidth * 0.5);
    key.lineOpacity = brushInfo->BrushOpacity;
    key.lineDraws = brushInfo->IsDraw;
    // From view size to layer pixels to pixels of the reduced photo, fraction dropped: a median of
    // 30 at brushZoom 0.5 is 60 in the layer, and with a photo 1000 wide for a layer of 4000 it
    // becomes 60 * 1000 / 4000 = 15.
    key.brushSize = static_cast<int>(median / brushZoom * myImage->PixelWidth() / layerWidth);
    key.photo = myImage;
    key.photoRead = photoRead;
    return key;
}

void CutOutPage::RefineAhead()
{
    // What "Cut out" would refine: changed paint, on the reduced photo. A
    // stroke under way is refined when it ends.
    if (!isChangeDraw || !engine || !myImage) {
        earlyRefinement->Forget();
        return;
    }
    if (pointerPressed)
        return;
    const std::shared_ptr<LumetraC::XUImage>& texture = cropUImage->InnerUImage();
    // The strokes are closed as "Cut out" will close them, on a copy: the
    // page's own record stays open to the strokes still to come.
    CutOutStrokes closing = strokes;
    CutOutEarlyRefinement::Snapshot snapshot;
    snapshot.key = RefinementKey(texture->Revision(), closing.CloseOutlines(JoinViewPixels / scale),
                                 strokes.MedianBrushSize());
    snapshot.painted = texture->Pixels();
    // The closing lines have yet to be drawn onto the copy of the mask, so the snapshot carries
    // the red they are painted with.
    snapshot.paint = redUimage->InnerUImage()->Pixels();
    snapshot.refine = RefineWith;
    earlyRefinement->Start(std::move(snapshot));
}

void CutOutPage::EnterResultStage()
{
    layerBrush->SetAlpha(static_cast<float>(1));
    layerBrush->SetBlendMode(LumetraC::BlendModes::CutImage);
    BrushControl->Hide();
    BrushControl->HardnessSliderVisibilty(true);
    editor_close->hide();
    done1->hide();
    bottomPanel->show();
    zoomBrushWidth = brushInfo->BrushWidth;
    SwpAreaGrid_SizeChanged();
    // The size stays as the user had it, while the hardness goes from 100 to 90 whatever it was
    // before.
    SetBrushSetings(brushsize, static_cast<float>(ResultHardness));
    letRender = true;
}

void CutOutPage::LeaveResultStage()
{
    {
        // Unchecking would otherwise run MuteBtn_Toggled, which sets the look of the cut-out; the
        // look for painting is set further down.
        const QSignalBlocker quiet(MuteBtn);
        MuteBtn->setChecked(false);
    }
    // The painting put back below has been refined already. With the flag down, the next "Cut out"
    // shows refinedMask again unless a new stroke is added, and RefineAhead has nothing to start.
    isChangeDraw = false;
    DrawBtn->setChecked(true);
    bottomPanel->hide();
    editor_close->show();
    done1->show();
    BrushControl->HardnessSliderVisibilty(false);
    // Replaces whatever was painted on the cut in the result stage. refinedMask is untouched by
    // such strokes, as the texture detached from it.
    if (buffBeginePath)
        LoadMaskPixels(*buffBeginePath);
    RefineAhead();
    layerBrush->SetAlpha(static_cast<float>(PaintingAlpha));
    layerBrush->SetBlendMode(LumetraC::BlendModes::Normal);
    SwpAreaGrid_SizeChanged();
    SetBrushSetings(brushsize, static_cast<float>(PaintingHardness));
    UpdateDone1();
    letRender = true;
    AnalyticsLogger::Instance().CutOutSelectionClose(AnalyticsSessionIds::editor_sid);
}

std::optional<QRect> CutOutPage::SearchCorner(std::span<const uint8_t> bgra, int width, int height)
{
    if (bgra.size() < std::size_t(width) * height * 4)
        return std::nullopt;
    // Starts inside out, so the first kept pixel sets all four edges; a right edge still at -1
    // means that none was found.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bgra.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Kept is what the cut leaves opaque; a dark photo pixel has no red.
            if (row[4 * x + 3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return std::nullopt;
    // QRect takes both corners as inside: kept pixels at (3, 2) and (5, 4) give a box of 3 x 3.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void CutOutPage::CompositionTarget_Rendering()
{
    // Many changes between two frames cost one drawing. The flag is cleared even while engine is
    // null, which is why PrepearObjects sets it after engine is in place.
    if (!letRender)
        return;
    if (engine)
        engine->Draw();
    letRender = false;
}

QCoro::Task<bool> CutOutPage::Save()
{
    if (!engine || !DestinationPipe)
        co_return false;
    const QPointer<CutOutPage> self = this;
    done->setEnabled(false);
    editor_close->setEnabled(false);
    editor_close1->setEnabled(false);
    AwaitState = true;
    // If the box was checked, this switches the layer to the cut-out, which is what has to be
    // drawn into the file.
    MuteBtn->setChecked(false);
    const int w = int(layerWidth);
    const int h = int(layerHeight);
    QString failure;
    std::optional<IO::WFile> saved;
    try {
        std::vector<uint8_t> pixels(std::size_t(w) * h * 4);
        {
            Lumetra::UImage target;
            target.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
            // Points the engine at an off-screen image of layer size. The screen gets nothing more
            // until swpPresenter is bound again, which happens only when saving fails; after
            // success the drawing objects are disposed of.
            context->Bind(std::make_shared<LumetraC::ImagePresenter>(target.InnerUImage(),
                                                                     QSizeF(layerWidth, layerHeight)));
            engine->Draw();
            target.InnerUImage()->SaveImage(*context, pixels.data(), w, h);
        }
        const std::optional<QRect> box = SearchCorner(pixels, w, h);
        // The area of the box counts, not the kept pixels in it: 3 x 5 = 15 passes, 2 x 7 = 14
        // does not. An empty result gets the same message.
        if (!box || box->width() * box->height() < MinimumStickerPixels) {
            failure = Text("msg_brush_area_to_keep", "Brush area to keep");
        } else {
            QImage crop(box->size(), QImage::Format_ARGB32);
            for (int y = 0; y < box->height(); ++y)
                std::copy_n(pixels.data() + (std::size_t(box->top() + y) * w + box->left()) * 4,
                            box->width() * 4, crop.scanLine(y));
            auto writing = SaveToTempPngAsync(std::move(crop));
            IO::WFile file = co_await writing;
            if (!self)
                co_return false;
            file.OriginSources = SourceImageFile.OriginSources;
            file.IsSticker = true;
            saved = std::move(file);
        }
    } catch (const std::exception&) {
        failure = ToolPageMessage::SomethingWentWrong();
    }
    if (!self)
        co_return false;
    if (!saved) {
        // Back on screen and usable: the user may paint more or leave.
        context->Bind(swpPresenter);
        letRender = true;
        editor_close->setEnabled(true);
        editor_close1->setEnabled(true);
        AwaitState = false;
        Report(failure);
        co_return false;
    }
    // The upload gets a copy, so it has to be started before the file is moved into
    // DestinationPipe.
    auto uploading = UploadSticker(*saved);
    FireAndForget(std::move(uploading));
    AnalyticsLogger::Instance().CutOutApply(isChangeDrawAfter, AnalyticsSessionIds::editor_sid, int(hardnessValue),
                                            hardnessValue != ResultHardness);
    DestinationPipe->Write(std::move(*saved));
    DisposeDrawing();
    AwaitState = false;
    co_return true;
}

QCoro::Task<bool> CutOutPage::Close()
{
    // A busy page stays open, since a cut may be running on its objects; after a failed
    // preparation it may be left all the same.
    if (IsBusy() && !m_failed)
        co_return false;
    if (IsResultStage()) {
        // Back from the result leads to painting, not out of the page, so the answer is false.
        LeaveResultStage();
        co_return false;
    }
    const QPointer<CutOutPage> self = this;
    auto leaving = EditorComponent::Close();
    const bool left = co_await leaving;
    // When the base class did not leave, the page is still in use and keeps its drawing objects.
    if (!self || !left)
        co_return left;
    AnalyticsLogger::Instance().CutOutClose(AnalyticsSessionIds::editor_sid);
    DisposeDrawing();
    co_return true;
}

void CutOutPage::DisposeDrawing()
{
    // Runs after Save or Close and again from the destructor, hence the tests for null. The engine
    // goes first because it draws with the layers and images; once it is null, the frame callback,
    // done1_Click and RefineAhead do nothing more with them. The context, on which the textures
    // were loaded, goes last.
    if (engine)
        engine->Dispose();
    engine.reset();
    simpleBrush.reset();
    if (layerBrush)
        layerBrush->Dispose();
    if (sourceLayer)
        sourceLayer->Dispose();
    for (auto* image : {&redUimage, &currentUImage, &cropUImage}) {
        if (*image)
            (*image)->Dispose();
    }
    swpPresenter.reset();
    context.reset();
}

} // namespace Quorbel::Editor
