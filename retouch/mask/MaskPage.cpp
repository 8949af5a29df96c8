/*
 * Lets the user lay a mask over a picture, turn it, blend it and paint parts of it away. Set-up
 * starts once the canvas is loaded: the picture is decoded twice, and layers are built for the
 * photo, the brush strokes and the final cut. Brush work goes to a blank image above the mask,
 * filled with the photo's own pixels, so painting hides the mask and unpainting brings it back.
 * Most changes only set letRender, and the next frame tick draws once for all of them. Save
 * redraws the same layers into an image of the picture's full size, and the graphics objects are
 * released after that, on closing or in the destructor.
 */
#include "retouch/mask/MaskPage.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "lumetra/UImage.h"
#include "controls/panels/BlendControl.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "effects/menu/USChooserMenu.h"
#include "editor/toolpages/CanvasToolLayout.h"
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
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcMaskPageCaught, "quorbel.retouch.mask")
} // namespace

namespace Quorbel::Editor::Mask {
namespace {

using ChooserMenuUserControl::USChooserMenu;

// Looks the key up in the resources and uses the fallback when there is no entry for it.
QString TextOf(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(fallback));
}

QPushButton* Button(const QString& text, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

MaskPage::MaskPage(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
    // The callback captures this, so the subscription must not outlive the page; the destructor
    // drops it.
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    FireAndForget(CreateControl());
}

MaskPage::~MaskPage()
{
    // Ends the frame callbacks before the engine they draw with is disposed.
    m_rendering.Reset();
    DisposeDX();
}

void MaskPage::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayotRoot = new QWidget(this);
    root->addWidget(LayotRoot);
    auto* layout = new QVBoxLayout(LayotRoot);
    layout->setContentsMargins(0, 0, 0, 0);

    topPanel = new QWidget(LayotRoot);
    auto* top = new QHBoxLayout(topPanel);
    EditorClose = Button(AppResources::gen_close(), topPanel, "EditorClose");
    Done = Button(AppResources::gen_done(), topPanel, "Done");
    // Done, the turn buttons, draw and settings all start disabled, since a freshly opened page
    // has no mask to work on.
    Done->setEnabled(false);
    RotateLeft = Button(AppResources::gen_turn_left(), topPanel, "RotateLeft");
    RotateRight = Button(AppResources::gen_turn_right(), topPanel, "RotateRight");
    ThemeIcon::Dress(*RotateLeft, QStringLiteral("object-rotate-left"));
    ThemeIcon::Dress(*RotateRight, QStringLiteral("object-rotate-right"));
    // They turn the mask: there is none to turn before the first is chosen.
    RotateLeft->setEnabled(false);
    RotateRight->setEnabled(false);
    // Mirroring a mask has no meaning of its own yet.
    MirrorVert = Button(AppResources::effect_mirror_with_angle(), topPanel, "MirrorVert");
    MirrorHoriz = Button(AppResources::effect_mirror_with_angle(), topPanel, "MirrorHoriz");
    MirrorVert->hide();
    MirrorHoriz->hide();
    DrawBtn = Button(AppResources::gen_draw(), topPanel, "DrawBtn");
    DrawBtn->setEnabled(false);
    ToggleButton = Button(AppResources::button_settings(), topPanel, "ToggleButton");
    ToggleButton->setCheckable(true);
    ToggleButton->setEnabled(false);
    ThemeIcon::Dress(*ToggleButton, QStringLiteral("preferences-system"));
    top->addWidget(EditorClose);
    top->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(RotateLeft), static_cast<QWidget*>(RotateRight),
                       static_cast<QWidget*>(DrawBtn), static_cast<QWidget*>(ToggleButton)})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(Done);
    layout->addWidget(topPanel);

    drawTopPanel = new QWidget(LayotRoot);
    auto* drawTop = new QHBoxLayout(drawTopPanel);
    drawClose = Button(AppResources::gen_cancel(), drawTopPanel, "drawClose");
    drawUndo = Button(AppResources::gen_undo(), drawTopPanel, "drawUndo");
    draworigin = Button(AppResources::gen_before(), drawTopPanel, "draworigin");
    RefrashBtn = Button(AppResources::gen_reset(), drawTopPanel, "RefrashBtn");
    RefrashBtn->setEnabled(false);
    drawDone = Button(AppResources::gen_apply(), drawTopPanel, "drawDone");
    drawTop->addWidget(drawClose);
    drawTop->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(drawUndo), static_cast<QWidget*>(draworigin),
                       static_cast<QWidget*>(RefrashBtn)})
        drawTop->addWidget(w);
    drawTop->addStretch();
    drawTop->addWidget(drawDone);
    drawTopPanel->hide();
    layout->addWidget(drawTopPanel);

    SwpAreaGrid = new Platform::ToolCanvas(LayotRoot);
    SwpAreaGrid->setObjectName(QStringLiteral("SwpAreaGrid"));
    SwpAreaGrid->setMinimumSize(100, 100);
    layout->addWidget(SwpAreaGrid, 1);
    // Carries the fitted size and position of the picture. The swap chain panel sits inside it at
    // the picture's own pixel size and is shrunk by a transform of its own.
    swpParentGrid = new QGraphicsRectItem;
    swpParentGrid->setPen(Qt::NoPen);
    swpParentGrid->setAcceptedMouseButtons(Qt::NoButton);
    SwpAreaGrid->Scene()->addItem(swpParentGrid);
    SwapChain = new LumetraC::SwapChainPanel;
    // The panel, its proxy and the parent item all decline the mouse. Pointer input is read from
    // the canvas viewport instead, at the end of this method.
    SwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_panelProxy = new QGraphicsProxyWidget(swpParentGrid);
    m_panelProxy->setWidget(SwapChain);
    m_panelProxy->setAcceptedMouseButtons(Qt::NoButton);
    brushSettings = new Controls::BrushSizeSettingsControl(SwpAreaGrid);

    SettingsPanel = new QWidget(LayotRoot);
    auto* settings = new QVBoxLayout(SettingsPanel);
    SliderOfOpacity = new Controls::SliderControl(SettingsPanel);
    SliderOfOpacity->SetMinValue(0);
    SliderOfOpacity->SetMaxValue(100);
    // Set before the slider is connected, so the starting value does not run
    // PropsSlider_ValueChanged.
    SliderOfOpacity->PropsSlider->SetValue(100);
    SliderOfOpacity->SetTitle(TextOf("draw_line_opacity_space", "Opacity :"));
    blendControl = new Controls::BlendControl(SettingsPanel);
    settings->addWidget(SliderOfOpacity);
    settings->addWidget(blendControl);
    SettingsPanel->hide();
    layout->addWidget(SettingsPanel);

    drawPanel = new QWidget(LayotRoot);
    auto* draw = new QHBoxLayout(drawPanel);
    DrawMaskBtn = new QRadioButton(AppResources::gen_draw(), drawPanel);
    DrawMaskBtn->setObjectName(QStringLiteral("DrawMaskBtn"));
    EraseMaskBtn = new QRadioButton(AppResources::gen_erase(), drawPanel);
    EraseMaskBtn->setObjectName(QStringLiteral("EraseMaskBtn"));
    // Erasing is the preselected brush, in line with DrawBtn_Checked, which selects it again each
    // time draw mode opens.
    EraseMaskBtn->setChecked(true);
    InverseMaskBtn = Button(AppResources::invert(), drawPanel, "InverseMaskBtn");
    draw->addStretch();
    draw->addWidget(DrawMaskBtn);
    draw->addWidget(EraseMaskBtn);
    draw->addWidget(InverseMaskBtn);
    draw->addStretch();
    drawPanel->hide();
    layout->addWidget(drawPanel);

    ChooserMenuGrid = new QWidget(LayotRoot);
    auto* chooser = new QVBoxLayout(ChooserMenuGrid);
    chooser->setContentsMargins(0, 0, 0, 0);
    PanelOfMask = new USChooserMenu(ChooserMenuGrid);
    chooser->addWidget(PanelOfMask);
    layout->addWidget(ChooserMenuGrid);

    LoadingControl = new Quorbel::LoadingControl(LayotRoot);
    LoadingControl->hide();

    connect(Done, &QPushButton::clicked, this, [this] { done_Click(Done); });
    connect(EditorClose, &QPushButton::clicked, this, &MaskPage::close_Click);
    connect(RotateLeft, &QPushButton::clicked, this, &MaskPage::RotateLeft_Click);
    connect(RotateRight, &QPushButton::clicked, this, &MaskPage::RotateRight_Click);
    connect(DrawBtn, &QPushButton::clicked, this, &MaskPage::DrawBtn_Checked);
    // The panel follows the button's checked state, so code that wants the settings hidden only
    // has to uncheck the button, as DrawBtn_Checked does.
    connect(ToggleButton, &QPushButton::toggled, SettingsPanel, &QWidget::setVisible);
    connect(drawDone, &QPushButton::clicked, this, &MaskPage::draw_done_Click);
    connect(drawClose, &QPushButton::clicked, this, &MaskPage::draw_close_Click);
    connect(drawUndo, &QPushButton::clicked, this, &MaskPage::UndoBtn_Click);
    connect(RefrashBtn, &QPushButton::clicked, this, &MaskPage::RefrashBtn_Click);
    connect(draworigin, &QPushButton::pressed, this, &MaskPage::BeforeAfterPressed);
    connect(draworigin, &QPushButton::released, this, &MaskPage::BeforeAfterReleased);
    // The brush buttons are connected through clicked, which setChecked does not raise. Code that
    // switches brushes has to call the handler itself or set brushInfo->IsDraw.
    connect(DrawMaskBtn, &QRadioButton::clicked, this, &MaskPage::DrawMaskBtnClick);
    connect(EraseMaskBtn, &QRadioButton::clicked, this, &MaskPage::EraseMaskBtnClick);
    connect(InverseMaskBtn, &QPushButton::clicked, this, &MaskPage::InvertMaskBtnClick);
    connect(SliderOfOpacity->PropsSlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { PropsSlider_ValueChanged(value); });
    connect(blendControl, &Controls::BlendControl::OnSelectBlend, this,
            [this](QObject*, const Controls::BlendEventArgs& e) { BlendControl_OnSelectBlend(e.BlendMode); });
    connect(brushSettings, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { brushSettings_onChanged(e); });
    connect(PanelOfMask, &USChooserMenu::ItemSelected, this,
            [this](QObject*, const USChooserMenu::EffectChooserEventArgs& e) {
                PanelOfMask_ItemSelected(e.MenuIndex, e.ItemIndex);
            });
    connect(PanelOfMask, &USChooserMenu::SettingsClick, this, [this](QObject*) { PanelOfMask_SettingsClick(); });

    auto* input = Platform::InputEvents::Of(SwpAreaGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this, &MaskPage::swpParentGrid_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &MaskPage::swpParentGrid_PointerMoved);
    // A cancelled pointer ends a stroke the same way as a lifted one.
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, &MaskPage::swpParentGrid_PointerReleased);
    // Leaving the canvas counts as a release, but only while a pointer is down; plain hovering out
    // is ignored.
    connect(input, &Platform::InputEvents::PointerExited, this, [this](Platform::PointerRoutedEventArgs& e) {
        if (pointers.isPressed)
            swpParentGrid_PointerReleased(e);
    });
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &MaskPage::MaskPage_PointerWheelChanged);
}

