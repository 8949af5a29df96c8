#pragma once

#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/panels/SlidingOptionsPanel.h"

namespace Quorbel::Controls {

class SliderControl;

// The option panel of the linear gradient mask: angle and depth, reported
// unchanged as GardientAngle and GradientStop.
class GradientSettingsControl : public SlidingOptionsPanel {
    Q_OBJECT

public:
    explicit GradientSettingsControl(QWidget* ParentGrid);

    double Angle() const { return angle; }
    double Depth() const { return depth; }

    SliderControl* AngleSlider;
    SliderControl* DepthSlider;

signals:
    void onChanged(QObject* sender, const Quorbel::Controls::OnBrushSettingsChanged& e);

private:
    void SetParams();
    void SetChanges();

    double angle = 0;
    double depth = 50;
};

} // namespace Quorbel::Controls
