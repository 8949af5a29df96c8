/*
 * Puts a border around or over a picture with a live preview and writes the result to
 * DestinationPipe. PrepearObjects loads the picture and stacks two layers in one engine, the
 * picture below and the border brush above. Sliders, mode buttons and the colour dialog write to
 * borderbrush and set letRender, and a rendering tick then draws. Save draws into an image cropped
 * to the border; if that fails, RestorePreview puts the preview back. Loading and saving wait, so
 * the code after a wait first checks that the page still exists.
 */
#include "editor/toolpages/BorderTool.h"

#include "lumetra/UImage.h"
#include "controls/colors/ColorPickerDialog.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/BorderBrush.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "foundation/helpers/Ext.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel::Editor {
namespace {

constexpr auto PanelAnimation = std::chrono::milliseconds(200);

void Fill(QFrame* swatch, const QColor& color)
{
    swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid palette(mid);").arg(color.name()));
}

} // namespace

BorderTool::BorderTool(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    isChange = false;
    // The start values are set before ValueChanged is connected, so they do not count as a change
    // by the user and do not reach PropsSlider_ValueChanged.
    SetUpSlider(innerborderSlider, "innerborderSlider", "border_inner_border", "Inner", 25);
    SetUpSlider(outerSlider, "outerSlider", "border_outer_border", "Outer", 50);
    SetUpSlider(opSlider, "opSlider", "brush_prop_strength", "Opacity:", 100);
    SetUpSlider(radiusSlider, "radiusSlider", "txt_radius", "Radius", 0);
    for (Controls::SliderControl* slider : {innerborderSlider, outerSlider, opSlider, radiusSlider}) {
        Platform::Slider* inner = slider->PropsSlider;
        connect(inner, &Platform::Slider::ValueChanged, this, [this, inner] { PropsSlider_ValueChanged(inner); });
    }
}

BorderTool::~BorderTool()
{
    Dispose();
}

// The name goes on the inner slider, since that is the sender PropsSlider_ValueChanged receives.
// It must match one of the names compared there, or moving the slider changes nothing in the
// brush.
void BorderTool::SetUpSlider(Controls::SliderControl* slider, const char* name, const char* titleKey,
                             const char* fallback, double value)
{
    slider->PropsSlider->SetMaximum(100);
    slider->PropsSlider->SetValue(value);
    slider->SetTitle(ToolPageChrome::Localized(titleKey, fallback));
    slider->PropsSlider->setObjectName(QString::fromLatin1(name));
}