// --- set-up ---

void MaskPage::LoadState(LoadStateEventArgs&)
{
    // Waits for the canvas to be loaded, because fitting the picture reads the viewport's size.
    // The m_started flag keeps a second LoadState from setting the page up again.
    Platform::PerformOnceOnLoaded(SwpAreaGrid, [this] {
        if (!std::exchange(m_started, true))
            FireAndForget(PrepareOrLeave());
    });
}

QCoro::Task<void> MaskPage::PrepareOrLeave()
{
    // The page may be destroyed while the set-up is suspended, so self is tested before any member
    // is used afterwards.
    const QPointer<MaskPage> self = this;
    bool failed = false;
    try {
        auto preparing = PrepearObjects();
        co_await preparing;
    } catch (const std::exception&) {
        failed = true;
    }
    if (self && failed) {
        // The editor's picture cannot be read: nothing here could work on it.
        m_failed = true;
        CanvasToolLayout::ShowSetUpFailure();
        LeaveToEditor();
    }
}

QCoro::Task<void> MaskPage::PrepearObjects()
{
    // Everything is loaded into locals and moved into the members only when both decodes have
    // succeeded. If loading fails or the page goes away in between, the members stay null, and the
    // null tests in the other methods keep them idle.
    const QPointer<MaskPage> self = this;
    auto context = std::make_shared<LumetraC::DrawingContext>();
    auto photo = std::make_unique<Lumetra::UImage>();
    auto copy = std::make_unique<Lumetra::UImage>();
    {
        auto loading = photo->LoadAsync(SourceImageFile, *context);
        co_await loading;
    }
    if (!self)
        co_return;
    // Turns a load that ended without a picture into an exception, so PrepareOrLeave handles it
    // like any other failure.
    if (!photo->IsLoaded())
        throw std::runtime_error("the picture did not load");
    {
        // The same file is decoded a second time, for the layer with the CutImage blend. The photo
        // layer and the brush use the first copy.
        auto loading = copy->LoadAsync(SourceImageFile, *context);
        co_await loading;
    }
    if (!self)
        co_return;
    if (!copy->IsLoaded())
        throw std::runtime_error("the picture did not load");

    drawingContext = std::move(context);
    currentUImage = std::move(photo);
    cutUimage = std::move(copy);
    layerWidth = currentUImage->InnerUImage()->PixelWidth();
    layerHeight = currentUImage->InnerUImage()->PixelHeight();
    // Presenter, panel and layers all use the picture's pixels as their unit. Fitting to the
    // window is left to transforms, so a resize needs no new drawing surface.
    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(layerWidth, layerHeight));
    SwapChain->resize(static_cast<int>(layerWidth), static_cast<int>(layerHeight));
    drawingContext->Bind(swpPresenter);
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    sourceLayer = std::make_shared<LumetraC::Layer>();
    sourceLayer->SetTexture(currentUImage->InnerUImage());
    drawEngine->AddLayer(sourceLayer);

    sUimage = std::make_unique<Lumetra::UImage>();
    // A blank image of the picture's size that receives the strokes. Undo and reset clear this
    // image and leave the photo alone.
    sUimage->Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *drawingContext);
    layerBrush = std::make_shared<LumetraC::Layer>();
    layerBrush->SetBlendMode(LumetraC::BlendModes::Normal);
    layerBrush->SetTexture(sUimage->InnerUImage());
    LayerMaskCut = std::make_shared<LumetraC::Layer>();
    LayerMaskCut->SetTexture(cutUimage->InnerUImage());
    LayerMaskCut->SetBlendMode(LumetraC::BlendModes::CutImage);

    brushInfo = std::make_shared<LumetraC::MaskBrushInfo>();
    brushInfo->BrushOpacity = 1;
    // Strokes are filled from the photo. Painted over the mask, they show the picture underneath
    // again, which is why erasing the mask means drawing with this brush.
    brushInfo->MaskImage = currentUImage->InnerUImage();
    brushInfo->ParentLayer = layerBrush;
    brushInfo->IsDraw = false;
    // The order counts: fitting sets the scale, the brush width is divided by that scale, and the
    // soft edge is a share of the width.
    SetSwapChainSize();
    ApplyBrushWidth();
    ApplySoftEdge();
    letRender = true;
}

