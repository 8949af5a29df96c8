/*
 * Builds the tool's page, loads the photo into the drawing engine and lays the chosen shape over
 * it as a layer that cuts it. LoadState starts the set-up once the canvas is loaded; the set-up
 * creates the engine objects, fills the panels and selects the first row, which leads to
 * ChooseShape. Changes to the scene do not draw at once but set letRender, and the frame tick
 * draws when the engine is free. The engine works in photo pixels while the canvas items use view
 * units, with scaleX as the factor between them. The coroutines check after a wait that the page
 * still exists.
 */
#include "retouch/shape-mask/ShapeMask.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/toolpages/SideAdSections.h"

#include "lumetra/UImage.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/CanvasToolLayout.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "editor/sprites/ManipulationModes.h"
#include "platform/ui/PageRegistry.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SVGBean.h"
#include "platform/drawing/SVGBrush.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "retouch/shape-mask/ShapeGeometry.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include "controls/panels/BlendControl.h"

#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(lcShapeMaskCaught, "quorbel.retouch.shape-mask")
} // namespace

namespace Quorbel::Editor::ShapeMasks {
namespace {

QPushButton* Button(const QString& text, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QString TextOf(const char* key, const char* fallback)
{
    // The fallback shows when the resources have no text under this key.
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(fallback));
}

} // namespace

QString ShapeMask::ThumbnailAddress(int shape)
{
    // `shape` is the number in the file name, not the list position: positions 0 to 71 belong to
    // files 2 to 73.
    return QStringLiteral("ms-appx:///Assets/shapMaskPng/i_mask_clipart_%1.png").arg(shape);
}

QString ShapeMask::DrawingAddress(int shape)
{
    return QStringLiteral("ms-appx:///Assets/SVG/clipart_%1.svg").arg(shape);
}

ShapeMask::ShapeMask(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
    // The tick may come before the set-up is through; it does nothing then, because letRender is
    // still false and there is no engine.
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

ShapeMask::~ShapeMask()
{
    // The subscription's callback holds a bare `this` and uses the engine, so it ends before
    // DisposDX takes the engine apart.
    m_rendering.Reset();
    DisposDX();
}

void ShapeMask::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* layout = new QVBoxLayout(LayoutRoot);
    layout->setContentsMargins(0, 0, 0, 0);

    Top_panel = new QWidget(LayoutRoot);
    auto* top = new QHBoxLayout(Top_panel);
    editor_close = Button(AppResources::gen_close(), Top_panel, "editor_close");
    done = Button(AppResources::gen_done(), Top_panel, "done");
    DrawBtn = Button(AppResources::gen_draw(), Top_panel, "DrawBtn");
    DrawBtn->setCheckable(true);
    Invert = Button(AppResources::invert(), Top_panel, "Invert");
    // Inverted or not: the button shows which.
    Invert->setCheckable(true);
    // Moving the picture and undoing strokes have no meaning of their own here.
    DragBtn = Button(AppResources::gen_move(), Top_panel, "DragBtn");
    DragBtn->setCheckable(true);
    DragBtn->hide();
    // These stay off until there is something to work on: SetUpOrLeave turns on closing, and
    // SetCommandsEnabled the rest once a shape is there.
    for (QPushButton* b : {editor_close, done, DrawBtn, Invert})
        b->setEnabled(false);
    top->addWidget(editor_close);
    top->addStretch();
    top->addWidget(Invert);
    top->addWidget(DrawBtn);
    top->addStretch();
    top->addWidget(done);
    layout->addWidget(Top_panel);

    DrawTopPanel = new QWidget(LayoutRoot);
    auto* drawTop = new QHBoxLayout(DrawTopPanel);
    editor_close1 = Button(AppResources::gen_cancel(), DrawTopPanel, "editor_close1");
    TitleText = new QLabel(DrawTopPanel);
    TitleText->setObjectName(QStringLiteral("TitleText"));
    // The checked mode button names the mode already: beside it the title
    // read "Erase ● Erase ○ Draw".
    TitleText->hide();
    OriginalBtn = new QRadioButton(TextOf("gen_erase", "Erase"), DrawTopPanel);
    OriginalBtn->setObjectName(QStringLiteral("OriginalBtn"));
    MaskBtn = new QRadioButton(TextOf("gen_draw", "Draw"), DrawTopPanel);
    MaskBtn->setObjectName(QStringLiteral("MaskBtn"));
    RefreshBtn = Button(AppResources::gen_reset(), DrawTopPanel, "RefreshBtn");
    // Nothing to reset until a stroke is drawn.
    RefreshBtn->setEnabled(false);
    UndoBtn = Button(AppResources::gen_undo(), DrawTopPanel, "UndoBtn");
    UndoBtn->hide();
    done1 = Button(AppResources::gen_apply(), DrawTopPanel, "done1");
    drawTop->addWidget(editor_close1);
    drawTop->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(TitleText), static_cast<QWidget*>(OriginalBtn),
                       static_cast<QWidget*>(MaskBtn), static_cast<QWidget*>(RefreshBtn)})
        drawTop->addWidget(w);
    drawTop->addStretch();
    drawTop->addWidget(done1);
    DrawTopPanel->hide();
    layout->addWidget(DrawTopPanel);

    ImageAreaGrid = new Platform::ToolCanvas(LayoutRoot);
    ImageAreaGrid->setObjectName(QStringLiteral("ImageAreaGrid"));
    ImageAreaGrid->setMinimumSize(120, 120);
    // Resize events go to the viewport, not to the view around it, so eventFilter has to watch the
    // viewport to refit the picture.
    ImageAreaGrid->viewport()->installEventFilter(this);
    adSections = new SideAdSections(*layout, ImageAreaGrid, *this);
    // This item is the common parent of the backgrounds, the engine's surface and the sprites.
    // SetSwapChainSize moves and sizes it, so a child's position is measured from the picture's
    // top left corner, not the canvas's.
    SwapChainParentGrid = new QGraphicsRectItem;
    SwapChainParentGrid->setPen(Qt::NoPen);
    SwapChainParentGrid->setAcceptedMouseButtons(Qt::NoButton);
    ImageAreaGrid->Scene()->addItem(SwapChainParentGrid);
    ImageBackgraund = new QGraphicsPixmapItem(SwapChainParentGrid);
    ImageBackgraund->setTransformationMode(Qt::SmoothTransformation);
    ImageBackgraund->setAcceptedMouseButtons(Qt::NoButton);
    // The two background items lie at -2 and -1, below the surface's default of 0. They show
    // wherever the engine leaves its surface transparent.
    ImageBackgraund->setZValue(-2);
    ImagePathBackgraund = new QGraphicsPixmapItem(SwapChainParentGrid);
    ImagePathBackgraund->setTransformationMode(Qt::SmoothTransformation);
    ImagePathBackgraund->setAcceptedMouseButtons(Qt::NoButton);
    ImagePathBackgraund->setZValue(-1);
    MainSwapChain = new LumetraC::SwapChainPanel;
    // Without a translucent widget the backgrounds below the surface would be covered, even where
    // the engine draws nothing.
    MainSwapChain->setAttribute(Qt::WA_TranslucentBackground);
    MainSwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_panelProxy = new QGraphicsProxyWidget(SwapChainParentGrid);
    m_panelProxy->setWidget(MainSwapChain);
    m_panelProxy->setAcceptedMouseButtons(Qt::NoButton);
    // The brush panel is a child of the canvas and is in no layout, so it takes no room from the
    // picture.
    BrushControl = new Controls::BrushSizeSettingsControl(ImageAreaGrid);

    gridSettings = new Effects::EffectSettingsControl(LayoutRoot);
    gridSettings->setObjectName(QStringLiteral("gridSettings"));
    layout->addWidget(gridSettings);

    PanelOfMask = new QListWidget(LayoutRoot);
    PanelOfMask->setObjectName(QStringLiteral("PanelOfMask"));
    PanelOfMask->setViewMode(QListView::IconMode);
    PanelOfMask->setFlow(QListView::LeftToRight);
    PanelOfMask->setWrapping(false);
    PanelOfMask->setIconSize(QSize(70, 70));
    PanelOfMask->setFixedHeight(100);
    PanelOfMask->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The filter notes the current row at the moment of a press; PanelOfMask_ItemClick needs it to
    // tell a second tap from a first one.
    PanelOfMask->viewport()->installEventFilter(this);
    layout->addWidget(PanelOfMask);

    loadingControl = new Quorbel::LoadingControl(LayoutRoot);
    loadingControl->hide();

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(done1, &QPushButton::clicked, this, [this] { done_Click(done1); });
    connect(editor_close, &QPushButton::clicked, this, &ShapeMask::close_Click);
    connect(editor_close1, &QPushButton::clicked, this, &ShapeMask::close_Click);
    // `toggled` also fires when code changes the button's state, so setChecked on DrawBtn runs the
    // mode switch as well. Invert uses `clicked`, which setChecked does not emit.
    connect(DrawBtn, &QPushButton::toggled, this, &ShapeMask::DrawBtn_Toggled);
    connect(Invert, &QPushButton::clicked, this, &ShapeMask::Invert_Click);
    connect(RefreshBtn, &QPushButton::clicked, this, &ShapeMask::RefreshBtn_Click);
    // Switching between the two radio buttons emits `toggled` for both, once with false and once
    // with true; only the one turned on may act.
    connect(OriginalBtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OriginalBtn_Checked();
    });
    connect(MaskBtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            MaskBtn_Checked();
    });
    connect(BrushControl, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { brushSettings_onChanged(e); });
    // This fires for a choice by mouse, by keyboard or by code, and with -1 when no row is
    // current. The click handler below therefore never has to load a shape.
    connect(PanelOfMask, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            FireAndForget(ChooseShape(row));
    });
    connect(PanelOfMask, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PanelOfMask_ItemClick(PanelOfMask->row(item)); });

    auto* input = Platform::InputEvents::Of(ImageAreaGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this, &ShapeMask::PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &ShapeMask::PointerMoved);
    // A cancelled pointer ends in the same handler as a released one, so a press is not left open
    // when the system takes the pointer away.
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, &ShapeMask::PointerReleased);
}

