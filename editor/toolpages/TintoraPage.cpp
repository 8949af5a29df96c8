/*
 * Lets the user pick up to three colours from a picture, set a hue range for each, choose a gray
 * or sepia rendition and paint over the result with a mask brush. LoadState runs
 * InitializeOnLoaded, which builds the drawing context, layers and brushes and sets m_ready last;
 * canvas input is ignored until then. Handlers change SplashBrush or the engine's layers and set
 * letRender, and the rendering callback draws. Finished strokes live in pathUIm, shown by
 * layerPath, while the brush stage paints on a copy in pathUIm0, shown by layerbrush. Save merges
 * that copy or, outside the brush stage, exports the picture; Dispose ends the work.
 */
#include "editor/toolpages/TintoraPage.h"

#include "lumetra/UImage.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/toolpages/FocusRing.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/BlendModes.h"
#include "platform/drawing/DrawBrushInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/TintoraBrush.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/PointerEventArgs.h"
#include "platform/ui/Slider.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// The hue sliders show degrees; the slotRow keep fractions of a turn.
constexpr double DegreesPerTurn = 360;
// In degrees. As a fraction of a turn it is 40 / 360 = 1/9, the value RemoveColorBtn_Click writes
// back into a cleared slot.
constexpr double StartHue = 40;
// Holding a pointer down this long, while no colour is being picked, shows the plain picture until
// the pointer is lifted.
constexpr int LongPressMs = 350;
// The pinch stops growing above 8 and shrinking below a quarter; the wheel
// holds the zoom within [0.5, 5].
constexpr ZoomBounds PinchBounds{8, 0.25, false};
constexpr double WheelMinZoom = 0.5;
constexpr double WheelMaxZoom = 5.0;

bool IsEmpty(const QColor& slotColor)
{
    // An alpha of zero marks a free slot. Picked colours are built from red, green and blue alone
    // and so are opaque, black included.
    return slotColor.alpha() == 0;
}

} // namespace

TintoraPage::TintoraPage(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    // Nothing to lose until a colour is picked.
    isChange = false;
    // A single-shot timer turns inactive once it has fired. LayoutRoot_PointerReleased relies on
    // that to tell a long press from a short tap.
    dt.setSingleShot(true);
    dt.setInterval(LongPressMs);
    connect(&dt, &QTimer::timeout, this, &TintoraPage::Dt_Tick);
}

TintoraPage::~TintoraPage()
{
    // Dispose may already have run from Save or Close; m_disposed makes the second call do
    // nothing.
    Dispose();
}

