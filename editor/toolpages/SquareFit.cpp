/*
 * Builds the square-fit page, loads its picture and redraws the composed square when something has
 * marked it as changed. LoadStateAsync runs PrepearObjects, which makes the context, engine,
 * layers and brush; a non-null blurBrush then lets the mode handlers replace the background, and
 * letRender opens drawing and saving. Backgrounds change through ApplyBackground or FillWithColor,
 * and a number drawn from backgroundRequest makes a load that finishes late give way to a newer
 * choice. Three scales meet here: picture pixels, surface pixels (surfaceScale per picture pixel)
 * and canvas pixels (scale per picture pixel). Coroutines test a QPointer to the page before
 * touching its members again after a wait.
 */
#include "editor/toolpages/SquareFit.h"

#include "lumetra/UImage.h"
#include "controls/colors/ColorsListControl.h"
#include "controls/panels/IPatternSource.h"
#include "controls/panels/PatternControl.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/DominantColors.h"
#include "editor/toolpages/SideAdSections.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/BlendModes.h"
#include "platform/drawing/BlurBrush.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// Must equal StartSliderValue / SliderPerBlur (50 / 5 = 10): onReset sets the slider with its
// signal blocked and takes the blur from here, so the two would drift apart if only one were
// changed.
constexpr double StartBlur = 10;
constexpr double StartSliderValue = 50;
// The slider's 0…100 is the blur amount 0…20.
constexpr double SliderPerBlur = 5;
// The longest side of the surface the screen shows. A 12-megapixel picture
// would make the square 4000 pixels wide, sixteen million pixels blurred and
// composed on every slider step for a canvas of a few hundred on screen; the
// full size is drawn once, by Done.
constexpr double ScreenSurfaceSide = 1600;

} // namespace

