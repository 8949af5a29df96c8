/*
 * Three sliders feed the fields size, opacity and hardness, and each move both reports them to the
 * host and redraws a sample brush on a 250 x 250 swap chain. A slider's ValueChanged handler
 * converts the value to the field's unit, then SetChanges emits onChanged and calls DrawBrush.
 * Start values take another way in: the constructor parks them in o, h and b, and SetParams puts
 * them on the sliders. The drawing objects are built before the sliders are connected, so the
 * first handler to run can already draw.
 */
#include "controls/panels/BrushSizeSettingsControl.h"

#include "controls/panels/OptionPanelStyle.h"
#include "controls/sliders/SliderControl.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/BrushSettingsPreview.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace Quorbel::Controls {

using OptionPanelStyle::Text;

BrushSizeSettingsControl::BrushSizeSettingsControl(double opacity, double hardness, double brush, QWidget* parent)
    : SlidingOptionsPanel(parent),
      SizeSlider(new SliderControl(this)),
      OpasitySlider(new SliderControl(this)),
      HardnessSlider(new SliderControl(this)),
      preview(new QWidget(this)),
      SwapChain(new LumetraC::SwapChainPanel(preview))
{
    setObjectName(QStringLiteral("BrushSizeSettingsControl"));
    setStyleSheet(QStringLiteral("#BrushSizeSettingsControl { background: rgba(30, 30, 34, 235); }"));
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAttribute(Qt::WA_StyledBackground);
    preview->setStyleSheet(QStringLiteral("#preview { background: rgba(0, 0, 0, 200); border-radius: 6px; }"));
    preview->setFixedSize(250, 250);
    SwapChain->setGeometry(0, 0, 250, 250);
    preview->hide();
    auto* column = new QVBoxLayout(this);
    // The preview shows over the right of the panel, clear of the sliders.
    column->setContentsMargins(0, 6, 270, 6);
    setMinimumHeight(270);
    column->addWidget(SizeSlider);
    column->addWidget(OpasitySlider);
    column->addWidget(HardnessSlider);

    BrushPreviewPageLoading();
    connect(SizeSlider->PropsSlider, &Platform::Slider::ValueChanged, this, [this](double, double v) {
        // The slider position is offset by _smin: with a minimum of 10, position 39 gives a size
        // of 49.
        size = v + _smin;
        SetChanges();
    });
    connect(OpasitySlider->PropsSlider, &Platform::Slider::ValueChanged, this, [this](double, double v) {
        // The slider counts in percent and the field in fractions, so 75 becomes 0.75. The
        // constructor parameter of the same name hides the field, hence the explicit this.
        this->opacity = v / 100;
        SetChanges();
    });
    connect(HardnessSlider->PropsSlider, &Platform::Slider::ValueChanged, this, [this](double, double v) {
        this->hardness = v;
        SetChanges();
    });
    for (SliderControl* slider : {SizeSlider, OpasitySlider, HardnessSlider}) {
        connect(slider->PropsSlider->InnerSlider(), &QSlider::sliderPressed, preview, [this] {
            preview->show();
            preview->raise();
        });
        connect(slider->PropsSlider->InnerSlider(), &QSlider::sliderReleased, preview, &QWidget::hide);
    }
    // Fractions are dropped: a brush of 26.67 becomes b = 26, which SetParams turns into slider
    // position 26 * 1.5 = 39.
    o = std::trunc(opacity);
    h = hardness;
    b = std::trunc(brush);
    DrawBrush();
    SetParams();
    SetChanges();
}

// The panel is built without a parent and handed to the grid last, once its values and preview are
// ready. Only this form sets the size slider's minimum to 1.
BrushSizeSettingsControl::BrushSizeSettingsControl(QWidget* ParentGrid)
    : BrushSizeSettingsControl(100, 75, 26.666666666666668)
{
    DrawBrush();
    SizeSlider->PropsSlider->SetMinimum(1);
    SetChanges();
    AttachTo(ParentGrid);
}

BrushSizeSettingsControl::~BrushSizeSettingsControl() = default;