void ShapeMask::GridSetingsCreate()
{
    const QString pattern = QStringLiteral("ms-appx:///Assets/shapMaskPng/i_collage_bg_43.jpg");
    const QPixmap patternPicture(IO::WFile(pattern).FileFullPath());
    // The order here is the order of ColorBtn below: the pattern chooser first, the colour or
    // photo button second, black and white third. Changing one means changing the other.
    gridSettings->ColorInitForShapeMask(std::vector<std::shared_ptr<QBrush>>{
        std::make_shared<QBrush>(patternPicture), std::make_shared<QBrush>(color),
        std::make_shared<QBrush>(patternPicture)});
    if (gridSettings->ColorBtn.size() == 3) {
        connect(gridSettings->ColorBtn[0], &QPushButton::clicked, this, &ShapeMask::SetingsBackgroundBtn_Click);
        connect(gridSettings->ColorBtn[1], &QPushButton::clicked, this, &ShapeMask::PhotoBackgroundBtn_Click);
        // Black and white is on or off: the button shows which.
        gridSettings->ColorBtn[2]->setCheckable(true);
        gridSettings->ColorBtn[2]->setChecked(isBlackAndWhiteActive);
        connect(gridSettings->ColorBtn[2], &QPushButton::clicked, this, &ShapeMask::BlackAndWhite_Click);
        // The pattern and colour chooser is another subsystem's page.
        const bool chooser = Platform::PageRegistry::IsRegistered(QStringLiteral("BackgroundChooser"));
        gridSettings->ColorBtn[0]->setVisible(chooser);
        if (gridSettings->text[0])
            gridSettings->text[0]->setVisible(chooser);
    }
    // The names, start values, maxima and minima go by position and must follow the
    // BackgroundSlider enum. The start of 60 out of 100 matches opacityBackLayer's 0.6, so the
    // panel and the first rendered background agree.
    gridSettings->InitSlider(
        std::vector<QString>{TextOf("gen_opacity", "Opacity"), TextOf("effect_param_blur", "Blur"), TextOf("hue", "Hue")},
        std::vector<float>{60, 0, 0}, std::vector<int32_t>{100, 100, 360}, std::vector<int32_t>{0, 0, 0});
    for (std::size_t i = 0; i < gridSettings->slider.size() && i < 3; ++i) {
        // A release, by mouse or touch, ends a slider's move; keys change it at once.
        QSlider* inner = gridSettings->slider[i]->PropsSlider->InnerSlider();
        // The index is kept as a property on the inner slider, and eventFilter recognises a slider
        // by that property alone. It casts the number straight to BackgroundSlider, which is why
        // the loop stops at three.
        inner->installEventFilter(this);
        inner->setProperty("backgroundSlider", int(i));
    }
    gridSettings->InitBlendButton();
    gridSettings->isNull();
    if (gridSettings->Blend)
        connect(gridSettings->Blend, &Controls::BlendControl::OnSelectBlend, this,
                [this](QObject*, const Controls::BlendEventArgs& e) { BlendSelected(e.BlendMode); });
}

