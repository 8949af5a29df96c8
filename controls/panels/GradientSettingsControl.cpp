/*
 * Two sliders write the fields angle and depth, and each change is sent to the host as one
 * OnBrushSettingsChanged carrying both values.
 */
#include "controls/panels/GradientSettingsControl.h"

#include "controls/panels/OptionPanelStyle.h"
#include "controls/sliders/SliderControl.h"

namespace Quorbel::Controls {

GradientSettingsControl::GradientSettingsControl(QWidget* ParentGrid)
    : SlidingOptionsPanel(nullptr),
      AngleSlider(new SliderControl(this)),
      DepthSlider(new SliderControl(this))
{
    OptionPanelStyle::Apply(this, {AngleSlider, DepthSlider});
    AngleSlider->SetTitle(OptionPanelStyle::Text("effect_param_angle", "Angle"));
    AngleSlider->SetMaxValue(360);
    DepthSlider->SetTitle(OptionPanelStyle::Text("gen_depth", "Depth"));
    // Connected before SetParams moves the sliders. A report made while only the angle has been
    // set still carries the right depth, since SetChanges reads the fields and not the sliders.
    connect(AngleSlider, &SliderControl::OnValueChanged, this, [this](auto*, double, double v) {
        angle = v;
        SetChanges();
    });
    connect(DepthSlider, &SliderControl::OnValueChanged, this, [this](auto*, double, double v) {
        depth = v;
        SetChanges();
    });
    AttachTo(ParentGrid);
    SetParams();
    SetChanges();
}

// Pushes the fields' initial values, 0 and 50, onto the sliders.
void GradientSettingsControl::SetParams()
{
    AngleSlider->PropsSlider->SetValue(angle);
    DepthSlider->PropsSlider->SetValue(depth);
}

void GradientSettingsControl::SetChanges()
{
    OnBrushSettingsChanged e;
    e.GardientAngle = angle;
    e.GradientStop = depth;
    emit onChanged(this, e);
}

} // namespace Quorbel::Controls