void MaskPage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    if (drawingContext) {
        SetSwapChainSize();
        // The panel's shift is dropped because it belonged to the old size. The scale in
        // swapChaingridTransform is left alone, so ViewScale still includes it when the brush is
        // recalculated.
        swapChainTransform.TranslateX = 0;
        swapChainTransform.TranslateY = 0;
        ApplyTransforms();
        ApplyBrushWidth();
        ApplySoftEdge();
    }
}

void MaskPage::SetSwapChainSize()
{
    // Covers calls made before a picture is loaded, where the divisions below would have no usable
    // size.
    if (!(layerWidth > 0) || !(layerHeight > 0))
        return;
    const QSize area = SwpAreaGrid->viewport()->size();
    // The smaller ratio makes the whole picture fit. A 4000 x 3000 picture in an 800 x 700
    // viewport gets min(0.2, 0.233) = 0.2, is shown at 800 x 600 and starts at (0, 50), centred
    // with 50 free above and below.
    const double s = std::min(area.width() / double(layerWidth), area.height() / double(layerHeight));
    scaleX = s;
    width = layerWidth * s;
    height = layerHeight * s;
    swpParentGrid->setRect(0, 0, width, height);
    swpParentGrid->setPos((area.width() - width) / 2, (area.height() - height) / 2);
    swapChainTransform.ScaleX = s;
    swapChainTransform.ScaleY = s;
    // Scaling of the parent item is done around the middle of the fitted picture, so the centre
    // has to follow each new size.
    swapChaingridTransform.CenterX = width / 2;
    swapChaingridTransform.CenterY = height / 2;
    ApplyTransforms();
}

