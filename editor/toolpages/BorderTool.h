#pragma once

#include "controls/colors/Color.h"
#include "controls/colors/ColorPickerDialog.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"

#include <QPointer>

#include <memory>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace LumetraC {
class BorderBrush;
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Platform {
class Slider;
class Storyboard;
} // namespace Quorbel::Platform

namespace Quorbel::Controls {
class SliderControl;
}


namespace Quorbel::Editor {

// The border tool: an inner and an outer border drawn by the border brush on
// a layer above the picture, either around it (outside, with rounded corners)
// or over its edge (inside, with an opacity). The canvas is the picture plus
// the brush's GetMax on every side, fitted into BorderGrid; Done renders the
// framed picture at full size without the spare margin. Leaving never asks.
class BorderTool : public EditorComponent {
    Q_OBJECT

public:
    explicit BorderTool(QWidget* parent = nullptr);
    ~BorderTool() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    QCoro::Task<void> PrepearObjects();
    void SetSwapChainSize();
    void BorderTool_SizeChanged();
    void PropsSlider_ValueChanged(Platform::Slider* sender);
    void OutsideButton_Checked();
    void InsideButton_Checked();
    void OutsideBtn_Click();
    void InsideBtn_Click();
    void ColorBtn_Click(QAbstractButton* sender);
    void PicColor_ColorChanged(ColorPicker::Color newValue);
    void Dispose();

    // Whether the drawing objects exist (the set-up has ended well).
    bool IsPrepared() const { return borderbrush != nullptr && drawEngine != nullptr; }
    const std::shared_ptr<LumetraC::BorderBrush>& Brush() const { return borderbrush; }
    const std::shared_ptr<LumetraC::Layer>& ImageLayer() const { return imageLayer; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    bool IsRenderPending() const { return letRender; }
    int PanelClicks() const { return n; }
    double CornerRadius() const { return cornerRadius; }
    double Opacity() const { return opacity; }
    double InnerBorderSize() const { return innerBorderSize; }
    double OuterBorderSize() const { return outerBorderSize; }
    ColorPicker::ColorPickerDialog* OpenPicker() const { return PicColor; }

    // The elements, in the order of the view.
    Platform::Storyboard* openPortraitAnim = nullptr;
    Platform::Storyboard* closePortraitAnim = nullptr;
    QWidget* PageRootGrid = nullptr;
    QWidget* DoneClose = nullptr;
    QWidget* BorderGrid = nullptr;
    QWidget* SettingsGrid = nullptr;
    QWidget* settingBtn = nullptr;
    QRadioButton* OutsideBottun = nullptr;
    QRadioButton* InsideButton = nullptr;
    QWidget* radGrid = nullptr;
    QWidget* opGrid = nullptr;
    QPushButton* outerColorBtn = nullptr;
    QFrame* outerColorBtnBackground = nullptr;
    QPushButton* innerColorBtn = nullptr;
    QFrame* innerColorBtnBackground = nullptr;
    Controls::SliderControl* outerSlider = nullptr;
    Controls::SliderControl* innerborderSlider = nullptr;
    Controls::SliderControl* opSlider = nullptr;
    Controls::SliderControl* radiusSlider = nullptr;
    QWidget* swpParentGrid = nullptr;
    Platform::CompositeTransform swpTr;
    LumetraC::SwapChainPanel* swapchain = nullptr;
    Platform::CompositeTransform swapChainTransform;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void SetUpSlider(Controls::SliderControl* slider, const char* name, const char* titleKey, const char* fallback,
                     double value);
    QCoro::Task<void> LoadStateAsync();
    // Puts the layers back as the preview draws them, after a save that failed.
    void RestorePreview(bool imageLayerRemoved);

    double cornerRadius = 20;
    double opacity = 100;
    double innerBorderSize = 26;
    double outerBorderSize = 30;
    std::shared_ptr<LumetraC::BorderBrush> borderbrush;
    std::unique_ptr<Lumetra::UImage> img;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::Layer> imageLayer;
    std::shared_ptr<LumetraC::Layer> layerBrush;
    QPointer<ColorPicker::ColorPickerDialog> PicColor;
    bool letRender = false;
    float layerWidth = 0;
    float layerHeight = 0;
    double ind = 0;
    int n = 0;
    Platform::RenderingSubscription m_rendering;
};

} // namespace Quorbel::Editor