void BorderTool::InitializeComponent()
{
    setObjectName(QStringLiteral("ThisPage"));
    openPortraitAnim = new Platform::Storyboard(this);
    closePortraitAnim = new Platform::Storyboard(this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    PageRootGrid = new QWidget(this);
    root->addWidget(PageRootGrid, 1);
    auto* page = new QVBoxLayout(PageRootGrid);

    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *page, PageRootGrid);
    DoneClose = chrome.row;
    editor_close = chrome.close;
    done = chrome.done;

    // The canvas is placed by hand: centred in BorderGrid at the fitted size.
    BorderGrid = new QWidget(PageRootGrid);
    BorderGrid->setObjectName(QStringLiteral("BorderGrid"));
    BorderGrid->setMinimumSize(120, 120);
    page->addWidget(BorderGrid, 1);

    SettingsGrid = new QWidget(PageRootGrid);
    auto* settings = new QVBoxLayout(SettingsGrid);
    settingBtn = new QWidget(SettingsGrid);
    auto* modes = new QHBoxLayout(settingBtn);
    modes->setContentsMargins(0, 0, 0, 0);
    OutsideBottun = new QRadioButton(AppResources::gen_outside(), settingBtn);
    InsideButton = new QRadioButton(AppResources::gen_inside(), settingBtn);
    auto* group = new QButtonGroup(this);
    group->addButton(OutsideBottun);
    group->addButton(InsideButton);
    modes->addWidget(OutsideBottun);
    modes->addWidget(InsideButton);
    modes->addStretch();
    settings->addWidget(settingBtn);

    auto* sliders = new QHBoxLayout;
    radGrid = new QWidget(SettingsGrid);
    opGrid = new QWidget(SettingsGrid);
    auto* colours = new QHBoxLayout;
    const auto colourButton = [&](const char* name, const QString& caption, QFrame*& swatch, const QColor& start) {
        auto* button = new QPushButton(caption, SettingsGrid);
        // ColorBtn_Click tells the two buttons apart by this name.
        button->setObjectName(QString::fromLatin1(name));
        swatch = new QFrame(button);
        swatch->setFixedSize(14, 14);
        // Clicks on the swatch go through to the button under it.
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
        Fill(swatch, start);
        auto* inside = new QHBoxLayout(button);
        inside->setContentsMargins(6, 0, 6, 0);
        inside->addWidget(swatch, 0, Qt::AlignRight | Qt::AlignVCenter);
        button->setMinimumWidth(150);
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
        colours->addWidget(button);
        return button;
    };
    // The brush starts with a white outer and a black inner border.
    outerColorBtn = colourButton("outerColorBtn", AppResources::gen_outer_color(), outerColorBtnBackground, Qt::white);
    innerColorBtn = colourButton("innerColorBtn", AppResources::gen_inner_color(), innerColorBtnBackground, Qt::black);
    colours->addStretch();
    settings->addLayout(colours);

    outerSlider = new Controls::SliderControl(SettingsGrid);
    innerborderSlider = new Controls::SliderControl(SettingsGrid);
    opSlider = new Controls::SliderControl(opGrid);
    radiusSlider = new Controls::SliderControl(radGrid);
    (new QVBoxLayout(radGrid))->addWidget(radiusSlider);
    (new QVBoxLayout(opGrid))->addWidget(opSlider);
    for (QWidget* grid : {radGrid, opGrid})
        grid->layout()->setContentsMargins(0, 0, 0, 0);
    sliders->addWidget(outerSlider);
    sliders->addWidget(innerborderSlider);
    sliders->addWidget(opGrid);
    sliders->addWidget(radGrid);
    settings->addLayout(sliders);
    page->addWidget(SettingsGrid);

    swpParentGrid = new QWidget(BorderGrid);
    swapchain = new LumetraC::SwapChainPanel(swpParentGrid);
    (new QVBoxLayout(swpParentGrid))->addWidget(swapchain);
    swpParentGrid->layout()->setContentsMargins(0, 0, 0, 0);

    // Settings panel in and out: the two storyboards move it by its height.
    openPortraitAnim->AddOpacityAnimation(SettingsGrid, std::nullopt, 1.0, PanelAnimation);
    // Closing only dims the panel to 0.6; it stays visible and keeps its place in the layout.
    closePortraitAnim->AddOpacityAnimation(SettingsGrid, std::nullopt, 0.6, PanelAnimation);

    // Checked before the handlers are connected, so OutsideButton_Checked does not run for it. The
    // opacity slider, which belongs to the inside mode, is therefore hidden by hand below.
    OutsideBottun->setChecked(true);
    opGrid->hide();
    opSlider->hide();

    connect(OutsideBottun, &QRadioButton::clicked, this, &BorderTool::OutsideBtn_Click);
    ToolPageChrome::OnChecked(OutsideBottun, this, [this] { OutsideButton_Checked(); });
    connect(InsideButton, &QRadioButton::clicked, this, &BorderTool::InsideBtn_Click);
    ToolPageChrome::OnChecked(InsideButton, this, [this] { InsideButton_Checked(); });
    connect(outerColorBtn, &QPushButton::clicked, this, [this] { ColorBtn_Click(outerColorBtn); });
    connect(innerColorBtn, &QPushButton::clicked, this, [this] { ColorBtn_Click(innerColorBtn); });
}

// Returns while the picture is still loading. The user can already move sliders and pick colours
// then, which is why the handlers test borderbrush before using it.
void BorderTool::LoadState(LoadStateEventArgs&)
{
    FireAndForget(LoadStateAsync());
}

QCoro::Task<void> BorderTool::LoadStateAsync()
{
    const QPointer<BorderTool> self = this;
    auto preparing = PrepearObjects();
    co_await preparing;
    if (!self || !BorderGrid)
        co_return;
    // Resizes are followed only from here on. PrepearObjects has already fitted the canvas to the
    // size BorderGrid had when the picture arrived.
    BorderGrid->installEventFilter(this);
}

bool BorderTool::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: it still goes on to the base class.
    if (watched == BorderGrid && event->type() == QEvent::Resize)
        BorderTool_SizeChanged();
    return EditorComponent::eventFilter(watched, event);
}

