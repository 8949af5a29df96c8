#pragma once

#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"

#include <QRect>

#include <memory>

class QPushButton;
class QRadioButton;
class QWidget;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
class TinyPlanetBrush;
class XUImage;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Controls {
class SliderControl;
}

namespace Quorbel::Platform {
struct PointerRoutedEventArgs;
}

namespace Quorbel::Editor {

// The tiny-planet tool: the picture bent into a small round planet seen from
// above, always a square whose side is the picture's height H. The engine's
// TinyPlanetBrush does the bending into one H × H layer; the page feeds it the
// picture and four parameters (zoom, rotation, shift, blur), which the user
// sets one at a time with a shared 0…100 slider, and shows the result fitted
// into the preview area, where two fingers zoom and pan it.
class TinyPlanet : public EditorComponent {
    Q_OBJECT

public:
    enum class Parameter { Zoom, Rotation, Shift, Blur };

    explicit TinyPlanet(QWidget* parent = nullptr);
    ~TinyPlanet() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    // Throws when the source cannot be read or decoded.
    QCoro::Task<void> PrepearObjects();

    // The slider position that shows a parameter's value, and back.
    static double SliderFromParameter(Parameter p, double value);
    static double ParameterFromSlider(Parameter p, double slider);

    void ShowParameter(Parameter p);
    void BrightnessSlider_ManipulationDelta();
    void BrightnessSlider_ManipulationStarted();
    void BrightnessSlider_ManipulationCompleted();
    void BrightnessSlider_Tapped();

    void swpParentGrid_PointerPressed(Platform::PointerRoutedEventArgs& e);
    void swpParentGrid_PointerMoved(Platform::PointerRoutedEventArgs& e);
    void swpParentGrid_PointerExited(Platform::PointerRoutedEventArgs& e);

    bool IsSetUp() const { return m_ready; }
    bool IsRenderPending() const { return letRender; }
    Parameter Shown() const { return m_shown; }
    float ZoomValue() const { return Zoom; }
    float RotationValue() const { return Rotation; }
    float ShiftValue() const { return Shift; }
    float BlurValue() const { return Blur; }
    double PreviewScale() const { return scaleX; }
    double PreviewSide() const { return height; }
    const std::shared_ptr<LumetraC::TinyPlanetBrush>& Brush() const { return tinyBrush; }

    // The user's pinch zoom and pan of the preview.
    Platform::CompositeTransform SwapChainParentGridTransform;

    // The elements.
    QWidget* SwpAreaGrid = nullptr;
    QWidget* swpParentGrid = nullptr;
    LumetraC::SwapChainPanel* SwapChain = nullptr;
    QRadioButton* ZoomBtn = nullptr;
    QRadioButton* RotationBtn = nullptr;
    QRadioButton* ShiftBtn = nullptr;
    QRadioButton* BlurBtn = nullptr;
    Controls::SliderControl* sliderContol = nullptr;
    QPushButton* EditorClose = nullptr;
    QPushButton* done = nullptr;
    LoadingControl* load = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void SwpAreaGrid_SizeChanged();
    void SetSwapChainSize();
    void PlaceParentGrid();
    void SendValues();
    float& ValueOf(Parameter p);
    void Release();

    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    std::unique_ptr<Lumetra::UImage> currentUImage;
    std::shared_ptr<LumetraC::Layer> TinyLayer;
    std::shared_ptr<LumetraC::XUImage> eraseUImage;
    std::shared_ptr<LumetraC::TinyPlanetBrush> tinyBrush;

    PointerRecords pointers;
    float layerWidth = 0;
    float layerHeight = 0;
    double scaleX = 1;
    double height = 0;
    // The fitted square in SwpAreaGrid, before the pinch.
    QRect m_fitted;
    float Zoom = 50;
    float Shift = 50;
    float Blur = 50;
    float Rotation = 180;
    Parameter m_shown = Parameter::Zoom;
    bool addBrush = false;
    bool letRender = false;
    bool m_ready = false;
    Platform::RenderingSubscription m_rendering;
};

} // namespace Quorbel::Editor