SquareFit::SquareFit(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

SquareFit::~SquareFit()
{
    // The frame callback captures a bare this, so the subscription has to end before the members
    // it reads are destroyed.
    m_rendering.Reset();
    // Null when the page closes before PrepearObjects got as far as making the brush.
    if (blurBrush)
        blurBrush->End();
}

// Builds the controls from top to bottom and connects the page's handlers last, so that setting
// the starting values (slider at 50, blur mode checked) does not count as a change by the user.
void SquareFit::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *root, this);
    ExitBtn = chrome.close;
    SaveBtn = chrome.done;
    // Stays off until PrepearObjects has finished, since before that there is nothing to render.
    SaveBtn->setEnabled(false);

    ImageAreaGrid = new Platform::ToolCanvas(this);
    ImageAreaGrid->setObjectName(QStringLiteral("ImageAreaGrid"));
    ImageAreaGrid->setMinimumSize(200, 200);
    // The viewport's own resize: the area's comes before the view has
    // resized its viewport, whose size the canvas is fitted to.
    ImageAreaGrid->viewport()->installEventFilter(this);
    adSections = new SideAdSections(*root, ImageAreaGrid, *this);
    const ToolPageChrome::SurfaceHolder surface = ToolPageChrome::AddSurfaceHolder(*ImageAreaGrid);
    SwapChainParentGrid = surface.grid;
    MainSwapChain = surface.panel;
    load = new LoadingControl(ImageAreaGrid);
    load->SetIsVisible(true);

    auto* modes = new QHBoxLayout;
    blur = new QRadioButton(ToolPageChrome::Localized("square_fit_btn_blur", "Blur"), this);
    blur->setObjectName(QStringLiteral("blur"));
    color = new QRadioButton(ToolPageChrome::Localized("square_fit_btn_color", "Color"), this);
    color->setObjectName(QStringLiteral("color"));
    pattern = new QRadioButton(ToolPageChrome::Localized("category_pattern", "Pattern"), this);
    pattern->setObjectName(QStringLiteral("pattern"));
    auto* group = new QButtonGroup(this);
    group->addButton(blur);
    group->addButton(color);
    group->addButton(pattern);
    blur->setChecked(true);
    ResetBtn = new QPushButton(ToolPageChrome::Localized("gen_reset", "Reset"), this);
    ResetBtn->setObjectName(QStringLiteral("ResetBtn"));
    ResetBtn->setEnabled(false);
    modes->addWidget(blur);
    modes->addWidget(color);
    modes->addWidget(pattern);
    modes->addStretch(1);
    modes->addWidget(ResetBtn);
    root->addLayout(modes);

    BlurPanel = new QWidget(this);
    auto* blurRow = new QHBoxLayout(BlurPanel);
    slider = new Controls::SliderControl(BlurPanel);
    slider->PropsSlider->SetMinimum(0);
    slider->PropsSlider->SetMaximum(100);
    slider->PropsSlider->SetValue(StartSliderValue);
    // The blur's strength; the mode button above names it, the label beside
    // it shows its value.
    slider->PropsSlider->InnerSlider()->setAccessibleName(blur->text());
    tb = new QLabel(QString::number(StartSliderValue), BlurPanel);
    blurRow->addWidget(slider, 1);
    blurRow->addWidget(tb);
    change_back_image = new QPushButton(ToolPageChrome::Localized("square_fit_change_photo", "Change photo"), BlurPanel);
    change_back_image->setObjectName(QStringLiteral("change_back_image"));
    ThemeIcon::Dress(*change_back_image, QStringLiteral("insert-image"));
    blurRow->addWidget(change_back_image);
    root->addWidget(BlurPanel);

    ColorList = new QWidget(this);
    auto* colorRow = new QHBoxLayout(ColorList);
    ColorRes = new QLabel(ColorList);
    ColorRes->setFixedSize(32, 32);
    colorRow->addWidget(ColorRes);
    ColorList->hide();
    root->addWidget(ColorList);

    PatternList = new QWidget(this);
    auto* patternRow = new QHBoxLayout(PatternList);
    // Without a pattern source the panel holds only a text and backList stays null, which
    // onClickPattern has to allow for.
    if (auto source = Controls::IPatternSource::Current()) {
        backList = new Controls::PatternControl(std::move(source), PatternList);
        // One row of thumbnails: the canvas keeps the rest of the page.
        backList->setFixedHeight(96);
        patternRow->addWidget(backList, 1);
        connect(backList, &Controls::PatternControl::PatternChanged, this,
                [this](const QString& file) { ShowResult(IO::WFile(file)); });
    } else {
        patternRow->addWidget(new QLabel(AppResources::patterns_none_installed(), PatternList));
    }
    PatternList->hide();
    root->addWidget(PatternList);

    // The signal is clicked and not toggled: it comes from the user's click and not from
    // setChecked, and it also comes when the mode is already chosen, which applies that mode
    // again.
    connect(blur, &QRadioButton::clicked, this, &SquareFit::onClickBlur);
    connect(color, &QRadioButton::clicked, this, &SquareFit::onClickColor);
    connect(pattern, &QRadioButton::clicked, this, &SquareFit::onClickPattern);
    connect(change_back_image, &QPushButton::clicked, this, &SquareFit::ChangeBackImage);
    connect(ResetBtn, &QPushButton::clicked, this, &SquareFit::onReset);
    connect(slider->PropsSlider, &Platform::Slider::ValueChanged, this, [this] { slider_ManipulationDelta(); });
}

void SquareFit::LoadState(LoadStateEventArgs&)
{
    // The page opens at once and the load goes on behind the loading cover; LoadStateAsync handles
    // the failures itself because nobody waits for its result.
    FireAndForget(LoadStateAsync());
}

QCoro::Task<void> SquareFit::LoadStateAsync()
{
    const QPointer<SquareFit> self = this;
    try {
        auto preparing = PrepearObjects();
        co_await preparing;
    } catch (const std::exception&) {
        // The page may have been destroyed while the load was suspended, and its widgets with it.
        if (!self)
            co_return;
        // Nothing to fit: the user is told and the editor keeps its picture.
        load->SetIsVisible(false);
        load->hide();
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        LeaveToEditor();
    }
}

// Scales the shorter side to the square and lets the longer one hang over equally on both ends.
// For a 4000 x 3000 picture and side 1600 the width is 4000 * 1600 / 3000 = 2133.3 and the height
// 1600, placed at x = -(2133.3 - 1600) / 2 = -266.7 and y = 0. Both sides of the picture must be
// above zero.
QRectF SquareFit::BackgroundCover(QSizeF picture, double side)
{
    const double w = picture.width();
    const double h = picture.height();
    const QSizeF size = w > h ? QSizeF(w * side / h, side) : QSizeF(side, h * side / w);
    return QRectF(QPointF(-(size.width() - side) * 0.5, -(size.height() - side) * 0.5), size);
}

