/*
 * Builds the brush popup and keeps its sample strip in step with the sliders. The constructor
 * creates the elements, binds a drawing engine to the strip and only then applies the host's
 * values, because each slider change ends in a redraw. A slider handler updates its label, stores
 * the value and calls DrawBrush, which replaces the strip's single stroke with one made from the
 * stored opacity and hardness. The size presets touch nothing but the size field. Nothing reaches
 * the host until OK is pressed.
 */
#include "retouch/free-crop-settings/FreeCropSettingsControl.h"

#include "controls/panels/OptionPanelStyle.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/BrushSettingsPreview.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor {
namespace {

// The localized text for the key, with the English word handed over as its fallback.
QString HardnessLabel()
{
    return Controls::OptionPanelStyle::Text("drawing_brush_option_hardness", "Hardness");
}

QString OpacityLabel()
{
    return Controls::OptionPanelStyle::Text("brush_prop_strength", "Opacity:");
}

// Joins label and number, so "Hardness" and 40 give "Hardness: 40". A fraction is printed as it
// comes (62.5 stays 62.5), so callers that want whole numbers truncate first.
QString Labelled(const QString& label, double value)
{
    return label + QStringLiteral(": ") + QString::number(value);
}

} // namespace

FreeCropSettingsControl::FreeCropSettingsControl(double brushSize, double opacityPercent, double hardnessPercent,
                                                 bool sliderVisibility, bool opacityVisibility, QWidget* parent)
    : PopupControl(parent), sliderVisibility(sliderVisibility)
{
    // The elements must exist first: the drawing set-up binds to SwapChain, and the lines after it
    // write to the sliders and labels.
    InitializeComponent();
    BrushPreviewPageLoading();
    size = brushSize;
    opacityStack->setVisible(opacityVisibility);
    // Stored here as well: a slider already at the value reports no change.
    opacity = opacityPercent;
    // Both fields are set before either slider moves. The first SetValue may already redraw the
    // strip, and that stroke reads opacity and hardness together.
    hardness = hardnessPercent;
    opacitySlider->SetValue(opacityPercent);
    HardnessSlider->SetValue(hardnessPercent);
    // Hides both slider rows at once, whatever opacityVisibility says, since the rows are children
    // of this panel. The hidden sliders keep their values, and OK still sends them.
    SliderStackPanel->setVisible(sliderVisibility);
    // The labels are filled here too, because a slider that already stands at its starting 100
    // raises no change and would leave its label empty.
    hardnessText->setText(Labelled(HardnessLabel(), hardnessPercent));
    opacityText->setText(Labelled(OpacityLabel(), opacityPercent));
    // A fractional size picks the preset below it: 3.7 becomes 3 and checks sizeButtons[2], whose
    // toggled handler then sets size to 3. With 0 or 9 no button is checked, and size keeps the
    // host's value until a preset is tapped.
    const int preset = static_cast<int>(std::trunc(size));
    if (preset >= 1 && preset <= int(sizeButtons.size()))
        sizeButtons[preset - 1]->setChecked(true);
    DrawBrush();
}

FreeCropSettingsControl::~FreeCropSettingsControl()
{
    if (drawEngine)
        drawEngine->Dispose();
}

void FreeCropSettingsControl::InitializeComponent()
{
    setObjectName(QStringLiteral("FreeCropSettingsControl"));
    grid = Content();
    auto* layout = new QVBoxLayout(grid);
    layout->setContentsMargins(16, 12, 16, 12);

    auto* header = new QHBoxLayout;
    header->addStretch();
    CloseButt = new QPushButton(AppResources::gen_close(), grid);
    header->addWidget(CloseButt);
    layout->addLayout(header);

    SwapChain = new LumetraC::SwapChainPanel(grid);
    SwapChain->setFixedSize(PreviewWidth, PreviewHeight);
    layout->addWidget(SwapChain, 0, Qt::AlignHCenter);

    SliderStackPanel = new QWidget(grid);
    auto* sliders = new QVBoxLayout(SliderStackPanel);
    sliders->setContentsMargins(0, 0, 0, 0);
    // Makes one labelled slider row and, through the reference parameters, stores its widgets in
    // the members. Rows appear in the order of the calls.
    const auto row = [&](QWidget*& stack, QLabel*& text, Platform::Slider*& slider) {
        stack = new QWidget(SliderStackPanel);
        auto* rowLayout = new QVBoxLayout(stack);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        text = new QLabel(stack);
        slider = new Platform::Slider(stack);
        slider->SetMinimum(0);
        slider->SetMaximum(100);
        // Both start full, as most hosts' brushes do.
        slider->SetValue(100);
        rowLayout->addWidget(text);
        rowLayout->addWidget(slider);
        sliders->addWidget(stack);
    };
    row(HardnesStack, hardnessText, HardnessSlider);
    row(opacityStack, opacityText, opacitySlider);
    layout->addWidget(SliderStackPanel);

    brushSizeStack = new QWidget(grid);
    auto* presets = new QHBoxLayout(brushSizeStack);
    presets->setContentsMargins(0, 0, 0, 0);
    // The group makes the presets exclusive. Checking one unchecks another, which raises toggled
    // as well, so the handler below has to test checked.
    auto* group = new QButtonGroup(brushSizeStack);
    for (std::size_t i = 0; i < sizeButtons.size(); ++i) {
        auto* button = new QRadioButton(QStringLiteral("x%1").arg(i + 1), brushSizeStack);
        button->setObjectName(QStringLiteral("x%1_Btn").arg(i + 1));
        group->addButton(button);
        presets->addWidget(button);
        sizeButtons[i] = button;
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
            // The strip shows no size: a preset only records it.
            if (checked)
                size = double(i + 1);
        });
    }
    layout->addWidget(brushSizeStack);

    OkButtin = new QPushButton(AppResources::gen_ok(), grid);
    ThemeIcon::Dress(*OkButtin, QStringLiteral("dialog-ok"));
    layout->addWidget(OkButtin, 0, Qt::AlignRight);

    connect(CloseButt, &QPushButton::clicked, this, &FreeCropSettingsControl::CloseButt_OnClick);
    connect(OkButtin, &QPushButton::clicked, this, &FreeCropSettingsControl::OkButton_Click);
    // Connected after the starting values are set, so building the rows raises no handler while
    // the labels are empty and the engine does not exist yet.
    connect(HardnessSlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { HardnessSlider_OnValueChanged(value); });
    connect(opacitySlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { OpacitySlider_OnValueChanged(value); });
}