void MaskPage::ApplyTransforms()
{
    swpParentGrid->setTransform(swapChaingridTransform.ToTransform());
    m_panelProxy->setTransform(swapChainTransform.ToTransform());
}

void MaskPage::CompositionTarget_Rendering()
{
    // The exchange comes first, so a request is used up even when there is no engine yet;
    // PrepearObjects therefore asks for a draw itself when it finishes. Several requests between
    // two ticks cost one draw.
    if (std::exchange(letRender, false) && drawEngine)
        drawEngine->Draw();
}

// --- painting controls ---

float MaskPage::ViewScale() const
{
    // Screen units per picture pixel: the fit multiplied by the parent item's scale. A fit of 0.2
    // at a scale of 2 gives 0.4.
    return static_cast<float>(swapChainTransform.ScaleX * swapChaingridTransform.ScaleX);
}

void MaskPage::ApplyBrushWidth()
{
    if (brushInfo && ViewScale() > 0)
        brushInfo->BrushWidth = brushWidth * 2.f / 1.5f / ViewScale();
}

void MaskPage::ApplySoftEdge()
{
    // BrushHardness holds the width of the soft edge, so it shrinks as hardness grows: a width of
    // 100 at hardness 80 gives 10, and hardness 100 gives 0. It reads BrushWidth, so
    // ApplyBrushWidth has to run first.
    if (brushInfo)
        brushInfo->BrushHardness = brushInfo->BrushWidth * 0.5f * (100 - hardness) / 100;
}