// The order matters: the picture's size gives squareEdge and surfaceScale, which the textures, the
// presenter and the layers are sized by. It can stop at either wait if the page is gone, and
// anything it throws ends in LoadStateAsync.
QCoro::Task<void> SquareFit::PrepearObjects()
{
    const QPointer<SquareFit> self = this;
    context = std::make_shared<LumetraC::DrawingContext>();
    drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
    // The coroutine's own reference, so that the context lives through a suspended load even if
    // the page does not.
    const std::shared_ptr<LumetraC::DrawingContext> cont = context;
    blurImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    // The blur mode and the reset start from the picture itself. A selectedPattern equal to
    // SourceImageFile stands for no pattern picked yet, which onClickPattern tests.
    CurrentBlurFile = SourceImageFile;
    selectedPattern = SourceImageFile;
    auto loadingBlur = blurImage->LoadAsync(SourceImageFile, *cont);
    co_await loadingBlur;
    if (!self)
        co_return;
    // Also guards the divisions by these sizes further on, in surfaceScale, BackgroundCover and
    // SetSpriteDefaultSize.
    if (!blurImage->IsLoaded() || blurImage->InnerUImage()->PixelWidth() < 1
        || blurImage->InnerUImage()->PixelHeight() < 1)
        throw std::runtime_error("the picture has no pixels");
    layerWidth = blurImage->InnerUImage()->PixelWidth();
    layerHeight = blurImage->InnerUImage()->PixelHeight();
    squareEdge = std::max(layerWidth, layerHeight);
    // A 4000 x 3000 picture gives min(1, 1600 / 4000) = 0.4 and a surface of 1600; a 1200 x 900
    // one stays at 1 with a surface of 1200, as the surface is never enlarged.
    surfaceScale = std::min(1.0, ScreenSurfaceSide / squareEdge);
    const auto side = static_cast<float>(squareEdge * surfaceScale);

    imageLayer = std::make_shared<LumetraC::Layer>();
    // Needs blurImage, imageLayer, squareEdge and surfaceScale. From here on blurBrush is set, so
    // the mode buttons already work while the item's copy is still loading below.
    UseScreenBackground(StartBlur);

    swapChainPresenter = std::make_shared<LumetraC::SwapChainPresenter>(MainSwapChain, QSizeF(side, side));
    context->Bind(swapChainPresenter);

    // The mask: an opaque square that keeps only what lies on the canvas.
    cropImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    cropImage->Load(LumetraC::BitmapInfo(side, side), *cont);
    cropLayer = std::make_shared<LumetraC::Layer>();
    // There is no item yet and scale still has its initial value, so the ScaleK this sets is
    // provisional until SetSwapChainSize has measured the canvas.
    LayOutSurface(surfaceScale);
    cropLayer->SetTexture(cropImage->InnerUImage());
    cropImage->InnerUImage()->Clear(*cont, Qt::white);
    cropLayer->SetBlendMode(LumetraC::BlendModes::CutImage);

    // Layers are stacked in the order they are added: the mask must follow the background it cuts,
    // and the item's layer joins after its picture has loaded.
    drawEngine->AddLayer(imageLayer);
    drawEngine->AddLayer(cropLayer);

    sourceSprite = new Sprite(false, true);
    sourceSprite->SetSkewEllipseVisibility(false);
    // As a child of the canvas rectangle the item moves along when PlaceParentGrid centres the
    // canvas again, and its position is relative to the canvas corner.
    sourceSprite->setParentItem(SwapChainParentGrid);
    connect(sourceSprite, &SpriteBase::ManipulationCompleted, this,
            [this](Platform::ManipulationCompletedRoutedEventArgs&) { SourceSprite_ManipulationCompleted(); });
    // Every move of the item reaches its layer in a layout pass; the next
    // frame shows it.
    connect(sourceSprite, &SpriteBase::LayoutUpdated, this, &SquareFit::Changed);
    // The item's own copy: the background images are cleared in colour mode.
    dynImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    auto loadingItem = dynImage->LoadAsync(SourceImageFile, *cont);
    co_await loadingItem;
    if (!self)
        co_return;
    sourceSprite->SetTexture(*dynImage);
    sourceSprite->AddLayerToDrawEngine(drawEngine, context);
    // Comes before SetSpriteDefaultSize, which fits the item to the width and height computed
    // here.
    SetSwapChainSize();
    SetSpriteDefaultSize();
    drawEngine->SetScreenBackgroundColor(Qt::transparent);

    load->SetIsVisible(false);
    load->hide();
    // Set once everything a frame or Save uses exists; until then both return without drawing.
    letRender = true;
    SaveBtn->setEnabled(true);
    Changed();
    FindDominantColors();
}