void FreeCropSettingsControl::BrushPreviewPageLoading()
{
    drawingContext = std::make_shared<LumetraC::DrawingContext>();
    emptyUImage = std::make_shared<LumetraC::XUImage>();
    const LumetraC::BitmapInfo imgInfo(PreviewWidth, PreviewHeight);
    // The presenter has the same size as the fixed panel, so one unit of the strip's drawing is
    // one unit of the widget.
    drawingContext->Bind(std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(PreviewWidth, PreviewHeight)));
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    brushpreview = std::make_shared<LumetraC::Layer>();
    // Gives the layer a blank texture of the strip's size to paint into. DrawBrush clears and
    // reuses it instead of making a new one.
    emptyUImage->SetSource(*drawingContext, imgInfo);
    brushpreview->SetTexture(emptyUImage);
    drawEngine->AddLayer(brushpreview);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    drawEngine->Draw();
}

float FreeCropSettingsControl::PreviewOpacity(double opacityPercent)
{
    // Adds ten points before scaling, so 50 % gives 0.6. The cap matters from 90 % upwards, where
    // the sum would pass 1.0.
    return static_cast<float>(std::min(1.0, (opacityPercent + 10) / 100));
}

float FreeCropSettingsControl::PreviewSoftness(double hardnessPercent)
{
    // Falls in a straight line as hardness rises: 40 gives 4, and 0 gives about 6.7. A hardness
    // above 100 would turn the result negative.
    return static_cast<float>((100 - hardnessPercent) / 15);
}

void FreeCropSettingsControl::DrawBrush()
{
    // Lets the handlers call this at any time; without a drawing context there is nothing to paint
    // on.
    if (!drawingContext)
        return;
    brushpreview->Clear(*drawingContext, Qt::transparent);
    // One sample stroke in the layer, however often the strip redraws.
    brushpreview->ClearAllBrushes();
    auto brush = std::make_shared<LumetraC::BrushSettingsPreview>();
    brush->SetMultibrushParameters(PreviewOpacity(opacity), PreviewSoftness(hardness), true);
    brushpreview->AddBrush(brush);
    drawEngine->Draw();
}

void FreeCropSettingsControl::HardnessSlider_OnValueChanged(double value)
{
    // The label drops the fraction while the field keeps it: at 62.7 it reads 62, and the stroke
    // is drawn with 62.7.
    hardnessText->setText(Labelled(HardnessLabel(), std::trunc(value)));
    hardness = value;
    DrawBrush();
}

void FreeCropSettingsControl::OpacitySlider_OnValueChanged(double value)
{
    opacityText->setText(Labelled(OpacityLabel(), std::trunc(value)));
    opacity = value;
    DrawBrush();
}

void FreeCropSettingsControl::OkButton_Click()
{
    Controls::OnBrushSettingsChanged e;
    e.BrushSize = size;
    // Opacity and hardness are read from the sliders themselves, while the size comes from the
    // field because the presets have no slider behind them.
    e.Opacity = opacitySlider->Value();
    e.Hardness = HardnessSlider->Value();
    // Sent before Close, so directly connected hosts have handled the values while the popup is
    // still open.
    emit OnChanged(this, e);
    Close();
}

void FreeCropSettingsControl::CloseButt_OnClick()
{
    Close();
}

} // namespace Quorbel::Editor