void TintoraPage::InitializeComponent()
{
    // Builds the widgets and connections without touching the drawing engine, which does not exist
    // yet. The slots, the brush button and Done start disabled, and InitializeOnLoaded enables the
    // slots and Done once the picture is in.
    setObjectName(QStringLiteral("TintoraPage"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *root, this);
    editor_close = chrome.close;
    done = chrome.done;
    editor_close->setObjectName(QStringLiteral("editor_close"));
    done->setObjectName(QStringLiteral("done"));
    done->setEnabled(false);

    ImageContentGrid = new QWidget(this);
    ImageContentGrid->setObjectName(QStringLiteral("ImageContentGrid"));
    ImageContentGrid->setMinimumSize(200, 200);
    // The filter brings the grid's resize events to eventFilter, which fits the picture again.
    ImageContentGrid->installEventFilter(this);
    root->addWidget(ImageContentGrid, 1);
    SwapChainParentGrid = new QWidget(ImageContentGrid);
    SwapChainParentGrid->setObjectName(QStringLiteral("SwapChainParentGrid"));
    // The picture's widgets let the mouse through, so presses land on ImageContentGrid, where the
    // canvas handlers are connected.
    SwapChainParentGrid->setAttribute(Qt::WA_TransparentForMouseEvents);
    MainSwapChain = new LumetraC::SwapChainPanel(SwapChainParentGrid);
    MainSwapChain->setObjectName(QStringLiteral("MainSwapChain"));
    MainSwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    FocusGrid = new FocusRing(ImageContentGrid);
    FocusGrid->hide();
    BrushControl = new Controls::BrushSizeSettingsControl(ImageContentGrid);
    connect(BrushControl, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { brushSettings_onChanged(e); });
    load = new LoadingControl(ImageContentGrid);
    load->SetIsVisible(true);

    gridSettings = new Effects::EffectSettingsControl(this);
    gridSettings->setObjectName(QStringLiteral("gridSettings"));
    root->addWidget(gridSettings);
    // Nothing to set before a colour is picked: the picture takes the room.
    gridSettings->hide();

    menugrid = new QWidget(this);
    menugrid->setObjectName(QStringLiteral("menugrid"));
    auto* menu = new QHBoxLayout(menugrid);
    AddColorStack = new QWidget(menugrid);
    auto* slotRow = new QHBoxLayout(AddColorStack);
    slotRow->setContentsMargins(0, 0, 0, 0);
    auto* slotGroup = new QButtonGroup(this);
    // Each slot shows only its swatch: its name says which colour it holds.
    const std::array<QString, 3> slotNames{AppResources::effect_united_colors1(), AppResources::effect_united_colors2(),
                                           AppResources::effect_united_colors3()};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(AddColorStack);
        button->setObjectName(QStringLiteral("Plus%1").arg(i + 1));
        button->setToolTip(slotNames[static_cast<std::size_t>(i)]);
        button->setAccessibleName(slotNames[static_cast<std::size_t>(i)]);
        // The tag is "1" on the filled slot that was clicked last and "0" on the others.
        // PlusbuttonClick reads it to recognise a second click on the same slot.
        button->setProperty("Tag", QStringLiteral("0"));
        button->setEnabled(false);
        auto* swatch = new QLabel(AddColorStack);
        swatch->setObjectName(QStringLiteral("RectColor%1").arg(i + 1));
        swatch->setFixedSize(28, 28);
        swatch->setStyleSheet(QStringLiteral("border: 1px solid #888; background: transparent;"));
        slotGroup->addButton(button);
        slotRow->addWidget(button);
        slotRow->addWidget(swatch);
        // The position in Plus and RectColor is the slot number, which also indexes splashColors
        // and the slider values.
        Plus[static_cast<std::size_t>(i)] = button;
        RectColor[static_cast<std::size_t>(i)] = swatch;
        // A click chooses the slot; a check, also one made by the page, only
        // makes it the active one.
        connect(button, &QRadioButton::clicked, this, [this, i, button] { PlusN_Checked(i, button); });
        ToolPageChrome::OnChecked(button, this, [this, i] { PlusN_Checked_1(i); });
    }
    RemoveColorBtnGrid = new QWidget(menugrid);
    auto* removeRow = new QHBoxLayout(RemoveColorBtnGrid);
    removeRow->setContentsMargins(0, 0, 0, 0);
    RemoveColorBtn = new QPushButton(ToolPageChrome::Localized("button_remove_color", "Remove color"), RemoveColorBtnGrid);
    RemoveColorBtn->setObjectName(QStringLiteral("RemoveColorBtn"));
    ThemeIcon::Dress(*RemoveColorBtn, QStringLiteral("edit-delete"));
    removeRow->addWidget(RemoveColorBtn);
    RemoveColorBtnGrid->hide();
    DrawBtn = new QPushButton(ToolPageChrome::Localized("gen_brush", "Brush"), menugrid);
    DrawBtn->setObjectName(QStringLiteral("DrawBtn"));
    DrawBtn->setCheckable(true);
    DrawBtn->setEnabled(false);
    menu->addWidget(AddColorStack);
    menu->addWidget(RemoveColorBtnGrid);
    menu->addStretch(1);
    menu->addWidget(DrawBtn);
    root->addWidget(menugrid);

    DrawPanel = new QWidget(this);
    DrawPanel->setObjectName(QStringLiteral("DrawPanel"));
    auto* drawRow = new QHBoxLayout(DrawPanel);
    TitleText = new QLabel(DrawPanel);
    OriginalBtn = new QRadioButton(ToolPageChrome::Localized("gen_original", "Original"), DrawPanel);
    OriginalBtn->setObjectName(QStringLiteral("OriginalBtn"));
    MaskBtn = new QRadioButton(ToolPageChrome::Localized("gen_effect", "Effect"), DrawPanel);
    MaskBtn->setObjectName(QStringLiteral("MaskBtn"));
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(OriginalBtn);
    modeGroup->addButton(MaskBtn);
    RefreshBtn = new QPushButton(ToolPageChrome::Localized("gen_reset", "Reset"), DrawPanel);
    RefreshBtn->setObjectName(QStringLiteral("RefreshBtn"));
    auto* compare = new QLabel(ToolPageChrome::Localized("gen_compare", "Compare"), DrawPanel);
    compare->setObjectName(QStringLiteral("BeforeAfterBtnBrush"));
    compare->setFrameShape(QFrame::Box);
    compare->setMargin(6);
    BeforeAfterBtnBrush = compare;
    drawRow->addWidget(TitleText);
    drawRow->addWidget(OriginalBtn);
    drawRow->addWidget(MaskBtn);
    drawRow->addStretch(1);
    drawRow->addWidget(RefreshBtn);
    drawRow->addWidget(BeforeAfterBtnBrush);
    DrawPanel->hide();
    root->addWidget(DrawPanel);

    connect(RemoveColorBtn, &QPushButton::clicked, this, &TintoraPage::RemoveColorBtn_Click);
    // Bound to toggled rather than clicked because Save and Close leave the brush stage with
    // setChecked(false) and count on DrawBtn_Unchecked to restore the layers.
    connect(DrawBtn, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            FireAndForget(DrawBtn_Checked());
        else
            DrawBtn_Unchecked();
    });
    // Both signals are needed: the check sets the mode, also when the page makes it, while the
    // click arms the button or opens the brush panel. On a click that changes the mode, Qt reports
    // the check first, so the flags are cleared before the click sets one.
    ToolPageChrome::OnChecked(OriginalBtn, this, [this] { OriginalBtn_Checked(); });
    ToolPageChrome::OnChecked(MaskBtn, this, [this] { MaskBtn_Checked(); });
    connect(OriginalBtn, &QRadioButton::clicked, this, &TintoraPage::OriginalBtn_Click);
    connect(MaskBtn, &QRadioButton::clicked, this, &TintoraPage::MaskBtn_Click);
    connect(RefreshBtn, &QPushButton::clicked, this, &TintoraPage::RefreshBtn_Click);
    auto* compareInput = Platform::InputEvents::Of(BeforeAfterBtnBrush);
    connect(compareInput, &Platform::InputEvents::PointerPressed, this,
            [this](Platform::PointerRoutedEventArgs&) { BeforeAfterBtnBrush_PointerPressed(); });
    connect(compareInput, &Platform::InputEvents::PointerReleased, this,
            [this](Platform::PointerRoutedEventArgs&) { BeforeAfterBtnBrush_PointerReleased(); });
    connect(compareInput, &Platform::InputEvents::PointerExited, this,
            [this](Platform::PointerRoutedEventArgs&) { BeforeAfterBtnBrush_PointerExited(); });

    auto* canvas = Platform::InputEvents::Of(ImageContentGrid);
    connect(canvas, &Platform::InputEvents::PointerPressed, this, &TintoraPage::LayoutRoot_PointerPressed);
    connect(canvas, &Platform::InputEvents::PointerMoved, this, &TintoraPage::LayoutRoot_PointerMoved);
    connect(canvas, &Platform::InputEvents::PointerReleased, this, &TintoraPage::LayoutRoot_PointerReleased);
    connect(canvas, &Platform::InputEvents::PointerExited, this, &TintoraPage::LayoutRoot_PointerExited);
    connect(canvas, &Platform::InputEvents::PointerWheelChanged, this, &TintoraPage::TintoraPage_PointerWheelChanged);
}

// --- set-up ---

void TintoraPage::LoadState(LoadStateEventArgs&)
{
    // InitializeOnLoaded throws when the picture has no pixels and leaves that error to
    // SetUpOrLeave.
    FireAndForget(ToolPageChrome::SetUpOrLeave(*this, InitializeOnLoaded(), load));
}


std::shared_ptr<LumetraC::XUImage> TintoraPage::BlankImage() const
{
    // Needs the context and the layer size, so it can be called only after the picture has loaded.
    // The images have the picture's own size, which keeps strokes, rendition and export aligned
    // pixel for pixel.
    auto image = std::make_shared<LumetraC::XUImage>();
    image->SetSource(*context, LumetraC::BitmapInfo(layerWidth, layerHeight));
    return image;
}

std::shared_ptr<LumetraC::XUImage> TintoraPage::CopyUimage(const std::shared_ptr<LumetraC::XUImage>& source) const
{
    auto copy = std::make_shared<LumetraC::XUImage>();
    // The pixels are copied, so strokes painted on the new image leave the source as it was.
    // Entering the brush stage and going back from it both rest on this.
    copy->SetSource(*context, source->Pixels().copy());
    return copy;
}

