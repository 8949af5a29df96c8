#pragma once

#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/panels/SlidingOptionsPanel.h"

namespace Quorbel::Controls {

class SliderControl;

// The option panel of the radial gradient mask: one depth, reported
// unchanged as GradientRadius.
class RadialGradientUserControl : public SlidingOptionsPanel {
    Q_OBJECT

public:
    explicit RadialGradientUserControl(QWidget* ParentGrid);

    double Depth() const { return depth; }

    SliderControl* DepthSlider;

signals:
    void onChanged(QObject* sender, const Quorbel::Controls::OnBrushSettingsChanged& e);

private:
    void SetParams();
    void SetChanges();

    double depth = 70;
};

} // namespace Quorbel::Controls