bool ShapeMask::eventFilter(QObject* watched, QEvent* event)
{
    if (PanelOfMask && watched == PanelOfMask->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Seen before the list moves its selection to the pressed entry.
        m_rowAtPress = PanelOfMask->currentRow();
    } else if (watched == ImageAreaGrid->viewport() && event->type() == QEvent::Resize) {
        // Queued, so the refit runs after this event has been delivered and reads the viewport's
        // settled size.
        QMetaObject::invokeMethod(this, &ShapeMask::ImageArea_SizeChanged, Qt::QueuedConnection);
    } else if (const QVariant which = watched->property("backgroundSlider"); which.isValid()) {
        // A filter sees the release before the slider does. The queued call lets the slider finish
        // with the event first, so SliderReleased runs with the value it ended on. The index is
        // copied now, since `which` is gone by then.
        const bool released = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd ||
                              event->type() == QEvent::KeyRelease;
        if (released)
            QMetaObject::invokeMethod(
                this, [this, slider = BackgroundSlider(which.toInt())] { SliderReleased(slider); },
                Qt::QueuedConnection);
    }
    // Nothing is swallowed here: the list, the canvas and the sliders still get the events that
    // were looked at.
    return EditorComponent::eventFilter(watched, event);
}

void ShapeMask::PanelOfEffect()
{
    for (int p = 0; p < ShapeCount; ++p) {
        auto* item = new QListWidgetItem(QIcon(IO::WFile(ThumbnailAddress(p + FirstShape)).FileFullPath()), QString());
        // The number stored and read aloud counts from 1, while the file number starts at
        // FirstShape: the first tile is shape 1 but file 2, the last one shape 72 but file 73.
        item->setData(Qt::UserRole, p + 1);
        // The tile shows the shape alone: a screen reader says which it is.
        item->setData(Qt::AccessibleTextRole, NumberedName(AppResources::shape(), p + 1));
        item->setSizeHint(QSize(80, 80));
        PanelOfMask->addItem(item);
    }
}