QCoro::Task<void> BorderTool::PrepearObjects()
{
    const QPointer<BorderTool> self = this;
    try {
        img = std::make_unique<Lumetra::UImage>();
        imageLayer = std::make_shared<LumetraC::Layer>();
        drawingContext = std::make_shared<LumetraC::DrawingContext>();
        drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
        // A reference of its own keeps the context alive during the load, even if Dispose drops
        // the member meanwhile.
        const std::shared_ptr<LumetraC::DrawingContext> context = drawingContext;
        auto loading = img->LoadAsync(SourceImageFile, *context);
        co_await loading;
        // An empty img means that Dispose ran during the load, so nothing may be built any more.
        if (!self || !img)
            co_return;
        const std::shared_ptr<LumetraC::XUImage> texture = img->InnerUImage();
        if (!texture || !texture->IsLoaded() || texture->PixelWidth() < 1 || texture->PixelHeight() < 1)
            throw std::runtime_error("the picture has no pixels");
        imageLayer->SetTexture(texture);
        auto brush = std::make_shared<LumetraC::BorderBrush>(texture);
        // The canvas leaves GetMax pixels free on each side of the picture, so the border can grow
        // without a new surface. With a GetMax of 100, a picture 1000 wide gets a canvas 1200
        // wide.
        layerWidth = texture->PixelWidth() + 2 * brush->GetMax();
        layerHeight = texture->PixelHeight() + 2 * brush->GetMax();
        swapChainPresenter = std::make_shared<LumetraC::SwapChainPresenter>(swapchain, QSizeF(layerWidth, layerHeight));
        SetSwapChainSize();
        drawingContext->Bind(swapChainPresenter);

        // The brush keeps its own start values until the user first changes one.
        innerBorderSize = innerborderSlider->PropsSlider->Value();
        outerBorderSize = outerSlider->PropsSlider->Value();
        opacity = opSlider->PropsSlider->Value();
        cornerRadius = radiusSlider->PropsSlider->Value();

        layerBrush = std::make_shared<LumetraC::Layer>();
        auto blank = std::make_shared<LumetraC::XUImage>();
        blank->SetSource(*drawingContext, LumetraC::BitmapInfo(layerWidth, layerHeight));
        layerBrush->SetTexture(blank);
        brush->Add(LumetraC::Touch{QPointF(0, 0), -1});
        layerBrush->AddBrush(brush);
        // The picture goes in first so that the border is drawn over it; RestorePreview repeats
        // this order.
        drawEngine->AddLayer(imageLayer);
        drawEngine->AddLayer(layerBrush);
        drawEngine->Draw();
        imageLayer->SetWidth(brush->GetWidth());
        imageLayer->SetHeight(brush->GetHeigth());
        // Moves the picture in by the margin that layerWidth and layerHeight reserved on the left
        // and at the top.
        imageLayer->SetTranslationX(brush->GetMax());
        imageLayer->SetTranslationY(brush->GetMax());
        // Set only once both layers exist. The slider handler relies on this: it tests borderbrush
        // alone and then uses imageLayer as well.
        borderbrush = std::move(brush);
        letRender = true;
        img->Dispose();
        img.reset();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Without a picture there is nothing to frame: the page says so and
        // stays until it is closed; Done finds nothing to save.
        Dispose();
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
    }
}

void BorderTool::SetSwapChainSize()
{
    // Without a loaded picture the sizes are zero and the division below has no meaning.
    if (layerWidth <= 0 || layerHeight <= 0)
        return;
    // The smaller ratio makes the whole canvas fit. A 1200 × 1000 canvas in a 600 × 600 grid gets
    // min(0.5, 0.6) = 0.5, so it is shown at 600 × 500 with 50 pixels free above and below.
    const double k = std::min(BorderGrid->width() / double(layerWidth), BorderGrid->height() / double(layerHeight));
    swapChainTransform.ScaleX = k;
    swapChainTransform.ScaleY = k;
    const QSize fitted(qRound(layerWidth * k), qRound(layerHeight * k));
    swpParentGrid->setGeometry(QRect(QPoint((BorderGrid->width() - fitted.width()) / 2,
                                            (BorderGrid->height() - fitted.height()) / 2),
                                     fitted));
}

void BorderTool::BorderTool_SizeChanged()
{
    SetSwapChainSize();
}

// Remembers all four slider values for a later change of mode, but passes on only the one that
// moved. The other settings of the brush stay as they are, including start values that differ from
// the sliders.
void BorderTool::PropsSlider_ValueChanged(Platform::Slider* sender)
{
    innerBorderSize = innerborderSlider->PropsSlider->Value();
    outerBorderSize = outerSlider->PropsSlider->Value();
    opacity = opSlider->PropsSlider->Value();
    cornerRadius = radiusSlider->PropsSlider->Value();
    const QString name = sender->objectName();
    const float value = static_cast<float>(sender->Value());
    if (borderbrush) {
        if (name == QLatin1String("innerborderSlider"))
            borderbrush->SetInnerSize(value);
        if (name == QLatin1String("outerSlider"))
            borderbrush->SetOuterSize(value);
        if (name == QLatin1String("opSlider"))
            borderbrush->SetOpacity(value);
        if (name == QLatin1String("radiusSlider"))
            borderbrush->SetRadius(value);
        // Placed after the brush has the new value, so the picture layer
        // never lags a step behind the border around it.
        imageLayer->SetWidth(borderbrush->GetWidth());
        imageLayer->SetHeight(borderbrush->GetHeigth());
        imageLayer->SetTranslationX(borderbrush->GetMax());
        imageLayer->SetTranslationY(borderbrush->GetMax());
    }
    letRender = true;
}

