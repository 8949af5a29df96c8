#pragma once

#include "effects/point-retouch/PointRetouchPage.h"

#include <QPainterPath>

#include <array>
#include <vector>

class QGraphicsItem;
class QGraphicsPathItem;

namespace Quorbel::Controls {
class SliderControl;
}

namespace Quorbel::Editor::Effects {

class EffectSettingsControl;

// Heals skin spots: a one-finger press puts the ring under the finger and a
// magnifier above it, and lifting the finger heals the disc under the ring
// at once. Every release is a step; a gesture that ever had two fingers
// heals nothing.
class BlemishFixPage : public PointRetouchPage {
    Q_OBJECT

public:
    explicit BlemishFixPage(QWidget* parent = nullptr);
    ~BlemishFixPage() override;

    std::vector<QPointF> listPoint;
    // The radius each spot was healed with, in picture pixels, and its amount.
    std::vector<int> listRadius;
    std::vector<int> listAmount;
    // Radius (the ring's diameter in layout units) and amount.
    std::array<float, 2> defaultValue{30, 70};
    EffectSettingsControl* gridSettings = nullptr;

    void BlemishFixPage_ManipulationCompleted(Controls::SliderControl* row);

    // The ring, drawn from the packaged cursor's first path, and the
    // magnifier; exposed for the tests and the drive program.
    QGraphicsPathItem* myPath = nullptr;
    QGraphicsItem* rect = nullptr;
    // The ring's offset from the canvas centre.
    QPointF CursorOffset() const { return m_cursor; }
    double RingDiameter() const { return m_ringDiameter; }
    QRectF MagnifierSource() const;

protected:
    QString EffectName() const override { return QStringLiteral("effect_blemish_fix"); }
    int StepCount() const override { return int(listPoint.size()); }
    void PopStep() override;
    void ClearSteps() override;
    std::function<bool(QImage&)> ReplayBody(std::size_t count) override;
    QCoro::Task<void> OnPictureLoaded() override;
    void OnOnePointerPressed(const Platform::PointerRoutedEventArgs& e) override;
    void OnOnePointerMoved(const Platform::PointerRoutedEventArgs& e) override;
    void OnPinchStarted() override;
    void OnPanned(QPointF delta) override;
    void OnSingleRelease(const Platform::PointerRoutedEventArgs& e) override;
    void OnPictureResized(QSizeF old, QSizeF now) override;
    ZoomBounds PinchBounds() const override { return {6, 0.3}; }

private:
    void cursorAndEkranManipul(QPointF pointer);
    void PlaceRing();
    void WorqReleas();

    QPainterPath m_cursorShape;
    QPointF m_cursor{-1000, -1000};
    double m_ringDiameter = 30;
    QPointF m_pictureCentre;
    double scaleImgToWrt = 0;
    bool addBrush = false;
    int worqFunction1 = 0;
    QPoint m_oldOffset;
};

} // namespace Quorbel::Editor::Effects