// --- set-up ---

void ShapeMask::LoadState(LoadStateEventArgs&)
{
    // The fit needs the canvas's real size, which it has only once loaded. m_started keeps a
    // second LoadState from setting the page up again over a running engine.
    Platform::PerformOnceOnLoaded(ImageAreaGrid, [this] {
        if (!std::exchange(m_started, true))
            FireAndForget(SetUpOrLeave());
    });
}

QCoro::Task<void> ShapeMask::SetUpOrLeave()
{
    // The page can be deleted while the photo is being read. The guard and `failed` live in the
    // coroutine, so both can be looked at before any member is touched.
    const QPointer<ShapeMask> self = this;
    bool failed = false;
    try {
        auto setting = InitializeSourceImage();
        co_await setting;
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        // The editor's picture cannot be read: nothing here could work on it.
        m_failed = true;
        CanvasToolLayout::ShowSetUpFailure();
        LeaveToEditor();
        co_return;
    }
    // The settings and the tiles must exist before the first row is selected below, because that
    // selection starts ChooseShape, which also needs the context made by InitializeSourceImage.
    GridSetingsCreate();
    PanelOfEffect();
    editor_close->setEnabled(true);
    // The first shape shows at once; choosing it is no change of the user's.
    PanelOfMask->setCurrentRow(0);
}

