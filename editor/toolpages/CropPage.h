#pragma once

#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/ManipulationEventArgs.h"

#include <QSizeF>

#include <memory>

class QGraphicsRectItem;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel {
class VectorResource;
namespace Controls {
class CicleSlider;
}
namespace Lumetra {
class UImage;
}
namespace Platform {
class ToolCanvas;
}
} // namespace Quorbel

namespace Quorbel::Editor {

class CanvasToolLayout;
class ManipulationItem;

// The rectangular crop tool. The picture lies on a drawing-engine layer under
// a crop box with eight handles; the user drags the handles (freely or at a
// locked ratio), pans, wheel-zooms and turns the picture, which is kept
// covering the box. Done hands back the part of the turned picture inside the
// box at the picture's own resolution.
//
// The picture exists twice: as the engine layer that is drawn and as the
// invisible canvas item ImageParamsGrid that carries the same size, place and
// turn (CTImage), so that the box can be measured in picture coordinates.
class CropPage : public EditorComponent {
    Q_OBJECT
    Q_PROPERTY(int SelectionIndex READ SelectionIndex WRITE SetSelectionIndex)
    Q_CLASSINFO("SuspendAttribute", "SelectionIndex")

public:
    explicit CropPage(QWidget* parent = nullptr);
    ~CropPage() override;

    QCoro::Task<bool> Save() override;
    void CompositionTarget_Rendering() override;

    // The ratio button the opener chose; 0 lets the user choose, and an
    // index outside the row counts as 0.
    int SelectionIndex() const { return m_selectionIndex; }
    void SetSelectionIndex(int index) { m_selectionIndex = index; }
    double Density() const { return m_density; }
    double DefaultScale() const { return m_defaultScale; }
    double Relativ_k() const { return m_relativK; }
    bool IsFixeSize() const { return isFixeSize; }
    QSizeF CropSize() const { return cropSize; }
    // True once the picture is on its layer.
    bool IsPictureLoaded() const { return imageLayer != nullptr; }
    const std::shared_ptr<LumetraC::Layer>& ImageLayer() const { return imageLayer; }
    // The box on the canvas: top-left corner and size, in page units.
    QRectF CropBox() const;

    // A drag step of a handle (tagged "1"…"8" clockwise from the top-left
    // corner).
    void V_ManipulationDelta(const QString& tag, Platform::ManipulationDeltaRoutedEventArgs& e);
    void CorectImage();
    void ScaleImage(float s);
    void CropPage_PointerWheelChanged(Qt::KeyboardModifiers modifiers, int delta);
    void SetLayersSize();
    void RadioButton_Checked_1(QRadioButton* sender);
    void RotateSlider_OnValueChanging(double value);
    void ImagePanel_OnManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void LayotRoot_OnManipulationCompleted();
    void FrameworkElement_OnSizeChanged();

    QWidget* LayotRoot = nullptr;
    Controls::CicleSlider* RotateSlider = nullptr;
    QWidget* BottomGrid = nullptr;
    QWidget* RBGrid = nullptr;
    QRadioButton* firstradiobutton = nullptr;
    VectorResource* LockRes = nullptr;
    QPushButton* Close = nullptr;
    QLabel* SizeView = nullptr;
    QPushButton* Done = nullptr;
    Platform::ToolCanvas* Canvas = nullptr;
    LumetraC::SwapChainPanel* ImagePanel = nullptr;
    QGraphicsRectItem* ImageParamsGrid = nullptr;
    QGraphicsRectItem* Border = nullptr;
    Platform::CompositeTransform CTBorder;
    ManipulationItem* GestureSurface = nullptr;
    Platform::CompositeTransform CTImage;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadPictureAsync();
    QCoro::Task<void> InitImageLayer();
    // The picture's size and placement into both copies.
    void SetImageSize(double width, double height);
    void MoveImage(double dx, double dy);
    void PlaceImageParamsGrid();
    void PlaceBorder(double width, double height);
    void UpdateDensity();
    double ActualWidth() const;
    double ActualHeight() const;
    // The tag of the ratio button at index, read as a ratio (tag ÷ 36).
    double RatioOf(const QRadioButton* button) const;
    void ShowLock(bool locked);

    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::unique_ptr<Lumetra::UImage> Sourceimage;
    std::shared_ptr<LumetraC::Layer> imageLayer;
    QSizeF cropSize;
    int layerWidth = 0;
    int layerHeight = 0;
    int m_selectionIndex = 0;
    double m_defaultScale = 0;
    double BordWidth = 0;
    double BordHeight = 0;
    double m_density = 1;
    double m_relativK = 255.0;
    bool isFixeSize = false;
    std::unique_ptr<CanvasToolLayout> m_frame;
    std::vector<QRadioButton*> m_ratioButtons;
    Platform::RenderingSubscription m_rendering;
};

} // namespace Quorbel::Editor