QCoro::Task<void> TintoraPage::InitializeOnLoaded()
{
    // The page can be destroyed while the load is awaited. The pointer turns null in that case,
    // and no member may be touched after the co_await before it is checked.
    const QPointer<TintoraPage> self = this;
    context = std::make_shared<LumetraC::DrawingContext>();
    // A reference of its own keeps the context alive for the load even if the page lets go of it
    // meanwhile.
    const std::shared_ptr<LumetraC::DrawingContext> cont = context;
    // Loading reads the file and never writes it: a missing source stays missing.
    currentUimage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
    auto loading = currentUimage->LoadAsync(SourceImageFile, *cont);
    co_await loading;
    if (!self)
        co_return;
    const std::shared_ptr<LumetraC::XUImage>& picture = currentUimage->InnerUImage();
    // The size is checked before anything is built on it: SetSwapChainSize divides by it and the
    // blank images are made from it.
    if (!currentUimage->IsLoaded() || picture->PixelWidth() < 1 || picture->PixelHeight() < 1)
        throw std::runtime_error("the picture has no pixels");
    layerWidth = picture->PixelWidth();
    layerHeight = picture->PixelHeight();

    // From this point eventFilter refits the picture on a resize; before it, a resize only moves
    // the loading control.
    swapPresenter = std::make_shared<LumetraC::SwapChainPresenter>(MainSwapChain, QSizeF(layerWidth, layerHeight));
    SetSwapChainSize();
    // The screen is the context's normal target. Code that binds an image to draw off-screen has
    // to bind swapPresenter again before the next frame.
    context->Bind(swapPresenter);
    engine = std::make_shared<LumetraC::DrawEngine>(context);

    layerEffect = std::make_shared<LumetraC::Layer>();
    layerEffect->SetTexture(BlankImage());
    // uImageEffect holds the gray or sepia rendition of the whole picture. It serves as the mask
    // brush's image and as the source when painted areas are redrawn in another mode.
    uImageEffect = BlankImage();
    SplashBrush = std::make_shared<LumetraC::TintoraBrush>(*context, std::make_shared<LumetraC::DrawBrushInfo>());
    SplashBrush->SetTexture(picture, *context);
    SplashBrush->SetValues(sliderMinValues[0], sliderMaxValues[0], sliderMinValues[1], sliderMaxValues[1],
                           sliderMinValues[2], sliderMaxValues[2], 0);
    layerEffect->AddBrush(SplashBrush);
    SplashBrush->Add(LumetraC::Touch{});
    SplashBrush->GrayScaleOrSepia(*context, uImageEffect, 0);
    engine->AddLayer(layerEffect);
    engine->SetScreenBackgroundColor(Qt::transparent);

    // layerbrush is prepared here but not given to the engine; it takes the place of layerPath
    // during the brush stage.
    layerbrush = std::make_shared<LumetraC::Layer>();
    pathUIm0 = BlankImage();
    layerbrush->SetTexture(pathUIm0);
    layerbrush->SetBlendMode(LumetraC::BlendModes::Normal);

    drawBrushInfo = std::make_shared<LumetraC::MaskBrushInfo>();
    // Turns a width on the screen into picture pixels. A brush of 30 at a fit of 0.25 and a zoom
    // of 2 becomes 30 / 0.25 / 2 = 60 pixels.
    drawBrushInfo->BrushWidth = static_cast<float>(brushWidth / scaleX / brushZoom);
    UpdateBrushHardness();
    drawBrushInfo->BrushOpacity = opacity;
    drawBrushInfo->MaskImage = uImageEffect;
    drawBrushInfo->IsDraw = true;
    drawBrushInfo->ParentLayer = layerbrush;
    maskBrush = std::make_shared<LumetraC::MaskBrush>(drawBrushInfo);
    addBrush = true;

    layerPath = std::make_shared<LumetraC::Layer>();
    layerPath->SetWidth(layerWidth);
    layerPath->SetHeight(layerHeight);
    pathUIm = BlankImage();
    layerPath->SetTexture(pathUIm);
    // Added after layerEffect, so that finished strokes lie over the effect.
    engine->AddLayer(layerPath);

    GridSetingsCreate();
    editor_close->setEnabled(true);
    done->setEnabled(true);
    DrawBtn->setEnabled(false);
    for (QRadioButton* button : Plus)
        button->setEnabled(true);
    // A check made by the page runs PlusN_Checked_1 only: slot 0 becomes the active one without
    // going through PlusbuttonClick.
    Plus[0]->setChecked(true);
    FocusGrid->show();
    FocusGrid->raise();
    // Centring comes after the fit, because it converts between grid and picture coordinates, and
    // it also samples the colour under the circle.
    TranslateToCenter();
    load->SetIsVisible(false);
    load->hide();
    letRender = true;
    // The pointer handlers and Save return early until this is set, so it follows the creation of
    // everything they use. The frame callback starts last and runs until Dispose resets
    // m_rendering.
    m_ready = true;
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

void TintoraPage::GridSetingsCreate()
{
    // Earlier controls are removed first, then the mode buttons and the two hue sliders are made
    // and connected. Slider 0 is the lower end of the range and slider 1 the upper end.
    gridSettings->deleteStack();
    gridSettings->InitRadioBtn(Effects::EffectSettingsControl::Array<QString>(
        std::vector<QString>{ToolPageChrome::Localized("gray_scale", "GrayScale"),
                             ToolPageChrome::Localized("sepia", "Sepia")}));
    for (QAbstractButton* button : gridSettings->rBtn) {
        // The tag is the mode number, captured by value for the handler: TintoraPage_Checked
        // accepts 0 and 1 and ignores others.
        const int mode = button->property("Tag").toInt();
        ToolPageChrome::OnChecked(button, this, [this, mode] { TintoraPage_Checked(mode); });
    }
    gridSettings->InitSlider(
        Effects::EffectSettingsControl::Array<QString>(
            std::vector<QString>{AppResources::splash_min_hue(), AppResources::splash_max_hue()}),
        Effects::EffectSettingsControl::Array<float>(std::vector<float>{StartHue, StartHue}),
        Effects::EffectSettingsControl::Array<int32_t>(std::vector<int32_t>{100, 100}),
        Effects::EffectSettingsControl::Array<int32_t>(std::vector<int32_t>{0, 0}));
    connect(gridSettings->slider[0]->PropsSlider, &Platform::Slider::ValueChanged, this,
            [this] { PropsSlider_ValueChanged(); });
    connect(gridSettings->slider[1]->PropsSlider, &Platform::Slider::ValueChanged, this,
            [this] { PropsSlider_ValueChanged1(); });
    gridSettings->isNull();
}

// --- sizing and drawing ---

void TintoraPage::SetSwapChainSize()
{
    if (layerWidth <= 0 || layerHeight <= 0)
        return;
    // The smaller ratio lets the whole picture fit. A picture of 4000 by 3000 in a grid of 800 by
    // 800 gives min(0.2, 0.267) = 0.2, so it shows as 800 by 600 with its corner at (0, 100).
    const double s = std::min(ImageContentGrid->width() / double(layerWidth),
                              ImageContentGrid->height() / double(layerHeight));
    scaleX = kSWCh = s;
    width = layerWidth * s;
    height = layerHeight * s;
    swapChainTransform.ScaleX = swapChainTransform.ScaleY = s;
    // A new fit drops the Control-drag pan. The zoom and shift in SwapChainParentGridTransform are
    // kept.
    swapChainTransform.TranslateX = swapChainTransform.TranslateY = 0;
    m_fitted = QRectF((ImageContentGrid->width() - width) / 2, (ImageContentGrid->height() - height) / 2, width,
                      height);
    PlaceSwapChain();
}

void TintoraPage::PlaceSwapChain()
{
    // The pinch's transform scales about the holder's corner; the
    // Control-drag pan moves the panel inside the scaled holder.
    const Platform::CompositeTransform& t = SwapChainParentGridTransform;
    // The pan is stored unscaled and grows with the zoom: a pan of 10 at zoom 2 moves the picture
    // 20 on the screen. PicturePoint and PagePoint repeat this formula, so a change here must be
    // made there too, or strokes would land beside the pointer.
    const QPointF origin = m_fitted.topLeft() + QPointF(t.TranslateX, t.TranslateY)
                           + t.ScaleX * QPointF(swapChainTransform.TranslateX, swapChainTransform.TranslateY);
    const QSize size(int(std::lround(width * t.ScaleX)), int(std::lround(height * t.ScaleY)));
    SwapChainParentGrid->setGeometry(QRect(origin.toPoint(), size));
    MainSwapChain->setGeometry(0, 0, size.width(), size.height());
}

QPointF TintoraPage::PicturePoint(QPointF pagePoint) const
{
    // Undoes the placement: subtract the corner, then divide by fit times zoom. With the corner at
    // (0, 100), a fit of 0.2 and zoom 1, grid point (400, 400) is picture pixel (2000, 1500). The
    // result is not clamped, so points beside the picture come out negative or beyond its size.
    const Platform::CompositeTransform& t = SwapChainParentGridTransform;
    const QPointF origin = m_fitted.topLeft() + QPointF(t.TranslateX, t.TranslateY)
                           + t.ScaleX * QPointF(swapChainTransform.TranslateX, swapChainTransform.TranslateY);
    const QPointF inGrid = ImageContentGrid->mapFrom(this, pagePoint);
    return (inGrid - origin) / (kSWCh * t.ScaleX);
}

QPointF TintoraPage::PagePoint(QPointF picturePoint) const
{
    // The inverse of PicturePoint: with the same numbers, pixel (2000, 1500) returns to grid point
    // (400, 400), given in the page's coordinates.
    const Platform::CompositeTransform& t = SwapChainParentGridTransform;
    const QPointF origin = m_fitted.topLeft() + QPointF(t.TranslateX, t.TranslateY)
                           + t.ScaleX * QPointF(swapChainTransform.TranslateX, swapChainTransform.TranslateY);
    return ImageContentGrid->mapTo(this, origin + picturePoint * (kSWCh * t.ScaleX));
}

bool TintoraPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageContentGrid && event->type() == QEvent::Resize) {
        load->setGeometry(ImageContentGrid->rect());
        if (swapPresenter) {
            // The layout settles after set-up and the window may change: the
            // picture is fitted again and the brush keeps its screen width.
            const double before = scaleX;
            SetSwapChainSize();
            if (drawBrushInfo && scaleX > 0) {
                // The product of width and fit stays the same: 60 pixels at a fit of 0.25 become
                // 30 at 0.5, which is 15 on the screen both times. The scale from before must be
                // read ahead of SetSwapChainSize, which overwrites it.
                drawBrushInfo->BrushWidth = static_cast<float>(drawBrushInfo->BrushWidth * before / scaleX);
                UpdateBrushHardness();
            }
            // The circle sits at a grid position that the new fit has made stale, so it is centred
            // and its colour sampled again.
            if (m_ready && IsFocusShown())
                TranslateToCenter();
        }
    }
    // The event is passed on, so the grid still handles its own resize.
    return EditorComponent::eventFilter(watched, event);
}