void MaskPage::brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    if (!brushInfo)
        return;
    hardness = static_cast<float>(e.Hardness);
    brushWidth = static_cast<float>(e.BrushSize);
    ApplyBrushWidth();
    // The soft edge is a share of the panel's size on screen.
    brushInfo->BrushHardness = (100 - hardness) / 100 * (brushWidth / ViewScale() * 0.5f);
    // Keeps a floor under the opacity: a setting of 0 still paints at 0.1, and 1 paints at full
    // strength.
    brushInfo->BrushOpacity = static_cast<float>(0.1 + 0.9 * e.Opacity);
}

void MaskPage::PropsSlider_ValueChanged(double value)
{
    if (!maskLayer)
        return;
    // The slider counts in percent and the layer in fractions, so 50 becomes 0.5.
    maskLayer->SetAlpha(static_cast<float>(value / 100));
    drawEngine->Draw();
    letRender = true;
}

void MaskPage::BlendControl_OnSelectBlend(LumetraC::BlendModes mode)
{
    // Recorded even while there is no mask layer to give the mode to.
    isChangeBled = true;
    if (maskLayer)
        maskLayer->SetBlendMode(mode);
    letRender = true;
}

void MaskPage::DrawBtn_Checked()
{
    if (!maskLayer)
        return;
    isDrawMode = true;
    // Matches the erase button selected below. Checking it from code does not run
    // EraseMaskBtnClick, so the brush has to be set by hand.
    brushInfo->IsDraw = true;
    EraseMaskBtn->setChecked(true);
    // Closes the settings panel too, through the button's toggled connection.
    ToggleButton->setChecked(false);
    drawPanel->show();
    drawTopPanel->show();
    topPanel->hide();
    ChooserMenuGrid->hide();
}

