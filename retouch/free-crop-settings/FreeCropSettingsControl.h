#pragma once

#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/popups/PopupControl.h"

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class XUImage;
} // namespace LumetraC

namespace Quorbel::Platform {
class Slider;
}

namespace Quorbel::Editor {

// The brush popup of the free-crop brushes: five size presets, hardness and
// opacity in percent, and a strip in which the engine paints a sample stroke
// at the current opacity and hardness. OK publishes the size preset and the
// sliders' values through OnChanged and closes; the close button only closes.
// A host creates it with its current values and shows it.
class FreeCropSettingsControl : public PopupControl {
    Q_OBJECT

public:
    static constexpr int PreviewWidth = 318;
    static constexpr int PreviewHeight = 62;

    // brushSize is a preset, 1 to 5 (another value checks no preset);
    // opacity and hardness are percentages.
    FreeCropSettingsControl(double brushSize, double opacity, double hardness, bool sliderVisibility = true,
                            bool opacityVisibility = true, QWidget* parent = nullptr);
    ~FreeCropSettingsControl() override;

    void DrawBrush();
    void HardnessSlider_OnValueChanged(double value);
    void OpacitySlider_OnValueChanged(double value);
    void OkButton_Click();
    void CloseButt_OnClick();

    // The sample stroke's opacity: 0 % shows faintly, 90 % and more fully.
    static float PreviewOpacity(double opacityPercent);
    // Its soft edge in strip pixels: none at hardness 100.
    static float PreviewSoftness(double hardnessPercent);

    double Size() const { return size; }
    double Opacity() const { return opacity; }
    double Hardness() const { return hardness; }
    bool SliderVisibility() const { return sliderVisibility; }
    const std::shared_ptr<LumetraC::Layer>& PreviewLayer() const { return brushpreview; }

    // The elements of the popup.
    QWidget* grid = nullptr;
    QPushButton* CloseButt = nullptr;
    QWidget* brushSizeStack = nullptr;
    QWidget* SliderStackPanel = nullptr;
    QPushButton* OkButtin = nullptr;
    QWidget* opacityStack = nullptr;
    QWidget* HardnesStack = nullptr;
    QLabel* hardnessText = nullptr;
    Platform::Slider* HardnessSlider = nullptr;
    QLabel* opacityText = nullptr;
    Platform::Slider* opacitySlider = nullptr;
    // x1_Btn … x5_Btn.
    std::array<QRadioButton*, 5> sizeButtons{};
    LumetraC::SwapChainPanel* SwapChain = nullptr;

signals:
    void OnChanged(QObject* sender, const Quorbel::Controls::OnBrushSettingsChanged& e);

private:
    void InitializeComponent();
    void BrushPreviewPageLoading();

    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::Layer> brushpreview;
    std::shared_ptr<LumetraC::XUImage> emptyUImage;
    double opacity = 0;
    double hardness = 0;
    double size = 0;
    bool sliderVisibility = true;
};

} // namespace Quorbel::Editor