void SquareFit::FindDominantColors()
{
    // The array belongs to the control's class and not to one control, so the colours can be put
    // there before ColorsList has been made.
    DominantColors::InsertInto(Controls::ColorsListControl::arr,
                               DominantColors::Of(DominantColors::Thumbnail(SourceImageFile.FileFullPath())));
}

// Fits the square into the viewport. With S = 4000 and an area of 800 x 600, scale is min(0.2,
// 0.15) = 0.15 and the canvas is 600 wide and high; with surfaceScale 0.4, ScaleK becomes 0.15 /
// 0.4 = 0.375 canvas pixels per surface pixel.
void SquareFit::SetSwapChainSize()
{
    // Zero until the picture's size is known, and the divisor below.
    if (squareEdge <= 0)
        return;
    const QSizeF area = ImageAreaGrid->viewport()->size();
    scale = std::min(area.width() / squareEdge, area.height() / squareEdge);
    width = height = squareEdge * scale;
    // A static member shared by the sprites, so it has to be set again whenever scale or the
    // layout of the surface changes; LayOutSurface does the same for its k.
    SpriteBase::ScaleK = scale / surfaceScale;
    SwapChainParentGrid->setRect(0, 0, width, height);
    MainSwapChain->resize(qRound(width), qRound(height));
    PlaceParentGrid();
}

void SquareFit::PlaceParentGrid()
{
    const QSizeF area = ImageAreaGrid->viewport()->size();
    SwapChainParentGrid->setPos((area.width() - width) / 2, (area.height() - height) / 2);
    // The loading cover takes the whole area and not the square, which has no size while the
    // picture loads.
    load->setGeometry(ImageAreaGrid->rect());
}

void SquareFit::SetSpriteDefaultSize()
{
    // Reset can be reached before the item exists, because moving the slider during the load
    // enables its button.
    if (!sourceSprite)
        return;
    sourceSprite->SetRotation(0);
    sourceSprite->SetActivateAndEnableManipulation(true);
    // The picture spans the canvas along its longer side, centred.
    if (layerWidth > layerHeight) {
        // A 4000 x 3000 picture on a canvas of 600 becomes 600 x 450 and is then placed at (0,
        // 75). A square picture takes the other branch and fills the canvas.
        sourceSprite->SetWidth(width);
        sourceSprite->SetHeight(layerHeight * width / layerWidth);
    } else {
        sourceSprite->SetHeight(height);
        sourceSprite->SetWidth(layerWidth * height / layerHeight);
    }
    sourceSprite->setPos((width - sourceSprite->Width()) / 2, (height - sourceSprite->Height()) / 2);
    sourceSprite->SetTranslationX(0);
    sourceSprite->SetTranslationY(0);
    tx = ty = 0;
    sourceSprite->SpriteRender();
    Changed();
}

// Watches the viewport's resizes only to refit the canvas; the event itself is passed on, so the
// view still handles it.
bool SquareFit::eventFilter(QObject* watched, QEvent* event)
{
    const bool areaResized = watched == ImageAreaGrid->viewport() && event->type() == QEvent::Resize;
    if (areaResized && sourceSprite) {
        // The item keeps its size and place relative to the canvas.
        const double before = width;
        SetSwapChainSize();
        // The width before is zero when the resize comes while the item's picture is still
        // loading; there is no ratio to apply then, and SetSpriteDefaultSize places the item
        // later.
        if (before > 0 && width > 0) {
            // When the canvas shrinks from 600 to 300, k is 0.5, and an item at (0, 75) moves to
            // (0, 37.5) at half its size.
            const double k = width / before;
            sourceSprite->setPos(sourceSprite->pos() * k);
            sourceSprite->UpdateLayoutViaWidthKoeficient(k);
            sourceSprite->SpriteRender();
        }
        Changed();
    } else if (areaResized) {
        PlaceParentGrid();
    }
    return EditorComponent::eventFilter(watched, event);
}