void MaskPage::draw_done_Click()
{
    // Only the mode and the panels change here. The strokes stay in their image and remain part of
    // the picture.
    isDrawMode = false;
    addBrush = false;
    if (brushInfo)
        brushInfo->IsDraw = false;
    drawPanel->hide();
    drawTopPanel->hide();
    topPanel->show();
    ChooserMenuGrid->show();
    brushSettings->Hide();
    letRender = true;
}

void MaskPage::draw_close_Click()
{
    // Cancelling empties the stroke image and the stroke list, then leaves draw mode the same way
    // as applying does.
    RefrashBtn_Click();
    draw_done_Click();
}

void MaskPage::EraseMaskBtnClick()
{
    // A tap on the brush already chosen opens or closes its settings.
    if (eraseClicked && !brushSettings->isSettingsPanelVisible())
        brushSettings->Show();
    else if (eraseClicked && !drawClicked)
        brushSettings->Hide();
    drawClicked = false;
    eraseClicked = true;
    if (brushInfo)
        brushInfo->IsDraw = true;
}

void MaskPage::DrawMaskBtnClick()
{
    if (drawClicked && !brushSettings->isSettingsPanelVisible())
        brushSettings->Show();
    else if (drawClicked && !eraseClicked)
        brushSettings->Hide();
    drawClicked = true;
    eraseClicked = false;
    if (brushInfo)
        brushInfo->IsDraw = false;
}

// --- commands ---

void MaskPage::InvertMaskBtnClick()
{
    if (!layerBrush || !drawingContext)
        return;
    layerBrush->InvertLayerBitmap(*drawingContext, currentUImage->InnerUImage());
    // Further strokes keep their visible meaning.
    if (EraseMaskBtn->isChecked()) {
        DrawMaskBtn->setChecked(true);
        DrawMaskBtnClick();
    } else if (DrawMaskBtn->isChecked()) {
        EraseMaskBtn->setChecked(true);
        EraseMaskBtnClick();
    }
    drawEngine->Draw();
    letRender = true;
}

void MaskPage::Rotate(int step)
{
    rotationValue = step;
    if (!maskLayer)
        return;
    // Adds to the angle the mask already has. Reaching a full turn either way starts again at 0,
    // so 270 + 90 is stored as 0 and not 360.
    float rotation = maskLayer->Rotation() + static_cast<float>(step);
    if (rotation == 360.f || rotation == -360.f)
        rotation = 0;
    maskLayer->SetRotation(rotation);
    // Both sides are read before either is written, because they trade places: 4000 x 3000 becomes
    // 3000 x 4000. This is right for quarter turns only, so step has to be one.
    const float w = maskLayer->Width();
    const float h = maskLayer->Height();
    maskLayer->SetWidth(h);
    maskLayer->SetHeight(w);
    // Computed from the swapped size; in that example the origin becomes (1500, 2000).
    maskLayer->SetRotationOriginPoint(QPointF(maskLayer->Width() * 0.5, maskLayer->Height() * 0.5));
    maskLayer->SetIsMask(true);
    letRender = true;
}

void MaskPage::UndoBtn_Click()
{
    if (maskInfo.empty() || !drawingContext)
        return;
    // Undo does not restore pixels. It empties the stroke image, forgets the last record and
    // paints the remaining ones again in their old order, so after three strokes the first two are
    // replayed. The work grows with the number of strokes, and the dropped record cannot be
    // brought back.
    sUimage->InnerUImage()->Clear(*drawingContext, Qt::transparent);
    maskInfo.pop_back();
    for (const auto& record : maskInfo) {
        record->MaskImage = currentUImage->InnerUImage();
        // Each record is pointed at the current photo and stroke layer again before its replay, so
        // that the stroke lands in the image just cleared.
        record->ParentLayer = layerBrush;
        record->IsUndo = true;
        auto replay = std::make_shared<LumetraC::MaskBrush>(record);
        layerBrush->AddBrush(replay);
        // The touch only starts the replay of the stored path.
        replay->Add(LumetraC::Touch{QPointF(10, 10), -1.f});
        replay->End();
    }
    letRender = true;
}