void TintoraPage::CompositionTarget_Rendering()
{
    // Handlers do not draw to the screen themselves; they set letRender and this callback draws
    // when the engine has finished its previous work.
    if (m_disposed || !engine || !engine->IsDone())
        return;
    try {
        ToolPageChrome::DrawIfDue(engine.get(), letRender);
    } catch (const std::exception&) {
        // letRender stays set: the next frame tries again.
    }
}

bool TintoraPage::IsBrushStage() const
{
    // The button's checked state is the sole record of the stage, so unchecking the button is what
    // leaves it.
    return DrawBtn->isChecked();
}

bool TintoraPage::IsFocusShown() const
{
    // Asks for isHidden() rather than isVisible(), because the latter is also false while a parent
    // is hidden. The answer means that a colour is being picked.
    return !FocusGrid->isHidden();
}

QColor TintoraPage::FocusColor() const
{
    return FocusGrid->Color();
}

// --- focus circle and colour picking ---

void TintoraPage::CursorTransformation(double dx, double dy)
{
    // The circle's centre stays on the picture; it may reach the far edges.
    const QPointF moved = FocusGrid->Centre() + QPointF(dx, dy);
    const QPointF picture = PicturePoint(ImageContentGrid->mapTo(this, moved));
    // xUp and yUP are the chosen point in picture pixels, which a release later hands to
    // EffectProcessing. On a picture 4000 wide, a pointer beyond the right edge gives 4000, and
    // the circle is then put back at that edge. A move of (0, 0) just applies this clamp.
    xUp = std::clamp(picture.x(), 0.0, double(layerWidth));
    yUP = std::clamp(picture.y(), 0.0, double(layerHeight));
    FocusGrid->SetCentre(ImageContentGrid->mapFrom(this, PagePoint({xUp, yUP})));
}

void TintoraPage::RefreshFocuseGrid(double x, double y)
{
    if (!SplashBrush)
        return;
    // The far edges are the last column and row.
    int ix = static_cast<int>(x);
    int iy = static_cast<int>(y);
    if (ix == static_cast<int>(layerWidth))
        ix = static_cast<int>(layerWidth) - 1;
    if (iy == static_cast<int>(layerHeight))
        iy = static_cast<int>(layerHeight) - 1;
    // Samples the colour for the circle's preview without naming a slot. A coordinate of 4000 on a
    // picture 4000 wide has been turned into 3999 by now, the last column.
    SplashBrush->ColorPixelCoordinate(*context, float(ix), float(iy));
    FocusGrid->SetColor(QColor(SplashBrush->GetR(), SplashBrush->GetG(), SplashBrush->GetB()));
}

void TintoraPage::TranslateToCenter()
{
    FocusGrid->SetCentre(QPointF(ImageContentGrid->width(), ImageContentGrid->height()) * 0.5);
    // Sets xUp and yUP from the centred circle, so it has to run before the sampling that reads
    // them.
    CursorTransformation(0, 0);
    RefreshFocuseGrid(xUp, yUP);
}