void SquareFit::SourceSprite_ManipulationCompleted()
{
    ResetBtn->setEnabled(true);
    isChange = true;
    tx = sourceSprite->TranslationX() / scale;
    ty = sourceSprite->TranslationY() / scale;
    Changed();
}

void SquareFit::CompositionTarget_Rendering()
{
    // letRender is false until the set-up is complete and again after a successful Save or Close.
    // Returning here leaves drawPending alone, so a change made meanwhile is drawn by a later
    // frame.
    if (!letRender || !drawEngine || !drawEngine->IsDone())
        return;
    try {
        ToolPageChrome::DrawIfDue(drawEngine.get(), drawPending);
    } catch (const std::exception&) {
        // The next change tries again.
    }
}

void SquareFit::ShowPanel(QWidget* panel)
{
    BlurPanel->setVisible(panel == BlurPanel);
    ColorList->setVisible(panel == ColorList);
    PatternList->setVisible(panel == PatternList);
}

void SquareFit::onClickBlur()
{
    if (!blurBrush) {
        blur->setChecked(false);
        return;
    }
    ShowPanel(BlurPanel);
    // Loaded from the file again, because a colour clears the pixels of blurImage and a pattern
    // replaces them. currentBlur has followed the slider in the other modes too.
    FireAndForget(SetBackgroundImage(CurrentBlurFile, currentBlur));
}

void SquareFit::onClickColor()
{
    if (!blurBrush) {
        color->setChecked(false);
        return;
    }
    if (!ColorsList) {
        // Made when first wanted, so that it lists the picture's own colours.
        ColorsList = new Controls::ColorsListControl(ColorList);
        static_cast<QHBoxLayout*>(ColorList->layout())->addWidget(ColorsList, 1);
        connect(ColorsList, &Controls::ColorsListControl::ColorChanged, this,
                [this](const ColorPicker::Color& c) { ColorsList_ColorChanged(c); });
    }
    ShowPanel(ColorList);
    // Picking the mode already applies the colour last selected, white at first, without waiting
    // for a choice in the list.
    FillWithColor();
}

void SquareFit::ColorsList_ColorChanged(const ColorPicker::Color& c)
{
    // A colour background is always opaque.
    selectedColor = QColor(c.R, c.G, c.B);
    FillWithColor();
}

// Relies on the set-up having reached blurBrush: onClickColor tests it, and ColorsList, the other
// way in, is made only after that test.
void SquareFit::FillWithColor()
{
    // A newer colour overtakes a background photo still loading.
    ++backgroundRequest;
    ColorRes->setStyleSheet(QStringLiteral("background: %1;").arg(selectedColor.name()));
    // Only the brush loses its blur; currentBlur keeps the slider's value for the return to blur
    // mode.
    blurBrush->SetBlur(0);
    // The colour has to reach three images: the texture the layer shows, the source the brush
    // paints from, and the full-size picture, which Save may draw from in place of the screen's
    // copy.
    screenTarget->Clear(*context, selectedColor);
    screenSource->Clear(*context, selectedColor);
    blurImage->InnerUImage()->Clear(*context, selectedColor);
    // The brush paints its cleared source again at the next draw.
    blurBrush->Add(LumetraC::Touch{});
    Changed();
}

void SquareFit::slider_ManipulationDelta()
{
    ResetBtn->setEnabled(true);
    isChange = true;
    const double value = slider->PropsSlider->Value();
    tb->setText(QString::number(value));
    // A slider value of 35 gives a blur of 7. It is remembered in every mode, but reaches the
    // brush only in blur mode, so that a pattern or colour stays unblurred.
    currentBlur = value / SliderPerBlur;
    if (blurBrush && blur->isChecked()) {
        blurBrush->SetBlur(static_cast<float>(currentBlur));
        Changed();
    }
}

void SquareFit::onReset()
{
    ResetBtn->setEnabled(false);
    isReseted = true;
    {
        // Without the block the new value would run slider_ManipulationDelta, which enables Reset
        // again and marks the page as changed.
        const QSignalBlocker quiet(slider->PropsSlider);
        slider->PropsSlider->SetValue(StartSliderValue);
    }
    tb->setText(QString::number(StartSliderValue));
    SetSpriteDefaultSize();
    CurrentBlurFile = SourceImageFile;
    currentBlur = StartBlur;
    // The colour background stays; the blurred one goes back to the picture.
    if (blur->isChecked() && blurBrush) {
        // The background now shown takes the starting blur at once; the picture replaces it when
        // its load is done.
        blurBrush->SetBlur(static_cast<float>(StartBlur));
        FireAndForget(SetBackgroundImage(CurrentBlurFile, StartBlur));
    }
}

