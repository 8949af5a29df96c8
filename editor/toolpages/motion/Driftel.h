#pragma once

#include "editor/core/EditorComponent.h"
#include "editor/toolpages/motion/MotionSurface.h"
#include "platform/drawing/BlendModes.h"
#include "platform/ui/PointerEventArgs.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace Quorbel::Controls {
class SliderControl;
}

namespace Quorbel::Platform {
class ImageView;
struct ManipulationDeltaRoutedEventArgs;
} // namespace Quorbel::Platform

namespace Quorbel::Editor {

class SideAdSections;

// The magnifier that follows the finger while the area is outlined: the
// surface drawn at Offset (the part under the finger comes to the middle),
// the whole scaled by Scale so that it keeps its size under a wheel zoom.
class MotionMagnifier final : public QWidget {
    Q_OBJECT

public:
    explicit MotionMagnifier(QWidget* parent = nullptr);
    QImage Source;
    QPointF Offset;
    double Scale = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The motion tool: the user outlines an area of the picture with one
// finger, then drags it; the surface repeats the area along the drag, on a
// straight line or the finger's path, blended normally or added. A toggle
// turns the panel into a zoom-and-pan area (wheel with Control, or two
// fingers). Done hands the editor the trail at the picture's size.
class Driftel : public EditorComponent {
    Q_OBJECT

public:
    explicit Driftel(QWidget* parent = nullptr);
    ~Driftel() override;

    // Makes the surface; replaceable, so that the page's calls can be watched.
    static inline std::function<std::unique_ptr<MotionSurface>(const MotionSurfaceSetup&)> CreateSurface;
    static constexpr int RedrawIntervalMs = 40;
    static constexpr int MaxLength = 800000;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;

    // The set-up of the first activation: the source opened read-only and
    // decoded, the surface made and fitted. A source that cannot be read is
    // told and the page goes back.
    QCoro::Task<void> SetUpAsync();

    void MotionPage_SizeChanged();
    void Driftel_PointerWheelChanged(Platform::PointerRoutedEventArgs& e);
    void PropsSlider_ValueChanged();
    void Driftel_Page_PointerPressed(Platform::PointerRoutedEventArgs& e);
    void Driftel_Page_PointerMoved(Platform::PointerRoutedEventArgs& e);
    void Driftel_Page_PointerReleased(Platform::PointerRoutedEventArgs& e);
    void MotionPage_Delta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void RadioButton_Linear();
    void RadioButton_Free();
    // The blend buttons, told apart by their names.
    void BlendButton_OnClick(QAbstractButton* sender);
    // A blend mode chosen from a blend list: only Normal, Screen and Multiply
    // reach the surface; every choice redraws.
    void BlendControl_OnSelectBlend(LumetraC::BlendModes mode);
    void ZoomTransform_Checked();
    void ZoomTransform_Unchecked();
    void dt_Tick();

    static double DistanceBetweenPoints(QPointF p1, QPointF p2);
    static QPointF TwoPointsMidpoint(QPointF p1, QPointF p2);
    // The zoom of one wheel step: 1 + (delta div 20) / 20, div toward zero.
    static double WheelFactor(int delta);

    // The surface exists and takes input.
    bool IsReady() const { return motion != nullptr; }
    MotionSurface* Motion() const { return motion.get(); }
    QSize FrameSize() const { return frame; }
    bool IsRedrawTimerRunning() const;
    double ScrollScale() const { return scrollScale; }
    const MotionMagnifier* Magnifier() const { return rect; }

    SideAdSections* adSections = nullptr;
    QWidget* Driftel_Page = nullptr;
    QWidget* SettingsGrid = nullptr;
    MotionMagnifier* rect = nullptr;
    QRadioButton* LinerRbtn = nullptr;
    QRadioButton* FreeRbtn = nullptr;
    QRadioButton* Normal = nullptr;
    QRadioButton* Add = nullptr;
    Controls::SliderControl* sliderContol = nullptr;
    QPushButton* editor_close = nullptr;
    QToolButton* ZoomTransform = nullptr;
    QPushButton* done = nullptr;
    Platform::ImageView* Image = nullptr;
    QLabel* infoMove = nullptr;
    QLabel* infoArea = nullptr;

protected:
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void InitializeDX(QIODevice& stream);
    void Redraw();
    void ShowSurface();
    void StopRedrawTimer();
    void Release();
    void MotionMode_OnPressed(QPointF p);
    void MotionMode_Released(QPointF p);
    void ZoomTranslateMode_OnPressed(const Platform::PointerPoint& point);
    void ZoomTranslate_OnMoved(const Platform::PointerRoutedEventArgs& e);
    void ZoomTranslate_Released(std::uint32_t pointerId);
    void ZoomAndTranslate(const Platform::PointerPoint& cur);

    std::unique_ptr<MotionSurface> motion;
    QSize frame;
    bool isPressed = false;
    bool isFirst = true;
    bool isFirstTime = true;
    bool isMotion = false;
    bool isreleased = false;
    bool settingUp = false;
    double scrollScale = 1;
    QPointF translateOldPoint;
    std::map<std::uint32_t, Platform::PointerPoint> pointerList;
    std::map<std::uint32_t, Platform::PointerPoint> pointers;
    std::map<std::uint32_t, Platform::PointerPoint> oldPoints;
    QTimer* dt = nullptr;
    QTimer* timer1 = nullptr;
    QTimer* timer2 = nullptr;
};

} // namespace Quorbel::Editor
