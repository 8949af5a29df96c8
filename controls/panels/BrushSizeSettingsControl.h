#pragma once

#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/panels/SlidingOptionsPanel.h"

#include <memory>

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class XUImage;
}

namespace Quorbel::Controls {

class SliderControl;

// The brush panel of the painting tools: size, opacity and hardness sliders
// over a live preview of the stroke, shown only while a slider is held.
// Every change of a slider is reported once through onChanged. Each panel
// keeps its own size.
class BrushSizeSettingsControl : public SlidingOptionsPanel {
    Q_OBJECT

public:
    // Opacity 100, hardness 75 and a brush of 26.67 (size slider 39), on the
    // bottom of the grid, hidden.
    explicit BrushSizeSettingsControl(QWidget* ParentGrid);
    // The panel with its preview and these values, not attached to a grid.
    BrushSizeSettingsControl(double opacity, double hardness, double brush, QWidget* parent = nullptr);
    ~BrushSizeSettingsControl() override;

    // Some hosts keep their zoom here; the panel never reads it.
    static inline double Scale = 1;

    double Size() const { return size; }
    int SizeSliderValue() const;
    double Opacity() const { return opacity; }
    double Hardness() const { return hardness; }

    // Size, then opacity (percent), then hardness; each slider whose value
    // changes reports once.
    void SetSlidersValue(double opacity, double hardness, double size);
    void HardnessSliderVisibilty(bool v);
    void OpacitySliderVisibilty(bool v);
    void HideHardness(bool b) { HardnessSliderVisibilty(!b); }
    void HideOpacity(bool b) { OpacitySliderVisibilty(!b); }
    // The size runs from 1 + min to 100.
    void SetSizeMinimum(int min);

    SliderControl* SizeSlider;
    SliderControl* OpasitySlider;
    SliderControl* HardnessSlider;
    QWidget* preview;
    LumetraC::SwapChainPanel* SwapChain;
    // The preview's layer, for hosts that inspect it.
    const std::shared_ptr<LumetraC::Layer>& PreviewLayer() const { return brushpreview; }

signals:
    void onChanged(QObject* sender, const Quorbel::Controls::OnBrushSettingsChanged& e);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BrushPreviewPageLoading();
    void SetParams();
    void SetChanges();
    void DrawBrush();
    void MainSizeChanged();

    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::Layer> brushpreview;
    std::shared_ptr<LumetraC::XUImage> emptyUImage;
    double size = 0;
    double opacity = 0;
    double hardness = 0;
    double o = 0;
    double h = 0;
    double b = 0;
    float _smin = 0;
};

} // namespace Quorbel::Controls