// Keeps the user from saving, closing or resetting the page with its buttons while a background is
// on its way.
void SquareFit::SetBackgroundButtonsEnabled(bool enabled)
{
    SaveBtn->setEnabled(enabled);
    ExitBtn->setEnabled(enabled);
    ResetBtn->setEnabled(enabled && !isReseted);
}

// The number is taken at the call itself, so of several requests the one made last wins, whatever
// order their loads finish in.
QCoro::Task<bool> SquareFit::SetBackgroundImage(IO::WFile file, double amount)
{
    return ApplyBackground(++backgroundRequest, std::move(file), amount);
}

// Loads into an image of its own and swaps it in only at the end, so a load that fails or is
// overtaken leaves blurImage and the screen's textures untouched. The caller supplies the request
// number, which must be the newest one when the load ends.
QCoro::Task<bool> SquareFit::ApplyBackground(int request, IO::WFile file, double amount)
{
    const QPointer<SquareFit> self = this;
    SetBackgroundButtonsEnabled(false);
    const std::shared_ptr<LumetraC::DrawingContext> cont = context;
    auto source = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    bool loaded = false;
    try {
        auto loadingSource = source->LoadAsync(file, *cont);
        co_await loadingSource;
        loaded = source->IsLoaded() && source->InnerUImage()->PixelWidth() >= 1
                 && source->InnerUImage()->PixelHeight() >= 1;
    } catch (const std::exception&) {
        loaded = false;
    }
    // Tested before the failure, so that an overtaken load which also failed shows no message
    // about a picture the user has already moved on from.
    if (!self || request != backgroundRequest)
        co_return false;
    if (!loaded) {
        // The old background stays.
        SetBackgroundButtonsEnabled(true);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
    // This order is needed: UseScreenBackground copies the pixels of blurImage, and LayOutSurface
    // takes the cover rectangle from its size.
    blurImage = std::move(source);
    UseScreenBackground(amount);
    LayOutSurface(surfaceScale);
    SetBackgroundButtonsEnabled(true);
    isChange = true;
    Changed();
    co_return true;
}

QSize SquareFit::BackgroundPictureSize() const
{
    // An empty size while there is no picture, before the set-up has made blurImage.
    if (!blurImage || !blurImage->InnerUImage())
        return {};
    return {int(blurImage->InnerUImage()->PixelWidth()), int(blurImage->InnerUImage()->PixelHeight())};
}

// Makes new textures and a new brush for each background and hands them to imageLayer. It does not
// size the layer, so LayOutSurface has to follow whenever the picture's proportions may have
// changed.
void SquareFit::UseScreenBackground(double amount)
{
    // The blur runs on a copy no larger than the background layer is on the
    // surface; the blur amount is relative to the picture's size, so the
    // copy looks as the full picture would.
    const QImage& full = blurImage->InnerUImage()->Pixels();
    const double shorter = std::min(full.width(), full.height());
    // The shorter side decides, as it is the one that spans the square. On a surface of 1600 a
    // 4000 x 3000 picture is reduced by 1600 / 3000 = 0.533 to 2133 x 1600, while a 6000 x 1000
    // one stays as it is, since it would have to be enlarged.
    const double reduction = std::min(1.0, squareEdge * surfaceScale / shorter);
    const QImage reduced = reduction < 1 ? full.scaled((QSizeF(full.size()) * reduction).toSize(),
                                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                         : full;
    screenSource = std::make_shared<LumetraC::XUImage>();
    screenSource->SetSource(*context, reduced);
    screenTarget = std::make_shared<LumetraC::XUImage>();
    screenTarget->SetSource(*context, LumetraC::BitmapInfo(reduced.width(), reduced.height()));
    imageLayer->SetTexture(screenTarget);
    blurBrush = std::make_shared<LumetraC::BlurBrush>(screenSource);
    blurBrush->Add(LumetraC::Touch{QPointF(0, 0), -1});
    blurBrush->SetBlur(static_cast<float>(amount));
    // The brush of the previous background would otherwise stay on the layer and go on painting.
    // The new one is shared with blurBrush, so the slider's SetBlur acts on the layer directly.
    imageLayer->ClearAllBrushes();
    imageLayer->AddBrush(blurBrush);
}

// Called with surfaceScale for the screen and with 1 by Save. For a 4000 x 3000 picture the mask
// is 1600 wide at k = 0.4 and 4000 at k = 1, and the background grows in step.
void SquareFit::LayOutSurface(double k)
{
    const auto side = static_cast<float>(squareEdge * k);
    cropLayer->SetWidth(side);
    cropLayer->SetHeight(side);
    const QRectF cover = BackgroundCover(QSizeF(BackgroundPictureSize()), squareEdge * k);
    imageLayer->SetWidth(static_cast<float>(cover.width()));
    imageLayer->SetHeight(static_cast<float>(cover.height()));
    imageLayer->SetTranslationX(static_cast<float>(cover.x()));
    imageLayer->SetTranslationY(static_cast<float>(cover.y()));
    // The item keeps its size on the canvas and only the conversion changes: with scale 0.15,
    // ScaleK is 0.375 for k = 0.4 and 0.15 for k = 1. The item has to render again below for its
    // layer to follow. A scale of zero, from an area without size, is passed over.
    if (scale > 0)
        SpriteBase::ScaleK = scale / k;
    if (sourceSprite)
        sourceSprite->SpriteRender();
}

IO::Pipe<IO::WFile> SquareFit::OpenAddPhotoPipe()
{
    return IO::Pipe<IO::WFile>(QStringLiteral("OpenAddPhotoPipe"));
}

void SquareFit::OnActivate()
{
    EditorComponent::OnActivate();
    // Activation and the popup's closing may both lead here for one photo; whichever comes second
    // finds the pipe empty and does nothing.
    FireAndForget(ListenPhotoChange());
}

void SquareFit::ChangeBackImage()
{
    // Before the set-up a picked photo could not be taken, and would wait in
    // the pipe the editor's own photo choice shares.
    if (!blurBrush)
        return;
    ChoosePicNew* popup = ChoosePicNew::ChooseSingleImage(OpenAddPhotoPipe(), false, false);
    if (!popup)
        return;
    // The chooser is a popup over the page: its closing brings the page
    // back, with or without a photo in the pipe.
    connect(popup, &PopupControlAppModel::Closed, this, [this] { FireAndForget(ListenPhotoChange()); });
}

QCoro::Task<void> SquareFit::ListenPhotoChange()
{
    const IO::Pipe<IO::WFile> pipe = OpenAddPhotoPipe();
    // Tested before reading, so a photo that arrives ahead of the set-up is left in the pipe.
    if (pipe.IsEmpty() || !blurBrush)
        co_return;
    const IO::WFile picked = pipe.Read();
    // Emptied before the first wait, so that a second call cannot take the same photo again.
    pipe.Clear();
    if (picked.FilePath().isEmpty())
        co_return;
    const QPointer<SquareFit> self = this;
    // Taken now: a colour or pattern chosen while the photo is scaled wins.
    const int request = ++backgroundRequest;
    SetBackgroundButtonsEnabled(false);
    auto resizing = ResizeImageIfLarge(picked);
    const std::optional<IO::WFile> within = co_await resizing;
    if (!self || request != backgroundRequest)
        co_return;
    if (!within) {
        SetBackgroundButtonsEnabled(true);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return;
    }
    ResetBtn->setEnabled(true);
    isChange = true;
    // Goes on under the number taken above rather than through SetBackgroundImage, so that scaling
    // and loading count as one request.
    auto applying = ApplyBackground(request, *within, currentBlur);
    const bool applied = co_await applying;
    if (!self || !applied)
        co_return;
    // Remembered only once the photo is in place: after a failure the blur mode and the result's
    // origin still refer to the former background. The origin comes from the picked file, as the
    // one applied may be a scaled copy.
    CurrentBlurFile = *within;
    RWKSource = picked.OriginSources;
}

void SquareFit::onClickPattern()
{
    if (!blurBrush) {
        pattern->setChecked(false);
        return;
    }
    if (backList)
        backList->InitPatterns();
    ShowPanel(PatternList);
    // Until a pattern has been picked the tab leaves the background as it is.
    if (!(selectedPattern == SourceImageFile))
        FireAndForget(SetBackgroundImage(selectedPattern, 0));
}

void SquareFit::ShowResult(IO::WFile file)
{
    if (!blurBrush)
        return;
    ResetBtn->setEnabled(true);
    isChange = true;
    // Kept so that coming back to the pattern mode shows this pattern again.
    selectedPattern = file;
    FireAndForget(SetBackgroundImage(std::move(file), 0));
}

// Lays the layers out in picture pixels, draws them once into an image of S x S, writes it to a
// temporary file and passes that to DestinationPipe. It returns true only when the file has been
// handed over; if writing fails, the screen's layout is restored and the page stays usable.
QCoro::Task<bool> SquareFit::Save()
{
    // Refuses before the set-up is complete, after an earlier success, and when nobody is there to
    // take the result.
    if (!letRender || !DestinationPipe)
        co_return false;
    const QPointer<SquareFit> self = this;
    const std::shared_ptr<LumetraC::DrawingContext> cont = context;
    const auto side = static_cast<float>(squareEdge);
    // The square at the picture's full size: the layers laid out in picture
    // pixels. A background blurred by two pixels or more of the screen's copy
    // holds no detail that copy lacks, and is drawn from it enlarged; a
    // sharper one (a pattern, a photo barely blurred) is blurred again from
    // the whole picture.
    const std::shared_ptr<LumetraC::XUImage> screenTexture = imageLayer->GetTexture();
    // Held, with the texture above, so that the screen's background can be put back if writing
    // fails.
    const std::shared_ptr<LumetraC::BlurBrush> screenBrush = blurBrush;
    const QSize full = BackgroundPictureSize();
    const int screenSide = int(std::max(screenSource->PixelWidth(), screenSource->PixelHeight()));
    // When the background was not reduced for the screen the two sides are equal, and the screen's
    // own texture already has all the pixels there are.
    const bool fromFull = screenSide < std::max(full.width(), full.height())
                          && LumetraC::BlurBrush::Sigma(screenBrush->Blur(), screenSide) < 2;
    if (fromFull) {
        auto fullTarget = std::make_shared<LumetraC::XUImage>();
        fullTarget->SetSource(*cont, LumetraC::BitmapInfo(full.width(), full.height()));
        // A brush and target of their own leave the screen's pair as it was, ready to be put back.
        auto fullBrush = std::make_shared<LumetraC::BlurBrush>(blurImage->InnerUImage());
        fullBrush->Add(LumetraC::Touch{QPointF(0, 0), -1});
        fullBrush->SetBlur(screenBrush->Blur());
        imageLayer->SetTexture(fullTarget);
        imageLayer->ClearAllBrushes();
        imageLayer->AddBrush(fullBrush);
    }
    LayOutSurface(1);
    Lumetra::UImage result;
    result.Load(LumetraC::BitmapInfo(side, side), *cont);
    // The engine draws to whatever the context is bound to, so the image has to be bound before
    // Draw.
    cont->Bind(std::make_shared<LumetraC::ImagePresenter>(result.InnerUImage(), QSizeF(side, side)));
    drawEngine->Draw();
    IO::WFile file;
    try {
        auto saving = SaveToTempPngAsync(result.InnerUImage()->Pixels());
        file = co_await saving;
    } catch (const std::exception&) {
        if (!self)
            co_return false;
        // Undoes the steps above: the screen's texture and brush, its scale, and the swap chain as
        // the target. Changed then has the next frame draw the page again.
        imageLayer->SetTexture(screenTexture);
        imageLayer->ClearAllBrushes();
        imageLayer->AddBrush(screenBrush);
        LayOutSurface(surfaceScale);
        cont->Bind(swapChainPresenter);
        Changed();
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
    if (!self)
        co_return false;
    // The result carries the origins of both pictures it is made of; RWKSource is empty unless a
    // background photo was picked.
    file.OriginSources = SourceImageFile.OriginSources + RWKSource;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    // The context is still bound to the finished image and the layers are still at full size, so
    // no further frame may be drawn.
    letRender = false;
    co_return true;
}

QCoro::Task<bool> SquareFit::Close()
{
    const QPointer<SquareFit> self = this;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    // Drawing stops only if the page was really left; when the user stays, it goes on as before.
    if (left && self)
        letRender = false;
    co_return left;
}

} // namespace Quorbel::Editor