// Reads and decodes the photo, then builds the engine objects in one go after the last wait. An
// exception thrown here ends in SetUpOrLeave, which reports it and leaves the page.
QCoro::Task<void> ShapeMask::InitializeSourceImage()
{
    const QPointer<ShapeMask> self = this;
    // A picture above the editing limit is worked on as a smaller copy; the
    // editor's file itself is only ever read.
    auto resizing = ResizeImageIfLarge(SourceImageFile);
    const std::optional<IO::WFile> working = co_await resizing;
    if (!self)
        co_return;
    if (!working)
        throw std::runtime_error("the picture cannot be read");
    m_workingSource = *working;
    auto decoding = DecodeUprightAsync(m_workingSource);
    QImage picture = co_await decoding;
    if (!self)
        co_return;
    // One fixed pixel format, whatever the file held, for the textures made from this picture
    // below.
    SourceImageBitmap = picture.convertToFormat(QImage::Format_ARGB32);

    auto newContext = std::make_shared<LumetraC::DrawingContext>();
    // The same pixels go into two textures: `image` is what the photo's sprite shows,
    // `originImage` is what the brush takes the photo from when painting it back.
    image = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    image->InnerUImage()->SetSource(*newContext, SourceImageBitmap);
    originImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    originImage->InnerUImage()->SetSource(*newContext, SourceImageBitmap);
    // A set `context` is the sign that the photo is loaded: ChooseShape and ImageArea_SizeChanged
    // return at once without it.
    context = std::move(newContext);
    layerWidth = static_cast<float>(SourceImageBitmap.width());
    layerHeight = static_cast<float>(SourceImageBitmap.height());
    drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
    // The surface has the photo's full pixel size, not the view's; SetSwapChainSize scales the
    // proxy around it down to fit. Drawing on screen and drawing offscreen thus share the same
    // layer dimensions.
    swapChainPresenter = std::make_shared<LumetraC::SwapChainPresenter>(MainSwapChain, QSizeF(layerWidth, layerHeight));
    MainSwapChain->resize(static_cast<int>(layerWidth), static_cast<int>(layerHeight));
    context->Bind(swapChainPresenter);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);

    sourceSprite = new Sprite(false, true);
    sourceSprite->SetTexture(*image);
    sourceSprite->SetActivateAndEnableManipulation(false);
    sourceSprite->setParentItem(SwapChainParentGrid);
    // Called after the sprite exists, so that it gets its size too, and before the brush set-up
    // below, which divides by scaleX.
    SetSwapChainSize();

    sourceImg = std::make_unique<Lumetra::UImage>();
    sourceImg->Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
    LayerBrush = std::make_shared<LumetraC::Layer>();
    LayerBrush->SetBlendMode(LumetraC::BlendModes::Normal);
    LayerBrush->SetTexture(sourceImg->InnerUImage());
    wbPath = QImage();
    brushInfo = std::make_shared<LumetraC::MaskBrushInfo>();
    brushInfo->IsDraw = true;
    // The panel's brush size is in view units and the engine's in photo pixels. With a width of
    // 40, a scale of 0.2 and a zoom of 1 the brush is 200 pixels wide; a hardness of 75 then gives
    // 0.25 * 100 = 25.
    brushInfo->BrushWidth = brushWidth / static_cast<float>(scaleX) / brushZoom;
    brushInfo->BrushHardness = (100 - hardness) / 100 * (brushInfo->BrushWidth * 0.5f);
    brushInfo->BrushOpacity = opacity;
    brushInfo->MaskImage = originImage->InnerUImage();
    brushInfo->ParentLayer = LayerBrush;

    // The first background: white at the start opacity over the photo.
    RenderBackground();
    ShowBackgroundElements();
    letRender = true;
}

void ShapeMask::SetSwapChainSize()
{
    // Without a photo there is nothing to fit. The test is written with `!` so that NaN is refused
    // too.
    if (!(layerWidth > 0) || !(layerHeight > 0))
        return;
    const QSizeF area = ImageAreaGrid->viewport()->size();
    // The smaller ratio lets the whole photo fit. A 4000 by 3000 photo in an 800 by 800 area gets
    // min(0.2, 0.267) = 0.2, so it shows as 800 by 600 and sits 100 below the top.
    const double s = std::min(area.width() / layerWidth, area.height() / layerHeight);
    // An area that has no size yet keeps the last fit, so scaleX is never overwritten with zero.
    if (!(s > 0))
        return;
    scaleX = s;
    // ScaleK is a static of SpriteBase, shared by its sprites, so it has to be current before
    // SpriteRender is called on any of them.
    SpriteBase::ScaleK = s;
    width = layerWidth * s;
    height = layerHeight * s;
    SwapChainParentGrid->setRect(0, 0, width, height);
    SwapChainParentGrid->setPos((area.width() - width) / 2, (area.height() - height) / 2);
    m_panelProxy->setTransform(QTransform::fromScale(s, s));
    for (QGraphicsPixmapItem* picture : {ImageBackgraund, ImagePathBackgraund}) {
        // Each picture is scaled from its own pixel size, which need not be the photo's; one
        // without a pixmap is skipped, as it would divide by zero.
        const QPixmap pixmap = picture->pixmap();
        if (!pixmap.isNull())
            picture->setTransform(QTransform::fromScale(width / pixmap.width(), height / pixmap.height()));
    }
    if (sourceSprite) {
        sourceSprite->SetWidth(width);
        sourceSprite->SetHeight(height);
        sourceSprite->setPos(0, 0);
        sourceSprite->SpriteRender();
    }
    letRender = true;
}