void TintoraPage::EffectProcessing(double x, double y)
{
    if (!SplashBrush)
        return;
    // Turns the chosen point into the active slot's colour. The sample is taken with the slot
    // number, the slot's range is handed to the brush, and the colour read back fills the swatch
    // and the slider panel.
    const int i = activerBtnIndex;
    const auto slot = static_cast<std::size_t>(i);
    if (x >= layerWidth)
        x = layerWidth - 1;
    if (y >= layerHeight)
        y = layerHeight - 1;
    SplashBrush->ColorPixelCoordinate(*context, float(x), float(y), i);
    // The brush numbers the bounds in pairs: slot i has its lower bound at 2i and its upper bound
    // at 2i + 1, so slot 2 uses 4 and 5.
    SplashBrush->SetEffectMinProps(2 * i, sliderMinValues[slot], i);
    SplashBrush->SetEffectMaxProps(2 * i + 1, sliderMaxValues[slot], i);
    // Choosing an empty slot showed the plain picture; the pick shows the effect again.
    SplashBrush->EffectStateOnScreen(true);
    const QColor picked(SplashBrush->GetR(), SplashBrush->GetG(), SplashBrush->GetB());
    splashColors[slot] = picked;
    // Hiding the circle ends the picking. From now on a press on the canvas may become a long
    // press, pinch or pan instead of choosing a colour.
    FocusGrid->hide();
    RectColor[slot]->setStyleSheet(
        QStringLiteral("border: 1px solid #888; background: %1;").arg(picked.name()));
    gridSettings->SetSliderColor(picked);
    gridSettings->show();
    SplashBrush->Add(LumetraC::Touch{});
    letRender = true;
    isChange = true;
    // There is something to brush over and to remove now. RemoveColorBtn_Click takes both controls
    // back when the last colour goes.
    DrawBtn->setEnabled(true);
    RemoveColorBtnGrid->show();
}

// --- colour slotRow ---

void TintoraPage::PlusN_Checked(int index, QAbstractButton* sender)
{
    // Set here as well, because clicking a slot that is already checked emits no new check.
    activerBtnIndex = index;
    PlusbuttonClick(sender);
}

void TintoraPage::PlusN_Checked_1(int index)
{
    activerBtnIndex = index;
}

void TintoraPage::SetSlidersQuietly(double min, double max)
{
    // With signals on, SetValue would run the value handlers, which write to the active slot and
    // ask for a redraw. The blockers end with the function, so later moves by the user are heard.
    const QSignalBlocker quietMin(gridSettings->slider[0]->PropsSlider);
    const QSignalBlocker quietMax(gridSettings->slider[1]->PropsSlider);
    gridSettings->slider[0]->PropsSlider->SetValue(min);
    gridSettings->slider[1]->PropsSlider->SetValue(max);
}

void TintoraPage::SetSettingsOpen(bool open)
{
    gridSettings->toggleButton->setChecked(open);
}

void TintoraPage::PlusbuttonClick(QAbstractButton* sender)
{
    if (!SplashBrush)
        return;
    const auto slot = static_cast<std::size_t>(activerBtnIndex);
    // A filled slot is brought back for editing: its colour and range go to the sliders, where a
    // stored 0.25 shows as 90 degrees. An empty slot falls through to picking instead.
    if (!IsEmpty(splashColors[slot])) {
        gridSettings->SetSliderColor(splashColors[slot]);
        FocusGrid->hide();
        SetSlidersQuietly(float(sliderMinValues[slot] * DegreesPerTurn), float(sliderMaxValues[slot] * DegreesPerTurn));
        // A second click on the same slot opens or closes the settings.
        if (sender && sender->property("Tag").toString() == QStringLiteral("1"))
            SetSettingsOpen(!gridSettings->toggleButton->isChecked());
        // All tags are cleared before the sender's is set, so at most one slot carries "1". The
        // first click on a slot marks it, and the next one toggles the settings.
        for (QRadioButton* button : Plus)
            button->setProperty("Tag", QStringLiteral("0"));
        if (sender)
            sender->setProperty("Tag", QStringLiteral("1"));
        return;
    }
    // The brush is put back on its layer first if painting had detached it, since the slider
    // handlers and the redraw below work through it.
    SplashBrushStart();
    FocusGrid->show();
    FocusGrid->raise();
    // Through the slider handlers: the empty slot keeps the start value.
    gridSettings->slider[0]->PropsSlider->SetValue(StartHue);
    gridSettings->slider[1]->PropsSlider->SetValue(StartHue);
    TranslateToCenter();
    // The plain picture is shown so that a colour can be picked from the original;
    // EffectProcessing turns the effect on again.
    SplashBrush->EffectStateOnScreen(false);
    SplashBrush->Add(LumetraC::Touch{});
    letRender = true;
}

void TintoraPage::RemoveColorBtn_Click()
{
    if (!SplashBrush)
        return;
    // The number is kept in a local because checking another button below changes activerBtnIndex.
    const int i = activerBtnIndex;
    const auto slot = static_cast<std::size_t>(i);
    SplashBrushStart();
    sliderMinValues[slot] = sliderMaxValues[slot] = 1.f / 9;
    splashColors[slot] = Qt::transparent;
    RectColor[slot]->setStyleSheet(QStringLiteral("border: 1px solid #888; background: transparent;"));
    // The brush forgets the slot whether or not another one is left.
    SplashBrush->ResetColor(2 * i, *context);
    int previous = -1;
    for (int step = 1; step < 3 && previous < 0; ++step) {
        // Searches backwards with wrap-around for another filled slot: from slot 0 it tries 2 and
        // then 1, from slot 2 it tries 1 and then 0. Adding 3 keeps the remainder from turning
        // negative.
        const int j = (i - step + 3) % 3;
        if (!IsEmpty(splashColors[static_cast<std::size_t>(j)]))
            previous = j;
    }
    if (previous >= 0) {
        // The check also makes the found slot the active one, through PlusN_Checked_1.
        Plus[static_cast<std::size_t>(previous)]->setChecked(true);
        gridSettings->SetSliderColor(splashColors[static_cast<std::size_t>(previous)]);
    } else {
        // With no colour left the page returns to picking: circle shown at the centre, plain
        // picture, settings and brush out of reach, slot 0 active.
        TranslateToCenter();
        FocusGrid->show();
        FocusGrid->raise();
        SetSettingsOpen(false);
        gridSettings->hide();
        RemoveColorBtnGrid->hide();
        SplashBrush->EffectStateOnScreen(false);
        DrawBtn->setEnabled(false);
        Plus[0]->setChecked(true);
    }
    SplashBrush->Add(LumetraC::Touch{});
    letRender = true;
}

// --- settings panel ---

void TintoraPage::SplashBrushStart()
{
    // The first move of a stroke ends the brush and sets splashAdd. Changes to the effect call
    // this first; the flag makes the layer take the brush once per detachment and not on every
    // slider step.
    if (splashAdd) {
        layerEffect->AddBrush(SplashBrush);
        splashAdd = false;
    }
}

void TintoraPage::RenderSplash()
{
    // Shared tail of the effect's handlers: hand the brush an empty touch and ask for a frame.
    SplashBrush->Add(LumetraC::Touch{});
    letRender = true;
}