void MaskPage::RefrashBtn_Click()
{
    // The records go together with the pixels; otherwise the next undo would paint the cleared
    // strokes back.
    maskInfo.clear();
    if (sUimage && drawingContext)
        sUimage->InnerUImage()->Clear(*drawingContext, Qt::transparent);
    letRender = true;
}

void MaskPage::BeforeAfterPressed()
{
    if (!maskLayer)
        return;
    // Cancel and apply are blocked while the button is held, so draw mode cannot be left through
    // them with the layers in the preview order.
    drawClose->setEnabled(false);
    drawDone->setEnabled(false);
    // Raising photo, mask and cut in this order leaves the stroke layer beneath the photo. The
    // mask then shows as it was before anything was painted away.
    drawEngine->BringToFront(sourceLayer);
    drawEngine->BringToFront(maskLayer);
    drawEngine->BringToFront(LayerMaskCut);
    letRender = true;
}

void MaskPage::BeforeAfterReleased()
{
    drawClose->setEnabled(true);
    drawDone->setEnabled(true);
    if (!maskLayer)
        return;
    // Lifts the strokes above the mask again and then the cut above the strokes, which restores
    // photo, mask, strokes, cut from bottom to top.
    drawEngine->BringToFront(layerBrush);
    drawEngine->BringToFront(LayerMaskCut);
    letRender = true;
}

// --- result ---

QCoro::Task<bool> MaskPage::Save()
{
    // Also answers false after a successful save, because DisposeDX has released the engine and
    // the context by then.
    if (!drawEngine || !drawingContext || !DestinationPipe)
        co_return false;
    const QPointer<MaskPage> self = this;
    try {
        Lumetra::UImage target;
        target.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *drawingContext);
        // Points the context away from the screen, so that the one Draw below renders all layers
        // into the target at the picture's size, independent of zoom and window.
        drawingContext->Bind(
            std::make_shared<LumetraC::ImagePresenter>(target.InnerUImage(), QSizeF(layerWidth, layerHeight)));
        drawEngine->Draw();
        auto saving = target.SaveAsFileAsync(*drawingContext, false, 0, 0, 0, 0);
        IO::WFile result = co_await saving;
        if (!self)
            co_return false;
        // The new file takes over the source's origin and sticker mark, so whoever reads the pipe
        // still finds them on the result.
        result.OriginSources = SourceImageFile.OriginSources;
        result.IsSticker = SourceImageFile.IsSticker;
        DestinationPipe->Write(std::move(result));
        // Released only after the result is in the pipe. Any earlier failure reaches the recovery
        // below with the engine and context still usable.
        DisposeDX();
        co_return true;
    } catch (const std::exception& error) {
        qCInfo(lcMaskPageCaught) << "MaskPage::Save carried on after" << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (self && drawingContext) {
        // Back on screen: the page stays and may save again.
        drawingContext->Bind(swpPresenter);
        letRender = true;
        ShowMessage::ShowErrorMessage(TextOf("error_message_something_wrong", "Something went wrong, please try again."));
    }
    co_return false;
}

QCoro::Task<bool> MaskPage::Close()
{
    const QPointer<MaskPage> self = this;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    // The graphics are released only if the base class really closed the page; when it answers
    // false, the page stays and still needs them to draw.
    if (self && left)
        DisposeDX();
    co_return left;
}

void MaskPage::DisposeDX()
{
    // Running work is told to stop before the objects it may be using are released.
    if (cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail->Cancel();
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    // The engine goes before the context it draws through. Save, Close and the destructor can all
    // come here for the same page; the null tests and resets ensure that engine and context are
    // disposed once.
    if (drawEngine)
        drawEngine->Dispose();
    if (drawingContext)
        drawingContext->Dispose();
    drawEngine.reset();
    drawingContext.reset();
    swpPresenter.reset();
}

} // namespace Quorbel::Editor::Mask