// Passes the remembered slider values to the brush, except that the border is fully opaque in this
// mode. The user's opacity stays in its field: a strength of 40 becomes 100 here and is 40 again
// after InsideButton_Checked.
void BorderTool::OutsideButton_Checked()
{
    if (borderbrush) {
        borderbrush->SetInnerSize(float(innerBorderSize));
        borderbrush->SetOuterSize(float(outerBorderSize));
        borderbrush->SetOpacity(100);
        borderbrush->SetRadius(float(cornerRadius));
        borderbrush->IsOpacityMode(false);
    }
    radiusSlider->show();
    radGrid->show();
    opSlider->hide();
    opGrid->hide();
    letRender = true;
}

// The counterpart of OutsideButton_Checked: the remembered opacity applies and the corners are
// square. cornerRadius is left alone, so the rounding returns with the outside mode.
void BorderTool::InsideButton_Checked()
{
    if (borderbrush) {
        borderbrush->SetInnerSize(float(innerBorderSize));
        borderbrush->SetOuterSize(float(outerBorderSize));
        borderbrush->SetOpacity(float(opacity));
        borderbrush->SetRadius(0);
        borderbrush->IsOpacityMode(true);
    }
    radiusSlider->hide();
    radGrid->hide();
    opGrid->show();
    opSlider->show();
    letRender = true;
}

// Runs on every click, also when the mode is already chosen, while InsideButton_Checked does the
// change of mode. A second click on the same button thus plays the opposite animation.
void BorderTool::InsideBtn_Click()
{
    ++n;
    (n % 2 != 0 ? openPortraitAnim : closePortraitAnim)->Begin();
}

// Shares the count with InsideBtn_Click but reads it the other way round: a click that takes n
// from 4 to 5 closes the panel here and would open it there.
void BorderTool::OutsideBtn_Click()
{
    ++n;
    (n % 2 != 0 ? closePortraitAnim : openPortraitAnim)->Begin();
}

void BorderTool::ColorBtn_Click(QAbstractButton* sender)
{
    // One dialog at a time: the previous one goes before ind changes, because ind says which
    // border a picked colour is for.
    if (PicColor) {
        PicColor->Close();
        PicColor->deleteLater();
    }
    PicColor = new ColorPicker::ColorPickerDialog(this);
    connect(PicColor, &ColorPicker::ColorPickerDialog::ColorChanged, this, &BorderTool::PicColor_ColorChanged);
    ind = sender->objectName() == QLatin1String("outerColorBtn") ? 0 : 1;
    PicColor->ShowOnRoot();
}

void BorderTool::PicColor_ColorChanged(ColorPicker::Color newValue)
{
    // The brush takes 0x00RRGGBB: the hexadecimal text keeps red, green and
    // blue, and the alpha of the picked colour is dropped.
    const quint32 rgb = Ext::HexToUInt(newValue.ToQColor().name(QColor::HexArgb));
    const QColor shown = QColor::fromRgb(rgb);
    if (ind == 0) {
        Fill(outerColorBtnBackground, shown);
        if (borderbrush)
            borderbrush->SetOuterColor(rgb);
    } else {
        Fill(innerColorBtnBackground, shown);
        if (borderbrush)
            borderbrush->SetInnerColor(rgb);
    }
    letRender = true;
    // The first colour reported ends the dialog. It is the sender of the signal being handled, so
    // it is deleted later and not here; the cleared pointer keeps ColorBtn_Click from closing it
    // again.
    if (PicColor) {
        PicColor->disconnect(this);
        PicColor->deleteLater();
        PicColor = nullptr;
    }
}

// The handlers only set letRender, so several changes between two ticks are drawn together.
void BorderTool::CompositionTarget_Rendering()
{
    ToolPageChrome::DrawIfDue(drawEngine.get(), letRender);
}