void BrushSizeSettingsControl::BrushPreviewPageLoading()
{
    drawingContext = std::make_shared<LumetraC::DrawingContext>();
    emptyUImage = std::make_shared<LumetraC::XUImage>();
    // The context is bound to the swap chain first, because the engine and the texture below are
    // both made from it.
    drawingContext->Bind(std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(250, 250)));
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    brushpreview = std::make_shared<LumetraC::Layer>();
    emptyUImage->SetSource(*drawingContext, LumetraC::BitmapInfo(250, 250));
    brushpreview->SetTexture(emptyUImage);
    drawEngine->AddLayer(brushpreview);
    drawEngine->SetScreenBackgroundColor(QColor(0, 0, 0, 0));
    drawEngine->Draw();
    SetChanges();
}

// The fields are also assigned directly, so they are right even where a slider already held its
// value and signalled no change. The size is read back from the slider without an offset, as _smin
// is still 0 during construction.
void BrushSizeSettingsControl::SetParams()
{
    SizeSlider->PropsSlider->SetValue(b * 1.5);
    OpasitySlider->PropsSlider->SetValue(o);
    HardnessSlider->PropsSlider->SetValue(h);
    size = SizeSlider->PropsSlider->Value();
    hardness = h;
    opacity = o / 100;
    OpasitySlider->SetTitle(Text("brush_prop_strength", "Opacity:"));
    HardnessSlider->SetTitle(Text("drawing_brush_option_hardness", "Hardness"));
    SizeSlider->SetTitle(Text("effect_param_point_size", "Point Size"));
    DrawBrush();
}

void BrushSizeSettingsControl::SetChanges()
{
    OnBrushSettingsChanged e;
    e.BrushSize = size;
    e.Hardness = hardness;
    e.Opacity = opacity;
    emit onChanged(this, e);
    DrawBrush();
}

void BrushSizeSettingsControl::DrawBrush()
{
    if (!drawEngine)
        return;
    brushpreview->Clear(*drawingContext, QColor(0, 0, 0, 0));
    // One brush in the layer, however often the preview redraws.
    brushpreview->ClearAllBrushes();
    auto brush = std::make_shared<LumetraC::BrushSettingsPreview>();
    // Dividing by 1.5 undoes the factor of SetParams, so size 39 draws as 26. Hardness goes in
    // reversed: 100 gives 0, 75 about 4.17 and 0 about 16.67.
    brush->SetParameters(float(size / 1.5), float(opacity), float((100 - hardness) / 6));
    brushpreview->AddBrush(brush);
    drawEngine->Draw();
}

// The bare slider position, cut to a whole number and without _smin, so it differs from Size()
// once a minimum is set.
int BrushSizeSettingsControl::SizeSliderValue() const
{
    return int(SizeSlider->PropsSlider->Value());
}

// These are slider positions, not field values: opacity 50 makes Opacity() return 0.5, and Size()
// becomes size plus _smin.
void BrushSizeSettingsControl::SetSlidersValue(double opacity, double hardness, double size)
{
    SizeSlider->PropsSlider->SetValue(size);
    OpasitySlider->PropsSlider->SetValue(opacity);
    HardnessSlider->PropsSlider->SetValue(hardness);
}

void BrushSizeSettingsControl::HardnessSliderVisibilty(bool v)
{
    HardnessSlider->setVisible(v);
}

void BrushSizeSettingsControl::OpacitySliderVisibilty(bool v)
{
    OpasitySlider->setVisible(v);
}

void BrushSizeSettingsControl::SetSizeMinimum(int min)
{
    // The offset is stored before the range shrinks, so a value change caused by the new maximum
    // already uses it. With min = 10 the slider ends at 90, which still means size 100.
    _smin = float(min);
    SizeSlider->PropsSlider->SetMaximum(100 - min);
}

void BrushSizeSettingsControl::resizeEvent(QResizeEvent* event)
{
    SlidingOptionsPanel::resizeEvent(event);
    MainSizeChanged();
}

void BrushSizeSettingsControl::MainSizeChanged()
{
    // Ten pixels from the right edge and centred vertically. The 250 wide preview plus this gap
    // fits in the layout's right margin of 270, leaving 10 pixels between it and the sliders.
    preview->move(width() - preview->width() - 10, (height() - preview->height()) / 2);
}

} // namespace Quorbel::Controls
