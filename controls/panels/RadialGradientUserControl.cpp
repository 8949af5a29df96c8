/*
 * Feeds one depth slider into brush settings: its handler stores each new value, and SetChanges
 * emits that value as GradientRadius through onChanged.
 */
#include "controls/panels/RadialGradientUserControl.h"

#include "controls/panels/OptionPanelStyle.h"
#include "controls/sliders/SliderControl.h"

namespace Quorbel::Controls {

RadialGradientUserControl::RadialGradientUserControl(QWidget* ParentGrid)
    : SlidingOptionsPanel(nullptr), DepthSlider(new SliderControl(this))
{
    OptionPanelStyle::Apply(this, {DepthSlider});
    DepthSlider->SetTitle(OptionPanelStyle::Text("gen_depth", "Depth"));
    connect(DepthSlider, &SliderControl::OnValueChanged, this, [this](auto*, double, double v) {
        depth = v;
        SetChanges();
    });
    AttachTo(ParentGrid);
    // The slider takes the stored depth, 70 at first, so handle and field agree from the start.
    SetParams();
    SetChanges();
}

void RadialGradientUserControl::SetParams()
{
    DepthSlider->PropsSlider->SetValue(depth);
}

void RadialGradientUserControl::SetChanges()
{
    OnBrushSettingsChanged e;
    e.GradientRadius = depth;
    emit onChanged(this, e);
}

} // namespace Quorbel::Controls