QCoro::Task<bool> BorderTool::Save()
{
    if (!IsPrepared() || !DestinationPipe)
        co_return false;
    const QPointer<BorderTool> self = this;
    // These copies, unlike the members, stay valid across the wait below if the page is disposed
    // meanwhile.
    const std::shared_ptr<LumetraC::BorderBrush> brush = borderbrush;
    const std::shared_ptr<LumetraC::DrawingContext> context = drawingContext;
    const bool inside = InsideButton->isChecked();
    // The unused margin between the canvas edge and the border, cut off on both sides below. A
    // canvas 1200 wide with a tx of 60 gives a result 1080 wide.
    const float tx = brush->TranslateX();
    const float ty = brush->TranslateY();
    bool imageLayerRemoved = false;
    try {
        Lumetra::UImage output;
        // Moves the border's layer so that the cut margin falls outside the result's left and top
        // edges.
        layerBrush->SetTranslationX(-tx);
        layerBrush->SetTranslationY(-ty);
        const float w = layerWidth - 2 * tx;
        const float h = layerHeight - 2 * ty;
        // Inside, the picture layer is drawn too and must move by the same amount to stay aligned:
        // from 100 to 40 with a tx of 60. Outside, the result is drawn from the border's layer
        // alone.
        if (inside) {
            imageLayer->SetTranslationX(imageLayer->TranslationX() - tx);
            imageLayer->SetTranslationY(imageLayer->TranslationY() - ty);
        } else {
            drawEngine->RemoveLayer(imageLayer);
            // Tells RestorePreview that the layers have to be stacked again and not just moved
            // back.
            imageLayerRemoved = true;
        }
        output.Load(LumetraC::BitmapInfo(w, h), *context);
        auto presenter = std::make_shared<LumetraC::ImagePresenter>(output.InnerUImage(), QSizeF(w, h));
        // From here the engine draws into the result and no longer on the screen, until
        // RestorePreview binds the swap chain again.
        context->Bind(presenter);
        drawEngine->Draw();
        auto saving = output.SaveAsFileAsync(*context, false, 0, 0, 0, 0);
        IO::WFile file = co_await saving;
        if (!self)
            co_return false;
        // The new file takes over the picture's origins and sticker mark, which drawing the pixels
        // does not carry along.
        file.OriginSources = SourceImageFile.OriginSources;
        file.IsSticker = SourceImageFile.IsSticker;
        DestinationPipe->Write(std::move(file));
        presenter->Dispose();
        Dispose();
        co_return true;
    } catch (const std::exception&) {
        if (!self)
            co_return false;
        // The page stays as it was, so the user can try again or leave.
        RestorePreview(imageLayerRemoved);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
}

// Undoes what Save changed, at whatever step it failed. The positions are set to their preview
// values and not shifted back, so it does not matter whether Save had already moved them.
void BorderTool::RestorePreview(bool imageLayerRemoved)
{
    if (!IsPrepared())
        return;
    layerBrush->SetTranslationX(0);
    layerBrush->SetTranslationY(0);
    imageLayer->SetTranslationX(borderbrush->GetMax());
    imageLayer->SetTranslationY(borderbrush->GetMax());
    if (imageLayerRemoved) {
        // Adding only the picture back would put it after the border, so both are taken out and
        // added in their first order.
        drawEngine->RemoveAll();
        drawEngine->AddLayer(imageLayer);
        drawEngine->AddLayer(layerBrush);
    }
    drawingContext->Bind(swapChainPresenter);
    letRender = true;
}

QCoro::Task<bool> BorderTool::Close()
{
    const QPointer<BorderTool> self = this;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    // The resources go only when the base class reports that the page was left; otherwise the
    // preview goes on working. The page may also have been deleted during the wait.
    if (left && self)
        Dispose();
    co_return true;
}

// Reached from a failed load, a finished save, closing and the destructor, so it can run more than
// once. The drawing objects are tested before use and emptied afterwards, which lets a later run
// pass over them.
void BorderTool::Dispose()
{
    // Stops the ticks first, so that none draws while the objects below are being released.
    m_rendering.Reset();
    if (PicColor) {
        PicColor->disconnect(this);
        PicColor->Close();
    }
    // The brush and the engine are released before the context they were drawn with.
    if (borderbrush) {
        borderbrush->End();
        borderbrush->DXDispose();
    }
    borderbrush.reset();
    if (drawEngine)
        drawEngine->Dispose();
    drawEngine.reset();
    if (drawingContext)
        drawingContext->Dispose();
    drawingContext.reset();
    if (imageLayer)
        imageLayer->Dispose();
    imageLayer.reset();
    if (layerBrush)
        layerBrush->Dispose();
    layerBrush.reset();
    if (img)
        img->Dispose();
    img.reset();
    if (swapChainPresenter)
        swapChainPresenter->Dispose();
    swapChainPresenter.reset();
}

} // namespace Quorbel::Editor