void TintoraPage::PropsSlider_ValueChanged()
{
    if (!SplashBrush)
        return;
    SplashBrushStart();
    const int i = activerBtnIndex;
    // Degrees become a fraction of a turn, so 90 is stored as 0.25. The value goes both to the
    // page's array, which refills the slider when the slot is chosen again, and to the brush.
    const auto value = static_cast<float>(gridSettings->slider[0]->PropsSlider->Value() / DegreesPerTurn);
    sliderMinValues[static_cast<std::size_t>(i)] = value;
    SplashBrush->SetEffectMinProps(2 * i, value, i);
    RenderSplash();
}

void TintoraPage::PropsSlider_ValueChanged1()
{
    if (!SplashBrush)
        return;
    SplashBrushStart();
    const int i = activerBtnIndex;
    const auto value = static_cast<float>(gridSettings->slider[1]->PropsSlider->Value() / DegreesPerTurn);
    sliderMaxValues[static_cast<std::size_t>(i)] = value;
    // The odd index is the upper bound of the slot's pair; the lower one is set in
    // PropsSlider_ValueChanged.
    SplashBrush->SetEffectMaxProps(2 * i + 1, value, i);
    RenderSplash();
}

void TintoraPage::TintoraPage_Checked(int mode)
{
    if (!SplashBrush || (mode != 0 && mode != 1))
        return;
    SplashBrushStart();
    SplashBrush->SetEffectSplashProp(float(mode));
    RenderSplash();
    // The rendition must be rebuilt before the painted areas are redrawn, because
    // PathGrayScaleOrSepia takes its pixels from uImageEffect.
    SplashBrush->GrayScaleOrSepia(*context, uImageEffect, float(mode));
    PathGrayScaleOrSepia();
}

void TintoraPage::PathGrayScaleOrSepia()
{
    // What was painted so far, redrawn in the new rendition: the rendition
    // cut to the painted area.
    auto redrawn = std::make_shared<LumetraC::Layer>();
    redrawn->SetWidth(layerWidth);
    redrawn->SetHeight(layerHeight);
    redrawn->SetTexture(uImageEffect);
    // Under CutImage the old strokes act as a stencil over the rendition. The mode is set back to
    // Normal after the draw, so that layerPath shows as an ordinary layer again.
    layerPath->SetBlendMode(LumetraC::BlendModes::CutImage);
    engine->RemoveAll();
    engine->AddLayer(redrawn);
    engine->AddLayer(layerPath);
    // layerPath still holds the old image as its texture while pathUIm becomes a new one. The draw
    // therefore reads the old strokes and writes to a separate target.
    pathUIm = BlankImage();
    context->Bind(std::make_shared<LumetraC::ImagePresenter>(pathUIm, QSizeF(layerWidth, layerHeight)));
    engine->Draw();
    layerPath->SetBlendMode(LumetraC::BlendModes::Normal);
    // Screen target, texture and layer list are all restored before control returns to the event
    // loop, so no frame is drawn with the temporary set-up.
    context->Bind(swapPresenter);
    layerPath->SetTexture(pathUIm);
    engine->RemoveAll();
    engine->AddLayer(layerEffect);
    engine->AddLayer(layerPath);
    letRender = true;
}

// --- brush stage ---

void TintoraPage::ShowBrushPanel(bool show)
{
    // The mode buttons flip the panel from this flag, so opening and closing go through here to
    // keep the two in step.
    isShow = show;
    if (show)
        BrushControl->Show();
    else
        BrushControl->Hide();
}

QCoro::Task<void> TintoraPage::DrawBtn_Checked()
{
    if (!engine)
        co_return;
    DrawPanel->show();
    SplashBrush->End();
    // layerbrush replaces layerPath for the stage. Showing both would leave the earlier strokes
    // visible even after they are erased from the copy.
    engine->RemoveAll();
    engine->AddLayer(layerEffect);
    drawBrushInfo->MaskImage = uImageEffect;
    // The stage paints on a copy, so that its Back can drop the strokes.
    pathUIm0 = CopyUimage(pathUIm);
    layerbrush->SetTexture(pathUIm0);
    engine->AddLayer(layerbrush);
    SetSettingsOpen(false);
    // Goes through OriginalBtn_Checked, which sets the title and the drawing mode, so each stage
    // starts in the same mode.
    OriginalBtn->setChecked(true);
    letRender = true;
    co_return;
}

void TintoraPage::DrawBtn_Unchecked()
{
    if (!engine)
        return;
    DrawPanel->hide();
    SetSettingsOpen(true);
    ShowBrushPanel(false);
    // Shows layerPath again with whatever pathUIm holds. Save has put the new strokes there
    // beforehand; if the button is simply switched off, they stay in pathUIm0 and the next stage
    // starts from a fresh copy without them.
    engine->RemoveAll();
    engine->AddLayer(layerEffect);
    engine->AddLayer(layerPath);
    letRender = true;
}

void TintoraPage::OriginalBtn_Checked()
{
    // Both flags are cleared on a change of mode, so the click that brought it does not open the
    // brush panel.
    originBtnCheck = mascBtnCheck = false;
    TitleText->setText(ToolPageChrome::Localized("gen_erase", "Erase"));
    if (drawBrushInfo)
        drawBrushInfo->IsDraw = true;
    letRender = true;
}

void TintoraPage::MaskBtn_Checked()
{
    originBtnCheck = mascBtnCheck = false;
    TitleText->setText(ToolPageChrome::Localized("gen_draw", "Draw"));
    if (drawBrushInfo)
        drawBrushInfo->IsDraw = false;
    letRender = true;
}

void TintoraPage::OriginalBtn_Click()
{
    // The click that chose the mode only arms the button; the next ones
    // open and close the brush panel.
    if (!originBtnCheck) {
        originBtnCheck = true;
        return;
    }
    ShowBrushPanel(!isShow);
}

void TintoraPage::MaskBtn_Click()
{
    if (!mascBtnCheck) {
        // Works as in OriginalBtn_Click with a flag of its own: the first click arms the button,
        // the second opens the panel, the third closes it.
        mascBtnCheck = true;
        return;
    }
    ShowBrushPanel(!isShow);
}

void TintoraPage::RefreshBtn_Click()
{
    if (!layerbrush)
        return;
    maskBrush->End();
    // Clears the stage's copy, including strokes merged in earlier stages. pathUIm is untouched,
    // so leaving the stage without saving brings those back.
    layerbrush->GetTexture()->Clear(*context, Qt::transparent);
    letRender = true;
}

void TintoraPage::BeforeAfterBtnBrush_PointerPressed()
{
    if (!engine)
        return;
    // Marks a comparison in progress, which PointerExited checks. While the button is held only
    // layerEffect is drawn, so the effect is seen without the strokes.
    isReleazeBA = false;
    engine->RemoveAll();
    engine->AddLayer(layerEffect);
    letRender = true;
}