void ShapeMask::ImageArea_SizeChanged()
{
    if (!context)
        return;
    // Kept before the refit overwrites `width`. If the view goes from 800 to 400 wide, k is 0.5
    // and a shape at (250, 150) moves to (125, 75).
    const double oldWidth = width;
    SetSwapChainSize();
    // The shape keeps its size and place in proportion to the picture.
    if (shapeSprite && oldWidth > 0 && width > 0 && oldWidth != width) {
        const double k = width / oldWidth;
        shapeSprite->setPos(shapeSprite->pos() * k);
        shapeSprite->UpdateLayoutViaWidthKoeficient(k);
        shapeSprite->SpriteRender();
    }
}

void ShapeMask::CompositionTarget_Rendering()
{
    // One draw at a time, on the frame tick: requests between ticks coalesce.
    if (letRender && drawEngine && drawEngine->IsDone()) {
        // Cleared before drawing, so a request made during Draw stays set for the next tick. While
        // the engine is busy the flag is left alone and the request waits.
        letRender = false;
        drawEngine->Draw();
    }
}

// Draws whatever layers the engine holds at this moment, so the caller has to arrange the scene
// first.
std::unique_ptr<Lumetra::UImage> ShapeMask::RenderOffscreen()
{
    auto target = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    target->Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
    context->Bind(std::make_shared<LumetraC::ImagePresenter>(target->InnerUImage(), QSizeF(layerWidth, layerHeight)));
    drawEngine->Draw();
    // The screen's presenter goes back in before returning; otherwise the next frame tick would
    // draw into this texture and the page would stand still.
    context->Bind(swapChainPresenter);
    return target;
}

void ShapeMask::RestoreScene()
{
    // Starting from an empty engine keeps a layer from being added twice. The order matters after
    // that: the photo comes first and the shape second, because the shape's layer cuts what is
    // already there.
    drawEngine->RemoveAll();
    if (sourceSprite) {
        sourceSprite->setVisible(true);
        sourceSprite->AddLayerToDrawEngine(drawEngine, nullptr);
    }
    if (shapeSprite) {
        shapeSprite->setVisible(true);
        shapeSprite->AddLayerToDrawEngine(drawEngine, nullptr);
    }
    // Strokes kept from an inverted scene go on last, so the shape does not cut them.
    if (invertDoneBrush)
        drawEngine->AddLayer(LayerBrush);
    letRender = true;
}

// --- shapes ---

QCoro::Task<void> ShapeMask::ChooseShape(int position)
{
    if (!context || position < 0 || position >= ShapeCount)
        co_return;
    const QPointer<ShapeMask> self = this;
    // Two counters do different work: m_shapeRequest tells whether this is still the latest
    // choice, m_shapeLoading how many drawings are being read. With two quick choices the first
    // result is dropped and the count falls from 2 to 1, so the commands stay off; the second
    // brings it to 0 and turns them on.
    const int request = ++m_shapeRequest;
    ++m_shapeLoading;
    SetCommandsEnabled(false);
    std::shared_ptr<LumetraC::SVGBean> bean;
    try {
        auto parsing = svgParser.ParseSvgFile(IO::WFile(DrawingAddress(position + FirstShape)));
        bean = co_await parsing;
    } catch (const std::exception& error) {
        // A drawing that cannot be read leaves `bean` empty. The user is told further down, and
        // only if this is still the latest choice; the shape shown before stays.
        qCInfo(lcShapeMaskCaught) << "ShapeMask::ChooseShape carried on after"
                                  << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    --m_shapeLoading;
    // A later choice wins over one still reading its drawing.
    if (request != m_shapeRequest || !context) {
        SetCommandsEnabled(m_shapeLoading == 0);
        co_return;
    }
    if (!bean) {
        SetCommandsEnabled(true);
        Editor::ToolPageMessage::Report(Editor::ToolPageMessage::SomethingWentWrong());
        co_return;
    }
    // One sprite serves all the shapes, so its settings and the LayoutUpdated connection are made
    // once; a second connection would only repeat the request to draw.
    if (!shapeSprite) {
        shapeSprite = new Sprite(true, true);
        shapeSprite->SetRotationEllipseVisibility(false);
        shapeSprite->SetBlendmode(LumetraC::BlendModes::CutImage);
        shapeSprite->SetHorizAndVerticalMove(true);
        // The shape can be dragged along both axes; this mode includes neither scaling nor
        // turning.
        shapeSprite->SetManipulationMode(ManipulationMode::TranslateX | ManipulationMode::TranslateY);
        shapeSprite->setParentItem(SwapChainParentGrid);
        shapeSprite->setZValue(1);
        connect(shapeSprite, &SpriteBase::LayoutUpdated, this, [this] { letRender = true; });
    }
    // On an 800 by 600 picture, a sprite still without a size and a square drawing give 300 by
    // 300. Later choices pass in the last shape's size, which decides whether width or height is
    // the limit.
    const QSizeF size = ShapeSpriteSize(QSizeF(width, height), QSizeF(shapeSprite->Width(), shapeSprite->Height()),
                                        QSizeF(bean->Width, bean->Height));
    Lumetra::UImage texture(std::make_shared<LumetraC::XUImage>());
    texture.Load(LumetraC::BitmapInfo(static_cast<float>(size.width()), static_cast<float>(size.height())), *context);
    shapeSprite->SetTexture(texture);
    shapeSprite->SetWidth(size.width());
    shapeSprite->SetHeight(size.height());
    auto brush = std::make_shared<LumetraC::SVGBrush>(bean);
    brush->ClearBrush(true);
    brush->Add(LumetraC::Touch{});
    brush->SetSize(static_cast<float>(size.width()), static_cast<float>(size.height()));
    brush->End();
    shapeSprite->SetBrushComplex(BrushComplex(brush, BrushType::Sticker), context);
    // Every newly chosen shape starts in the middle of the picture.
    shapeSprite->SetRenderTransform({});
    // Half of the space left over on each axis: a 300 by 300 shape on an 800 by 600 picture goes
    // to (250, 150).
    shapeSprite->setPos((width - size.width()) / 2, (height - size.height()) / 2);
    // RestoreScene replaces the engine's layers and shows both sprites again, which must not
    // happen in the middle of draw mode.
    if (!drawMode)
        RestoreScene();
    shapeSprite->SpriteRender();
    // The first shape comes from the set-up, so only later ones mark the page as changed. The flag
    // is set after a shape is really shown; a failed first attempt does not use it up.
    if (m_firstShapeShown)
        isChange = true;
    m_firstShapeShown = true;
    m_shownShape = position + FirstShape;
    SetCommandsEnabled(m_shapeLoading == 0);
    letRender = true;
}

// By the time of the click the list has already moved its selection, so currentRow would match
// every tap; the row noted at the press is compared instead.
void ShapeMask::PanelOfMask_ItemClick(int position)
{
    // A tap on the shape already shown opens or closes the settings; a tap on
    // another one only shows it.
    if (position == m_rowAtPress && gridSettings->toggleButton)
        gridSettings->toggleButton->toggle();
}

void ShapeMask::SetCommandsEnabled(bool enabled)
{
    // Saving, drawing and inverting need a shape on a loaded photo. Closing needs only `enabled`,
    // so a first shape that cannot be read still leaves a way out.
    const bool ready = enabled && context && shapeSprite;
    for (QPushButton* b : {editor_close, done, DrawBtn, Invert})
        b->setEnabled(ready || (b == editor_close && enabled));
}

void ShapeMask::ShowLoading()
{
    // The control is in no layout and shares its parent with the panels, so it is raised to lie
    // above them.
    loadingControl->show();
    loadingControl->raise();
}

void ShapeMask::HidLoading()
{
    loadingControl->hide();
}

// Works at any stage of the set-up, since what was not created is skipped. The engine goes before
// the context it draws with, and the emptied `context` makes a ChooseShape that is still waiting
// stop when it resumes.
void ShapeMask::DisposDX()
{
    photoBrush.reset();
    if (drawEngine)
        drawEngine->Dispose();
    if (context)
        context->Dispose();
    drawEngine.reset();
    context.reset();
    swapChainPresenter.reset();
    cutShapeLay.reset();
    LayerBrush.reset();
    for (auto* texture : {&image, &originImage, &sourceImg}) {
        if (*texture)
            (*texture)->Dispose();
    }
}

} // namespace Quorbel::Editor::ShapeMasks