void TintoraPage::BeforeAfterBtnBrush_PointerReleased()
{
    if (!engine)
        return;
    isReleazeBA = true;
    engine->RemoveAll();
    engine->AddLayer(layerEffect);
    drawBrushInfo->MaskImage = uImageEffect;
    // Puts back layerbrush and not layerPath, because the compare button sits in DrawPanel, which
    // is shown during the brush stage.
    engine->AddLayer(layerbrush);
    letRender = true;
}

void TintoraPage::BeforeAfterBtnBrush_PointerExited()
{
    // A finger sliding off the button ends the comparison as a lift would.
    if (!isReleazeBA)
        BeforeAfterBtnBrush_PointerReleased();
}

void TintoraPage::UpdateBrushHardness()
{
    // Derived from half the brush width: a width of 40 at hardness 75 gives 40 * 0.5 * 25 / 100 =
    // 5, and hardness 100 gives 0. It is in picture pixels like the width, so it is computed again
    // whenever a zoom or a new fit changes the width.
    drawBrushInfo->BrushHardness = static_cast<float>(drawBrushInfo->BrushWidth * 0.5 * (100 - hardness) / 100);
}

void TintoraPage::brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    if (!drawBrushInfo)
        return;
    hardness = static_cast<float>(e.Hardness);
    const auto size = static_cast<float>(e.BrushSize);
    const auto fit = static_cast<float>(scaleX);
    const auto zoom = static_cast<float>(brushZoom);
    // Screen size to picture pixels, as at set-up, with a factor of 2 / 1.5 on top. A size of 30
    // at a fit of 0.5 and zoom 2 gives 40 / 0.5 / 2 = 40.
    drawBrushInfo->BrushWidth = (size * 2.0f / 1.5f) / fit / zoom;
    // From the size itself, not from the width above.
    drawBrushInfo->BrushHardness = ((size / fit) * 0.5f / zoom) * (100 - hardness) / 100;
    // Maps 0 to 0.1 and 1 to 1, so the lowest setting still leaves a faint stroke.
    drawBrushInfo->BrushOpacity = static_cast<float>(e.Opacity) * 0.9f + 0.1f;
}

// --- canvas input ---

bool TintoraPage::ControlHeld(const Platform::PointerRoutedEventArgs& e) const
{
    // An exact comparison: Control together with Shift or Alt does not count.
    return e.KeyModifiers == Qt::ControlModifier;
}

void TintoraPage::SetButtonsEnabled(bool enabled)
{
    done->setEnabled(enabled);
    editor_close->setEnabled(enabled);
}

void TintoraPage::LayoutRoot_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    if (!m_ready || m_disposed)
        return;
    // Done and Close are off while a pointer is down, so neither can start in the middle of a
    // gesture. The release turns them on again.
    SetButtonsEnabled(false);
    pointers.isPressed = true;
    if (ControlHeld(e)) {
        // A Control press begins a pan. It leaves before the pointer is listed, so it starts
        // neither a stroke nor a long press and moves no circle.
        TranslateOldPoint = e.GetCurrentPoint(ImageContentGrid).Position;
        return;
    }
    const Platform::PointerPoint point = e.GetCurrentPoint(this);
    // A second press from a pointer already listed is ignored; counting it twice would look like a
    // pinch.
    if (pointers.pointerList.contains(point.PointerId))
        return;
    if (IsBrushStage())
        addBrush = true;
    else if (!IsFocusShown())
        dt.start();
    pointers.Press(point);
    // Two pointers mean a pinch, which must not turn into a long press.
    if (pointers.pointerList.size() == 2)
        dt.stop();
    // The circle jumps under the pointer.
    const QPointF under = e.GetCurrentPoint(ImageContentGrid).Position;
    // This also sets xUp and yUP, so a tap without any movement picks the colour under the
    // pointer.
    CursorTransformation(under.x() - FocusGrid->Centre().x(), under.y() - FocusGrid->Centre().y());
}

void TintoraPage::LayoutRoot_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!pointers.isPressed || m_disposed)
        return;
    try {
        // Pinch and pan work only when no colour is being picked; during picking a move drags the
        // circle.
        if (!IsFocusShown()) {
            if (pointers.pointerList.size() == 2) {
                const double before = SwapChainParentGridTransform.ScaleX;
                const PanelPlacement placement{
                    ImageContentGrid->mapTo(this, m_fitted.topLeft()),
                    QPointF(swapChainTransform.TranslateX, swapChainTransform.TranslateY)};
                if (pointers.PointerMoved(e, this, SwapChainParentGridTransform, placement, PinchBounds)) {
                    // The brush keeps its width on the screen.
                    const double r = SwapChainParentGridTransform.ScaleX / before;
                    // Going from zoom 1 to 2 halves the width in picture pixels. The old zoom has
                    // to be read before PointerMoved changes the transform.
                    drawBrushInfo->BrushWidth = static_cast<float>(drawBrushInfo->BrushWidth / r);
                    brushZoom = SwapChainParentGridTransform.ScaleX;
                    UpdateBrushHardness();
                    PlaceSwapChain();
                }
            }
            if (ControlHeld(e)) {
                dt.stop();
                const QPointF pos = e.GetCurrentPoint(ImageContentGrid).Position;
                // Divided by the zoom because PlaceSwapChain multiplies the pan by it: 20 on the
                // screen at zoom 2 is stored as 10 and shown as 20, so the picture follows the
                // pointer.
                swapChainTransform.TranslateX += (pos.x() - TranslateOldPoint.x()) / brushZoom;
                swapChainTransform.TranslateY += (pos.y() - TranslateOldPoint.y()) / brushZoom;
                TranslateOldPoint = pos;
                maskBrush->End();
                PlaceSwapChain();
                // Leaves before the brush code, so a Control drag in the brush stage pans without
                // painting.
                return;
            }
        }
        if (IsBrushStage()) {
            // Two fingers zoom and do not paint.
            if (pointers.pointerList.size() == 2)
                return;
            // The brush for a stroke is made at its first move, not at the press, so a press
            // without movement adds nothing to the layer and leaves isChange alone.
            if (addBrush) {
                SplashBrush->End();
                splashAdd = true;
                maskBrush = std::make_shared<LumetraC::MaskBrush>(drawBrushInfo);
                layerbrush->AddBrush(maskBrush);
                addBrush = false;
                isChange = true;
            }
            // The touch is given in picture pixels, so the stroke falls under the pointer at any
            // zoom and pan.
            maskBrush->Add(LumetraC::Touch{PicturePoint(e.GetCurrentPoint(this).Position), -1});
            letRender = true;
            return;
        }
        if (IsFocusShown()) {
            const QPointF under = e.GetCurrentPoint(ImageContentGrid).Position;
            CursorTransformation(under.x() - FocusGrid->Centre().x(), under.y() - FocusGrid->Centre().y());
            RefreshFocuseGrid(xUp, yUP);
        }
    } catch (const std::exception&) {
        // The move is dropped.
    }
}

void TintoraPage::LayoutRoot_PointerReleased(Platform::PointerRoutedEventArgs& e)
{
    if (!m_ready || m_disposed)
        return;
    pointers.isPressed = false;
    SetButtonsEnabled(true);
    // The chosen point is taken before the branches below and is used at the end, if this release
    // completes a pick.
    const double x = xUp;
    const double y = yUP;
    if (IsBrushStage()) {
        maskBrush->End();
        letRender = true;
    } else if (!IsFocusShown()) {
        // An inactive timer means the long press has fired and the plain picture is showing, so
        // the effect is brought back. After a short tap the timer is still running and is just
        // stopped.
        if (!dt.isActive() && pointers.pointerList.size() == 1)
            EffectImageRender();
        dt.stop();
    }
    pointers.Forget();
    // A release with Control held ends a pan and picks nothing. Otherwise, while the circle is
    // shown, lifting the pointer is what fixes the colour and opens the settings.
    if (!ControlHeld(e) && IsFocusShown() && !IsBrushStage()) {
        EffectProcessing(x, y);
        SetSettingsOpen(true);
    }
}

void TintoraPage::LayoutRoot_PointerExited(Platform::PointerRoutedEventArgs& e)
{
    // Leaving the canvas mid-gesture counts as a release; without it Done and Close would stay
    // disabled. A pointer that merely hovers out changes nothing.
    if (pointers.isPressed)
        LayoutRoot_PointerReleased(e);
}

double TintoraPage::WheelFactor(int delta)
{
    // The first division is on integers: a delta of 120 gives 2 and so 1.04, -120 gives 0.96, and
    // anything smaller than 50 either way gives 1, no zoom.
    return 1 + (delta / 50) / 50.0;
}

void TintoraPage::TintoraPage_PointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    if (!ControlHeld(e) || !drawBrushInfo)
        return;
    const double old = SwapChainParentGridTransform.ScaleY;
    // A pinch can leave the zoom outside the wheel's limits. From 8, a turn of the wheel goes
    // straight to 5, and a brush of 50 pixels becomes 50 / (5 / 8) = 80 to keep its screen width.
    const double scale =
        std::clamp(old * WheelFactor(e.Pointer.Properties.MouseWheelDelta), WheelMinZoom, WheelMaxZoom);
    SwapChainParentGridTransform.ScaleX = SwapChainParentGridTransform.ScaleY = scale;
    if (scale != old)
        drawBrushInfo->BrushWidth = static_cast<float>(drawBrushInfo->BrushWidth / (scale / old));
    brushZoom = scale;
    UpdateBrushHardness();
    // The scale changes while the stored shift does not, so the zoom is not centred on the
    // pointer: without a pan the picture's top left corner stays in place.
    PlaceSwapChain();
    e.Handled = true;
}

void TintoraPage::Dt_Tick()
{
    OriginImageRender();
    dt.stop();
}

void TintoraPage::OriginImageRender()
{
    SplashBrushStart();
    SplashBrush->EffectStateOnScreen(false);
    // Bringing layerEffect to the front covers the painted strokes, so the long press shows the
    // picture without effect and without brush work.
    engine->BringToFront(layerEffect);
    RenderSplash();
}

void TintoraPage::EffectImageRender()
{
    SplashBrushStart();
    SplashBrush->EffectStateOnScreen(true);
    // Undoes OriginImageRender: the effect is on again and the strokes return to the top.
    engine->BringToFront(layerPath);
    RenderSplash();
}

// --- done, close, release ---

QCoro::Task<bool> TintoraPage::Save()
{
    // The result says whether the page is done. False covers a page that is not ready, a merge of
    // the brush stage and a failed write; true comes after the picture has been handed over.
    if (!m_ready || m_disposed || !DestinationPipe)
        co_return false;
    const QPointer<TintoraPage> self = this;
    const std::shared_ptr<LumetraC::DrawingContext> cont = context;
    const QSizeF size(layerWidth, layerHeight);
    if (IsBrushStage()) {
        // The strokes become the merged brush work; the page stays.
        engine->RemoveAll();
        engine->AddLayer(layerbrush);
        // The strokes are drawn from pathUIm0 into a new image, which then replaces the old merged
        // one. Only layerbrush is in the engine for this, so the effect is not baked in.
        pathUIm = BlankImage();
        cont->Bind(std::make_shared<LumetraC::ImagePresenter>(pathUIm, size));
        engine->Draw();
        cont->Bind(swapPresenter);
        layerPath->SetTexture(pathUIm);
        // Runs DrawBtn_Unchecked, which puts the normal layers back and asks for a frame.
        // layerPath must have its new texture by then.
        DrawBtn->setChecked(false);
        co_return false;
    }
    maskBrush->End();
    QElapsedTimer stopwatch;
    stopwatch.start();
    // Prevents a second save while the file is being written.
    done->setEnabled(false);
    // The export has the picture's full pixel size, whatever the fit or zoom on the screen.
    const std::shared_ptr<LumetraC::XUImage> result = BlankImage();
    cont->Bind(std::make_shared<LumetraC::ImagePresenter>(result, size));
    engine->Draw();
    // Bound back before the co_await, because frames may be drawn while the file is being written
    // and must go to the screen, not into the result.
    cont->Bind(swapPresenter);
    IO::WFile file;
    try {
        auto saving = SaveToTempPngAsync(result->Pixels());
        file = co_await saving;
    } catch (const std::exception&) {
        if (!self)
            co_return false;
        // After a failed write the page stays usable: Done works again, a frame is asked for and
        // the user is told.
        done->setEnabled(true);
        letRender = true;
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
    // The page may have been closed during the write, and then no member may be used any more.
    if (!self)
        co_return false;
    ToolPageChrome::HandOver(*this, std::move(file));
    AnalyticsLogger::Instance().EffectApply(QStringLiteral("effect_color_splash"), layerHeight, layerWidth,
                                            double(stopwatch.elapsed()), false, true, false);
    Dispose();
    co_return true;
}

QCoro::Task<bool> TintoraPage::Close()
{
    const QPointer<TintoraPage> self = this;
    if (m_ready && IsBrushStage()) {
        // Back drops the strokes of this brush stage and stays.
        pathUIm0 = CopyUimage(pathUIm);
        layerbrush->SetTexture(pathUIm0);
        DrawBtn->setChecked(false);
        ShowBrushPanel(false);
        co_return false;
    }
    // Leaving writes nothing: the opener keeps its picture and its redo list.
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    // The page is released only if it was really left, and only if it still exists after the wait.
    if (left && self) {
        if (maskBrush)
            maskBrush->End();
        Dispose();
    }
    co_return left;
}

void TintoraPage::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Frames and the long-press timer are stopped before the brush is disposed of, since both lead
    // to code that uses it. m_disposed turns away the canvas handlers and Save.
    m_rendering.Reset();
    dt.stop();
    letRender = false;
    if (SplashBrush) {
        SplashBrush->End();
        SplashBrush->DXDispose();
    }
}

} // namespace Quorbel::Editor
